// Element numbers that a file made elsewhere holds: a number with a fraction among the
// keys names no element, so no command shows it as another or reaches another through
// it; a number at the top of the field leaves the next store a free number below it.

#include "BackFolders.h"
#include "support/ScriptedPopupMenus.h"
#include "tbeditor/frmFind.h"
#include "tbeditor/frmPerson.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr qint64 Persons = 7;

}  // namespace

class KeyValuesTest : public BackFoldersTest {
protected:
    qint64 cat = 0, dog = 0, en = 0, dogTerm = 0, jdoe = 0;

    // Keys on both sides of those planted later, in every table planted into: a value
    // between them is neither the lowest nor the highest of its field.
    void SetUp() override
    {
        BackFoldersTest::SetUp();
        cat = entry("CAT");
        const qint64 catEn = section(cat, "en");
        record("x10.2.2", Persons, "amy");
        const qint64 fromCat = element("10.2.2.1", cat);
        dog = entry("DOG");
        en = section(dog, "en");
        dogTerm = term(en, "dog", "en");
        jdoe = record("x10.2.2", Persons, "jdoe");
        pointer(fromCat, jdoe);
        pointer(element("10.2.2.1", catEn), jdoe);
    }

    // Closes the termbase, writes into the file as another program may have (past its
    // checks), and opens it again through the dialog.
    void reopenWith(const QStringList &statements)
    {
        const QString path = TermbasePath;
        editor->mnuFileClose_Click();
        {
            db::Database d = db::Database::open(path);
            d.execute("PRAGMA ignore_check_constraints = 1");
            for (const QString &sql : statements)
                d.execute(sql);
        }
        openTermbase(path);
        ASSERT_EQ(TermbasePath, path);
        activate();
    }

    bool exists(qint64 id) const { return count("SELECT count(*) FROM elements WHERE elemID = ?", {id}) == 1; }

    // The labels the tree shows under the node, its branch opened as the user opens it.
    QStringList labels(qint64 parentID)
    {
        editor->RevealElement(parentID);
        const QModelIndex n = node(parentID);
        editor->Tree1->expand(n);
        QStringList out;
        for (int i = 0; i < nodes().rowCount(n); ++i)
            out << nodes().text(nodes().index(i, 0, n));
        return out;
    }

    void addPerson(const QString &alias)
    {
        click(Persons);
        modals.expect<frmPerson>([alias](frmPerson &d) {
            d.txtAlias->setText(alias);
            d.cmdOK->click();
        });
        chooseCategory("x10.2.2");
    }
};

