#include "PageClicks.h"
#include "publish/PageView.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ScriptedOutsideOpens.h"
#include "support/TestFolder.h"
#include "publish/PageCopy.h"
#include "publish/PageNesting.h"
#include "publish/PageSetOut.h"
#include "publish/PageTags.h"
#include "support/UserKeys.h"
#include "ui/MousePointer.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace {

// A folder of pages: A links to B, to a page that is not written yet, to the web, to a
// program beside it and to a page in another folder.
struct PageFolder {
    TestFolder dir;
    QString pages;
    explicit PageFolder(const QByteArray &pageA = "<a href = \"B.html\">B</a> <a href=\"C.html\">C</a> "
                                                  "<a href=\"https://example.org/x\">web</a> <a href=\"run.sh\">run</a>")
    {
        QDir(dir.path()).mkpath(QStringLiteral("pub"));
        QDir(dir.path()).mkpath(QStringLiteral("other"));
        pages = dir.file(QStringLiteral("pub"));
        page(QStringLiteral("A.html"), pageA);
        page(QStringLiteral("B.html"), "<p>Page B</p>");
        page(QStringLiteral("run.sh"), "#!/bin/sh\necho ran > ran.txt\n");
        dir.write(QStringLiteral("other/D.html"), "<p>Page D</p>");
    }
    QString path(const QString &name) const { return QDir(pages).filePath(name); }
    void page(const QString &name, const QByteArray &html) const { dir.write(QStringLiteral("pub/") + name, html); }
};

struct Fixture {
    PageFolder folder;
    std::unique_ptr<PageView> owned = std::make_unique<PageView>();
    PageView &view = *owned;
    ScriptedMessageBoxes boxes;
    ScriptedOutsideOpens outside;
    QStringList navigated;  // identifiers the hook saw
    explicit Fixture(const QByteArray &pageA = {}) : folder(pageA.isEmpty() ? PageFolder() : PageFolder(pageA))
    {
        view.setPageFolder(folder.pages);
        view.setBeforeNavigate([this](const PageView::Target &t) {
            navigated << t.identifier;
            if (!QFile::exists(t.path))  // as the navigator does: write the missing page
                folder.page(QFileInfo(t.path).fileName(), "<p>Written on demand</p>");
            return true;
        });
        view.showIdentifier(QStringLiteral("A"));
    }
    // A click on the link whose text is `text`, where the view shows it.
    void showView()
    {
        if (view.isVisible())
            return;
        view.resize(500, 400);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    void clickLink(const QString &text)
    {
        showView();
        clickPageLink(view, text);
    }
};

}  // namespace

TEST(PageView, FollowsAPageLinkOfItsFolderWithBackAndForward)
{
    Fixture f;
    f.clickLink(QStringLiteral("B"));
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("B"));
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("Page B")));
    EXPECT_TRUE(f.view.canGoBack());
    EXPECT_FALSE(f.view.canGoForward());

    f.view.goBack();
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("A"));
    EXPECT_TRUE(f.view.canGoForward());
    f.view.goForward();
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("B"));
    // The hook ran before every page shown, back and forward included.
    EXPECT_EQ(f.navigated, (QStringList{"A", "B", "A", "B"}));
    EXPECT_TRUE(f.outside.opened.isEmpty());
}

TEST(PageView, TheHookWritesAMissingPageBeforeItIsShown)
{
    Fixture f;
    f.clickLink(QStringLiteral("C"));
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("C"));
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("Written on demand")));
}

TEST(PageView, AHookThatRefusesKeepsThePageShown)
{
    Fixture f;
    f.view.setBeforeNavigate([](const PageView::Target &) { return false; });
    f.clickLink(QStringLiteral("B"));
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("A"));
    EXPECT_FALSE(f.view.canGoBack());
}

