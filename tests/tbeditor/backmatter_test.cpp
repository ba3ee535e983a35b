// Back-matter records made through the value editor, and persons with their pages.

#include "BackFolders.h"
#include "tbeditor/frmPerson.h"
#include "ui/CommandBoundary.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTest>

namespace {

// Element IDs of the back-matter containers that the tests click to choose where a new record
// goes; the records made under one of them carry that ID as their parentID.
constexpr qint64 Bibliography = 5, Files = 6, Persons = 7, Subjects = 8, Urls = 9, Fpis = 10;

}  // namespace

// Fixture that adds a way to read back what was stored under one parent, so that a test can
// compare both the category and the text of each record, and their order.
class BackMatterTest : public BackFoldersTest {
protected:
    // The record categories and texts under a parent, in elemID order.
    QStringList records(qint64 parentID) const
    {
        QStringList out;
        // The LEFT JOIN keeps an element that has no text row in the list instead of dropping it,
        // and ordering by elemID gives the fixed order the tests compare against.
        db::Statement st(TermbaseDB, "SELECT e.categoryID, t.value FROM elements e LEFT JOIN text_values t ON t.elemID = "
                                     "e.elemID WHERE e.parentID = ? ORDER BY e.elemID");
        st.bind(1, parentID);
        // Each row becomes "categoryID=value", for example "x10.20.1=Smith".
        while (st.step())
            out << st.column(0).toString() + "=" + st.column(1).toString();
        return out;
    }
};

TEST_F(BackMatterTest, TextRecordsAreTypedInABox)
{
    // Each case clicks a container, scripts the text prompt, chooses the category and then checks
    // whether exactly one element was added under that container.
    struct Case {
        qint64 container;
        const char *categoryID;
        const char *prompt;
        std::optional<QString> answer;  // nullopt: Cancel
        // Whether one element is expected: two blank spaces are kept as a text, while an empty
        // answer and Cancel add nothing.
        bool stored;
    } cases[] = {
        {Subjects, "xx4", "Enter subject field set (e.g.: medicine)", QString("zoology"), true},
        {Urls, "x10.21.1", "Enter URL. Don't forget to include initial sequence (e.g.: 'http://')", QString("http://a"), true},
        {Fpis, "x10.21.2", "Enter FPI:", QString("  "), true},  // blanks are a text
        {Fpis, "x10.21.2", "Enter FPI:", QString(""), false},
        {Subjects, "xx4", "Enter subject field set", std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prompt);
        // The count is taken before each case, because earlier cases add records to the same
        // containers and only the difference is checked.
        const qint64 before = count("SELECT count(*) FROM elements WHERE parentID = ?", {c.container});
        click(c.container);
        // The answer is scripted before chooseCategory, because choosing the category is what asks
        // for the text.
        if (c.answer)
            inputs.answer(c.prompt, *c.answer);
        else
            inputs.cancel(c.prompt);
        chooseCategory(c.categoryID);
        // For example Subjects with "zoology" expects before + 1, and the empty FPI expects before
        // + 0.
        EXPECT_EQ(count("SELECT count(*) FROM elements WHERE parentID = ?", {c.container}), before + (c.stored ? 1 : 0));
        if (c.stored) {
            // The new record is the last one by elemID, for example "xx4=zoology".
            EXPECT_EQ(records(c.container).last(), QString(c.categoryID) + "=" + *c.answer);
            // The element the editor created last must also have a node in the tree.
            EXPECT_TRUE(node(editor->LastElemID).isValid()) << "the container shows its new record";
        }
        // Moves the selection to element 3 before the next case clicks a container.
        click(3);
    }
}

