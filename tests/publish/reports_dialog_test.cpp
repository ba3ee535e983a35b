/*
 * Tests the reports dialog in its ontology, export and termbase modes, and the page-writing runs
 * it starts. The fixtures build on the termbase editor fixture: ontology dialogs come from
 * ShowOntologyReports or the main window's menu, termbase dialogs from the editor's command.
 * Message boxes and folder choosers are answered through the fixture's boxes and files scripts.
 * The tests check control states, which dialog instance is reused and which pages are written when
 * a selection meets a missing, unusable or blocked folder. The last tests use SetBeforePageSave
 * and zero-interval timers to show the event loop turning during long or slow saves, and compare
 * dialog-written pages with pages written without a window.
 */
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/PageView.h"
#include "publish/frmGenHTML.h"
#include "ontology/Global.h"
#include "ontology/HierarchyFixture.h"
#include "publish/HTMLStuff.h"
#include "publish/OutputFolder.h"
#include "publish/PageFileNames.h"
#include "publish/PageText.h"
#include "publish/PublishOntology.h"
#include "publish/frmOntoNav.h"
#include "tbeditor/TBEditorFixture.h"
#include "ui/MousePointer.h"
#include "ui/Toolbar.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

namespace {

// Shared by the dialog tests, and the base of ReportRunTest.
class ReportsDialogTest : public TBEditorTest {
protected:
    // The default output folder the dialog is expected to show, ending in a separator.
    QString ontologyPublish() const { return OntologyFolder + QStringLiteral("Kinship-publish") + QDir::separator(); }
    // Used to check that a list holds every concept in the ontology.
    int conceptCount() const { return OntologyDB.scalar("SELECT COUNT(*) FROM CONCEPTS").toInt(); }

    // A termbase with entries for DOG and CAT (CAT stored first), opened in the editor.
    void termbaseWithEntries()
    {
        newTermbase(QStringLiteral("Kin"));
        // Elements 30 and 20 under element 3, with CAT's row stored first; the list is still
        // expected as CAT, DOG.
        TermbaseDB.execute("INSERT INTO elements VALUES (30, '0.3', 3), (20, '0.3', 3)");
        TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (30, 'CAT'), (20, 'DOG')");
    }
    std::shared_ptr<frmGenHTML> termbaseReports()
    {
        // Counted beforehand, so the check proves the command added exactly one dialog.
        const auto before = ui::forms().ofType<frmGenHTML>().size();
        editor->mnuToolsGenHTML_Click();
        const auto open = ui::forms().ofType<frmGenHTML>();
        EXPECT_EQ(open.size(), before + 1);
        // The newest dialog is the one the command opened.
        return open.back();
    }
};

}  // namespace

TEST_F(ReportsDialogTest, TheOntologyModesShareOneInstanceAndSetEveryControlForTheirMode)
{
    struct Case {
        const char *caption;
        const char *mode;
        bool include;
        const char *frame;
    } cases[] = {
        {"Generate HTML Reports (Ontology)", "Ontology", true, "Select"},
        {"Export Ontology", "OntologyExport", false, "Export"},
        {"Generate HTML Reports (Ontology)", "Ontology", true, "Select"},
    };
    // Keeps the first dialog so that every later call can be checked to return the same object.
    std::shared_ptr<frmGenHTML> first;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const auto d = ShowOntologyReports(QString::fromUtf8(c.caption), QString::fromUtf8(c.mode));
        if (!first)
            first = d;
        EXPECT_EQ(d, first);
        EXPECT_TRUE(d->isShown());
        EXPECT_EQ(d->caption(), c.caption);
        EXPECT_EQ(d->txtPath->text(), ontologyPublish());
        // isVisibleTo checks the frame's own visibility setting, whether or not the window is on
        // screen.
        EXPECT_EQ(d->fraInclude->isVisibleTo(d->window()), c.include);
        EXPECT_FALSE(d->chkCSReport->isVisibleTo(d->window()));
        EXPECT_EQ(d->Panel->fraSelect->title(), c.frame);
        EXPECT_EQ(d->isExportMode(), !c.include);
        EXPECT_EQ(d->lstConcepts->count(), conceptCount());
        // Every control is expected to start reset on each show, even after the previous round
        // changed them.
        EXPECT_EQ(d->lstConcepts->selCount(), 0);
        EXPECT_EQ(d->StatusBar1->panelText(2), "0 Concepts selected");
        EXPECT_TRUE(d->Panel->optSelect->isChecked());
        EXPECT_TRUE(d->chkAncestors->isChecked());
        EXPECT_TRUE(d->chkDescendants->isChecked());
        EXPECT_FALSE(d->chkInhRels->isChecked());
        EXPECT_FALSE(d->chkInhAttrs->isChecked());
        // Changes the selection options, so the next round shows that showing the dialog resets
        // them.
        d->Panel->optAll->click();
        d->Panel->cmdSelect->click();
    }
    // Three shows, one dialog.
    EXPECT_EQ(ui::forms().ofType<frmGenHTML>().size(), 1u);
}

