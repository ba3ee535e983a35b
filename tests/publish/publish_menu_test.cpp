// The navigator's Publish menu through the real windows: the question, the run with its
// wait window, progress and status, the closing message, and what a failure leaves.

#include "TreeWindowsFixture.h"
#include "app/frmWait.h"
#include "ontology/SelectionLists.h"
#include "publish/ConceptSelectionList.h"
#include "publish/OutputFolder.h"
#include "publish/PageFileNames.h"
#include "publish/frmGenHTML.h"
#include "publish/frmOntoNav.h"
#include "files/Temporaries.h"
#include "support/TestFolder.h"
#include "ui/Forms.h"
#include "ui/MousePointer.h"
#include "ui/StatusBar.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTemporaryDir>

namespace {

// Fixture for every test here: each starts with the navigator window open, the root concept
// renamed, and the publish folder present and empty.
class PublishMenuTest : public TreeWindowsTest {
protected:
    // The navigator window that SetUp opens from the main window's Tools menu. It is released in
    // TearDown before the base class tears down the windows.
    std::shared_ptr<frmOntoNav> nav;
    QString folder() const { return OntologyPublishFolder(); }
    // QDir::Files without QDir::Hidden leaves out dot-files, so the hidden temporaries checked in
    // the last test never show up here.
    QStringList pages() const { return QDir(folder()).entryList({"*.html"}, QDir::Files, QDir::Name); }
    QString conceptCount() const { return OntologyDB.scalar("SELECT COUNT(*) FROM CONCEPTS").toString(); }

    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        // A root that is not called ALL.
        OntologyDB.execute("UPDATE CONCEPTS SET Concept = 'TOP' WHERE Concept = 'ALL'");
        // Kept in step with the renamed row, so the published frame has to name TOP.html rather
        // than a page for ALL.
        RootConcept = QStringLiteral("TOP");
        main->mnuToolsOntoNav_Click();
        nav = ui::forms().first<frmOntoNav>();
        ASSERT_TRUE(nav);
        // Removing and then recreating the folder gives each test an empty folder. The
        // missing-folder test deletes it again to reach the creation prompt.
        QDir(folder()).removeRecursively();
        QDir().mkpath(folder());
    }
    void TearDown() override
    {
        // Drops the fixture's own reference to the navigator before the base teardown runs.
        nav.reset();
        TreeWindowsTest::TearDown();
    }
};

}  // namespace