TEST(PageView, WebAndMailLinksOpenOutsideAndNothingElseDoes)
{
    struct Case {
        QString href;
        bool outside;
        QString told;  // part of the message that names the target; empty: none
    };
    const Case cases[] = {
        {"https://example.org/x", true, {}},
        {"http://example.org/", true, {}},
        {"mailto:someone@example.org", true, {}},
        {"run.sh", false, "run.sh"},
        {"../other/D.html", false, "D.html"},
        {"javascript:alert(1)", false, "javascript:alert(1)"},
        {"ftp://example.org/file", false, "ftp://example.org/file"},
        {"file:///bin/sh", false, "sh"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.href.toStdString());
        Fixture f("<a href=\"" + c.href.toUtf8() + "\">go</a>");
        if (!c.told.isEmpty())
            f.boxes.expect(c.told);
        f.clickLink(QStringLiteral("go"));
        if (c.outside)
            EXPECT_EQ(f.outside.opened, QList<QUrl>{QUrl(c.href)});
        else
            EXPECT_TRUE(f.outside.opened.isEmpty());
        EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("A"));
        EXPECT_EQ(f.navigated, QStringList{"A"});
        EXPECT_FALSE(f.boxes.pending());
    }
    EXPECT_FALSE(QFile::exists(PageFolder().path(QStringLiteral("ran.txt"))));
}

TEST(PageView, TellsTheFolderOfAFileItDoesNotOpen)
{
    Fixture f;
    f.boxes.expect(QStringLiteral("run.sh"));
    f.clickLink(QStringLiteral("run"));
    ASSERT_EQ(f.boxes.asked().size(), 1u);
    EXPECT_TRUE(f.boxes.asked().front().prompt.contains(QDir::toNativeSeparators(f.folder.pages)));
}

TEST(PageView, ReloadReadsThePageFileAnew)
{
    Fixture f;
    f.folder.page(QStringLiteral("A.html"), "<p>Rewritten</p>");
    f.view.reloadPage();
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("Rewritten")));
}

namespace {

// A page like a concept's: a table whose DESCENDANTS cell holds `count` links, C-0 on.
QByteArray listPage(int count)
{
    QByteArray links;
    for (int i = 0; i < count; ++i)
        links += "<small><a href = \"C-" + QByteArray::number(i) + ".html\">C-" + QByteArray::number(i) + " </a> </small><br>";
    return "<html><body><table border=\"2\"><tr><td><strong>DESCENDANTS</strong></td><td>" + links +
           "</td></tr></table><hr><p>End of page</p></body></html>";
}

// Records the mouse pointer at each paint of the view.
struct PaintPointers : QObject {
    std::vector<ui::MousePointer> seen;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            seen.push_back(ui::screenMousePointer());
        return false;
    }
};

bool waitForWholePage(PageView &view) { return QTest::qWaitFor([&] { return !view.pageComing(); }, 60000); }

}  // namespace

TEST(PageView, ALongPageIsLaidOutUnderTheHourglass)
{
    // Read on the spot, and coming a piece at a time.
    for (const int lines : {300, 3000}) {
        SCOPED_TRACE(lines);
        Fixture f("<a href=\"LONG.html\">long</a>");
        f.folder.page(QStringLiteral("LONG.html"), listPage(lines));
        f.showView();
        PaintPointers paints;
        f.view.viewport()->installEventFilter(&paints);
        f.clickLink(QStringLiteral("long"));
        ASSERT_TRUE(waitForWholePage(f.view));
        QApplication::processEvents();
        ASSERT_FALSE(paints.seen.empty());
        EXPECT_EQ(paints.seen.front(), ui::MousePointer::Hourglass);
        EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Default);
        EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("C-%1 ").arg(lines - 1)));
    }
}

TEST(PageView, ALongListComesAPieceAtATimeBelowItsTable)
{
    Fixture f("<a href=\"LONG.html\">long</a>");
    f.folder.page(QStringLiteral("LONG.html"), listPage(3000));
    f.showView();
    // What the view holds when the event loop first turns after the click.
    QString atFirstTurn;
    QTimer::singleShot(0, &f.view, [&] { atFirstTurn = f.view.toPlainText(); });
    f.clickLink(QStringLiteral("long"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !atFirstTurn.isNull(); }));
    EXPECT_FALSE(atFirstTurn.contains(QStringLiteral("C-2999 ")));
    ASSERT_TRUE(waitForWholePage(f.view));

    // The cell says where its lines went; they follow the table under the row's label, in
    // order, each a block of its own, and then the rest of the page.
    const QString text = f.view.toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("(3000 lines, set out below the table)")));
    const qsizetype label = text.indexOf(QStringLiteral("DESCENDANTS"), text.indexOf(QStringLiteral("below the table")));
    ASSERT_GT(label, 0);
    qsizetype at = label;
    for (int i = 0; i < 3000; ++i) {
        const qsizetype line = text.indexOf(QStringLiteral("\nC-%1 ").arg(i), at);
        ASSERT_GT(line, at) << i;
        at = line;
    }
    EXPECT_GT(text.indexOf(QStringLiteral("End of page")), at);
    EXPECT_EQ(f.view.document()->blockCount(), f.view.document()->findBlock(int(at)).blockNumber() + 4);

    // Its links lead where they did in the cell.
    f.clickLink(QStringLiteral("C-2999"));
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("C-2999"));
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("Written on demand")));
}