TEST_F(ReportsDialogTest, TheMainWindowsCommandOpensTheOntologyMode)
{
    main->mnuGenHTML->trigger();
    const auto d = ui::forms().first<frmGenHTML>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->caption(), "Generate HTML Reports (Ontology)");
    EXPECT_FALSE(d->isTermbaseMode());
    // The main window's command fills the list in alphabetical order.
    EXPECT_EQ(d->lstConcepts->items(), ListOntologyConcepts(ConceptOrder::Alpha));
}

TEST_F(ReportsDialogTest, OkWithoutASelectionWritesNothing)
{
    const auto d = ShowOntologyReports("Export Ontology", "OntologyExport");
    // Scripts the expected message; the box's icon and title are checked after the click.
    boxes.expect("No concepts have been selected!");
    d->cmdOK->click();
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
    EXPECT_EQ(boxes.asked().back().title, "Error");
}

TEST_F(ReportsDialogTest, RefreshListFillsOnceAlphabeticallyWithEachSubsetOnce)
{
    const auto d = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    // Switches the sort first, so that the refresh can be seen to return it to Alpha.
    d->Panel->optAsEntered->click();
    EXPECT_EQ(d->Panel->sortMode(), "AsEntered");
    d->Panel->cmdRefresh->click();
    EXPECT_EQ(d->lstConcepts->items(), ListOntologyConcepts(ConceptOrder::Alpha));
    EXPECT_TRUE(d->Panel->optAlpha->isChecked());
    EXPECT_EQ(d->Panel->sortMode(), "Alpha");
    EXPECT_EQ(d->Panel->cbxSubset->count(), ListSubsetNames().size());
}

TEST_F(ReportsDialogTest, BrowseTakesTheChosenFolderAndCancelKeepsTheOld)
{
    const auto d = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    // Native separators, as a folder chooser returns them.
    const QString chosen = QDir::toNativeSeparators(dir.path());
    files.answer(chosen);
    d->cmdBrowse->click();
    EXPECT_EQ(files.asked().back().mode, ui::FileDialogMode::Folder);
    EXPECT_EQ(files.asked().back().title, "Folder Selection");
    // The chooser opens at the current folder, given as an absolute path.
    EXPECT_EQ(files.asked().back().initDir, QDir(ontologyPublish()).absolutePath());
    EXPECT_EQ(d->txtPath->text(), chosen);
    // A cancelled choice leaves the path as it was.
    files.cancel();
    d->cmdBrowse->click();
    EXPECT_EQ(d->txtPath->text(), chosen);
    // A path that does not exist yet: the chooser is expected to open at the nearest ancestor that
    // does.
    d->txtPath->setText(dir.path() + "/not/there/yet");
    files.cancel();
    d->cmdBrowse->click();
    EXPECT_EQ(files.asked().back().initDir, dir.path());  // the nearest folder that exists
}

TEST_F(ReportsDialogTest, CloseEmptiesTheFolderAndTheNextCommandLoadsAFreshDialog)
{
    const auto d = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    // Cancel unloads the dialog and empties its path.
    d->cmdCancel->click();
    EXPECT_FALSE(d->isLoaded());
    EXPECT_EQ(d->txtPath->text(), "");
    // Releases unloaded forms, so the next command cannot reuse the old instance.
    FormsCleanup::releaseUnloaded();
    const auto again = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    EXPECT_NE(again, d);
    EXPECT_EQ(again->txtPath->text(), ontologyPublish());
}