TEST_F(KeyValuesTest, AnElementNumberedWithAFractionIsPassedOverAndNoCommandReachesAnotherThroughIt)
{
    // Read rounded, a person between the section and its term would be the term, and a
    // Spanish section between the entry and its section the entry; a cross-reference
    // to it would lead to the term, and a term after the English term would be jdoe.
    const QString between = QString::number(en) + ".5";
    const qint64 xref = 2000, doggy = 2002;
    const QString afterTerm = QString::number(dogTerm) + ".5";
    reopenWith({"INSERT INTO elements VALUES (" + between + ", 'x10.2.2', 7)",
                "INSERT INTO text_values VALUES (" + between + ", 'realguy')",
                "INSERT INTO pointers VALUES (" + between + ", " + QString::number(jdoe) + ")",
                "INSERT INTO elements VALUES (" + QString::number(dog) + ".4, '0.4', " + QString::number(dog) + ")",
                "INSERT INTO elements_use_lang VALUES (" + QString::number(dog) + ".4, 'es')",
                QString("INSERT INTO elements VALUES (%1, '9.2.3', %2)").arg(xref).arg(dogTerm),
                QString("INSERT INTO text_values VALUES (%1, 'see')").arg(xref),
                QString("INSERT INTO pointers VALUES (%1, %2)").arg(xref).arg(between),
                QString("INSERT INTO elements VALUES (2001, '9.2.3', %1)").arg(dogTerm),
                QString("INSERT INTO pointers VALUES (2001, %1)").arg(cat),
                QString("INSERT INTO elements VALUES (%1, '1', %2)").arg(doggy).arg(en),
                QString("INSERT INTO TERMS VALUES (%1, 'doggy', 'en')").arg(doggy),
                QString("INSERT INTO elements VALUES (%1, '1', %2)").arg(afterTerm).arg(en),
                QString("INSERT INTO TERMS VALUES (%1, 'dogfish', 'en')").arg(afterTerm)});
    struct Case {
        const char *what;
        std::function<void()> command;
        std::function<void()> check;
    } cases[] = {
        {"the persons shown", [] {},
         [&] { EXPECT_EQ(labels(Persons), (QStringList{"amy", "jdoe"})) << "no node stands for another element"; }},
        {"the sections of an entry shown", [] {}, [&] { EXPECT_EQ(labels(dog), QStringList{"English"}); }},
        {"a term found", [&] {
             editor->ShowFindDialog();
             const auto find = ui::forms().first<frmFind>();
             ASSERT_NE(find, nullptr);
             find->optFindT->click();
             find->cbxFind->setEditText("dogfish");
             boxes.expect("Term not found.");
             find->cmdFind->click();
             find->cmdCancel->click();
             activate();
         },
         [&] { EXPECT_NE(nodes().elemID(editor->selectedNode()), jdoe) << "no other term is shown as found"; }},
        {"the target of a cross-reference gone to",
         [&] {
             click(xref);
             ScriptedPopupMenus menus;
             menus.choose("Go to x-ref'ed element");
             boxes.expect("Data integrity error. Error Code TB001.");
             clickNode(node(xref), Qt::RightButton);
         },
         [&] { EXPECT_EQ(nodes().elemID(editor->selectedNode()), xref) << "the tree shows no other element as its target"; }},
        {"a term stored in a language whose only section is no element",
         [&] { assertText(dog, "1", "perro", "es"); },
         [&] {
             EXPECT_EQ(count("SELECT count(*) FROM elements WHERE parentID IN (?, ?) AND categoryID = '1'", {dogTerm, dog}),
                       0)
                 << "nothing is stored under the term or the entry";
             EXPECT_EQ(count("SELECT count(*) FROM elements e JOIN TERMS t ON t.elemID = e.elemID "
                             "JOIN elements s ON s.elemID = e.parentID JOIN elements_use_lang l ON l.elemID = s.elemID "
                             "WHERE t.term = 'perro' AND s.parentID = ? AND l.langID = 'es' AND typeof(s.elemID) = 'integer'",
                             {dog}),
                       1);
         }},
        {"the person that the other points at, deleted by the user",
         [&] {
             editor->RevealElement(jdoe);
             ScriptedPopupMenus menus;
             menus.choose("Delete");
             boxes.expect("Are You sure you want to delete this element?", ui::Answer::Yes);
             clickNode(node(jdoe), Qt::RightButton);
         },
         [&] {
             EXPECT_FALSE(exists(jdoe));
             EXPECT_TRUE(exists(en));
             EXPECT_TRUE(exists(dogTerm));
             EXPECT_EQ(labels(en), (QStringList{"dog", "doggy"}));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        EXPECT_FALSE(boxes.pending());
        c.check();
    }
}

TEST_F(KeyValuesTest, AnElementAtTheTopOfTheNumbersLeavesEveryStoreAFreeNumberBelowIt)
{
    const qint64 free = nextFixtureID;  // the first number after the highest but the top
    reopenWith({"INSERT INTO elements VALUES (2147483647, 'x10.2.2', 7)",
                "INSERT INTO text_values VALUES (2147483647, 'top')"});
    struct Case {
        const char *what;
        std::function<void()> store;
        QString stored;  // the value of the new element
        qint64 number;
    } cases[] = {
        {"a person", [&] { addPerson("ann"); }, "ann", free},
        {"another person", [&] { addPerson("bob"); }, "bob", free + 1},
        {"a term after its section", [&] { assertText(dog, "1", "perro", "es"); }, "perro", free + 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.store();
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(count("SELECT elemID FROM text_values WHERE value = ? UNION ALL "
                        "SELECT elemID FROM TERMS WHERE term = ?",
                      {c.stored, c.stored}),
                  c.number);
        EXPECT_TRUE(node(c.number).isValid()) << "the tree shows it";
    }
    // After the others, in the order they were stored; the top one stays last.
    EXPECT_EQ(labels(Persons), (QStringList{"amy", "jdoe", "ann", "bob", "top"}));
}
