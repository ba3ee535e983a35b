// New, Open, Close, Exit, closing the window and Properties of the termbase editor.

#include "TBEditorFixture.h"
#include "files/Temporaries.h"
#include "support/PlainSql.h"
#include "support/SchemaAdditions.h"
#include "support/ScriptedModals.h"
#include "support/WriterMeanwhile.h"
#include "termbase/DataCategories.h"
#include "ui/DataList.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"

#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QSet>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <optional>

namespace {

// Collects the first column of every row a query returns into a set, so that concept lists and
// category lists are compared without regard to order; rows with the same value count once.
QSet<QString> column(db::Database &d, const QString &sql)
{
    QSet<QString> out;
    db::QueryCursor rows = db::QueryCursor::snapshot(d, sql);
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        out.insert(rows.field(0).toString());
    return out;
}

// Returns the texts of the list's items in the order the list shows them, so the tests can check
// the order of the languages as well as their number.
QStringList items(const QListWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i)
        out << list.item(i)->text();
    return out;
}

}  // namespace

// Fixture for the termbase editor's file commands: New, Open, Close, Exit, closing the window and
// Properties.
class TBLifecycleTest : public TBEditorTest {
protected:
    // Checks that nothing of a termbase remains, whether in the globals, the caption, the toolbar,
    // the Edit menu, the trees, the concept grid, the language list or the record sets. Tests that
    // open a good termbase before a refused one call this to show that the earlier one left
    // nothing behind.
    void expectNoTermbase()
    {
        EXPECT_TRUE(TermbasePath.isEmpty());
        EXPECT_TRUE(TermbaseFolder.isEmpty());
        EXPECT_FALSE(TermbaseDB.isOpen());
        EXPECT_TRUE(TermbaseInfo.Name.isEmpty()) << "nothing of an earlier termbase may stay";
        EXPECT_EQ(editor->caption(), "TermBase Editor");
        EXPECT_FALSE(editor->ToolBar1->button("close")->isEnabled());
        EXPECT_FALSE(editor->mnuEdit->menuAction()->isVisible());
        EXPECT_EQ(editor->Tree1Nodes->rowCount(), 0);
        EXPECT_EQ(editor->Tree2->topLevelItemCount(), 0);
        EXPECT_EQ(editor->dbcConcepts->rowCount(), 0);
        EXPECT_EQ(editor->lstLang->count(), 0);
        EXPECT_FALSE(editor->RSConcepts || editor->RSTerms || editor->RSLangs || editor->datConcepts);
    }
    // Panel 1 of the main window's status bar shows the name of the open termbase; the tests
    // expect "Kin" there while it is open and an empty text once it is closed.
    QString mainPanel() const { return main->StatusBar1->panelText(1); }
    // The comparison of an open termbase with the ontology runs after the open; a repair
    // may wait for another instance's lock as long as any command does.
    bool comparisonEnded() const
    {
        // Polls for up to 20000 ms and returns false if the comparison is still running when that
        // time is up, so a caller's ASSERT fails and does not go on against a half-repaired file.
        return QTest::qWaitFor([&] { return !editor->comparingConcepts(); }, 20000);
    }
};

