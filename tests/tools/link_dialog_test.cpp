/*
 * Tests the termbase Link and Release buttons of the options dialog. Each test builds an
 * OptionsFixture, queues file-chooser answers and expected boxes, and runs a script inside the
 * dialog through f.run. Afterwards it checks the linked paths, the termbase's bytes or concepts,
 * and the boxes that were asked. The helpers read the dialog's termbase list, make a termbase that
 * is not linked, and select a row for Release.
 */
#include "OptionsFixture.h"
#include "support/PlainSql.h"
#include "termbase/LinkedFiles.h"
#include "ui/StatusBar.h"

#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using Answer = ui::Answer;

// The first column of each top-level row of the termbase list, in display order.
QStringList listed(const frmOntoOptions &d)
{
    QStringList out;
    for (int i = 0; i < d.ListView2->topLevelItemCount(); ++i)
        out << d.ListView2->topLevelItem(i)->text(0);
    return out;
}

// A termbase of this ontology that is not linked to it (yet).
QString unlinkedTermbase(WorkingOntology &w, const QString &file)
{
    // Creating the termbase through the fixture links it; deleting every TermBases row then
    // unlinks it, along with any other link made before.
    const QString path = w.create(file, "Unlinked");
    OntologyDB.execute("DELETE FROM TermBases");
    return path;
}

// Release acts on the current item, so selecting means making that row current.
void selectRow(frmOntoOptions &d, int row)
{
    d.ListView2->setCurrentItem(d.ListView2->topLevelItem(row));
}

}  // namespace

// A fresh termbase lacks the ontology's ALL concept (the other tests expect "1 concepts were
// added"), so inserting ALL beforehand leaves nothing to add and no box to show.
TEST(LinkDialog, AConsistentTermbaseIsListedWithoutAWord)
{
    OptionsFixture f;
    const QString path = unlinkedTermbase(f.w, "plain.lxb");
    db::Database::open(path).execute("INSERT INTO CONCEPTS VALUES ('ALL')");
    f.files.answer(path);
    f.run([&](frmOntoOptions &d) {
        EXPECT_TRUE(listed(d).isEmpty());
        d.cmdLink->click();
        EXPECT_EQ(listed(d), QStringList{path});
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        EXPECT_TRUE(d.StatusBar1->panelText(2).isEmpty());
        EXPECT_TRUE(d.dlgCommonDialog.fileName.isEmpty());
        d.cmdCancel->click();
    });
    ASSERT_EQ(f.files.asked().size(), 1u);
    EXPECT_EQ(f.files.asked()[0].filter, "Lexvarin TermBase Files (*.lxb)|*.lxb|");
    EXPECT_EQ(f.files.asked()[0].initDir, f.w.folder);
    EXPECT_TRUE(f.boxes.asked().empty());
    // Linking writes at once, so Cancel afterwards does not undo it.
    EXPECT_EQ(linkedPaths(), QStringList{path}) << "the link is made at once, Cancel or not";
}