TEST_F(PublishMenuTest, NoToTheQuestionWritesNothing)
{
    // Answering No to the opening question has to end the run before any page is written, as the
    // final check shows.
    boxes.expect("This process will unconditionally generate an HTML file for every concept", ui::Answer::No);
    nav->mnuPublishWhole->trigger();
    // Since No ends the run, the last box shown is the question itself.
    const auto &asked = boxes.asked().back();
    EXPECT_EQ(asked.title, "Publish Ontology");
    EXPECT_EQ(asked.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(asked.icon, ui::Icon::Exclamation);
    // The prompt names the folder in native separators, with a trailing separator.
    EXPECT_TRUE(asked.prompt.contains("the ontology in " + QDir::toNativeSeparators(folder() + "/") + ". It may take"))
        << asked.prompt.toStdString();
    EXPECT_TRUE(asked.prompt.endsWith("computing power.\r\nProceed?"));
    EXPECT_TRUE(pages().isEmpty());
}

TEST_F(PublishMenuTest, YesPublishesEveryPageTheIndexAndTheFrameAndSaysWhereTheyAre)
{
    // Two boxes are expected in order: the question, answered Yes, then the closing message.
    boxes.expect("Proceed?", ui::Answer::Yes);
    boxes.expect("You can now use your web browser to navigate your ontology.");
    nav->mnuPublishWhole->trigger();
    const auto &closing = boxes.asked().back();
    EXPECT_EQ(closing.title, "Publishing");
    EXPECT_EQ(closing.icon, ui::Icon::Information);
    EXPECT_TRUE(closing.prompt.contains("'trees-publish.html'"));
    EXPECT_TRUE(closing.prompt.endsWith("\r\n\r\nIn order to publish your ontology on the web, simply copy all the files "
                                        "in this folder to the appropriate location on your web server."));

    // The folder must hold exactly one page per concept plus the index and the frame. Both lists
    // are sorted the same way, so the listing order cannot cause a mismatch.
    QStringList expected = {"trees-index.html", "trees-publish.html"};
    for (const QString &c : ListOntologyConcepts(ConceptOrder::Alpha))
        expected << PageFileName(c);
    expected.sort();
    QStringList written = pages();
    written.sort();
    EXPECT_EQ(written, expected);
    QFile frame(QDir(folder()).filePath("trees-publish.html"));
    ASSERT_TRUE(frame.open(QIODevice::ReadOnly));
    // The main frame opens on the root's page, which follows from the rename in SetUp.
    EXPECT_TRUE(frame.readAll().contains("<frame name=\"principal\" src=\"TOP.html\">"));

    // After the run, the window is back to rest: progress bar hidden and full, status panel 2
    // showing the concept count, and the pointer back to default.
    EXPECT_FALSE(nav->ProgressBar1->isVisible());
    EXPECT_EQ(nav->ProgressBar1->value(), nav->ProgressBar1->maximum());
    EXPECT_EQ(nav->StatusBar1->panelText(2), QString::number(nav->ConceptCount));
    const auto wait = ui::forms().first<frmWait>();
    // The wait window may never have been created, so its absence counts as hidden.
    EXPECT_TRUE(!wait || !wait->isShown());
    EXPECT_EQ(ui::mousePointer(*nav->window()), ui::MousePointer::Default);
}

TEST_F(PublishMenuTest, AMissingPublishFolderIsOfferedForCreation)
{
    QDir(folder()).removeRecursively();
    boxes.expect("Proceed?", ui::Answer::Yes);
    boxes.expect("does not exist. Create it?", ui::Answer::Yes);
    boxes.expect("You can now use your web browser");
    nav->mnuPublishWhole->trigger();
    EXPECT_TRUE(pages().contains("TOP.html"));
}

TEST_F(PublishMenuTest, AFailureIsReportedOnceByConceptAndTheWindowIsRestored)
{
    // A directory sitting at CART's page path makes writing that page fail.
    QDir(folder()).mkdir(PageFileName("CART"));  // a folder where CART's page should go
    // Counting from here proves exactly two boxes appear, the question and one failure report, not
    // one report for each later page.
    const size_t before = boxes.asked().size();
    boxes.expect("Proceed?", ui::Answer::Yes);
    boxes.expect("The page of CART could not be written.");
    nav->mnuPublishWhole->trigger();
    EXPECT_EQ(boxes.asked().size(), before + 2);
    EXPECT_FALSE(nav->ProgressBar1->isVisible());
    EXPECT_EQ(nav->StatusBar1->panelText(2), QString::number(nav->ConceptCount));
    const auto wait = ui::forms().first<frmWait>();
    EXPECT_TRUE(!wait || !wait->isShown());
    EXPECT_EQ(ui::mousePointer(*nav->window()), ui::MousePointer::Default);
    // The run stops at the failure, so the index that would be written after the pages never
    // appears.
    EXPECT_FALSE(pages().contains("trees-index.html"));
}

TEST_F(PublishMenuTest, ANameThatLeadsOutOfTheOntologysFolderPublishesNothing)
{
    // The publish folder's parent, where a name climbing out with ".." would land.
    const QDir beside = QFileInfo(folder()).dir();
    const QStringList before = beside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    OntologyInfo.Name = QStringLiteral("../Evil");
    // Only the refusal is expected. The Proceed question must never be asked, and pending()
    // confirms no expected box was left unshown.
    boxes.expect("\"../Evil\" cannot be part of a folder name");
    nav->mnuPublishWhole->trigger();
    EXPECT_FALSE(boxes.pending());
    EXPECT_FALSE(QFileInfo::exists(beside.filePath("../Evil-publish")));
    EXPECT_FALSE(QFileInfo::exists(beside.filePath("../evil-index.html")));
    EXPECT_EQ(beside.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    OntologyInfo.Name = QStringLiteral("Trees");
}

TEST_F(PublishMenuTest, SelectConceptsOpensTheSharedReportsDialog)
{
    nav->mnuPublishSelect->trigger();
    // Opening the reports dialog a second time must reuse the one window, hence exactly one dialog
    // of that type.
    main->mnuGenHTML_Click();
    const auto dialogs = ui::forms().ofType<frmGenHTML>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs.front()->caption(), "Generate HTML Reports (Ontology)");
    // The dialog is preset to the publish folder with a trailing separator and lists every
    // concept.
    EXPECT_EQ(dialogs.front()->txtPath->text(), folder() + QDir::separator());
    EXPECT_EQ(dialogs.front()->lstConcepts->count(), conceptCount().toInt());
}

TEST_F(PublishMenuTest, ALinkPlantedAtAPageIsReplacedNeverWrittenThrough)
{
    // A directory outside the publish folder, holding the targets that the planted links point at.
    QTemporaryDir elsewhere;
    struct Case {
        const char *page;
        const char *written;  // what the page holds afterwards
    } cases[] = {
        {"TOP.html", "<TITLE>TOP</TITLE>"},
        {"trees-index.html", " index </title>"},
        {"trees-publish.html", "<frameset"},
    };
    for (const Case &c : cases) {
        const QString target = elsewhere.filePath(c.page);
        QFile outside(target);
        ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
        outside.write("outside");
        outside.close();
        // Each page path becomes a symbolic link to a file outside the folder before publishing
        // starts.
        ASSERT_TRUE(QFile::link(target, QDir(folder()).filePath(c.page)));
    }
    boxes.expect("Proceed?", ui::Answer::Yes);
    boxes.expect("You can now use your web browser");
    nav->mnuPublishWhole->trigger();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        // The outside file must still read "outside", the page must now be a regular file, and it
        // must hold that page's own content.
        EXPECT_EQ(fileBytes(elsewhere.filePath(c.page)), "outside");
        const QString page = QDir(folder()).filePath(c.page);
        EXPECT_FALSE(QFileInfo(page).isSymLink());
        EXPECT_TRUE(fileBytes(page).contains(c.written));
    }
}

