/*
 * Drives the Import dialog the way the user reaches it, through the main window's Import command,
 * and checks what each of its buttons leaves in the log, the lists, the status bar, the ontology
 * and the linked termbase. Each test first queues what the fixture's file chooser returns (files),
 * which message boxes it expects and how they are answered (boxes), and which script runs once the
 * dialog shows (modals). runImport then starts the command, so the script clicks through the
 * dialog before runImport returns. The checks after it see the state left once the dialog has
 * closed.
 */
#include "tbeditor/TBEditorFixture.h"
#include "ontology/Lookups.h"
#include "termbase/LinkedFiles.h"
#include "exchange/OxpLog.h"
#include "tools/frmImport.h"
#include "ui/DataList.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>

namespace {

// The text the log box holds when the dialog opens, under a rule of 40 dashes; the Save Log test
// turns its "\n" into "\r\n" to predict the saved file.
const QString instructions =
    "To Import an ontology file:\n" + QString(40, '-') +
    "\n1. Choose your options from the 'Import' and 'Overwrite' frames."
    "\n2. Click the 'Input File' button to choose file to import data from."
    "\n3. Click the 'Check File' button to check the file's contents and get a preview of changes."
    "\n4. Click 'Import!' to start importing data. A log will be generated.";

// Adds the import helpers to the termbase editor fixture, whose temporary folder (dir), ontology
// and stubbed dialogs every test here shares.
class ImportDialogTest : public TBEditorTest {
protected:
    // Writes the bytes exactly as given, so the "\r\n" line ends of the export format reach the
    // parser unchanged; returns the file's path.
    QString exportFile(const QString &name, const QByteArray &bytes) const { return dir.write(name, bytes); }

    // An exact match on the text of an entry in the main window's concept list, so "PUP" does not
    // count as found when only "PUPPY" is listed.
    bool mainLists(const QString &identifier) const
    {
        return main->dblConcepts->findFirst([&](const QString &text) { return text == identifier; });
    }

    // Shows the dialog through the main window's Import command, the user doing script.
    void runImport(std::function<void(frmImport &)> script)
    {
        // The script is queued before the menu command runs, because the command shows the dialog
        // itself and the fixture hands that dialog to the first script it holds.
        modals.expect<frmImport>(std::move(script));
        main->mnuFileImport_Click();
    }
};

}  // namespace

