// Publishing into an empty folder, or the navigator writing a page, stopped at any moment
// as a kill stops it: no page at its name is short, and the navigator then shows the whole
// page of the concept the stop came upon. The writing runs in a child process of this test
// program, which is killed.

#include "TreeWindowsFixture.h"
#include "files/Temporaries.h"
#include "ontology/DataFolders.h"
#include "ontology/Lookups.h"
#include "ontology/OntologyFile.h"
#include "publish/HTMLStuff.h"
#include "publish/OutputFolder.h"
#include "publish/PageText.h"
#include "publish/PageWrite.h"
#include "publish/PublishOntology.h"
#include "publish/frmOntoNav.h"
#include "ui/BusyRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace {

// The child's task: the ontology's path, the page whose name's appearing stops it (empty:
// its parent stops it), and the writer: "publish" for Publish Whole, else the navigator's
// writer of one page.
constexpr char ChildTask[] = "LX_PUBLISH_STOP_CHILD";
const QDate PageDate(2026, 1, 2);
// The concept whose page is long: writing it takes a while, so a stop can come while a
// page is being written. Its definition ends in the marker.
const QString Long = QStringLiteral("LONG");
const QString EndMarker = QStringLiteral("END-OF-THE-LONG-DEFINITION");
constexpr int LongDefinitionWords = 600000;
constexpr int ShortPages = 2000;

}  // namespace

// Run by PublishStopTest only: publishes the ontology whole into its publish folder, as
// Publish Whole does, or writes the long page as the navigator does, until it is killed.
TEST(PublishStopChild, DISABLED_WritesPagesUntilKilled)
{
    const QStringList task = qEnvironmentVariable(ChildTask).split(QLatin1Char('\n'));
    ASSERT_EQ(task.size(), 3);
    SetPageDate(PageDate);
    OntologyPath = task[0];
    OntologyFolder = FolderOf(OntologyPath);
    OpenOntologyDatabase(OntologyPath);
    RootConcept = FindRootConcept();
    if (!task[1].isEmpty()) {
        // Killed the moment the page's name appears, from a thread already watching for it.
        const QByteArray watched = QFile::encodeName(task[1]);
        SetBeforePageSave([watched](const QString &path) {
            if (QFile::encodeName(path) != watched)
                return;
            std::thread([watched] {
                while (::access(watched.constData(), F_OK) != 0) {
                }
                ::kill(::getpid(), SIGKILL);
            }).detach();
        });
    }
    if (task[2] != QLatin1String("publish")) {
        PageWriter writer;
        writer.writeConcept(Long, OntologyPublishFolder(), [](std::exception_ptr) {});
        return;
    }
    ui::BusyRun busy;
    PublishOntology(OntologyPublishFolder(), [](qsizetype, qsizetype) {}, busy.keepPainting());
}

class PublishStopTest : public TreeWindowsTest {
protected:
    std::shared_ptr<frmOntoNav> nav;
    TestFolder reference;

    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        SetPageDate(PageDate);
        IsALinks links;
        for (int k = 1; k <= ShortPages; ++k) {
            if (k == ShortPages / 2)
                links.emplace_back(Long, QStringLiteral("OBJECT"));
            links.emplace_back(QStringLiteral("SHORT-%1").arg(k), QStringLiteral("EVENT"));
        }
        addIsA(links);
        QString definition;
        for (int k = 0; k < LongDefinitionWords; ++k)
            definition += QStringLiteral("word ");
        OntologyDB.execute(QStringLiteral("UPDATE CONCEPTS SET definition = ? WHERE Concept = ?"),
                           {definition + EndMarker, Long});
        // The pages as a whole publish writes them.
        PublishOntology(reference.path(), [](qsizetype, qsizetype) {});
    }
    void TearDown() override
    {
        SetPageDate(QDate());
        TreeWindowsTest::TearDown();
    }

    QString folder() const { return OntologyPublishFolder(); }
    qsizetype filesIn(const QString &path) const { return QDir(path).entryList(QDir::Files | QDir::Hidden).size(); }

    // A first publish into an empty folder (or the navigator's writing of the long page)
    // in a child process, killed once the folder holds that many files, or by itself as
    // the long page's name appears (atFiles 0).
    void writeStopped(qsizetype atFiles, const QString &writer)
    {
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder()));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(ChildTask),
                   OntologyPath + QLatin1Char('\n') +
                       (atFiles == 0 ? QDir(folder()).filePath(Long + ".html") : QString()) + QLatin1Char('\n') + writer);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=PublishStopChild.*")});
        ASSERT_TRUE(child.waitForStarted());
        if (atFiles > 0) {
            while (child.state() == QProcess::Running && filesIn(folder()) < atFiles)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            ::kill(pid_t(child.processId()), SIGKILL);
        }
        ASSERT_TRUE(child.waitForFinished(120000));
        // Stopped, not finished: a run that ended would prove nothing.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    }
    void openNavigator()
    {
        main->mnuToolsOntoNav_Click();
        nav = ui::forms().first<frmOntoNav>();
        ASSERT_TRUE(nav);
        activate(*nav);
        clickExpander(*nav, nav->RootNode);
        Node *object = nav->TreeModel->findChild(nav->RootNode, QStringLiteral("OBJECT"));
        ASSERT_TRUE(object);
        clickExpander(*nav, object);
    }
    // Clicked in the navigator, the concept's page shown to its end.
    void show(const QString &conceptId)
    {
        Node *object = nav->TreeModel->findChild(nav->RootNode, QStringLiteral("OBJECT"));
        const Node *node = nav->TreeModel->findChild(object, conceptId);
        ASSERT_TRUE(node);
        clickNode(*nav, node);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return nav->Browser->currentPage().identifier == conceptId && !nav->Browser->pageComing(); }, 120000));
    }
};

TEST_F(PublishStopTest, NoPageIsLeftShortAtItsNameAndTheNavigatorShowsTheWholePage)
{
    openNavigator();
    const qsizetype total = filesIn(reference.path());
    struct Case {
        const char *moment;
        qsizetype atFiles;
        const char *writer = "publish";
    } const cases[] = {
        {"as the long page's name appears", 0},
        {"a tenth of the way", total / 10},
        {"half-way", total / 2},
        {"nine tenths of the way", total * 9 / 10},
        {"as the long page the navigator writes takes its name", 0, "navigator"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.moment);
        writeStopped(c.atFiles, QString::fromLatin1(c.writer));
        qsizetype pages = 0;
        for (const QFileInfo &f : QDir(folder()).entryInfoList(QDir::Files | QDir::Hidden)) {
            if (IsTemporaryName(f.fileName()))
                continue;
            ++pages;
            const QByteArray written = fileBytes(f.filePath());
            const QByteArray whole = fileBytes(reference.file(f.fileName()));
            EXPECT_TRUE(written == whole) << f.fileName().toStdString() << ": " << written.size() << " bytes of "
                                          << whole.size();
        }
        EXPECT_LT(pages, total);
        // The user then looks at the long page in the navigator: it is shown whole.
        show(QStringLiteral("CAR"));
        show(Long);
        EXPECT_TRUE(nav->Browser->toPlainText().contains(EndMarker));
        EXPECT_TRUE(fileBytes(QDir(folder()).filePath(Long + ".html")) == fileBytes(reference.file(Long + ".html")));
    }
}