TEST(PageView, APageAskedForWhileAnotherComesDropsIt)
{
    Fixture f("<a href=\"LONG.html\">long</a>");
    f.folder.page(QStringLiteral("LONG.html"), listPage(6000));
    f.showView();
    f.clickLink(QStringLiteral("long"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.view.toPlainText().contains(QStringLiteral("C-1 ")); }));
    ASSERT_TRUE(f.view.pageComing());
    f.clickLink(QStringLiteral("C-1"));
    EXPECT_FALSE(f.view.pageComing());
    // Long enough for the dropped page to have come whole.
    QTest::qWait(3000);
    EXPECT_EQ(f.view.currentPage().identifier, QStringLiteral("C-1"));
    EXPECT_EQ(f.view.toPlainText().trimmed(), QStringLiteral("Written on demand"));
    f.view.goBack();
    ASSERT_TRUE(waitForWholePage(f.view));
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("C-5999 ")));

    // The long page, left, is taken apart and gone; the page shown stays whole.
    const QPointer<QTextDocument> left = f.view.document();
    ASSERT_GT(left->blockCount(), 6000);
    f.view.goForward();
    EXPECT_TRUE(QTest::qWaitFor([&] { return left.isNull(); }));
    EXPECT_EQ(f.view.toPlainText().trimmed(), QStringLiteral("Written on demand"));
}

// A long page left holds a format for each of its links, which the document frees only
// all at once (82,000 links: a tenth of a second and more): once its blocks are gone a
// step at a time, what is left is freed off the window's thread.
TEST(PageView, APageLeftIsFreedOffTheWindowsThread)
{
    Fixture f("<a href=\"LONG.html\">long</a>");
    f.folder.page(QStringLiteral("LONG.html"), listPage(3000));
    f.showView();
    f.clickLink(QStringLiteral("long"));
    ASSERT_TRUE(waitForWholePage(f.view));
    QPointer<QTextDocument> left = f.view.document();
    std::atomic<QThread *> freedBy = nullptr;
    QObject::connect(left, &QObject::destroyed, left, [&] { freedBy = QThread::currentThread(); }, Qt::DirectConnection);
    int turns = 0;
    QTimer turning;
    QObject::connect(&turning, &QTimer::timeout, [&] { ++turns; });
    turning.start(0);
    f.clickLink(QStringLiteral("C-2999"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return freedBy.load() != nullptr; }));
    EXPECT_NE(freedBy.load(), QApplication::instance()->thread());
    EXPECT_GT(turns, 1) << "the event loop turned while the page was taken apart";
    EXPECT_TRUE(f.view.toPlainText().contains(QStringLiteral("Written on demand")));
}

TEST(PageView, CopyGivesTheTextAsStored)
{
    const QString term = QString(250, QLatin1Char('t'));
    const QString url = QStringLiteral("https://example.org/") + QString(150, QLatin1Char('u'));
    Fixture f(("<p>" + term + "</p><p><a href=\"" + url + "\">" + url + "</a></p>").toUtf8());
    f.showView();
    f.view.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &f.view; }));
    // The view breaks the long runs where it lays them out.
    ASSERT_TRUE(f.view.toPlainText().contains(QChar(0x200B)));
    keys::press(Qt::Key_A, Qt::ControlModifier);
    keys::press(Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->text(), term + QStringLiteral("\n") + url);
    EXPECT_FALSE(copied->html().contains(QChar(0x200B)));
    EXPECT_TRUE(copied->html().contains(term));
}