// The file holds three IS-A lines and one definition, but DOG is already in the ontology, so the
// import adds only two concepts (PUPPY and KITTEN) and one definition.
TEST_F(ImportDialogTest, CheckThenImportReachesTheListTheCountsAndTheLinkedTermbases)
{
    // Linking the termbase and opening it in the editor means the import must reach both the
    // termbase file and the editor's own list.
    newTermbase("Kin");  // linked, and open in the editor
    const qint64 before = CountAllConcepts();
    const QString path = exportFile("pets.oxp", "(PUPPY IS-A VALUE DOG 1)\r\n"
                                                "(PUPPY DEFINITION VALUE \"A young dog.\")\r\n"
                                                "(KITTEN IS-A VALUE CAT 1)\r\n"
                                                "(DOG IS-A VALUE OBJECT 1)\r\n");
    // The path the file chooser returns the next time the dialog asks for a file.
    files.answer(path);
    runImport([&](frmImport &d) {
        EXPECT_EQ(d.caption(), "Import Ontology");
        EXPECT_EQ(d.txtLog->toPlainText(), instructions);
        // Neither Check File nor Import can be used until a file has been chosen.
        EXPECT_FALSE(d.cmdCheckFile->isEnabled());
        EXPECT_FALSE(d.cmdImport->isEnabled());
        for (QCheckBox *c : {d.chkConcepts, d.chkDefs, d.Check1, d.Check2})
            EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(d.Check2->isEnabled()) << "the file brings no attributes to import";
        EXPECT_TRUE(d.optOWYes->isChecked());

        d.cmdOpenFile->click();
        EXPECT_EQ(d.txtImportFile->text(), path);
        EXPECT_TRUE(d.cmdCheckFile->isEnabled());
        EXPECT_FALSE(d.cmdImport->isEnabled());

        d.cmdCheckFile->click();
        const QString checked = d.txtLog->toPlainText();
        EXPECT_TRUE(checked.startsWith("Shallow parsing started on "));
        // Each of the three IS-A lines counts as a CONCEPT slot here, whether or not its concept
        // exists yet.
        EXPECT_TRUE(checked.contains("\n- 3 CONCEPT slots.\n- 0 SUBCLASSES slots.\n- 1 DEFINITION slots.\n"));
        EXPECT_TRUE(checked.contains("A total of 4 lines were parsed."));
        EXPECT_TRUE(d.cmdImport->isEnabled());
        // A check leaves the progress bar hidden and the status panel empty.
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        EXPECT_EQ(d.StatusBar1->panelText(2), "");
        EXPECT_FALSE(mainLists("PUPPY")) << "Check File writes nothing";

        d.cmdImport->click();
        const QString log = d.txtLog->toPlainText();
        // The import appends to the check's log instead of replacing it.
        EXPECT_TRUE(log.startsWith(checked));
        EXPECT_TRUE(log.contains("\nImport process started on ")) << log.toStdString();
        // The check counted 3 CONCEPT slots but the import adds 2, because DOG's line names a
        // concept that is already there.
        EXPECT_TRUE(log.endsWith("\nIMPORT LOG:\n" + QString(26, '-') +
                                 "\n- 2 CONCEPT slots added.\n- 1 DEFINITION slots added.\n"))
            << log.toStdString();
        d.cmdClose->click();
    });
    // The main list only shows the new concepts once the dialog has closed.
    EXPECT_TRUE(mainLists("PUPPY")) << "the main window rebuilt its list when the dialog closed";
    EXPECT_TRUE(mainLists("KITTEN"));
    // PUPPY and KITTEN were added; their parents DOG and CAT were there already.
    EXPECT_EQ(main->StatusBar1->panelText(4), QString::number(before + 2) + " total");
    // The listed count matches the total, since this list shows every concept.
    EXPECT_EQ(main->StatusBar1->panelText(3), QString::number(before + 2) + " listed");
    EXPECT_TRUE(conceptsOf(TermbasePath).contains("PUPPY"));
    EXPECT_TRUE(conceptsOf(TermbasePath).contains("KITTEN"));
    EXPECT_TRUE(editor->dbcConcepts->findFirst([](const QString &t) { return t == "KITTEN"; }));
    // Filters are written as pipe-separated description and pattern pairs, ending with a pipe.
    EXPECT_EQ(files.asked().back().filter, "Ontology Export Files (*.oxp)|*.oxp|All files (*.*)|*.*|");
    EXPECT_EQ(QDir::toNativeSeparators(files.asked().back().initDir), ontologies());
}

// Import must refuse anything it did not check as it now stands. A newly chosen file disables
// Import again, and a file rewritten after its check is refused. A file removed before Check File
// fails with a box and leaves Import disabled.
TEST_F(ImportDialogTest, AnotherFileOrAChangedFileIsNotImportedUnchecked)
{
    const QString first = exportFile("a.oxp", "(AA IS-A VALUE OBJECT 1)\r\n");
    const QString second = exportFile("b.oxp", "(BB IS-A VALUE OBJECT 1)\r\n");
    files.answer(first).answer(second);
    // The two boxes are queued in the order the dialog raises them: first the refused import, then
    // the failed read.
    boxes.expect("has changed since it was checked").expect("Cannot read the file");
    runImport([&](frmImport &d) {
        d.cmdOpenFile->click();
        d.cmdCheckFile->click();
        EXPECT_TRUE(d.cmdImport->isEnabled());
        d.cmdOpenFile->click();
        EXPECT_FALSE(d.cmdImport->isEnabled()) << "the new file must be checked first";
        d.cmdCheckFile->click();
        // Same name, different content, written after the check and before the import.
        dir.write("b.oxp", "(CC IS-A VALUE OBJECT 1)\r\n");
        d.cmdImport->click();
        EXPECT_TRUE(d.txtLog->toPlainText().contains("has changed since it was checked"));
        EXPECT_FALSE(d.ProgressBar1->isVisible());
        QFile::remove(second);
        d.cmdCheckFile->click();
        EXPECT_FALSE(d.cmdImport->isEnabled()) << "a check that failed leaves nothing to import";
        d.cmdClose->click();
    });
    // The last box asked is the read failure of the removed file.
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.asked().back().title, "Error");
    for (const char *id : {"AA", "BB", "CC"})
        EXPECT_FALSE(mainLists(id)) << id;
}