// New asks for a file, takes the properties, builds the termbase from the working ontology and the
// resource catalogue, registers it with the ontology and opens it in the window.
TEST_F(TBLifecycleTest, NewMakesTheTermbaseOfTheWorkingOntologyAndOpensIt)
{
    int highest = 0;
    // Records the highest value the progress bar reaches, because the bar is hidden again by the
    // time New returns.
    QObject::connect(editor->ProgressBar1, &QProgressBar::valueChanged, [&](int v) { highest = std::max(highest, v); });
    files.answer(termbases("kin"));  // the dialog adds the extension
    QString propertiesCaption, created, workingOntology;
    bool workingOntologyShown = false, workingOntologyTyped = true;
    modals.expect<frmProperties>([&](frmProperties &d) {
        propertiesCaption = d.caption();
        created = d.txtCreated->text();
        workingOntology = d.txtWOntology->text();
        workingOntologyShown = d.txtWOntology->isVisible();
        workingOntologyTyped = !d.txtWOntology->isReadOnly();
        // A name holding a slash is refused and the dialog stays open, so the same handler goes on
        // to type a valid name and press OK a second time.
        d.txtName->setText("a/b");  // cannot name folders: refused, the dialog stays
        d.cmdOK->click();
        d.txtName->setText("Kin");
        d.txtOwner->setText("The owner");
        d.cmdOK->click();
    });
    // Two boxes are expected in this order: first the refusal of the folder name, then the notice
    // that the termbase was created.
    boxes.expect("folder name").expect("has been created!");
    editor->mnuFileNew_Click();

    // The last request made to the scripted file dialog, which is the one New made.
    const ui::FileDialogRequest &asked = files.asked().back();
    EXPECT_EQ(asked.mode, ui::FileDialogMode::Save);
    EXPECT_EQ(asked.filter, "Lexvarin TB files (*.lxb)|*.lxb|");
    EXPECT_EQ(asked.initDir, termbases());
    EXPECT_EQ(asked.fileName, "");
    EXPECT_EQ(propertiesCaption, "TermBase Properties");
    EXPECT_EQ(workingOntology, OntologyPath);
    EXPECT_TRUE(workingOntologyShown);
    EXPECT_FALSE(workingOntologyTyped) << "the working ontology is shown, not chosen";
    EXPECT_EQ(created, DateText(QDate::currentDate()));
    EXPECT_EQ(boxes.asked().back().prompt, "TermBase \"Kin\" has been created!");
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);

    // Open in the window.
    EXPECT_EQ(TermbasePath, termbases("kin.lxb"));
    EXPECT_EQ(editor->caption(), "TermBase Editor - Kin");
    EXPECT_TRUE(editor->ToolBar1->button("close")->isEnabled());
    EXPECT_TRUE(editor->Tree2->isVisible()) << "a new termbase shows its categories as a tree";
    EXPECT_TRUE(editor->ProgressBar1->isHidden());
    EXPECT_GT(highest, 0);
    // The bound holds the largest value the bar may show while it runs. Together with the check
    // above it shows that the bar was used and was then hidden.
    EXPECT_LE(highest, 686);
    // The bar is reused for several steps, so its maximum at the end shows that the category
    // catalogue was the last step it served.
    EXPECT_EQ(editor->ProgressBar1->maximum(), DCTable.size()) << "the bar served the catalogue last";
    EXPECT_EQ(editor->StatusBar1->panelText(1), "Kinship");
    EXPECT_EQ(editor->StatusBar1->panelText(2), "0 Term Entries");
    EXPECT_EQ(editor->StatusBar1->panelText(3), "0 Terms");
    EXPECT_EQ(mainPanel(), "Kin");
    // The next element number must already lie beyond the elements that a new termbase holds.
    EXPECT_GT(editor->LastElemID, 3);

    // The element tree of a new termbase has the termbase node n1 as its root, one child under it,
    // and the root selected.
    const ElementTreeModel &nodes = *editor->Tree1Nodes;
    const QModelIndex root = nodes.rootNode();
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(nodes.key(root), "n1");
    EXPECT_EQ(nodes.image(root), "termbase");
    EXPECT_EQ(nodes.text(root), "termbase") << "the name of category 0 in English";
    ASSERT_EQ(nodes.rowCount(root), 1);
    EXPECT_EQ(nodes.text(nodes.index(0, 0, root)), "FCNGMPSSBLND");
    EXPECT_EQ(editor->Tree1->currentIndex(), root);

    // The file, as the window made it.
    db::Database tb = db::Database::open(TermbasePath);
    // The new termbase holds every concept of the ontology except the root 'ALL'.
    EXPECT_EQ(column(tb, "SELECT Concept FROM CONCEPTS"),
              column(OntologyDB, "SELECT Concept FROM CONCEPTS WHERE Concept <> 'ALL'"))
        << "the ontology's concepts less the root";
    db::Database res = db::Database::open(dir.resDat());
    // Every data category of the resource database is copied into the termbase.
    EXPECT_EQ(column(tb, "SELECT categoryID FROM datcats"), column(res, "SELECT categoryID FROM datcats"));
    EXPECT_EQ(tb.scalar("SELECT Owner FROM MetaData").toString(), "The owner");
    EXPECT_EQ(tb.scalar("SELECT Ontology FROM MetaData").toString(), OntologyPath);
    // The ontology records the new termbase exactly once under its path.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM TermBases WHERE DBName = ?", {TermbasePath}).toInt(), 1);
    for (const char *folder : {"Kin-publish", "Kin-back"})
        EXPECT_TRUE(QFileInfo(termbases(folder)).isDir()) << folder;

    // What the value editor offers.
    EXPECT_EQ(editor->dbcConcepts->rowCount(), OntologyDB.scalar("SELECT count(*) FROM CONCEPTS").toInt() - 1);
    // The value editor lists the languages of the termbase, starting with the first two in their
    // stored order, and each of them once.
    const QStringList langs = items(*editor->lstLang);
    EXPECT_EQ(langs.mid(0, 2), (QStringList{"en", "es"})) << "in the languages' order";
    EXPECT_EQ(langs.size(), int(column(tb, "SELECT langID FROM langs").size()));
}