TEST_F(ReportsDialogTest, TheTermbaseModeListsTheEntriesInANewDialogEachTime)
{
    termbaseWithEntries();
    // The CS report box is expected to follow the termbase's CSBrowser setting each time.
    for (bool csBrowser : {false, true}) {
        SCOPED_TRACE(csBrowser);
        TermbaseInfo.CSBrowser = csBrowser;
        const auto d = termbaseReports();
        EXPECT_TRUE(d->isShown());
        EXPECT_TRUE(d->isTermbaseMode());
        EXPECT_EQ(d->caption(), "Generate HTML Reports (TermBase)");
        EXPECT_EQ(d->txtPath->text(), TermbaseFolder + "Kin-publish" + QDir::separator());
        EXPECT_TRUE(d->chkCSReport->isVisibleTo(d->window()));
        EXPECT_EQ(d->chkCSReport->isChecked(), csBrowser);
        EXPECT_TRUE(d->fraInclude->isVisibleTo(d->window()));
        // Expected in CAT, DOG order.
        EXPECT_EQ(d->lstConcepts->items(), QStringList({"CAT", "DOG"}));
        // Both sorts list the termbase's own entries, never the ontology's concepts.
        d->Panel->optAsEntered->click();
        EXPECT_EQ(d->lstConcepts->items(), QStringList({"CAT", "DOG"}));
        d->Panel->optAlpha->click();
        EXPECT_EQ(d->lstConcepts->items(), QStringList({"CAT", "DOG"}));
    }
    // Unlike the ontology modes, each termbase command makes a new dialog.
    EXPECT_EQ(ui::forms().ofType<frmGenHTML>().size(), 2u);
}

TEST_F(ReportsDialogTest, ATermbaseWithoutEntriesOpensNoDialog)
{
    newTermbase(QStringLiteral("Kin"));
    // A termbase with no entries: only the error is shown.
    boxes.expect("The list of concepts is empty. No reports can be generated!");
    editor->mnuToolsGenHTML_Click();
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Critical);
    EXPECT_TRUE(ui::forms().ofType<frmGenHTML>().empty());
}

TEST_F(ReportsDialogTest, AMissingOutputFolderIsOfferedAndNoMeansNothingIsWritten)
{
    const auto d = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    const QString missing = dir.file("reports");
    d->txtPath->setText(missing);
    d->lstConcepts->selectAll();
    // Answered No, so the folder must not be created.
    boxes.expect("does not exist. Create it?", ui::Answer::No);
    d->cmdOK->click();
    EXPECT_FALSE(QFileInfo::exists(missing));
    // The selection is kept for another try.
    EXPECT_EQ(d->lstConcepts->selCount(), conceptCount());
}