TEST_F(PublishMenuTest, PublishingRemovesThePagesAStoppedRunLeftBesideTheirPlacesAndNothingElse)
{
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath("kept.html");
    QFile f(outside);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outside");
    f.close();
    const QDir dir(folder());
    // Leftovers of kind File are backdated by an hour so they count as old. Young ones keep the
    // current time.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Case {
        const char *name;
        enum { File, Young, Link, Folder } kind;
        bool removed;
    } cases[] = {
        {".~lexvarin-3fa9c0d2e1b4a5f6.tmp", Case::File, true},
        {".~lexvarin-00000000000000b7.tmp", Case::Young, false},  // it may not be held yet
        {".~lexvarin-00000000000000c8.tmp", Case::Link, false},   // a link: neither it nor what it names
        {".~lexvarin-00000000000000d9.tmp", Case::Folder, false},
        // The user's own files, whatever they look like.
        {".~notes.txt", Case::File, false},
        {".~report.cafe", Case::File, false},
        {".~CAR.html.3fa9c0d2e1b4a5f6", Case::File, false},
        {"CAR.html.3fa9", Case::File, false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(c.name);
        if (c.kind == Case::Link) {
            ASSERT_TRUE(QFile::link(outside, path));
        } else if (c.kind == Case::Folder) {
            ASSERT_TRUE(dir.mkdir(c.name));
        } else {
            QFile leftover(path);
            ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
            if (c.kind == Case::File) {
                ASSERT_TRUE(leftover.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
            }
        }
    }
    // A page another instance of the program is writing this moment, for an hour now.
    HeldTemporary going(folder());
    {
        QFile aged(going.path());
        ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(aged.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
    }
    boxes.expect("Proceed?", ui::Answer::Yes);
    boxes.expect("You can now use your web browser");
    nav->mnuPublishWhole->trigger();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // exists() follows links, so isSymLink() is also checked so that a link counts as present
        // even if its target were gone.
        EXPECT_EQ(QFileInfo::exists(dir.filePath(c.name)) || QFileInfo(dir.filePath(c.name)).isSymLink(), !c.removed);
    }
    // A temporary still held by another writer must survive even though it is an hour old.
    EXPECT_TRUE(QFileInfo::exists(going.path()));
    EXPECT_EQ(fileBytes(outside), "outside");
    // Hidden and System are needed to list dot-files and links. Only the three kept leftovers and
    // the held one may remain, so none of the run's own temporaries are left.
    EXPECT_EQ(dir.entryList({".~lexvarin-*"}, QDir::AllEntries | QDir::Hidden | QDir::System, QDir::Name),
              QStringList({".~lexvarin-00000000000000b7.tmp", ".~lexvarin-00000000000000c8.tmp",
                           ".~lexvarin-00000000000000d9.tmp", QFileInfo(going.path()).fileName()}))
        << "none of the run's own is left";
}