TEST(PageView, ALongCopyIsMadeWhileTheWindowWorksAndLandsWhole)
{
    // A long list set out below its table, a paragraph long enough to go on in parts of
    // its own, a run of letters broken where it is laid out, and a list.
    // Long enough that the copy of it all is made in steps.
    const QString paragraph = QString(QStringLiteral("many words ")).repeated(int(64 * 1024 / 11)).trimmed();
    const QString run(300, QLatin1Char('r'));
    const QByteArray page = listPage(4000).replace("<hr>", ("<p>" + paragraph + "</p><p>" + run + "</p><ul><li>one<li>two</ul><hr>").toUtf8());
    struct Case {
        const char *what;
        std::function<void(Fixture &)> meanwhile;  // what the user does while the copy is made
    } cases[] = {
        {"nothing", [](Fixture &) {}},
        {"a paste at once", [](Fixture &) { EXPECT_FALSE(QApplication::clipboard()->text().isEmpty()); }},
        {"another page shown", [](Fixture &f) { f.clickLink(QStringLiteral("C-1")); }},
        {"the view closed", [](Fixture &f) { f.owned.reset(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f("<a href=\"LONG.html\">long</a>");
        f.folder.page(QStringLiteral("LONG.html"), page);
        f.clickLink(QStringLiteral("long"));
        ASSERT_TRUE(waitForWholePage(f.view));
        // What the page holds, as one copy of it all made at once gives it.
        const QString whole = QTextDocumentFragment(f.view.document()).toPlainText();
        const QString wholeHtml = QTextDocumentFragment(f.view.document()).toHtml();
        ASSERT_TRUE(whole.contains(QChar(0x200B) + QStringLiteral("\n"))) << "the paragraph went on in parts";

        f.view.setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &f.view; }));
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::press(Qt::Key_C, Qt::ControlModifier);
        const auto *copy = qobject_cast<const PageCopy *>(QApplication::clipboard()->mimeData());
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->made()) << "the window works on while the copy is made";
        c.meanwhile(f);
        ASSERT_TRUE(QTest::qWaitFor([&] { return copy->made(); }, 60000));

        const QString text = QApplication::clipboard()->text();
        EXPECT_EQ(text, QString(whole).replace(QChar(0x200B) + QStringLiteral("\n"), QString()).remove(QChar(0x200B)));
        EXPECT_TRUE(text.contains(QStringLiteral("\n") + paragraph + QStringLiteral("\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\n") + run + QStringLiteral("\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("\nC-3999 ")));
        const QString html = QApplication::clipboard()->mimeData()->html();
        EXPECT_FALSE(html.contains(QChar(0x200B)));
        EXPECT_TRUE(html.contains(QStringLiteral("C-3999.html")));
        EXPECT_EQ(html.count(QStringLiteral("<body")), 1);
        for (const QString &mark : {QStringLiteral("<!--StartFragment-->"), QStringLiteral("<!--EndFragment-->")})
            EXPECT_EQ(html.count(mark), wholeHtml.count(mark)) << mark.toStdString();
        EXPECT_TRUE(html.endsWith(QStringLiteral("</body></html>")));
    }
}

TEST(PageView, LongCellsAreSetOutBelowTheOutermostTable)
{
    const auto lines = [](int count, const QString &sep) {
        QString out;
        for (int i = 0; i < count; ++i)
            out += QStringLiteral("L%1").arg(i) + sep;
        return out;
    };
    const auto setOut = [](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out << QStringLiteral("<div>L%1</div>").arg(i);
        return out;
    };
    const QString n = QString::number(LongListLines);
    const QString note = QStringLiteral("<small>(") + n + QStringLiteral(" lines, set out below the table)</small>");
    const QString shortCell = lines(LongListLines - 1, "<br>");
    struct Case {
        const char *what;
        QString html;
        QStringList parts;
    } cases[] = {
        {"no table", "<p>a</p>", {"<p>a</p>"}},
        {"a cell of fewer lines", "<table><tr><td>X</td><td>" + shortCell + "</td></tr></table>end",
         {"<table><tr><td>X</td><td>" + shortCell + "</td></tr></table>end"}},
        {"a long cell under its row's label",
         "<p>top</p><table><tr><td><b>X</b></td><td>" + lines(LongListLines, "<br>") + "</td></tr></table><hr>",
         QStringList{"<p>top</p><table><tr><td><b>X</b></td><td>" + note + "</td></tr></table>", "<p><b>X</b></p>"} +
             setOut(LongListLines) + QStringList{"<hr>"}},
        {"upper case tags, breaks closed, blank lines left out",
         "<TABLE><TR><TD>X</TD><TD>" + lines(LongListLines, "<BR/>\r\n") + "<br></TD></TR></TABLE>",
         QStringList{"<TABLE><TR><TD>X</TD><TD><small>(" + n + " lines, set out below the table)</small></TD></TR></TABLE>",
                     "<p>X</p>"} +
             setOut(LongListLines) + QStringList{""}},
        {"a cell of a nested table, below the outer one",
         "<table><tr><td>O</td><td><table><tr><td>X</td><td>" + lines(LongListLines, "<br>") +
             "</td></tr></table></td></tr></table>",
         QStringList{"<table><tr><td>O</td><td><table><tr><td>X</td><td>" + note + "</td></tr></table></td></tr></table>",
                     "<p>X</p>"} +
             setOut(LongListLines) + QStringList{""}},
        {"two long cells, in their order",
         "<table><tr><td>X</td><td>" + lines(LongListLines, "<br>") + "</td></tr><tr><td>Y</td><td>" +
             lines(LongListLines, "<br>") + "</td></tr></table>",
         QStringList{"<table><tr><td>X</td><td>" + note + "</td></tr><tr><td>Y</td><td>" + note + "</td></tr></table>",
                     "<p>X</p>"} +
             setOut(LongListLines) + QStringList{"<p>Y</p>"} + setOut(LongListLines) + QStringList{""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SetOutLongLists(c.html), c.parts);
    }
}

TEST(PageView, OnlyRunsTooLongForALineGetBreakOpportunities)
{
    const QString zw(QChar(0x200B));
    const QString run100(LongRunLength, QLatin1Char('w'));
    const QString longHref = QStringLiteral("<a href=\"") + QString(300, QLatin1Char('h')) + QStringLiteral(".html\">");
    struct Case {
        const char *what;
        QString html;
        QString laidOut;
    } cases[] = {
        {"words of ordinary length", "<p>a few words</p>", "<p>a few words</p>"},
        {"a run of exactly the length", "<p>" + run100 + "</p>", "<p>" + run100 + "</p>"},
        {"a long run, broken after each length", "<b>" + run100 + run100 + "ww</b>", "<b>" + run100 + zw + run100 + zw + "ww</b>"},
        {"a blank ends a run", "<p>" + run100 + " " + run100 + "</p>", "<p>" + run100 + " " + run100 + "</p>"},
        {"a tag inside a run is no part of it", run100.left(50) + "<i>" + run100.left(50) + "</i>w",
         run100.left(50) + "<i>" + run100.left(50) + "</i>" + zw + "w"},
        {"an entity is one character, never cut", run100.left(99) + "&amp;w", run100.left(99) + "&amp;" + zw + "w"},
        {"a long attribute", longHref + "x</a>", longHref + "x</a>"},
        {"the title", "<TITLE>" + run100 + run100 + "</TITLE>", "<TITLE>" + run100 + run100 + "</TITLE>"},
        {"titles opened more often than closed, each to the close after it",
         "<title>a<title>b</title>c <title>d</title><title>" + run100 + "w",
         "<title>a<title>b</title>c <title>d</title><title>" + run100 + zw + "w"},
        {"an ampersand and no entity", "a & b &" + run100.left(20) + ";", "a & b &" + run100.left(20) + ";"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithBreakOpportunities(c.html), c.laidOut);
    }
}

TEST(PageView, TagsAreReadAsTheParserReadsThem)
{
    struct Case {
        const char *html;
        PageTag::Kind kind;
        const char *name;
        const char *tag;  // the whole tag, from its "<" to its end
        bool selfClosed;
    } cases[] = {
        {"x<td class=a>y", PageTag::Open, "td", "<td class=a>", false},
        {"<a title=\"1 > 0\" href='b>c'>x", PageTag::Open, "a", "<a title=\"1 > 0\" href='b>c'>", false},
        {"< BR/>x", PageTag::Open, "BR", "< BR/>", true},
        {"<a name=x />x", PageTag::Open, "a", "<a name=x />", true},
        {"<a title=\"x/\">x", PageTag::Open, "a", "<a title=\"x/\">", false},
        {"</ b >x", PageTag::Close, "", "</ b >", false},
        {"</td >x", PageTag::Close, "td", "</td >", false},
        {"<!-- <td> > -->x", PageTag::Other, "", "<!-- <td> > -->", false},
        {"<!DOCTYPE html>x", PageTag::Other, "", "<!DOCTYPE html>", false},
        {"a < b", PageTag::Open, "b", "< b", false},
        {"<b title=\"never closed>x", PageTag::Open, "b", "<b title=\"never closed>x", false},
        {"<!-- never closed <b>x", PageTag::Other, "", "<!-- never closed <b>x", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.html);
        const QString html = QString::fromLatin1(c.html);
        PageTag tag;
        ASSERT_TRUE(NextPageTag(html, 0, tag));
        EXPECT_EQ(tag.kind, c.kind);
        EXPECT_EQ(tag.name.toString(), QString::fromLatin1(c.name));
        EXPECT_EQ(html.mid(tag.start, tag.end - tag.start), QString::fromLatin1(c.tag));
        EXPECT_EQ(tag.selfClosed, c.selfClosed);
    }
    PageTag tag;
    EXPECT_FALSE(NextPageTag(u"no tag", 0, tag));
}

TEST(PageView, ElementsNestNoDeeperThanTheBound)
{
    const auto times = [](const QString &piece, qsizetype n) { return piece.repeated(n); };
    const qsizetype over = MaxNesting + 50;
    qsizetype tablesNested = 0;  // before the cells of the innermost are set out more than MaxTableWork times
    while ((qsizetype(2) << tablesNested) - 1 <= MaxTableWork)
        ++tablesNested;
    // What the parser closes itself, and what is closed, never deepens the page.
    const QString unchanged[] = {
        times("<p>x", over),
        times("<p><b>x", over),
        times("<li>x", over),
        times("<td>x", MaxRowCells),
        times("<tr><td>x", over),
        times("<dl><dt>x<dd>y</dl>", over),
        times("<br>x<hr><img src=a.png><meta name=a>", over),
        times("<div/>x<b />", over),
        times("<div><b>x</B></div>", over),
        "<html><head><title>T</title></head><body><table><tr><td>" + times("<small><a href=\"C.html\">C</a></small><br>", over) +
            "</td></tr></table></body></html>",
        times("<b>", MaxNesting) + "x",
    };
    for (const QString &html : unchanged) {
        SCOPED_TRACE(html.left(60).toStdString());
        EXPECT_EQ(WithNestingBounded(html), html);
    }
    struct Case {
        const char *what;
        QString html;
        QString bounded;
    } cases[] = {
        {"tags opened and never closed", times("<b>x", over), times("<b>x", MaxNesting) + times("x", over - MaxNesting)},
        {"titles", times("<title>x", over), times("<title>x", MaxNesting) + times("x", over - MaxNesting)},
        {"a close tag makes room again", times("<i>", MaxNesting) + "a<i>b</i>c<i>d",
         times("<i>", MaxNesting) + "ab</i>c<i>d"},
        // Each cell is set out twice as often as the one before, so the table bound ends
        // these tables long before the nesting bound.
        {"a lone cell opens a table in the table each time its row is closed",
         times("<td/></tr>", over), times("<td/></tr>", tablesNested) + times("</table>", tablesNested) + times("<br>", over - tablesNested)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithNestingBounded(c.html), c.bounded);
    }
}

TEST(PageView, ATableEndsWhereItsLayoutWouldHoldTheWindow)
{
    // 64 KB of each shape; past the bound the rest of the table goes on below it as lines,
    // so that the parser sees no more cells than the layout sets out in good time, and no
    // text is lost.
    const auto times = [](const QString &piece) { return piece.repeated(64 * 1024 / piece.size()); };
    struct Case {
        const char *what;
        QString html;
        qsizetype cells;  // at most, as the parser sees them
    } cases[] = {
        {"a row of cells", times("<td>x"), MaxRowCells},
        {"a row of cells in a table", "<table><tr>" + times("<td>x") + "</tr></table>", MaxRowCells},
        {"rows of a cell", times("<tr><td>x"), MaxTableWork / 2},
        {"rows of a table", "<table>" + times("<tr><td>x</td><td>x</td></tr>") + "</table>", MaxTableWork},
        {"tables nested in cells", times("<table><tr><td>x"), 20},
        {"tables nested, closed", times("<table><tr><td>x") + times("</td></tr></table>"), 20},
        {"tables one after another", times("<table><tr><td>x</td></tr></table>"), MaxPageTables},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString bounded = WithNestingBounded(c.html);
        EXPECT_LE(bounded.count(QStringLiteral("<td>")), c.cells);
        EXPECT_EQ(bounded.count(QLatin1Char('x')), c.html.count(QLatin1Char('x')));
    }
    // Below the bound, a table is left as it is, and so is what follows a bounded one.
    const QString rows = "<table>" + QString(QStringLiteral("<tr><td>a</td><td>b</td></tr>")).repeated(MaxTableWork / 3) + "</table>";
    EXPECT_EQ(WithNestingBounded(rows), rows);
    const QString after = WithNestingBounded("<table>" + times("<tr><td>x") + "</table><table><tr><td>y</td></tr></table>");
    EXPECT_TRUE(after.endsWith(QStringLiteral("<table><tr><td>y</td></tr></table>"))) << after.right(80).toStdString();
}

TEST(PageView, LongTextGoesOnInPartsOfItsOwn)
{
    // Words of five letters and a blank; a cut falls at the first blank after every
    // LongTextChars characters of text, tags not counted.
    const auto words = [](qsizetype count) { return QString(QStringLiteral("word ")).repeated(count); };
    const qsizetype toACut = (LongTextChars + 4) / 5;  // the words of a part, the last blank its end
    const QString first = words(toACut), second = words(toACut), rest = words(20);
    const QString runsOn(QChar(0x200B));
    struct Case {
        const char *what;
        QString html;
        QStringList parts;
    } cases[] = {
        {"text of no element", first + second + rest, {first + runsOn, second + runsOn, rest}},
        {"the elements it stands in opened again",
         "<html><body><p align=center><b>" + first + "<i>" + second + "</i>" + rest + "</b></p>end</body></html>",
         {"<html><body><p align=center><b>" + first + runsOn, "<html><body><p align=center><b><i>" + second + runsOn,
          "<html><body><p align=center><b><i></i>" + rest + "</b></p>end</body></html>"}},
        {"tags are not text", "<b>" + QString(QStringLiteral("<i>w</i> ")).repeated(LongTextChars / 2 - 1) + "</b>",
         {"<b>" + QString(QStringLiteral("<i>w</i> ")).repeated(LongTextChars / 2 - 1) + "</b>"}},
        {"never in a table", "<table><tr><td>" + first + second + "</td></tr></table>",
         {"<table><tr><td>" + first + second + "</td></tr></table>"}},
        {"never in a list", "<ul><li>" + first + second + "</ul>", {"<ul><li>" + first + second + "</ul>"}},
        {"only at a blank", QString(LongTextChars + 10, QLatin1Char('w')), {QString(LongTextChars + 10, QLatin1Char('w'))}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList parts = SetOutLongLists(c.html);
        ASSERT_EQ(parts.size(), c.parts.size());
        for (qsizetype i = 0; i < parts.size(); ++i)
            EXPECT_EQ(parts.at(i), c.parts.at(i)) << "part " << i;
    }
    // Pages of lines and no blank (a file from elsewhere may hold one) part too, each part
    // of a few hundred lines: at a line's start (an item, a term, a table start one too),
    // or at a long word's break opportunity.
    // Laid end to end, as the view lays them, the parts are the page.
    struct Lines {
        const char *what;
        QString html;
        QString between;  // what stood where one part meets the next
    } lines[] = {
        {"line breaks", QString(QStringLiteral("x<br>")).repeated(20000), "<br>"},
        {"line breaks alone", QString(QStringLiteral("<br>")).repeated(20000), "<br>"},
        {"rules", QString(QStringLiteral("x<hr>")).repeated(20000), ""},
        {"items", QString(QStringLiteral("<li>x")).repeated(20000), ""},
        {"terms and definitions", QString(QStringLiteral("<dt>x<dd>y")).repeated(20000), ""},
        {"small tables", QString(QStringLiteral("<table><tr><td>x</td></tr></table>")).repeated(20000), ""},
        {"one long word", (QString(LongRunLength, QLatin1Char('w')) + QChar(0x200B)).repeated(2 * LongTextChars / LongRunLength), ""},
    };
    for (const Lines &c : lines) {
        SCOPED_TRACE(c.what);
        const QStringList parts = SetOutLongLists(c.html);
        EXPECT_GT(parts.size(), 1);
        EXPECT_EQ(parts.join(c.between), c.html);
        for (const QString &part : parts)
            EXPECT_LE(part.count(QLatin1Char('<')), 1000);
    }
    // The items of a bulleted list part as well, each part opening the list again.
    const QStringList items = SetOutLongLists("<ul>" + QString(QStringLiteral("<li>x")).repeated(20000) + "</ul>");
    EXPECT_GT(items.size(), 1);
    for (const QString &part : items)
        EXPECT_TRUE(part.startsWith(QStringLiteral("<ul><li>"))) << part.left(40).toStdString();
}