TEST_F(BackMatterTest, APersonKeepsItsNonEmptyFieldsInOrderAndItsEscapedPage)
{
    // Only alias, remarks and role are filled in; the other boxes stay empty and must not become
    // records.
    click(Persons);
    modals.expect<frmPerson>([](frmPerson &d) {
        d.txtAlias->setText("jdoe");
        d.txtRemarks->setText("likes <b>dogs</b> & cats");
        d.txtRole->setText("checker");
        d.cmdOK->click();
    });
    chooseCategory("x10.2.2");
    // count() is used here to read the elemID of the person record, not a count.
    const qint64 jdoe = count("SELECT elemID FROM text_values WHERE value = 'jdoe'");
    // Only the non-empty fields become child records, and role comes before remarks even though
    // remarks was typed first.
    EXPECT_EQ(records(jdoe), (QStringList{"x10.2.2.3=checker", "x10.2.2.6=likes <b>dogs</b> & cats"}));
    // The page uses CRLF line ends, leaves out the empty fields and escapes the remarks: "<"
    // becomes "&lt;" and "&" becomes "&amp;".
    EXPECT_EQ(contents(back() + "per-jdoe.html"),
              QByteArray("<HTML>\r\n<HEAD><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                         "<TITLE>jdoe</TITLE></HEAD>\r\n<BODY>\r\n"
                         "<strong>Alias:</strong> jdoe\r\n\r\n<br>\r\n"
                         "<strong>Role: </strong>checker\r\n\r\n<br>\r\n"
                         "<strong>Remarks: </strong>likes &lt;b&gt;dogs&lt;/b&gt; &amp; cats\r\n\r\n<br>\r\n"
                         "</BODY>\r\n</HTML>\r\n"));

    // The same alias again is refused; the dialog stays for another one, then Cancel.
    click(3);
    // A second person with the same alias as the first one.
    click(Persons);
    modals.expect<frmPerson>([this](frmPerson &d) {
        d.txtAlias->setText("jdoe");
        // The refusal box is scripted before OK, so the message is used up during the click.
        boxes.expect("Another person has the alias jdoe already.");
        d.cmdOK->click();
        // After the refusal the dialog stays open, so another alias could be typed.
        EXPECT_TRUE(d.isShown());
        d.cmdCancel->click();
    });
    chooseCategory("x10.2.2");
    // Only the first person record exists.
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = 'x10.2.2'"), 1);
}

TEST_F(BackMatterTest, ThePersonsBoxesHoldAFullNameAndTakeTheDialogsWidth)
{
    click(Persons);
    modals.expect<frmPerson>([](frmPerson &d) {
        // Widths only mean something once the window is shown and laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(d.window()));
        const QString fullName = QStringLiteral("Maria Dolores Fernandez de Cordoba");
        // Each of the six boxes must be wider than the sample full name drawn in its own font; the
        // tooltip names the box that fails.
        for (QLineEdit *box : {d.txtAlias, d.txtName, d.txtRole, d.txtEmail, d.txtPhone, d.txtRemarks})
            EXPECT_GT(box->width(), box->fontMetrics().horizontalAdvance(fullName)) << box->toolTip().toStdString();
        const int before = d.txtName->width();
        // Making the dialog 200 pixels wider must make the name box exactly 200 wider, so the box
        // takes all of the extra width.
        d.window()->resize(d.window()->width() + 200, d.window()->height());
        EXPECT_EQ(d.txtName->width(), before + 200);
        d.cmdCancel->click();
    });
    chooseCategory("x10.2.2");
}

TEST_F(BackMatterTest, APersonPageStaysInTheBackFolderAndAnOldPageIsAskedAbout)
{
    // An existing page for the alias "old", with content the cases can recognise.
    writeFile(back() + "per-old.html", "an old page");
    // "../escape" must be written inside the back folder under the escaped name shown and asks
    // nothing; "old" answered No keeps the old page and stores no record; answered Yes replaces
    // the page and stores the record.
    struct Case {
        const char *alias;
        const char *page;          // in the back folder
        // nullopt: no overwrite question is expected.
        std::optional<ui::Answer> overwrite;
        bool stored;
    } cases[] = {
        {"../escape", "per-_2E_2E_2Fescape.html", std::nullopt, true},
        {"old", "per-old.html", ui::Answer::No, false},
        {"old", "per-old.html", ui::Answer::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.alias) + (c.overwrite ? " asked" : ""));
        click(3);
        click(Persons);
        modals.expect<frmPerson>([&](frmPerson &d) {
            d.txtAlias->setText(c.alias);
            if (c.overwrite)
                boxes.expect("Person definition (old) exists. Overwrite?", *c.overwrite);
            // After No the dialog is still open and must be cancelled; after a success it has
            // already closed.
            d.cmdOK->click();
            if (d.isShown())
                d.cmdCancel->click();
        });
        chooseCategory("x10.2.2");
        // The Yes case finds exactly one "old", because the No case before it stored none.
        EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE value = ?", {c.alias}), c.stored ? 1 : 0);
        // The old text survives only when the question was answered No; the escaped alias gets a
        // new page and Yes overwrites the old one.
        EXPECT_EQ(contents(back() + c.page).contains("an old page"), !c.stored && c.overwrite.has_value());
    }
    // Nothing may be written outside the back folder, whether under the bare name or under the raw
    // alias.
    EXPECT_FALSE(QFile::exists(TermbaseFolder + "escape.html"));
    EXPECT_FALSE(QFile::exists(TermbaseFolder + "per-../escape.html"));
}