// Each way of failing during New must leave no termbase open, show at most one box, and leave no
// file or folder behind.
TEST_F(TBLifecycleTest, NewIsRefusedWithoutTouchingAnything)
{
    // An existing termbase is made first; its bytes are kept so the test can show that a refused
    // New wrote nothing into it.
    const QString existing = closedTermbase("Kin", "kin.lxb");
    const QByteArray existingBytes = fileBytes(existing);
    // A plain file is put where New would create its back folder, so that creating the folder
    // fails after the properties were accepted.
    dir.write("TermBases/Blocked-back", "a file where a folder should go");
    // A termbase path in the same folder as the working ontology, which New refuses before it
    // shows any dialog.
    const QString besideOntology = QDir::toNativeSeparators(QFileInfo(OntologyPath).absolutePath() + "/tb.lxb");
    struct Case {
        const char *what;
        QString path;
        // A null message means the case shows no box at all.
        const char *message;  // nullptr: none
        ui::Buttons buttons;
        ui::Icon icon;
        bool showsProperties;
        std::function<void(frmProperties &)> properties;
    } cases[] = {
        {"an existing file", existing, "TermBase exists already!", ui::Buttons::YesNo, ui::Icon::Exclamation, false, {}},
        {"the ontology's own folder", besideOntology,
         "A termbase cannot reside in the same folder as its working ontology.\r\n"
         "Tip: save all your ontologies in one folder and your termbases in another.",
         ui::Buttons::Ok, ui::Icon::Exclamation, false, {}},
        {"a folder beside it that cannot be made", termbases("blocked.lxb"), "Path/File access error",
         ui::Buttons::Ok, ui::Icon::None, true,
         [](frmProperties &d) {
             d.txtName->setText("Blocked");
             d.cmdOK->click();
         }},
        {"properties closed without a name", termbases("unnamed.lxb"), nullptr, ui::Buttons::Ok, ui::Icon::None, true,
         [](frmProperties &d) { d.window()->close(); }},
        {"no file chosen", QString(), nullptr, ui::Buttons::Ok, ui::Icon::None, false, {}},
    };
    // An empty path means the file dialog is cancelled; otherwise the dialog answers with the
    // case's path.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.path.isEmpty())
            files.cancel();
        else
            files.answer(c.path);
        if (c.showsProperties)
            modals.expect<frmProperties>(c.properties);
        // The number of boxes shown so far, so that exactly the boxes of this case are counted.
        const size_t boxesBefore = boxes.asked().size();
        if (c.message)
            boxes.expect(c.message);
        editor->mnuFileNew_Click();

        // This is an ASSERT so that the checks on back() below never read a box left over from an
        // earlier case.
        ASSERT_EQ(boxes.asked().size() - boxesBefore, c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_TRUE(boxes.asked().back().prompt.startsWith(c.message));
            EXPECT_EQ(boxes.asked().back().buttons, c.buttons);
            EXPECT_EQ(boxes.asked().back().icon, c.icon);
        }
        expectNoTermbase();
        // The existing file must keep its exact bytes. Every other path given must not exist
        // afterwards, and neither must any half-made termbase.
        if (c.path == existing) {
            EXPECT_EQ(fileBytes(existing), existingBytes);
        } else if (!c.path.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.path)) << "no half-made termbase stays";
        }
        EXPECT_TRUE(editor->ProgressBar1->isHidden());
    }
    // The plain file named Blocked-back is not a folder, so the only folder pair found is the one
    // for the single termbase that was made.
    EXPECT_EQ(QDir(termbases()).entryList({"*-publish", "*-back"}, QDir::Dirs),
              (QStringList{"Kin-back", "Kin-publish"}))
        << "only the folders of the one termbase made";
    // None of the refused cases registered a termbase with the ontology.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM TermBases").toInt(), 1);
}

