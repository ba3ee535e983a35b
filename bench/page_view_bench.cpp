// Times the page view on pages of 1 MB: an ordinary page, a table whose cell lists links
// as a top concept's page does, and pages no writer of ours makes but a file from
// elsewhere may hold, one shape over and over ("& ", "<title>x", "<td>x", tables nested
// in cells, "<br>" ...: the table below). For each, the
// reader (the file read and prepared in the parts the view parses: page-read-...), and
// the view from the click to the page whole (page-shown-...) with the longest the event
// loop waited meanwhile. Prints "<operation> 1MB <median> ms" lines; given a size in KB,
// pages of that size instead, to see how the times grow with it; given a word too, only
// the pages whose operation holds it (and not the copies below).
//
// Then the next page shown after a page of 82,150 links (5 MB), until that page is
// gone: show-next-page-after-5mb-page, with gui-blocked-longest.
//
// Then, on the page of a concept with 100,000 descendants as the page writer writes it,
// Ctrl+A and Ctrl+C as the user presses them, each until what it puts on the clipboard is
// made, with the longest wait of the event loop meanwhile. Ctrl+A fills a clipboard only
// where the platform has a selection (X11): bench/page_view.sh runs the benchmark under
// Xvfb where it can, else offscreen without that figure.
//
//   lx_page_view_bench [kilobytes [word]]     (word "next": only the next page after the big one)

#include "Figures.h"
#include "GuiBlocked.h"
#include "publish/HTMLStuff.h"
#include "publish/PageCopy.h"
#include "publish/PageText.h"
#include "publish/PageView.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

namespace {

using bench::figure;
using bench::median;
using bench::ms;

qsizetype PageBytes = 1024 * 1024;

QByteArray repeatedTo(const QByteArray &piece, qsizetype bytes)
{
    QByteArray out;
    out.reserve(bytes + piece.size());
    while (out.size() < bytes)
        out += piece;
    out.truncate(bytes);
    return out;
}

QByteArray ordinaryPage()
{
    QByteArray links;
    for (int i = 0; links.size() < PageBytes - 200; ++i)
        links += "<small><a href = \"C-" + QByteArray::number(i) + ".html\">C-" + QByteArray::number(i) + " </a> </small><br>";
    return "<html><body><table border=\"2\"><tr><td><strong>DESCENDANTS</strong></td><td>" + links +
           "</td></tr></table></body></html>";
}

// Turns the event loop until the copy on the clipboard is made; how long since `t`.
double untilMade(QClipboard::Mode mode, const QElapsedTimer &t)
{
    const auto *copy = qobject_cast<const PageCopy *>(QApplication::clipboard()->mimeData(mode));
    while (copy && !copy->made())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ms(t);
}

void copies(const QString &folder, PageView &view)
{
    bench::size() = QStringLiteral("1");
    ConceptPageFacts facts;
    facts.structures = true;
    QRandomGenerator rng(7);
    for (int k = 1; k <= 100000; ++k)
        facts.table.descendants << QStringLiteral("BROAD-%1-%2").arg(rng.bounded(1000000)).arg(k);
    std::sort(facts.table.descendants.begin(), facts.table.descendants.end());
    const QString path = QDir(folder).filePath(QStringLiteral("BROAD.html"));
    savePage(path, ConceptPageText(QStringLiteral("BROAD"), facts));
    std::vector<double> reads;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer read;
        read.start();
        if (PagePartsOf(path).isEmpty())
            return;
        reads.push_back(ms(read));
    }
    figure("page-read-page-about-100000-descendants", median(reads), "ms");
    view.showPage(path);
    while (view.pageComing())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QApplication::setActiveWindow(&view);
    view.setFocus();
    QApplication::processEvents();

    const bool selection = QApplication::clipboard()->supportsSelection();
    bench::GuiBlocked selectAll;
    QElapsedTimer t;
    t.start();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    const double selected = untilMade(QClipboard::Selection, t);
    if (selection) {
        figure("select-all-page-about-100000-descendants", selected, "ms");
        figure("gui-blocked-longest-select-all-page-about-100000-descendants", selectAll.longest(), "ms");
    } else {
        std::fprintf(stderr, "(select-all: this platform keeps no selection; run under X for its figure)\n");
    }
    bench::GuiBlocked copy;
    t.restart();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    figure("copy-page-about-100000-descendants", untilMade(QClipboard::Clipboard, t), "ms");
    figure("gui-blocked-longest-copy-page-about-100000-descendants", copy.longest(), "ms");
    if (!QApplication::clipboard()->text().contains(facts.table.descendants.back()))
        std::fprintf(stderr, "the copy lacks the last descendant\n");
}