// In Ask mode, answering Cancel to the overwrite question drops the whole import, including PUP's
// line. On the second run No keeps DOG's definition but still adds PUP, giving 1 concept and 0
// definitions.
TEST_F(ImportDialogTest, AskMeAsksPerConceptAndCancelImportsNothing)
{
    OntologyDB.execute("UPDATE CONCEPTS SET Definition = 'A dog.' WHERE Concept = 'DOG'");
    const QString path = exportFile("d.oxp", "(PUP IS-A VALUE DOG 1)\r\n(DOG DEFINITION VALUE \"Woof.\")\r\n");
    files.answer(path);
    boxes.expect("Concept DOG has a definition. Replace it with the one in the file?", ui::Answer::Cancel)
        .expect("Concept DOG has a definition", ui::Answer::No);
    runImport([&](frmImport &d) {
        d.optOWAsk->setChecked(true);
        d.cmdOpenFile->click();
        d.cmdCheckFile->click();
        d.cmdImport->click();
        EXPECT_TRUE(d.txtLog->toPlainText().endsWith("- Import cancelled: nothing was imported.\n"));
        EXPECT_FALSE(mainLists("PUP"));
        // Import stays usable after a cancelled run, so no new check is needed before trying
        // again.
        d.cmdImport->click();
        EXPECT_TRUE(d.txtLog->toPlainText().endsWith("- 1 CONCEPT slots added.\n- 0 DEFINITION slots added.\n"));
        d.cmdClose->click();
    });
    // Index 1 is the second question, the one answered No.
    EXPECT_EQ(boxes.asked().at(1).buttons, ui::Buttons::YesNoCancel);
    EXPECT_EQ(boxes.asked().at(1).title, "Confirm overwrite");
    EXPECT_EQ(OntologyDB.scalar("SELECT Definition FROM CONCEPTS WHERE Concept = 'DOG'").toString(), "A dog.");
    EXPECT_TRUE(mainLists("PUP"));
}

// The first save is answered No and the file keeps "old". The second is answered Yes and
// overwrites it. The third chooser is cancelled and does nothing.
TEST_F(ImportDialogTest, SaveLogAsksBeforeReplacingAndClearLogEmptiesIt)
{
    const QString logFile = dir.write("import.txt", "old");
    files.answer(logFile).answer(logFile).cancel();
    boxes.expect("File exists. Overwrite?", ui::Answer::No).expect("File exists. Overwrite?", ui::Answer::Yes);
    runImport([&](frmImport &d) {
        d.cmdSaveLog->click();
        EXPECT_EQ(fileBytes(logFile), "old");
        d.cmdSaveLog->click();
        d.cmdSaveLog->click();  // cancelled: nothing happens
        // A cancelled chooser leaves no file name behind.
        EXPECT_TRUE(d.dlgCommonDialog.fileName.isEmpty());
        d.cmdClear->click();
        EXPECT_EQ(d.txtLog->toPlainText(), "");
        d.cmdClose->click();
    });
    QString saved = instructions;
    // The file holds the log as it stood when saved, before Clear, with "\r\n" line ends and one
    // more "\r\n" at the end.
    EXPECT_EQ(fileBytes(logFile), saved.replace("\n", "\r\n").toUtf8() + "\r\n");
    EXPECT_EQ(boxes.asked().at(1).title, "Confirm overwrite");
    // Index 1 is the second save, the one that wrote the file.
    EXPECT_EQ(files.asked().at(1).filter, "Text Files (*.txt)|*.txt|All files (*.*)|*.*|");
    EXPECT_EQ(files.asked().at(1).mode, ui::FileDialogMode::Save);
}