// Each case opens a good termbase and then a file that cannot be used. The refusal must close
// everything, show one box and leave the refused file unchanged.
TEST_F(TBLifecycleTest, OpenRefusesAFileItCannotUseAndLeavesItAsItWas)
{
    const QString good = closedTermbase("Kin", "kin.lxb");
    const QString foreign = closedTermbase("Foreign", "foreign.lxb");
    const QString elsewhere = QDir::toNativeSeparators(dir.file("elsewhere/other.ont"));
    // Points the termbase at another ontology, which does not match the working one.
    editFile(foreign, "UPDATE MetaData SET Ontology = ?", {elsewhere});
    const QString noMetaData = closedTermbase("NoMeta", "nometa.lxb");
    editFile(noMetaData, "DELETE FROM MetaData");
    const QString text = dir.write("TermBases/notes.lxb", "this is not a database");
    const QString halfWay = closedTermbase("Half", "half.lxb");
    // Removing an index lets the file pass the early checks and fail only once its cursors are
    // opened.
    editFile(halfWay, "DROP INDEX \"text_values.elemID\"");
    const QString noLanguageOrder = closedTermbase("Order", "order.lxb");
    editFile(noLanguageOrder, "ALTER TABLE langs DROP COLUMN \"order\"");

    struct Case {
        const char *what;
        QString path;
        QString message;
        ui::Icon icon;
        // A null title means the case does not check the box's title.
        const char *title;  // nullptr: the program's
    } cases[] = {
        {"a termbase of another ontology", foreign,
         "This TermBase's Working Ontology is " + elsewhere +
             ". You can't use it with current current Working ontology (" + OntologyPath + ").",
         ui::Icon::Critical, "Error"},
        {"a file that is no database", text, "Not a Lexvarin termbase - " + text, ui::Icon::Critical, "Error"},
        {"a termbase without its properties record", noMetaData, "Not a Lexvarin termbase - " + noMetaData,
         ui::Icon::Critical, "Error"},
        {"a file that fails once its cursors are being opened", halfWay, "Error 3800 - ", ui::Icon::None, nullptr},
        {"a file that fails once the window fills its lists", noLanguageOrder, "Error ", ui::Icon::None, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A termbase is opened first in every case, so that a refusal which leaked the earlier
        // state would fail expectNoTermbase.
        openTermbase(good);  // the window held a termbase before: none of it may leak
        ASSERT_EQ(TermbasePath, good);
        // Bytes read before the open, so the check below can show the refused file was not
        // written.
        const QByteArray bytes = fileBytes(c.path);
        boxes.expect(c.message);
        openTermbase(c.path);

        const ui::MessageBoxRequest &box = boxes.asked().back();
        EXPECT_TRUE(box.prompt.startsWith(c.message)) << box.prompt.toStdString();
        EXPECT_EQ(box.icon, c.icon);
        if (c.title) {
            EXPECT_EQ(box.title, c.title);
        }
        expectNoTermbase();
        EXPECT_EQ(mainPanel(), "");
        EXPECT_EQ(fileBytes(c.path), bytes) << "the refused file is not written";
    }
    // This five matches the five termbases made with closedTermbase above, so opening the refused
    // files, including the plain text file, made no folders.
    EXPECT_EQ(QDir(termbases()).entryList({"*-publish"}, QDir::Dirs).size(), 5) << "no folders for refused files";
}

// Each schema addition is applied to a fresh copy of a good termbase. Additions with an empty name
// must open as usual, and the others must be refused with a box that names them.
TEST_F(TBLifecycleTest, OpenRefusesATermbaseWhoseSchemaWouldRunStatementsNamingWhatAndWritingNothing)
{
    const QString kin = closedTermbase("Kin", "kin.lxb");
    const QString path = termbases("colleague.lxb");
    for (const SchemaAddition &a : schemaAdditions()) {
        SCOPED_TRACE(a.what);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(kin, path));
        plainSql(path, a.sql);
        // This addition is accepted. The comparison must finish before Close, so that closing does
        // not cut across the comparison's repair.
        if (a.named.isEmpty()) {
            openTermbase(path);
            EXPECT_EQ(TermbasePath, path);
            EXPECT_EQ(TermbaseInfo.Name, "Kin");
            ASSERT_TRUE(comparisonEnded());
            editor->mnuFileClose_Click();
            continue;
        }
        // Bytes read before the refused open, compared with the file afterwards to show that it
        // was not touched.
        const QByteArray before = fileBytes(path);
        boxes.expect("Error ");
        openTermbase(path);
        EXPECT_EQ(boxes.asked().back().prompt, "Error 3000 - The file '" + path + "' holds " + a.named +
                                                   ", which Lexvarin does not make. A file may bring data, never "
                                                   "statements that run while you work on it, so it is not opened.");
        expectNoTermbase();
        EXPECT_EQ(fileBytes(path), before) << "the refused file is not written";
    }
}

// The termbase stores its ontology path written through "..". The open must still match it with
// the working ontology, and it makes the folders for the name stored in the file.
TEST_F(TBLifecycleTest, OpenTakesTheWorkingOntologyByItsFileAndMakesMissingFolders)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    const QString detour = QFileInfo(OntologyPath).absolutePath() + "/../Ontologies/kinship.ont";
    editFile(path, "UPDATE MetaData SET Ontology = ?, Name = 'Renamed'", {detour});

    openTermbase(path);
    EXPECT_EQ(TermbasePath, path);
    EXPECT_EQ(editor->caption(), "TermBase Editor - Renamed");
    EXPECT_EQ(files.asked().back().filter, "Lexvarin TermBase Files (*.lxb)|*.lxb|All files (*.*)|*.*|");
    EXPECT_EQ(files.asked().back().mode, ui::FileDialogMode::Open);
    EXPECT_EQ(editor->dlgCommonDialog.fileName, "") << "the next dialog starts without a name";
    // The folders for the new name are made, and the folders made under the old name are kept.
    for (const char *folder : {"Renamed-publish", "Renamed-back", "Kin-publish", "Kin-back"})
        EXPECT_TRUE(QFileInfo(termbases(folder)).isDir()) << folder << ": made under the new name, the old ones stay";

    // A second open in the same window lists each language once.
    const int languages = editor->lstLang->count();
    // Opening the same termbase again in the same window must not add its languages to the list a
    // second time.
    openTermbase(path);
    EXPECT_EQ(editor->lstLang->count(), languages);
}