TEST_F(BackMatterTest, APersonPageIsWrittenOnlyForAStoredRecord)
{
    // Another program reading the file holds off the commit.
    std::optional<db::Database> reader;
    // A busy timeout of 0 makes the editor fail at once instead of waiting; the SELECT makes the
    // deferred BEGIN really take a read lock on the second connection, which then holds off the
    // commit.
    const auto holdCommits = [&] {
        TermbaseDB.execute("PRAGMA busy_timeout = 0");
        reader.emplace(db::Database::open(TermbasePath));
        reader->execute("BEGIN");
        reader->scalar("SELECT count(*) FROM elements");
    };
    struct Case {
        const char *alias;
        std::function<void()> arrange;
        const char *message;
        bool stored;
    } cases[] = {
        {"locked", holdCommits, "currently locked", false},
        {"nowhere",
         [&] {
             QDir(back()).removeRecursively();
             writeFile(back().chopped(1), "a file where the back folder was");
         },
         "The person page could not be written", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alias);
        click(3);
        click(Persons);
        // The obstacle is set up after the container click and before the dialog's OK.
        c.arrange();
        modals.expect<frmPerson>([&](frmPerson &d) {
            d.txtAlias->setText(c.alias);
            d.cmdOK->click();
        });
        // The failure box comes after the dialog has closed, while the category is being chosen.
        boxes.expect(c.message);
        // Run through ui::runCommand, so that the failure is shown in the box scripted above;
        // pending() then shows that the box was used.
        ui::runCommand(editor->window(), [&] { chooseCategory("x10.2.2"); });
        EXPECT_FALSE(boxes.pending());
        // The lock is released before counting, so that the count itself can read the file.
        reader.reset();
        // Neither case stores the record or leaves a page behind: the page exists only for a
        // record that was stored.
        EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE value = ?", {c.alias}), c.stored ? 1 : 0);
        EXPECT_FALSE(QFileInfo(back() + "per-" + c.alias + ".html").isFile());
    }
}

TEST_F(BackMatterTest, AnAliasWhosePageWouldReplaceAnAttachedFileIsRefused)
{
    // A file record under Files names per-old.html, and a file with that name sits in the back
    // folder.
    const qint64 file = element("x5.5", Files);
    row("ref_values", file, "per-old.html");
    writeFile(back() + "per-old.html", "an attached table");
    click(Persons);
    modals.expect<frmPerson>([this](frmPerson &d) {
        d.txtAlias->setText("old");
        // The alias "old" would give the page per-old.html, which is the attached file's name.
        boxes.expect("The page of a person with the alias old would take the place of the attached file per-old.html.");
        d.cmdOK->click();
        EXPECT_TRUE(d.isShown());
        d.cmdCancel->click();
    });
    chooseCategory("x10.2.2");
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = 'x10.2.2'"), 0);
    // The attached file is left as it was.
    EXPECT_EQ(contents(back() + "per-old.html"), "an attached table");
}

TEST_F(BackMatterTest, ABibliographicalRecordPutsPagesBeforeThePublishingHouse)
{
    click(Bibliography);
    // Fields typed in the order descriptor, house, pages, author.
    modals.expect<frmBiblio>([](frmBiblio &d) {
        d.txtDescriptor->setText("Smith 1999");
        d.txtPHouse->setText("Acme");
        d.txtPages->setText("1-10");
        d.txtAuthor->setText("Smith");
        d.cmdOK->click();
    });
    chooseCategory("x10.20");
    const qint64 book = count("SELECT elemID FROM text_values WHERE value = 'Smith 1999'");
    // The descriptor is the record's own text; its children are author, pages and house, with
    // pages before house although house was typed first.
    EXPECT_EQ(records(book), (QStringList{"x10.20.1=Smith", "x10.20.8=1-10", "x10.20.5=Acme"}));

    click(3);
    click(Bibliography);
    modals.expect<frmBiblio>([this](frmBiblio &d) {
        // OK with no descriptor typed is refused with this box, and Cancel then closes the dialog.
        boxes.expect("You must provide a unique descriptor for each bibliographical record.");
        d.cmdOK->click();
        d.cmdCancel->click();
    });
    chooseCategory("x10.20");
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = 'x10.20'"), 1);
}

