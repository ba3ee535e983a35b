// Publishing a whole ontology, without a window: every concept's page, the index in the
// table's order and the frame page opening on the root, whatever it is called.

#include "SelectionFixture.h"
#include "db/Error.h"
#include "publish/PageFileNames.h"
#include "publish/PublishOntology.h"
#include "support/TestFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Reads a whole file as UTF-8. A file that cannot be opened gives an empty string, so a missing
// page fails the comparisons below instead of stopping the test.
QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Collects the target of each link written exactly as `<a href = "...">`, with blanks around the
// equals sign, in the order they appear. For example, `<a href = "TOP.html">TOP </a>` gives
// TOP.html. Links written any other way are not matched.
QStringList hrefs(const QString &html)
{
    QStringList out;
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression link(QStringLiteral("<a href = \"([^\"]*)\">"));
    for (const auto &m : link.globalMatch(html))
        out << m.captured(1);
    return out;
}

// Each test gets its own selection ontology and empty output folder. told keeps every (done,
// total) pair the progress callback reports, in order.
struct PublishTest : ::testing::Test {
    SelectionOntology o;
    TestFolder out;
    std::vector<std::pair<qsizetype, qsizetype>> told;

    // Ends in a slash so that file names can be appended directly.
    QString folder() const { return out.path() + QLatin1Char('/'); }
    void publish()
    {
        PublishOntology(folder(), [this](qsizetype done, qsizetype total) { told.emplace_back(done, total); });
    }
};

}  // namespace

TEST_F(PublishTest, WritesEveryPageTheIndexInTableOrderAndTheFrameOnTheRoot)
{
    // A root that is not called ALL, and a Name with capitals and blanks around it.
    OntologyDB.execute(QStringLiteral("UPDATE CONCEPTS SET Concept = 'TOP' WHERE Concept = 'ALL'"));
    // Set after the row is renamed: the frame page is expected to open on TOP, and no ALL page is
    // expected.
    RootConcept = QStringLiteral("TOP");
    // The file names expected below ("my vehicles-index.html") show this name trimmed and
    // lower-cased.
    OntologyInfo.Name = QStringLiteral(" My Vehicles ");
    publish();

    // The rows' stored order, not alphabetical: TOP comes first and Cattle last.
    const QStringList tableOrder = {"TOP", "TRUCK", "VEHICLE", "CAR", "CAR-2", "ANIMAL", "CAT", "Cattle"};
    for (const QString &c : tableOrder)
        EXPECT_TRUE(QFileInfo::exists(folder() + PageFileName(c))) << c.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder() + "ALL.html"));

    const QString index = readAll(folder() + "my vehicles-index.html");
    QStringList expected;
    for (const QString &c : tableOrder)
        expected << PageHref(c);
    // Joined with blanks, so a failure prints both whole sequences side by side.
    EXPECT_EQ(hrefs(index).join(' ').toStdString(), expected.join(' ').toStdString());
    // The index is expected with CRLF line ends throughout.
    EXPECT_TRUE(index.startsWith("<html>\r\n<head><base target=\"principal\">\r\n<title>my vehicles index </title>"));
    EXPECT_TRUE(index.contains("<CENTER><H4>INDEX</H4></CENTER>\r\n<hr>\r\n<p>\r\n<small>\r\n\r\n<a href = \"TOP.html\">TOP </a><br>\r\n\r\n"))
        << index.toStdString();
    EXPECT_TRUE(index.endsWith("</small>\r\n</p>\r\n</body>\r\n</html>\r\n"));

    const QString frame = readAll(folder() + "my vehicles-publish.html");
    // The blank in the index's file name appears as %20 in the frame's src.
    EXPECT_TRUE(frame.contains("<frame name=\"contenido\" target=\"principal\" src=\"my%20vehicles-index.html\">"));
    EXPECT_TRUE(frame.contains("<frame name=\"principal\" src=\"TOP.html\">"));
    EXPECT_TRUE(frame.contains("<p>This page uses frames, but your browser does not admit them.</p>"));

    // Eight concepts give nine reports: (0, 8) before any page and (8, 8) after the last.
    ASSERT_EQ(told.size(), size_t(tableOrder.size() + 1));
    EXPECT_EQ(told.front(), std::make_pair(qsizetype(0), qsizetype(8)));
    EXPECT_EQ(told.back(), std::make_pair(qsizetype(8), qsizetype(8)));
}