// Every one of the 1200 lines has the unknown Type 7. The log box shows only the first 1000 lines,
// which leaves 1200 - 1000 = 200 announced as not shown, while Save Log writes all 1200.
TEST_F(ImportDialogTest, AFileOfRefusedLinesShowsTheFirstAndSavesThemAll)
{
    constexpr int refused = 1200;
    QByteArray bytes;
    for (int n = 1; n <= refused; ++n)
        bytes += "(C" + QByteArray::number(n) + " IS-A VALUE OBJECT 7)\r\n";
    const QString path = exportFile("refused.oxp", bytes);
    const QString logFile = dir.file("refused.txt");
    files.answer(path).answer(logFile);
    runImport([&](frmImport &d) {
        // Shown and exposed so the log box has a real width; a horizontal scroll range of 0 means
        // no line of the instructions runs past it.
        d.window()->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.window()));
        EXPECT_EQ(d.txtLog->horizontalScrollBar()->maximum(), 0) << "the instructions wrap, none is cut off";
        QTest::mouseClick(d.cmdOpenFile, Qt::LeftButton);
        QTest::mouseClick(d.cmdCheckFile, Qt::LeftButton);
        EXPECT_FALSE(d.cmdImport->isEnabled()) << "every line was refused: nothing to import";
        const QString shown = d.txtLog->toPlainText();
        EXPECT_TRUE(shown.contains("\n- Error on line #: 1 -> the Type 7 is not one of 1, 2, 3, 4, 5, 13 and 14\n"));
        EXPECT_FALSE(shown.contains("line #: 1001 ")) << "the log box holds the first lines only";
        EXPECT_TRUE(shown.contains("\n- ... and 200 more lines, not shown here. Save Log writes the whole log.\n"));
        EXPECT_TRUE(shown.contains("\nNothing to import from file: \n" + path + "\n"));
        QTest::mouseClick(d.cmdSaveLog, Qt::LeftButton);
        d.cmdClose->click();
    });
    const QString saved = QString::fromUtf8(fileBytes(logFile));
    EXPECT_TRUE(saved.startsWith("Shallow parsing started on "));
    // Counting the error lines in the saved file proves none of the 1200 was dropped.
    EXPECT_EQ(saved.count("- Error on line #: "), refused);
    EXPECT_TRUE(saved.contains("\r\n- Error on line #: 1200 -> the Type 7"));
    EXPECT_TRUE(saved.contains("\r\nNothing to import from file: \r\n"));
}