// Changes made in Properties stay in memory and are written to MetaData when the termbase closes.
// Each of the three ways of closing is checked.
TEST_F(TBLifecycleTest, ClosingWritesThePropertiesBack)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    // Old dates set here, so the test can tell whether Close stamps Modified with today's date
    // while it leaves Created as it was.
    editFile(path, "UPDATE MetaData SET Created = '2001-02-03', Modified = '2001-02-03'");
    const QString ontology = fileValue(path, "SELECT Ontology FROM MetaData").toString();
    openTermbase(path);

    QString shown;
    modals.expect<frmProperties>([&](frmProperties &d) {
        shown = d.txtCreated->text();
        d.txtName->setText("Kindred");
        d.txtDescription->setText("Family words");
        d.cmdOK->click();
    });
    editor->mnuFileProperties_Click();
    EXPECT_EQ(shown, "2001-02-03");
    EXPECT_EQ(editor->caption(), "TermBase Editor - Kindred");
    // Until the termbase closes the file keeps the old name, even though the caption already shows
    // the new one.
    EXPECT_EQ(fileValue(path, "SELECT Name FROM MetaData").toString(), "Kin") << "the file gets them at close";

    struct Case {
        const char *what;
        std::function<void()> close;
    } closes[] = {
        {"Close", [&] { editor->mnuFileClose_Click(); }},
        {"the window closed by its frame", [&] { editor->window()->close(); }},
        {"the working ontology closed", [&] { main->mnuFileClose_Click(); }},  // last: it takes the ontology
    };
    // The closes run in this order because closing the working ontology also unloads the window,
    // so that case must come last.
    for (const Case &c : closes) {
        SCOPED_TRACE(c.what);
        // Modified is reset before every close, so each case proves that its own close stamped the
        // date.
        editFile(path, "UPDATE MetaData SET Modified = '2001-02-03'");
        // Closing the window by its frame unloads the editor, so a new one is loaded before the
        // next case runs.
        if (!editor->isLoaded()) {
            editor = ui::loadedOrNew<frmTBEDitor>();
            editor->show();
        }
        if (TermbasePath.isEmpty())
            openTermbase(path);
        // The description is set to the case's name, so the file shows which close wrote it.
        TermbaseInfo.Description = c.what;
        c.close();
        EXPECT_TRUE(TermbasePath.isEmpty());
        EXPECT_FALSE(TermbaseDB.isOpen());
        EXPECT_EQ(fileValue(path, "SELECT Modified FROM MetaData").toDate(), QDate::currentDate());
        EXPECT_EQ(fileValue(path, "SELECT Description FROM MetaData").toString(), c.what);
        EXPECT_EQ(fileValue(path, "SELECT Name FROM MetaData").toString(), "Kindred");
        EXPECT_EQ(fileValue(path, "SELECT Created FROM MetaData").toDate(), QDate(2001, 2, 3));
        EXPECT_EQ(fileValue(path, "SELECT Ontology FROM MetaData").toString(), ontology);
    }
    EXPECT_FALSE(editor->isLoaded()) << "closing the ontology unloads the window";
}

// Checks the keyboard path through the Properties dialog: focus starts on the name box, not on the
// read-only working ontology, and Tab moves on to the created date.
TEST_F(TBLifecycleTest, ThePropertiesOfANewTermbaseAreTypedFromTheName)
{
    files.answer(termbases("kin.lxb"));
    modals.expect<frmProperties>([](frmProperties &d) {
        // The dialog is made the active window first, because focusWidget is only meaningful for
        // the active window.
        QApplication::setActiveWindow(d.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        EXPECT_EQ(QApplication::focusWidget(), d.txtName) << "not the working ontology, which is only shown";
        QTest::keyClicks(QApplication::focusWidget(), "Kin");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), d.txtCreated);
        d.cmdOK->click();
    });
    boxes.expect("has been created!");
    editor->mnuFileNew_Click();
    EXPECT_EQ(TermbaseInfo.Name, "Kin");
}