TEST_F(PublishTest, IdentifiersAreEscapedInTheIndex)
{
    // An identifier holding the HTML characters < and &.
    OntologyDB.execute(QStringLiteral("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('A<B&C', 1, 1)"));
    OntologyInfo.Name = QStringLiteral("Odd");
    publish();
    const QString index = readAll(folder() + "odd-index.html");
    // The link text is escaped, while the page is still written under PageFileName of the raw
    // identifier.
    EXPECT_TRUE(index.contains(">A&lt;B&amp;C </a><br>"));
    EXPECT_FALSE(index.contains("A<B"));
    EXPECT_TRUE(QFileInfo::exists(folder() + PageFileName("A<B&C")));
}

TEST_F(PublishTest, APageThatCannotBeWrittenNamesItsConceptAndKeepsTheOldIndex)
{
    OntologyInfo.Name = QStringLiteral("Fail");
    publish();
    // The index of a run that succeeded, kept to show that the failing run leaves it unchanged.
    const QString oldIndex = readAll(folder() + "fail-index.html");
    // A folder where CAT's page should go: that page cannot be written.
    QFile::remove(folder() + PageFileName("CAT"));
    // A directory under the page's file name makes that page's write fail.
    ASSERT_TRUE(QDir(out.path()).mkdir(PageFileName("CAT")));
    // BUS makes a new index differ from the old one, so an unchanged index shows it was not
    // replaced.
    OntologyDB.execute(QStringLiteral("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('BUS', 1, 1)"));
    try {
        publish();
        FAIL() << "the run went on";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.description().contains("The page of CAT could not be written.")) << e.description().toStdString();
    }
    EXPECT_EQ(readAll(folder() + "fail-index.html"), oldIndex);
    // No temporary or hidden file is left by the failed run.
    const QStringList left = QDir(out.path()).entryList({"*.tmp", "*.new", ".*"}, QDir::Files | QDir::Hidden);
    EXPECT_TRUE(left.isEmpty()) << left.join(' ').toStdString();
}

TEST_F(PublishTest, ANameThatLeadsOutOfTheFolderIsRefusedBeforeAnythingIsWritten)
{
    // The folder the refused publishes would write into; it must stay empty.
    const QString folder = out.file("Vehicles-publish");
    QDir().mkpath(folder);
    // Names that climb out of the folder, hold a separator, are a dot name or an absolute path
    // (both Unix and Windows forms), or are empty. Each one must be refused.
    for (const QString &name : {QStringLiteral("../Evil"), QStringLiteral("a/b"), QStringLiteral(".."),
                                QStringLiteral("."), out.file("Evil"), QStringLiteral("/tmp/Evil"),
                                QStringLiteral("..\\Evil"), QStringLiteral("C:\\Evil"), QStringLiteral("")}) {
        SCOPED_TRACE(name.toStdString());
        OntologyInfo.Name = name;
        try {
            PublishOntology(folder, [](qsizetype, qsizetype) {});
            ADD_FAILURE() << "published";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.number(), db::err::PathFileAccess);
            EXPECT_TRUE(e.description().contains("\"" + name + "\" cannot be part of a folder name"))
                << e.description().toStdString();
        }
        // Nothing appears beside the folder: only the publish folder and res.dat are listed.
        QStringList beside = QDir(out.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        beside.sort();
        EXPECT_EQ(beside.join(' ').toStdString(), "Vehicles-publish res.dat");
        EXPECT_TRUE(QDir(folder).isEmpty());
    }
}

TEST_F(PublishTest, TwoPublishesOfOneOntologyIntoOneFolderBothFinish)
{
    // Another instance of the program publishes the same ontology into the same folder: it
    // starts while this run is half-way, long after this run began its index, and ends
    // first. Its sweep of what stopped runs left takes nothing this run is still writing.
    OntologyInfo.Name = QStringLiteral("Side");
    // A first run, so the second one replaces pages that already exist.
    publish();  // the pages are there: every page and the index are written beside their places
    bool other = false;
    PublishOntology(folder(), [&](qsizetype done, qsizetype) {
        // Acts once, when the outer run reports two pages done.
        if (done != 2 || other)
            return;
        other = true;
        // Backdates this run's hidden .~ files by an hour, so an inner run that swept leftovers by
        // age alone would take them.
        for (const QFileInfo &f : QDir(folder()).entryInfoList({".~*"}, QDir::Files | QDir::Hidden)) {
            QFile aged(f.filePath());
            ASSERT_TRUE(aged.open(QIODevice::ReadWrite));
            ASSERT_TRUE(aged.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        }
        // The inner run starts and finishes inside the callback, while the outer run is half-way.
        PublishOntology(folder(), [](qsizetype, qsizetype) {});
    });
    EXPECT_TRUE(other);
    EXPECT_TRUE(readAll(folder() + "side-index.html").contains("</body>"));
    // Neither run leaves any .~ entry behind.
    EXPECT_EQ(QDir(folder()).entryList({".~*"}, QDir::AllEntries | QDir::Hidden), QStringList());
}