namespace {

// Only .html files, sorted by name, so lists compare in a fixed order.
QStringList pagesIn(const QString &folder)
{
    QStringList pages = QDir(folder).entryList({"*.html"}, QDir::Files, QDir::Name);
    return pages;
}

QString readPage(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Adds VEHICLE under OBJECT and CAR under VEHICLE, so VEHICLE has both ancestors and descendants
// to include or leave out.
class ReportRunTest : public ReportsDialogTest {
protected:
    std::shared_ptr<frmGenHTML> d;
    void SetUp() override
    {
        ReportsDialogTest::SetUp();
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('VEHICLE', 1, 1), ('CAR', 1, 1)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('VEHICLE', 'OBJECT'), ('CAR', 'VEHICLE')");
        d = ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology");
    }
    void TearDown() override
    {
        // Releases the dialog before the base teardown runs.
        d.reset();
        ReportsDialogTest::TearDown();
    }
    void select(const QStringList &items)
    {
        // Selects rows by their text; a text not in the list gives index -1.
        for (const QString &item : items)
            d->lstConcepts->setSelected(int(d->lstConcepts->items().indexOf(item)), true);
    }
};

}  // namespace

TEST_F(ReportRunTest, WritesExactlyTheSelectedPagesWithTheIncludeChoices)
{
    struct Case {
        const char *folder;  // under the test folder
        // Whether the typed path ends in a separator; both forms must reach the same folder.
        bool trailingSeparator;
        bool ancestors, descendants;
    } cases[] = {
        {"a", true, true, true},
        {"b", false, false, true},
        {"c", false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = dir.file(c.folder);
        QDir().mkpath(folder);
        d->txtPath->setText(QDir::toNativeSeparators(folder) + (c.trailingSeparator ? QString(QDir::separator()) : ""));
        d->chkAncestors->setChecked(c.ancestors);
        d->chkDescendants->setChecked(c.descendants);
        select({"VEHICLE", "DOG"});
        d->cmdOK->click();
        // Exactly the two selected pages, with nothing added for ancestors or descendants.
        EXPECT_EQ(pagesIn(folder), QStringList({"DOG.html", "VEHICLE.html"}));
        const QString page = readPage(folder + "/VEHICLE.html");
        EXPECT_EQ(page.contains("<strong>ANCESTORS</strong>"), c.ancestors);
        EXPECT_EQ(page.contains("<strong>DESCENDANTS</strong>"), c.descendants);
        // After the run the selection is cleared and the status counts what was written. The
        // progress bar is hidden but keeps its last value.
        EXPECT_EQ(d->lstConcepts->selCount(), 0);
        EXPECT_EQ(d->StatusBar1->panelText(2), "Generated 2 out of 2");
        EXPECT_FALSE(d->ProgressBar1->isVisible());
        EXPECT_EQ(d->ProgressBar1->value(), 2);
        EXPECT_TRUE(d->Panel->ready());
    }
}

TEST_F(ReportRunTest, AMissingFolderAnsweredYesIsCreatedAndFilled)
{
    const QString folder = dir.file("new/reports");
    d->txtPath->setText(folder);
    select({"CAR"});
    // Answered Yes: the folder is created, parents included, and then filled.
    boxes.expect("does not exist. Create it?", ui::Answer::Yes);
    d->cmdOK->click();
    EXPECT_EQ(pagesIn(folder), QStringList({"CAR.html"}));
}

TEST_F(ReportRunTest, AFolderThatCannotTakeFilesIsRefusedBeforeAnythingIsWritten)
{
    // An ordinary file given as the output folder.
    QFile notAFolder(dir.file("plain-file"));
    ASSERT_TRUE(notAFolder.open(QIODevice::WriteOnly));
    notAFolder.close();
    d->txtPath->setText(notAFolder.fileName());
    select({"CAR", "DOG"});
    boxes.expect("Pages cannot be written into the folder");
    d->cmdOK->click();
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Critical);
    // Refused before writing, so both rows stay selected.
    EXPECT_EQ(d->lstConcepts->selCount(), 2);
}

TEST_F(ReportRunTest, AFailedPageIsReportedOnceByNameAndTheDialogIsUsableAgain)
{
    const QString folder = dir.file("out");
    // A directory under DOG's page name makes that page's save fail.
    QDir().mkpath(folder + "/DOG.html");  // a folder where DOG's page should go
    d->txtPath->setText(folder);
    select({"CAR", "DOG", "VEHICLE"});
    boxes.expect("The page of DOG could not be written.");
    d->cmdOK->click();
    // CAR comes before DOG and is written; VEHICLE, after the failure, is not.
    EXPECT_EQ(pagesIn(folder), QStringList({"CAR.html"}));
    EXPECT_FALSE(d->ProgressBar1->isVisible());
    EXPECT_TRUE(d->Panel->ready());
    // CAR's row is deselected; DOG and VEHICLE stay selected.
    EXPECT_EQ(d->lstConcepts->selCount(), 2);  // CAR was done
    EXPECT_EQ(d->StatusBar1->panelText(2), "2 Concepts selected");
    // The busy pointer is restored after the failure.
    EXPECT_EQ(ui::mousePointer(*d->window()), ui::MousePointer::Default);
    // With the obstacle gone, a second OK writes all three pages, showing the dialog is usable
    // again.
    QDir(folder + "/DOG.html").removeRecursively();
    d->cmdOK->click();
    EXPECT_EQ(pagesIn(folder), QStringList({"CAR.html", "DOG.html", "VEHICLE.html"}));
}

TEST_F(ReportsDialogTest, ATermbaseRunReportsAnEntryThatIsGoneAndGoesOn)
{
    termbaseWithEntries();
    TermbaseInfo.CSBrowser = false;
    const auto d = termbaseReports();
    // Ticked in the dialog although the termbase's CSBrowser is false.
    d->chkCSReport->setChecked(true);
    const QString folder = dir.file("entries");
    QDir().mkpath(folder);
    d->txtPath->setText(folder);
    d->lstConcepts->selectAll();
    // DOG's entry is removed after the list was filled, so the run meets it when it comes to DOG.
    TermbaseDB.execute("DELETE FROM elements WHERE elemID = 20");  // DOG's entry, since the list was filled
    boxes.expect("Concept DOG is no longer part of the TermBase!");
    d->cmdOK->click();
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.asked().back().title, "Error");
    EXPECT_EQ(pagesIn(folder), QStringList({"CAT.html"}));
    // The ticked CS report box adds the Conceptual Structures part to CAT's page.
    EXPECT_TRUE(readPage(folder + "/CAT.html").contains("Conceptual Structures"));
    // The status counts the gone entry as well.
    EXPECT_EQ(d->StatusBar1->panelText(2), "Generated 2 out of 2");
    // Ticking the box leaves CSBrowser false, both in memory and, after closing, in the stored
    // MetaData.
    EXPECT_FALSE(TermbaseInfo.CSBrowser);
    editor->mnuFileClose_Click();
    EXPECT_FALSE(fileValue(termbases("kin.lxb"), "SELECT CSBrowser FROM MetaData").toBool());
}