// FISH and BIRD are not in the ontology, so linking asks about 2 concepts. No leaves the file byte
// for byte as it was. Yes deletes both and adds the one missing concept, ALL.
TEST(LinkDialog, UnmatchedConceptsAreDeletedOnlyWhenTheUserAgrees)
{
    OptionsFixture f;
    const QString path = unlinkedTermbase(f.w, "old.lxb");
    db::Database::open(path).execute("INSERT INTO CONCEPTS VALUES ('FISH'), ('BIRD')");
    const QByteArray before = fileBytes(path);
    const QString question = "2 concepts used in " + path + " didn't match any concept in " + OntologyPath +
                             ". If you proceed these concepts will be deleted from your termbase.";
    // One chooser answer per click of Link.
    f.files.answer(path).answer(path);
    f.boxes.expect(question, Answer::No)
        .expect(question, Answer::Yes)
        .expect("1 concepts were added to " + path + " in order to make it consistent with " + OntologyPath + ".");
    f.run([&](frmOntoOptions &d) {
        d.cmdLink->click();
        EXPECT_TRUE(listed(d).isEmpty());
        EXPECT_EQ(fileBytes(path), before) << "No writes nothing";
        d.cmdLink->click();
        EXPECT_EQ(listed(d), QStringList{path});
        d.cmdOK->click();
    });
    // Two questions, then the report of the added concept.
    ASSERT_EQ(f.boxes.asked().size(), 3u);
    EXPECT_EQ(f.boxes.asked()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(f.boxes.asked()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(f.boxes.asked()[2].icon, ui::Icon::Information);
    const QStringList concepts = conceptsOf(path);
    EXPECT_FALSE(concepts.contains("FISH") || concepts.contains("BIRD"));
    EXPECT_TRUE(concepts.contains("ALL"));
    EXPECT_EQ(linkedPaths(), QStringList{path});
}

// Each refused link leaves the ontology's concept count unchanged and no termbase linked. Each
// case runs in its own fixture.
TEST(LinkDialog, RefusalsLeaveEveryFileAsItWas)
{
    struct Case {
        const char *what;
        std::function<void(OptionsFixture &)> arrange;
        QString expectedBox;  // empty: the run ends quietly
    } cases[] = {
        {"the ontology picked by mistake", [](OptionsFixture &f) { f.files.answer(OntologyPath); },
         "Not a Lexvarin Termbase - "},
        {"a text file", [](OptionsFixture &f) { f.files.answer(f.w.ontology.dir.write("TermBases/x.lxb", "text")); },
         "Not a Lexvarin Termbase - "},
        {"a termbase whose schema would run statements",
         [](OptionsFixture &f) {
             // A trigger that silently skips deletes on CONCEPTS; the link is refused with a box
             // beginning "The file '".
             const QString path = unlinkedTermbase(f.w, "trapped.lxb");
             plainSql(path, "CREATE TRIGGER kept BEFORE DELETE ON CONCEPTS BEGIN SELECT RAISE(IGNORE); END");
             f.files.answer(path);
         },
         "The file '"},
        {"the dialog cancelled", [](OptionsFixture &f) { f.files.cancel(); }, {}},
        {"a termbase open in the editor",
         [](OptionsFixture &f) {
             // Opened in the editor first, then unlinked, so Link meets a termbase that is still
             // open.
             OpenTermbaseFile(f.w.create("open.lxb", "Open"));
             OntologyDB.execute("DELETE FROM TermBases");
         },
         "A termbase is open. Close the TermBase Editor and try again."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        OptionsFixture f;
        c.arrange(f);
        const int concepts = f.w.ontology.count("SELECT count(*) FROM CONCEPTS");
        // The cancelled chooser expects no box at all.
        if (!c.expectedBox.isEmpty())
            f.boxes.expect(c.expectedBox);
        f.run([&](frmOntoOptions &d) {
            d.cmdLink->click();
            EXPECT_TRUE(listed(d).isEmpty());
            EXPECT_FALSE(d.ProgressBar1->isVisible());
            // The mouse pointer is back to normal after a refusal.
            EXPECT_EQ(d.mousePointer(), ui::MousePointer::Default);
            d.cmdCancel->click();
        });
        EXPECT_EQ(f.w.ontology.count("SELECT count(*) FROM CONCEPTS"), concepts);
        EXPECT_TRUE(linkedPaths().isEmpty());
        // Only the two "Not a" cases check the box's icon and title.
        if (c.expectedBox.startsWith("Not a")) {
            ASSERT_EQ(f.boxes.asked().size(), 1u);
            EXPECT_EQ(f.boxes.asked()[0].icon, ui::Icon::Critical);
            EXPECT_EQ(f.boxes.asked()[0].title, "Error");
        }
    }
}

// The list shows plain from its creation, then odd and plain from the insert. Releasing row 2 and
// then row 1 leaves a single plain, and Release with nothing selected only shows a box.
TEST(LinkDialog, ReleaseRemovesTheSelectedRowAndLeavesTheFile)
{
    OptionsFixture f;
    const QString odd = unlinkedTermbase(f.w, "it's \"odd\".lxb");
    const QString plain = f.w.create("plain.lxb", "Plain");
    OntologyDB.execute("INSERT INTO TermBases (DBName) VALUES (?), (?)", {odd, plain});  // both twice
    const QByteArray bytes = fileBytes(odd);
    f.boxes.expect("Select a database from list first.");
    f.run([&](frmOntoOptions &d) {
        EXPECT_EQ(listed(d), (QStringList{plain, odd, plain}));
        d.cmdRelease->click();  // nothing selected
        EXPECT_EQ(listed(d), (QStringList{plain, odd, plain}));

        selectRow(d, 2);
        d.cmdRelease->click();
        EXPECT_EQ(listed(d), (QStringList{plain, odd}));
        selectRow(d, 1);
        d.cmdRelease->click();
        EXPECT_EQ(listed(d), QStringList{plain});
        d.cmdCancel->click();
    });
    EXPECT_EQ(f.boxes.asked()[0].icon, ui::Icon::Information);
    EXPECT_EQ(linkedPaths(), QStringList{plain});
    // Release removes the link only, not the file.
    EXPECT_EQ(fileBytes(odd), bytes) << "the released termbase is not touched";
}

// A name holding both quote kinds links normally: the missing concept is added and the termbase's
// MetaData records this ontology's path.
TEST(LinkDialog, APathWithQuotesLinksLikeAnyOther)
{
    OptionsFixture f;
    const QString odd = unlinkedTermbase(f.w, "it's \"odd\".lxb");
    f.files.answer(odd);
    f.boxes.expect("1 concepts were added");
    f.run([&](frmOntoOptions &d) {
        d.cmdLink->click();
        EXPECT_EQ(listed(d), QStringList{odd});
        d.cmdCancel->click();
    });
    EXPECT_EQ(linkedPaths(), QStringList{odd});
    EXPECT_EQ(db::Database::open(odd).scalar("SELECT Ontology FROM MetaData").toString(), OntologyPath);
}