// With no termbase open, Close and Properties both return without showing anything. A dialog
// closed without OK changes neither the name nor the caption.
TEST_F(TBLifecycleTest, PropertiesClosedWithoutOkChangeNothingAndCloseWithNothingOpenDoesNothing)
{
    editor->mnuFileClose_Click();
    editor->mnuFileProperties_Click();  // no termbase: no dialog
    newTermbase("Kin");
    modals.expect<frmProperties>([](frmProperties &d) {
        d.txtName->setText("Other");
        d.window()->close();
    });
    editor->mnuFileProperties_Click();
    EXPECT_EQ(TermbaseInfo.Name, "Kin");
    EXPECT_EQ(editor->caption(), "TermBase Editor - Kin");
}

// Exit unloads the window, closes the termbase and clears the main status panel, and the name is
// still written to the file.
TEST_F(TBLifecycleTest, ExitClosesTheTermbaseAndUnloadsTheWindow)
{
    newTermbase("Kin");
    const QString path = TermbasePath;
    editor->mnuFileExit_Click();
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_TRUE(TermbasePath.isEmpty());
    EXPECT_FALSE(TermbaseDB.isOpen());
    EXPECT_EQ(mainPanel(), "");
    EXPECT_EQ(fileValue(path, "SELECT Name FROM MetaData").toString(), "Kin");
}

// The concept is inserted into the termbase directly and then announced, so the grid must add a
// row for it.
TEST_F(TBLifecycleTest, AConceptChangeInTheOntologyReachesTheConceptList)
{
    newTermbase("Kin");
    const int before = editor->dbcConcepts->rowCount();
    TermbaseDB.execute("INSERT INTO CONCEPTS (Concept) VALUES ('HORSE')");
    editor->followConceptChanges(ConceptChanges::adding({"HORSE"}));
    EXPECT_EQ(editor->dbcConcepts->rowCount(), before + 1);
}

// The ontology gained FOX and lost CAT without the termbase being told. Open must bring the
// termbase in step, report it once, and keep any entry tied to CAT.
TEST_F(TBLifecycleTest, OpenBringsALinkedTermbaseInStepWithChangesThatNeverReachedIt)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    // Element 20 is an entry tied to CAT, so deleting CAT from the ontology affects an entry that
    // is in use.
    editFile(path, "INSERT INTO elements VALUES (20, '0.3', 3)");
    editFile(path, "INSERT INTO TE_CONCEPTS VALUES (20, 'CAT')");
    // The ontology changed, and the program stopped before the termbase was told.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('FOX', 1, 1)");
    OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = 'CAT'");
    // Records each set of concept changes the editor passes on, so the test can check that the
    // repair was announced exactly once.
    const auto recording = recordingEditor();

    // The open is started by a real click on the toolbar button, and the scripted file dialog
    // answers with the path.
    const auto clickOpen = [&] {
        files.answer(path);
        QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("open")), Qt::LeftButton);
    };
    boxes.expect("was brought in step");
    clickOpen();
    ASSERT_EQ(TermbasePath, path);
    ASSERT_TRUE(comparisonEnded());
    // The report must name the termbase, the ontology, the concept added and the concept deleted.
    const QString told = boxes.asked().back().prompt;
    for (const QString &part : {path, OntologyPath, QStringLiteral("added to it: FOX"), QStringLiteral("deleted from it"),
                                QStringLiteral("CAT")})
        EXPECT_TRUE(told.contains(part)) << part.toStdString() << " in " << told.toStdString();
    // The expected set is the ontology's concepts without its root, because a termbase is made
    // without the root.
    QSet<QString> inStep = column(OntologyDB, "SELECT Concept FROM CONCEPTS");
    inStep.remove(RootConcept);  // a termbase is made without the root
    EXPECT_EQ(column(TermbaseDB, "SELECT Concept FROM CONCEPTS"), inStep);
    EXPECT_EQ(editor->dbcConcepts->rowCount(), inStep.size()) << "the concept list offers FOX for an entry";
    // Once, as the termbase's own: the ontology's windows show its concepts as they are.
    const ConceptChanges repair{ConceptChanges::Of::TermbaseConcepts, {"FOX"}, {"CAT"}, {}};
    // The repair is announced once, as a change to the termbase's own concepts.
    EXPECT_EQ(recording->told, std::vector<ConceptChanges>{repair});
    EXPECT_EQ(TermbaseDB.scalar("SELECT count(*) FROM elements WHERE elemID = 20").toInt(), 1)
        << "the entry of CAT stays, untied";

    // In step: the next open says nothing (an unexpected box fails the test).
    editor->mnuFileClose_Click();
    // No box is expected for this open, so any report of a repair would fail the test.
    clickOpen();
    ASSERT_EQ(TermbasePath, path);
    ASSERT_TRUE(comparisonEnded());

    // A released termbase is no longer told of changes, and is not made to follow them.
    editor->mnuFileClose_Click();
    // Emptying TermBases releases the link. WOLF is then added to the ontology, and since it is
    // not copied in, the concepts stay as they were.
    OntologyDB.execute("DELETE FROM TermBases");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('WOLF', 1, 1)");
    clickOpen();
    ASSERT_EQ(TermbasePath, path);
    ASSERT_TRUE(comparisonEnded());
    EXPECT_EQ(column(TermbaseDB, "SELECT Concept FROM CONCEPTS"), inStep);
}