TEST_F(ReportsDialogTest, RefreshWritesTheSelectedEntrysPageAnewAndOnlyForAnEntry)
{
    termbaseWithEntries();
    // Refresh is enabled only in browse mode and only on an entry.
    editor->SetBrowseMode();
    QAction *refresh = editor->ToolBar1->button("refresh");
    // Element 3 is the entries' container, which has no page of its own.
    editor->RevealElement(3);  // the entries' container: no page of its own
    EXPECT_FALSE(refresh->isEnabled());
    editor->RevealElement(30);
    EXPECT_TRUE(refresh->isEnabled());
    const QString page = QDir(TermbaseFolder + "Kin-publish").filePath("CAT.html");
    // Removed so that the first case starts with no page.
    QFile::remove(page);
    struct Case {
        const char *what;
        const char *stale;  // what the file holds before Refresh, "" for no file
    } cases[] = {{"no page yet", ""}, {"an old page", "old page"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Writes stale content only for the case that has some.
        if (*c.stale) {
            QFile f(page);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.stale);
        }
        refresh->trigger();
        const QString written = readPage(page);
        // The page is rewritten and shown in the editor's browser.
        EXPECT_TRUE(written.contains("<TITLE>CAT</TITLE>")) << written.left(200).toStdString();
        EXPECT_EQ(QFileInfo(editor->Browser->currentPage().path).fileName(), "CAT.html");
    }
    editor->SetEditMode();
    EXPECT_FALSE(refresh->isEnabled());
}