class PersonPagesTest : public BackMatterTest {
protected:
    // Adds a person through the dialog; if a refusal is given, that box is expected on OK and the
    // dialog, which stays open, is then cancelled.
    void addPerson(const QString &alias, const char *refusal = nullptr)
    {
        click(3);
        click(Persons);
        modals.expect<frmPerson>([&](frmPerson &d) {
            d.txtAlias->setText(alias);
            if (refusal)
                boxes.expect(refusal);
            d.cmdOK->click();
            if (d.isShown())
                d.cmdCancel->click();
        });
        chooseCategory("x10.2.2");
        // Every box that was scripted must have been shown.
        EXPECT_FALSE(boxes.pending());
    }
    // Renames a person by editing its label in the tree, with the refusal box scripted first when
    // one is expected.
    void rename(qint64 elemID, const QString &alias, const char *refusal = nullptr)
    {
        if (refusal)
            boxes.expect(refusal);
        editLabel(elemID, alias);
        EXPECT_FALSE(boxes.pending());
    }
    // The person pages in the back folder, sorted by name, hidden files included.
    QStringList pages() const { return QDir(back()).entryList({"per-*"}, QDir::Files | QDir::Hidden, QDir::Name); }
    // The elemID of the person record whose text is the alias, read through count().
    qint64 person(const QString &alias) const
    {
        return count("SELECT elemID FROM text_values t JOIN elements e USING (elemID) WHERE categoryID = 'x10.2.2' "
                     "AND value = ?",
                     {alias});
    }
};

TEST_F(PersonPagesTest, ARenamedPersonHasThePageOfItsNewAliasAloneAndLetterCaseNamesNoOtherPerson)
{
    addPerson("jdoe");
    addPerson("mm");
    // Each step is followed by a check of the whole set of pages, so a page left under an old
    // alias fails it: jdoe→jsmith drops per-jdoe.html, jsmith→JSmith swaps the letter case, and
    // both mm→jSMITH and adding JSMITH are refused because they differ from JSmith only in letter
    // case.
    struct Case {
        const char *what;
        std::function<void()> act;
        QStringList pages;  // the back folder's person pages afterwards
    } cases[] = {
        {"a rename", [&] { rename(person("jdoe"), "jsmith"); }, {"per-jsmith.html", "per-mm.html"}},
        {"its own alias in other letters", [&] { rename(person("jsmith"), "JSmith"); }, {"per-JSmith.html", "per-mm.html"}},
        {"another's alias in other letters, renamed",
         [&] { rename(person("mm"), "jSMITH", "Another person has the alias JSmith already."); },
         {"per-JSmith.html", "per-mm.html"}},
        {"another's alias in other letters, added",
         [&] { addPerson("JSMITH", "Another person has the alias JSmith already."); },
         {"per-JSmith.html", "per-mm.html"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(pages(), c.pages);
    }
    // The page's content follows the new letter case too.
    EXPECT_TRUE(contents(back() + "per-JSmith.html").contains("<strong>Alias:</strong> JSmith\r\n"));
    // Two persons remain, because neither refusal stored anything.
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = 'x10.2.2'"), 2);
}

TEST_F(PersonPagesTest, APersonAStopLeftWithoutItsPageGetsItWhenTheTermbaseOpens)
{
    // The record committed, the page still beside its place under its own name.
    const qint64 p1 = record("x10.2.2", Persons, "P1");
    // P1 gets a role, so that the page written later has a line to check.
    record("x10.2.2.3", p1, "checker");
    // A leftover temporary file in the back folder, with a partial page.
    const QString half = back() + ".~lexvarin-00000000000009f3.tmp";
    writeFile(half, "half a page");
    // Aged by makeOld; after the termbase opens it must be gone.
    makeOld(half);
    // mm already has a page with known text, which opening must leave alone.
    writeFile(back() + "per-mm.html", "kept as it is");
    record("x10.2.2", Persons, "mm");
    const QString path = TermbasePath;
    // Close, then open the same path through the File menu; files.answer scripts the file dialog.
    editor->mnuFileClose->trigger();
    files.answer(path);
    editor->mnuFileOPen->trigger();
    ASSERT_EQ(TermbasePath, path);
    // After opening, P1 has its page and mm still has its own.
    EXPECT_EQ(pages(), (QStringList{"per-P1.html", "per-mm.html"}));
    EXPECT_TRUE(contents(back() + "per-P1.html").contains("<strong>Role: </strong>checker\r\n"));
    EXPECT_EQ(contents(back() + "per-mm.html"), "kept as it is") << "a page there is not written again";
    EXPECT_FALSE(QFile::exists(half));
}