// Check File and Import must report the same refused and warned lines, in the order those lines
// stand in the file.
TEST_F(ImportDialogTest, CheckFileAndTheImportListTheSameLinesInTheFileOrder)
{
    // The log's lines about the file's lines, in the order they stand in the log.
    const auto listed = [](const QString &log) {
        // Joined into one string so a failing comparison prints both lists in full.
        QStringList out;
        for (const QString &line : log.split('\n'))
            if (line.startsWith("- Error on line #: ") || line.startsWith("- Warning on line #: "))
                out << line;
        return out.join('\n').toStdString();
    };
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList listed;
    } cases[] = {
        {"refusals of every phase, and lines with no slot phrase",
         "(NOWHERE DEFINITION VALUE \"x\")\r\n"
         "(A B)\r\n"
         "(NEWDOG IS-A VALUE DOG 7)\r\n"
         "(PUP IS-A VALUE DOG 1)\r\n"
         "(PUP COLOR VALUE brown\r\n"
         "(NOWHERE DOMAIN SEM DOG)\r\n",
         {"- Error on line #: 1 -> the concept NOWHERE is not in the ontology",
          "- Error on line #: 2 -> the line is shorter than 7 characters",
          "- Error on line #: 3 -> the Type 7 is not one of 1, 2, 3, 4, 5, 13 and 14",
          "- Error on line #: 5 -> the line does not end with \")\"",
          "- Error on line #: 6 -> the concept NOWHERE or the domain DOG is not in the ontology"}},
        {"concepts added outside every tree: a parent named only as one, and the two ends of a refused cycle",
         "(KID IS-A VALUE LONELY 1)\r\n"
         "(CY1 IS-A VALUE CY2 1)\r\n"
         "(CY2 IS-A VALUE CY1 1)\r\n"
         "(LEAF IS-A VALUE DOG 1)\r\n",
         {"- Warning on line #: 1 -> LONELY is added without a parent: no tree shows it",
          "- Warning on line #: 2 -> CY2 is added without a parent: no tree shows it",
          "- Error on line #: 3 -> linking CY2 to CY1 would make a cycle of IS-A links"}},
    };
    // Each case gets its own dialog, reading listed.oxp after it has been rewritten with that
    // case's bytes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        files.answer(exportFile("listed.oxp", c.bytes));
        runImport([&](frmImport &d) {
            d.window()->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(d.window()));
            QTest::mouseClick(d.cmdOpenFile, Qt::LeftButton);
            QTest::mouseClick(d.cmdCheckFile, Qt::LeftButton);
            const QString checked = d.txtLog->toPlainText();
            EXPECT_EQ(listed(checked), c.listed.join('\n').toStdString());
            ASSERT_TRUE(d.cmdImport->isEnabled());
            QTest::mouseClick(d.cmdImport, Qt::LeftButton);
            // Only the text the import appended after the check's log.
            const QString imported = d.txtLog->toPlainText().mid(checked.size());
            EXPECT_EQ(listed(imported), c.listed.join('\n').toStdString());
            d.cmdClose->click();
        });
    }
    EXPECT_TRUE(OntologyDB.scalar("SELECT count(*) FROM ISA WHERE Concept IN ('LONELY', 'CY2')").toInt() == 0)
        << "the warnings name what the ontology now holds";
    EXPECT_EQ(OntologyDB.scalar("SELECT ISA FROM ISA WHERE Concept = 'CY1'").toString(), "CY2");
}

// Opening the Import dialog removes stale import logs in the temporary folder. It removes only a
// log old enough to belong to a dead run. A fresh log, the log of an OxpLog still alive, and a
// link named like a log are all left in place, and so is the link's target.
TEST_F(ImportDialogTest, AnImportRemovesTheLogsOfRunsNoLongerRunningAndNoneOfARunStillGoing)
{
    // The temporary folder of this test alone: other programs' files are not its business.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    // The temporary folder is pointed at this test's own folder, and the guard restores the old
    // value however the test ends.
    const QString temp = dir.file("temp");
    QDir().mkpath(temp);
    qputenv("TMPDIR", QFile::encodeName(temp));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", oldTemp); });
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Backdates a file's modification time by an hour so it looks left over from an earlier run.
    const auto age = [&](const QString &path) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    };
    // What a killed run left, and the log of a run that is still going.
    const QString killed = dir.write("temp/.~lexvarin-00000000000000a1.tmp", "a killed run's log");
    age(killed);
    const QString young = dir.write("temp/.~lexvarin-00000000000000b2.tmp", "a log made this moment");
    // Kept alive until the test ends, so its log belongs to a run still going while the dialog
    // opens.
    auto going = std::make_unique<OxpLog>();
    going->text("a run still going");
    age(going->fileName());
    const QString elsewhere = dir.write("outside.log", "not a log of ours");
    const QString link = temp + "/.~lexvarin-00000000000000c3.tmp";
    // A link inside the temporary folder carrying a log's name, whose target lies outside that
    // folder.
    ASSERT_TRUE(QFile::link(elsewhere, link));
    // Only the target is backdated, so the link looks old when its target's time is read.
    age(elsewhere);

    // Opening and closing the dialog is all the test does; the removals checked below follow from
    // that alone.
    runImport([&](frmImport &d) { d.cmdClose->click(); });
    EXPECT_FALSE(QFile::exists(killed));
    EXPECT_TRUE(QFile::exists(young)) << "it may not be locked yet";
    EXPECT_TRUE(QFile::exists(going->fileName()));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(fileBytes(elsewhere), "not a log of ours");
}