// A page of 82,150 descendants (5 MB, a link each, as a top concept's page is), shown
// whole; then the next page asked for, timed until it is whole and the big page is gone
// from memory, with the longest wait of the event loop meanwhile.
void nextPageAfterBigPage(const QString &folder, PageView &view)
{
    bench::size() = QStringLiteral("1");
    ConceptPageFacts facts;
    facts.structures = true;
    QRandomGenerator rng(11);
    for (int k = 1; k <= 82150; ++k)
        facts.table.descendants << QStringLiteral("WIDE-%1-%2").arg(rng.bounded(1000000)).arg(k);
    std::sort(facts.table.descendants.begin(), facts.table.descendants.end());
    const QString big = QDir(folder).filePath(QStringLiteral("WIDE.html"));
    savePage(big, ConceptPageText(QStringLiteral("WIDE"), facts));
    const QString next = QDir(folder).filePath(QStringLiteral("NEXT.html"));
    savePage(next, QStringLiteral("<html><body><p>The next page</p></body></html>"));
    std::fprintf(stderr, "(the big page: %lld bytes)\n", qlonglong(QFileInfo(big).size()));
    std::vector<double> shows, waits;
    for (int i = 0; i < 3; ++i) {
        view.showPage(big);
        while (view.pageComing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        view.viewport()->repaint();
        std::atomic<bool> gone = false;
        QObject::connect(view.document(), &QObject::destroyed, view.document(), [&] { gone = true; }, Qt::DirectConnection);
        QApplication::processEvents();
        bench::GuiBlocked blocked;
        QElapsedTimer t;
        t.start();
        view.showPage(next);
        while (view.pageComing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        view.viewport()->repaint();
        shows.push_back(ms(t));
        while (!gone)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        waits.push_back(blocked.longest());
    }
    figure("show-next-page-after-5mb-page", median(shows), "ms");
    figure("gui-blocked-longest-show-next-page-after-5mb-page", median(waits), "ms");
}

}  // namespace

int main(int argc, char **argv)
{
    // Under X when the script has started one, else offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc > 1)
        PageBytes = QByteArray(argv[1]).toLongLong() * 1024;
    bench::size() = PageBytes % (1024 * 1024) ? QStringLiteral("%1KB").arg(PageBytes / 1024)
                                               : QStringLiteral("%1MB").arg(PageBytes / (1024 * 1024));
    QTemporaryDir dir;
    struct Page {
        const char *operation;
        QByteArray bytes;
    } const pages[] = {
        {"page-read-ordinary", ordinaryPage()},
        {"page-read-hostile-ampersands", repeatedTo("& ", PageBytes)},
        {"page-read-hostile-titles", repeatedTo("<title>x", PageBytes)},
        {"page-read-hostile-cells", repeatedTo("<td>x", PageBytes)},
        {"page-read-hostile-rows", repeatedTo("<tr><td>x", PageBytes)},
        {"page-read-hostile-nested-tables", repeatedTo("<table><tr><td>x", PageBytes)},
        {"page-read-hostile-character-references", repeatedTo("&#", PageBytes)},
        {"page-read-hostile-items", repeatedTo("<li>x", PageBytes)},
        {"page-read-hostile-paragraphs", repeatedTo("<p>x", PageBytes)},
        {"page-read-hostile-breaks", repeatedTo("<br>", PageBytes)},
        {"page-read-hostile-one-word", repeatedTo("x", PageBytes)},
        {"page-read-hostile-definitions", repeatedTo("<dt>x<dd>y", PageBytes)},
        {"page-read-hostile-rules", repeatedTo("<hr>", PageBytes)},
        {"page-read-hostile-tables", repeatedTo("<table><tr><td>x</td></tr></table>", PageBytes)},
    };
    PageView view;
    view.setPageFolder(dir.path());
    view.resize(800, 600);
    view.show();
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    for (const Page &page : pages) {
        if (!QString::fromLatin1(page.operation).contains(only))
            continue;
        const QString path = QDir(dir.path()).filePath(QString::fromLatin1(page.operation) + QStringLiteral(".html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page.bytes) != page.bytes.size())
            return 1;
        file.close();
        std::vector<double> reads, shows, waits;
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer t;
            t.start();
            const QStringList parts = PagePartsOf(path);
            reads.push_back(ms(t));
            if (parts.isEmpty())
                return 1;
        }
        for (int i = 0; i < 3; ++i) {
            view.setHtml({});
            QApplication::processEvents();
            bench::GuiBlocked wait;
            QElapsedTimer t;
            t.start();
            view.showPage(path);
            while (view.pageComing())
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            view.viewport()->repaint();
            shows.push_back(ms(t));
            waits.push_back(wait.longest());
        }
        const QString shown = QString::fromLatin1(page.operation).replace(QStringLiteral("-read-"), QStringLiteral("-shown-"));
        figure(page.operation, median(reads), "ms");
        figure(shown, median(shows), "ms");
        figure(QStringLiteral("gui-blocked-longest-") + shown, median(waits), "ms");
    }
    if (only.isEmpty() || only == QLatin1String("next")) {
        nextPageAfterBigPage(dir.path(), view);
        if (only.isEmpty())
            copies(dir.path(), view);
    }
    return 0;
}