// A termbase that is left while its comparison is still running must get no repair and no report,
// whether it was closed or another termbase was opened.
TEST_F(TBLifecycleTest, ATermbaseLeftBeforeItsComparisonWithTheOntologyEndedIsNeitherWrittenNorReportedOn)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    const QString other = closedTermbase("Other", "other.lxb");
    // Out of step as a stop between the two files leaves it; an unexpected box fails the test.
    editFile(path, "DELETE FROM CONCEPTS WHERE Concept = 'CAT'");
    // WOLF is added and CAT removed in the file only, so the termbase is out of step with the
    // ontology.
    editFile(path, "INSERT INTO CONCEPTS (Concept) VALUES ('WOLF')");
    // The file's concepts are read through a connection of its own, so the check does not depend
    // on what the editor has open.
    const auto concepts = [&] {
        db::Database file = db::Database::open(path);
        return column(file, "SELECT Concept FROM CONCEPTS");
    };
    const QSet<QString> outOfStep = concepts();
    // The boxes shown so far; after the case this list must be unchanged.
    const QStringList toldBefore = boxes.prompts();
    const auto clickOpen = [&](const QString &file) {
        files.answer(file);
        QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("open")), Qt::LeftButton);
    };
    const struct Case {
        const char *what;
        std::function<void()> leave;
    } cases[] = {
        {"closed", [&] { editor->mnuFileClose_Click(); }},
        {"another termbase opened", [&] { clickOpen(other); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The termbase is opened and left straight away, before the window's thread takes the
        // comparison's answer.
        clickOpen(path);
        ASSERT_EQ(TermbasePath, path);
        // Left before the window's thread could take the comparison's answer.
        c.leave();
        ASSERT_TRUE(comparisonEnded());
        // Time for a dropped comparison of a few concepts to end and hand back in vain.
        QTest::qWait(200);
        EXPECT_EQ(boxes.prompts(), toldBefore);
        EXPECT_EQ(concepts(), outOfStep);
        // In the closed case nothing is open at this point. In the other case this closes the
        // other termbase before the next case.
        editor->mnuFileClose_Click();
    }
}

// A termbase that is already in step must open while another connection holds a write on it, and
// any pending copy that other side recorded must be left alone.
TEST_F(TBLifecycleTest, ATermbaseInStepOpensAtOnceWhileAnotherInstanceWritesIt)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    const QString back = QFileInfo(path).absolutePath() + QStringLiteral("/Kin-back");
    const struct Case {
        const char *what;
        bool copyUnderWay;  // the other instance is attaching a file: its copy is held and recorded
    } cases[] = {
        {"nothing left to finish", false},
        {"another instance's copy under way", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A temporary held in the back folder, with a pending_files row that names it, stands for
        // another instance that is partway through attaching a file.
        std::optional<HeldTemporary> copy;
        if (c.copyUnderWay) {
            copy.emplace(back);
            editFile(path, "CREATE TABLE IF NOT EXISTS pending_files (folder TEXT NOT NULL, name TEXT NOT NULL, place_as TEXT)");
            editFile(path, "INSERT INTO pending_files VALUES ('back', ?, 'dog.png')", {QFileInfo(copy->path()).fileName()});
        }
        // The other writer inserts element 20 and holds its write for the given two seconds.
        WriterMeanwhile other(path, {"INSERT INTO elements VALUES (20, '0.3', 3)"}, std::chrono::seconds(2));
        files.answer(path);
        QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("open")), Qt::LeftButton);
        ASSERT_EQ(TermbasePath, path);
        // Still holding means the open came back before the other write ended, so it did not wait
        // for that write.
        EXPECT_TRUE(other.holding()) << "opened without waiting for the other instance's write";
        EXPECT_TRUE(other.finish());
        if (copy) {
            // The held copy and its pending row are both left in place after the open.
            EXPECT_TRUE(QFileInfo::exists(copy->path())) << "the other instance's copy is left to it";
            EXPECT_EQ(TermbaseDB.scalar("SELECT count(*) FROM pending_files").toInt(), 1);
        }
        editor->mnuFileClose_Click();
        // Element 20 is removed so the next case's writer inserts it into the same file content.
        editFile(path, "DELETE FROM elements WHERE elemID = 20");
    }
}