// A page of tens of thousands of links, written by a run of either mode, is made and
// saved while the event loop turns; the page is the one written without a window.
TEST_F(ReportsDialogTest, ALongPageIsWrittenWithTheEventLoopTurning)
{
    IsALinks links{{"BIG", "OBJECT"}};
    // 25000 descendants in a tree eight wide: BIG-1 to BIG-8 sit under BIG, and BIG-k under
    // BIG-((k-1)/8). For example, BIG-9 to BIG-16 sit under BIG-1 and BIG-17 under BIG-2.
    for (int k = 1; k <= 25000; ++k)
        links.emplace_back(QStringLiteral("BIG-%1").arg(k), k <= 8 ? QStringLiteral("BIG") : QStringLiteral("BIG-%1").arg((k - 1) / 8));
    addIsA(links);
    termbaseWithEntries();
    // Entry 40 gives the termbase a BIG entry to report.
    TermbaseDB.execute("INSERT INTO elements VALUES (40, '0.3', 3)");
    TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (40, 'BIG')");
    struct Case {
        const char *mode;
        std::function<std::shared_ptr<frmGenHTML>()> open;
        std::function<void(const QString &folder)> writeAlone;
    } cases[] = {
        {"ontology", [&] { return ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology"); },
         [](const QString &folder) { WriteConceptPage("BIG", folder, true, true, false, false); }},
        {"termbase",
         [&] {
             const auto d = termbaseReports();
             d->chkCSReport->setChecked(true);
             return d;
         },
         [](const QString &folder) { WriteTermEntryPage("BIG", 40, folder, true, true, true, false, false); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        const auto d = c.open();
        const QString folder = dir.file(c.mode);
        QDir().mkpath(folder);
        d->txtPath->setText(folder);
        d->lstConcepts->setSelected(int(d->lstConcepts->items().indexOf("BIG")), true);
        int turnsBeforeWritten = 0;
        QTimer turns;
        // A zero-interval timer fires on each turn of the event loop.
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            // Counts the turns that happen before the page exists.
            if (!QFile::exists(folder + "/BIG.html"))
                ++turnsBeforeWritten;
        });
        turns.start();
        d->cmdOK->click();
        turns.stop();
        // More than one turn shows the loop kept running while the page was made and saved.
        EXPECT_GT(turnsBeforeWritten, 1);
        const QString written = readPage(folder + "/BIG.html");
        EXPECT_TRUE(written.contains("BIG-25000.html"));
        // Rewrites the same file without a window; both versions must be identical.
        c.writeAlone(folder);
        EXPECT_EQ(written, readPage(folder + "/BIG.html"));
        // Unloads this dialog before the next mode opens its own.
        d->unload();
    }
}

// Every run that writes many pages: a page whose save meets a slow disk leaves the event
// loop turning while it waits, and a page that then cannot be saved ends the run as it
// always has: reported once by name, the pages before it saved as a run without windows
// saves them, none after it written, and its row and those after it still selected.
TEST_F(ReportsDialogTest, ASlowSaveLeavesTheEventLoopTurningAndAFailureAfterItEndsTheRunAsBefore)
{
    // EMU is added to both the ontology and the termbase, so each run has a page after DOG's.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('EMU', 1, 1)");
    termbaseWithEntries();
    TermbaseDB.execute("INSERT INTO elements VALUES (40, '0.3', 3)");
    TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (40, 'EMU')");

    // The file name whose save is held back; empty holds none.
    QString slowPage;
    std::atomic<bool> waiting{false}, turned{false}, turnedWhileSlow{false};
    // Before the slow page is saved, waits up to two seconds for the timer to mark a loop turn and
    // records whether one came. If the save blocked the thread running the event loop, turned
    // could never be set. Atomics because the hook and the timer may run on different threads.
    SetBeforePageSave([&](const QString &path) {
        if (QFileInfo(path).fileName() != slowPage)
            return;
        turned = false;
        waiting = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!turned && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        turnedWhileSlow = turned.load();
        waiting = false;
    });
    // Removes the hook even if an expectation fails.
    const auto unhook = qScopeGuard([] { SetBeforePageSave({}); });
    QTimer turns;
    turns.setInterval(0);
    // Marks a turn only while the hook is waiting.
    QObject::connect(&turns, &QTimer::timeout, [&] {
        if (waiting)
            turned = true;
    });

    std::shared_ptr<frmGenHTML> d;
    // Selects CAT, DOG and EMU and runs the dialog into the given folder.
    const auto runDialog = [&](std::shared_ptr<frmGenHTML> dialog, const QString &folder) {
        d = std::move(dialog);
        d->txtPath->setText(folder);
        for (const char *item : {"CAT", "DOG", "EMU"})
            d->lstConcepts->setSelected(int(d->lstConcepts->items().indexOf(item)), true);
        d->cmdOK->click();
    };
    // Texts of the rows still selected after the run.
    const auto stillSelected = [&] {
        QStringList items;
        for (int row : d->lstConcepts->selectedRows())
            items << d->lstConcepts->text(row);
        return items;
    };
    struct Case {
        const char *run;
        QString folder;
        QString slow;  // a page saved before the failing one
        QStringList unwritten;
        const char *question;  // asked before the run, answered Yes
        std::function<void(const QString &folder)> start;
        std::function<void(const QString &folder)> writeAlone;
        std::function<void()> left;  // what the window shows after the failure
    } cases[] = {
        {"ontology reports", dir.file("ontology"), "CAT.html", {"EMU.html"}, nullptr,
         [&](const QString &folder) {
             runDialog(ShowOntologyReports("Generate HTML Reports (Ontology)", "Ontology"), folder);
         },
         [](const QString &folder) { WriteConceptPage("CAT", folder, true, true, false, false); },
         [&] {
             // CAT was done, so only DOG and EMU remain selected.
             EXPECT_EQ(stillSelected(), QStringList({"DOG", "EMU"}));
             EXPECT_EQ(d->StatusBar1->panelText(2), "2 Concepts selected");
             d->unload();
         }},
        {"termbase reports", dir.file("termbase"), "CAT.html", {"EMU.html"}, nullptr,
         [&](const QString &folder) {
             auto dialog = termbaseReports();
             dialog->chkCSReport->setChecked(true);
             runDialog(dialog, folder);
         },
         [](const QString &folder) { WriteTermEntryPage("CAT", 30, folder, true, true, true, false, false); },
         [&] {
             EXPECT_EQ(stillSelected(), QStringList({"DOG", "EMU"}));
             EXPECT_EQ(d->StatusBar1->panelText(2), "2 Concepts selected");
             d->unload();
         }},
        {"publish whole", OntologyPublishFolder(), "OBJECT.html", {"CAT.html", "EMU.html"}, "Proceed?",
         [&](const QString &) {
             main->mnuToolsOntoNav_Click();
             ui::forms().first<frmOntoNav>()->mnuPublishWhole->trigger();
         },
         [](const QString &folder) { PublishOntology(folder, [](qsizetype, qsizetype) {}); },
         [&] {
             const auto nav = ui::forms().first<frmOntoNav>();
             EXPECT_FALSE(nav->ProgressBar1->isVisible());
             // After the failure, the navigator's status shows the concept count.
             EXPECT_EQ(nav->StatusBar1->panelText(2), QString::number(nav->ConceptCount));
             // The failed publish writes no index.
             EXPECT_FALSE(QFileInfo::exists(OntologyPublishFolder() + "/kinship-index.html"));
             nav->unload();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.run);
        // A fresh folder for each run, with a directory blocking DOG's page.
        QDir(c.folder).removeRecursively();
        QDir().mkpath(c.folder + "/DOG.html");  // a folder where DOG's page should go
        slowPage = c.slow;
        turnedWhileSlow = false;
        // Counted beforehand, so the check proves only the expected boxes were shown.
        const size_t asked = boxes.asked().size();
        if (c.question)
            boxes.expect(c.question, ui::Answer::Yes);
        boxes.expect("The page of DOG could not be written.");
        turns.start();
        c.start(c.folder);
        turns.stop();
        // The event loop turned while the slow page was being saved.
        EXPECT_TRUE(turnedWhileSlow);
        EXPECT_FALSE(boxes.pending());
        // The failure is reported once; the publish run also asks its question first.
        EXPECT_EQ(boxes.asked().size(), asked + (c.question ? 2 : 1));
        for (const QString &page : c.unwritten)
            EXPECT_FALSE(QFileInfo::exists(c.folder + "/" + page)) << page.toStdString();
        // A separate folder per run for the window-free version.
        const QString alone = dir.file(QStringLiteral("alone-") + c.run);
        QDir().mkpath(alone);
        // Cleared so the window-free write is not held back.
        slowPage.clear();
        c.writeAlone(alone);
        // The slow page was saved whole: it matches what a run without windows writes.
        const QString written = readPage(c.folder + "/" + c.slow);
        EXPECT_FALSE(written.isEmpty());
        EXPECT_EQ(written, readPage(alone + "/" + c.slow));
        c.left();
    }
}