// The comparison must run under the termbase's write lock. If the lock or the ontology cannot be
// had, the termbase still opens, out of step, with a warning that names what differs.
TEST_F(TBLifecycleTest, OpenComparesUnderTheWriteLockAndOpensATermbaseItCannotBringInStep)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    // The ontology changed, and the program stopped before the termbase was told.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('FOX', 1, 1)");
    OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = 'CAT'");
    // inStep is the ontology's concepts without the root; outOfStep is the same set with CAT
    // instead of FOX, which is how each case starts the file.
    QSet<QString> inStep = column(OntologyDB, "SELECT Concept FROM CONCEPTS");
    inStep.remove(RootConcept);
    QSet<QString> outOfStep = inStep;
    outOfStep.remove("FOX");
    outOfStep.insert("CAT");

    enum class Other { AddsFoxMeanwhile, HoldsTheTermbase, HoldsTheOntology };
    struct Case {
        const char *what;
        Other other;
        QStringList told;     // parts of what the user is told
        QStringList notTold;
        ui::Icon icon;
        bool broughtInStep;
    } cases[] = {
        // It takes the termbase's write lock first and commits FOX while the open waits
        // for that lock: compared before the lock, FOX would be added twice.
        {"another instance writes the termbase while it is opened", Other::AddsFoxMeanwhile,
         {"was brought in step", "deleted from it", "CAT"}, {"added to it"}, ui::Icon::Information, true},
        {"another instance holds the termbase's write lock", Other::HoldsTheTermbase,
         {"could not be brought in step", "currently locked", "lacks 1 concept of the ontology: FOX",
          "1 concept that the ontology no longer has: CAT"},
         {}, ui::Icon::Exclamation, false},
        {"the ontology cannot be read", Other::HoldsTheOntology,
         {"could not be compared with the concepts of", "currently locked"}, {}, ui::Icon::Exclamation, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same out-of-step file, whatever the case before it left.
        editFile(path, "DELETE FROM CONCEPTS WHERE Concept = 'FOX'");
        editFile(path, "INSERT OR IGNORE INTO CONCEPTS (Concept) VALUES ('CAT')");
        std::optional<WriterMeanwhile> writer;
        std::optional<db::Database> holder;
        switch (c.other) {
        case Other::AddsFoxMeanwhile:
            // The writer commits FOX while the open waits for the lock, so the repair must not add
            // FOX a second time.
            writer.emplace(path, QStringList{"INSERT INTO CONCEPTS (Concept) VALUES ('FOX')"});
            break;
        case Other::HoldsTheTermbase:
            holder = db::Database::open(path);
            // BEGIN IMMEDIATE takes the termbase's write lock and keeps it until the rollback
            // below.
            holder->execute("BEGIN IMMEDIATE");
            break;
        case Other::HoldsTheOntology:
            holder = db::Database::open(OntologyPath);
            // An exclusive transaction keeps the ontology from being read. A busy timeout of zero
            // makes the read fail at once rather than after the usual wait.
            holder->execute("BEGIN EXCLUSIVE");
            OntologyDB.execute("PRAGMA busy_timeout = 0");  // refused at once rather than after the wait
            break;
        }
        // The box is matched by the first expected part; the remaining parts are checked against
        // its prompt below.
        boxes.expect(c.told.front());
        files.answer(path);
        QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("open")), Qt::LeftButton);
        // The other instance lets go only once the open's comparison and repair ended: a
        // lock on the termbase is waited for as long as any command waits.
        ASSERT_TRUE(comparisonEnded());
        if (writer) {
            EXPECT_TRUE(writer->finish());
        }
        // The locks are released only after the comparison has ended, and the busy timeout is put
        // back for the cases that follow.
        if (holder)
            holder->execute("ROLLBACK");
        OntologyDB.execute("PRAGMA busy_timeout = 5000");
        ASSERT_EQ(TermbasePath, path) << "the termbase opens";
        const ui::MessageBoxRequest &asked = boxes.asked().back();
        for (const QString &part : c.told)
            EXPECT_TRUE(asked.prompt.contains(part)) << part.toStdString() << " in " << asked.prompt.toStdString();
        for (const QString &part : c.notTold)
            EXPECT_FALSE(asked.prompt.contains(part)) << part.toStdString() << " in " << asked.prompt.toStdString();
        EXPECT_EQ(asked.icon, c.icon);
        // The file is brought in step only when the comparison could take the lock; otherwise it
        // keeps CAT and lacks FOX.
        EXPECT_EQ(column(TermbaseDB, "SELECT Concept FROM CONCEPTS"), c.broughtInStep ? inStep : outOfStep);
        editor->mnuFileClose_Click();
    }
}
