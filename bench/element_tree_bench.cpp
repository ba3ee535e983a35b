// Times the termbase editor's element tree and storing on a termbase of many entries
// (three languages, two terms each, a note and a cross-reference per entry), bound to an
// ontology of as many concepts: opening the entries' branch, storing a term (also the
// first of a new language), a value and a cross-reference with the tree's refresh,
// revealing an element, showing an entry with a very long term and an attached text file
// of 10 MB in browse mode, and a term of 20 MB shown in the tree. Prints "<operation> <entries> <median> <unit>" lines, and the
// memory the opened branch takes, which must not follow the number of entries. Then the
// entries' branch of a termbase of a million entries without a concept, opened.
//
//   lx_element_tree_bench <entries>...

#include "BenchEditor.h"
#include "GuiBlocked.h"
#include "ontology/Global.h"
#include "ontology/OntologySchema.h"
#include "publish/PageView.h"
#include "publish/TextFileView.h"
#include "tbeditor/frmTBEDitor.h"
#include "termbase/Global.h"
#include "termbase/NewTermbase.h"
#include "termbase/TermbasePaths.h"
#include "ui/App.h"
#include "ui/DataList.h"
#include "ui/Forms.h"
#include "ui/MousePointer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace {

using bench::figure;
using bench::median;
using bench::ms;
using bench::residentMegabytes;

void run(int entries)
{
    QTemporaryDir dir;
    const auto editor = bench::openBenchEditor(dir.path(), entries);
    QApplication::processEvents();
    ElementTreeModel &nodes = *editor->Tree1Nodes;

    // Opening the entries' branch, from a closed root each time, painted.
    std::vector<double> expands;
    const double cold = residentMegabytes();
    double before = 0;
    for (int i = 0; i < 7; ++i) {
        // The first read fills the engine's page cache, which has a fixed bound; what the
        // tree itself holds is measured from there.
        if (i == 1)
            before = residentMegabytes();
        editor->BuildElementRoot();
        editor->expandNode(nodes.rootNode());
        const QModelIndex body = nodes.findKey(QStringLiteral("n 3"));
        QElapsedTimer t;
        t.start();
        editor->expandNode(body);
        editor->Tree1->repaint();
        QApplication::processEvents();
        expands.push_back(ms(t));
    }
    // The first read walks every entry once for the few children the concepts' order
    // does not bring; reading the branch again unchanged reuses what it found.
    figure("expand-body-first", expands.front(), "ms");
    figure("expand-body", median(expands), "ms");
    figure("memory-first-expansion-with-page-cache", before - cold, "MB");
    figure("memory-after-expanding-body", residentMegabytes() - before, "MB");

    // The entries' branch scrolled to its end again and again, as the user drags the
    // scroll bar down: each drag reads the next page of entries. Each drag is timed until
    // the tree is painted, and the longest the event loop waited for a turn meanwhile.
    {
        editor->BuildElementRoot();
        editor->expandNode(nodes.rootNode());
        const QModelIndex body = nodes.findKey(QStringLiteral("n 3"));
        editor->expandNode(body);
        editor->Tree1->repaint();
        QApplication::processEvents();
        QScrollBar *bar = editor->Tree1->verticalScrollBar();
        std::vector<double> fetches;
        bench::GuiBlocked blocked;
        // The tree keeps a few pages of a branch only, so a page read shows as another
        // last row, not as more rows.
        const auto lastRow = [&] { return nodes.key(nodes.index(nodes.rowCount(body) - 1, 0, body)); };
        for (int i = 0; i < 250 && nodes.hasMore(body); ++i) {
            const QString before = lastRow();
            QElapsedTimer t;
            t.start();
            bar->setValue(bar->maximum());
            editor->Tree1->repaint();
            QApplication::processEvents();
            if (lastRow() != before)
                fetches.push_back(ms(t));
        }
        if (!fetches.empty()) {
            figure("fetch-next-page-body", median(fetches), "ms");
            figure("fetch-next-page-body-slowest", *std::max_element(fetches.begin(), fetches.end()), "ms");
        }
        figure("gui-blocked-longest-fetch-next-page-body", blocked.longest(), "ms");
    }

    // Entries spread over the whole order, each revealed from a closed tree.
    std::vector<qint64> sample;
    db::Statement pick(TermbaseDB, QStringLiteral("SELECT elemID FROM elements WHERE categoryID = '0.3' "
                                                  "ORDER BY (elemID * 2654435761) % 1000003 LIMIT 15"));
    while (pick.step())
        sample.push_back(pick.column(0).toLongLong());
    std::vector<double> reveals;
    for (qint64 id : sample) {
        editor->BuildElementRoot();
        QElapsedTimer t;
        t.start();
        editor->RevealElement(id);
        reveals.push_back(ms(t));
    }
    figure("reveal-element", median(reveals), "ms");

    const auto select = [&](qint64 id) {
        editor->RevealElement(id);
        editor->Tree1_NodeClick(editor->selectedNode());
    };
    const auto choose = [&](const QString &categoryID) {
        QTreeWidgetItem *item = findNode(*editor->Tree2, QStringLiteral("n") + categoryID);
        editor->Tree2_NodeClick(item);
    };
    const auto language = [&](const QString &langID) {
        editor->lstLang->setCurrentItem(editor->lstLang->findItems(langID, Qt::MatchExactly).first());
    };
    std::vector<double> terms, newLanguage, values, xrefs;
    for (qint64 entry : sample) {
        select(entry);
        choose(QStringLiteral("1"));
        editor->txtData->setPlainText(QStringLiteral("another term"));
        language(QStringLiteral("en"));
        QElapsedTimer t;
        t.start();
        editor->cmdAssert_Click();
        terms.push_back(ms(t));

        select(entry);
        choose(QStringLiteral("1"));
        editor->txtData->setPlainText(QStringLiteral("un terme"));
        language(QStringLiteral("fr"));
        t.restart();
        editor->cmdAssert_Click();
        newLanguage.push_back(ms(t));

        select(entry);
        choose(QStringLiteral("5.2"));
        editor->txtData->setPlainText(QStringLiteral("An explanation"));
        language(QStringLiteral("en"));
        t.restart();
        editor->cmdAssert_Click();
        values.push_back(ms(t));

        // A cross-reference from the entry's first term to the one just stored.
        const qint64 source = TermbaseDB.scalar(QStringLiteral("SELECT t.elemID FROM TERMS t JOIN elements s ON s.elemID = "
                                                               "(SELECT parentID FROM elements WHERE elemID = t.elemID) "
                                                               "WHERE s.parentID = ? ORDER BY t.elemID"),
                                                {entry})
                                  .toLongLong();
        const qint64 target = TermbaseDB.scalar(QStringLiteral("SELECT elemID FROM TERMS WHERE term = 'un terme' "
                                                               "ORDER BY elemID DESC"))
                                  .toLongLong();
        select(source);
        choose(QStringLiteral("9.2.1"));
        editor->RevealElement(target);
        t.restart();
        editor->Tree1_NodeClick(editor->selectedNode());
        xrefs.push_back(ms(t));
    }
    figure("store-term", median(terms), "ms");
    figure("store-term-new-language", median(newLanguage), "ms");
    figure("store-value", median(values), "ms");
    figure("store-cross-reference", median(xrefs), "ms");

    // An entry with a term of 100,000 characters and no blank, its page written and shown
    // in browse mode, painted.
    const qint64 longEntry = sample.front();
    select(longEntry);
    choose(QStringLiteral("1"));
    editor->txtData->setPlainText(QString(100000, QLatin1Char('w')));
    language(QStringLiteral("en"));
    editor->cmdAssert_Click();
    editor->SetBrowseMode();
    editor->RevealElement(longEntry);
    // A click on the element shown already shows nothing anew.
    editor->CurrentElemID = 0;
    editor->Tree1_NodeClick(editor->selectedNode());
    const QString page = editor->Browser->currentPage().path;
    std::vector<double> browses;
    for (int i = 0; i < 3; ++i) {
        editor->RevealElement(longEntry);
        QFile::remove(page);  // written anew each time
        editor->CurrentElemID = 0;
        QElapsedTimer t;
        t.start();
        editor->Tree1_NodeClick(editor->selectedNode());
        editor->Browser->repaint();
        QApplication::processEvents();
        browses.push_back(ms(t));
    }
    figure("browse-entry-with-term-of-100k-characters", median(browses), "ms");

    // An attached text file of 10 MB in lines of nine characters, shown in browse mode from
    // the click: its first screen painted, the file whole, and the longest the event loop
    // waited meanwhile.
    {
        const QString name = QStringLiteral("notes-10mb.txt");
        QFile big(QDir(TermbaseBackFolder()).filePath(name));
        if (!big.open(QIODevice::WriteOnly))
            return;
        QByteArray lines;
        for (int i = 0; lines.size() < 10 * 1024 * 1024; ++i)
            lines += QByteArray::number(10000000 + i % 90000000) + '\n';
        big.write(lines);
        big.close();
        const qint64 file = TermbaseDB.scalar(QStringLiteral("SELECT max(elemID) + 1 FROM elements")).toLongLong();
        const QVariant files = TermbaseDB.scalar(QStringLiteral("SELECT min(elemID) FROM elements WHERE categoryID = 'x2'"));
        TermbaseDB.execute(QStringLiteral("INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, 'x5.5', ?)"),
                           {file, files});
        TermbaseDB.execute(QStringLiteral("INSERT INTO ref_values (elemID, value) VALUES (?, ?)"), {file, name});
        editor->LastElemID = std::max(editor->LastElemID, file);
        editor->BuildElementRoot();
        editor->RevealElement(file);
        editor->CurrentElemID = 0;
        bench::GuiBlocked blocked;
        QElapsedTimer t;
        t.start();
        editor->Tree1_NodeClick(editor->selectedNode());
        while (ui::screenMousePointer() == ui::MousePointer::Hourglass)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        figure("browse-attached-text-10mb-short-lines", ms(t), "ms");
        while (editor->TextView->textComing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        figure("browse-attached-text-10mb-short-lines-whole", ms(t), "ms");
        figure("gui-blocked-longest-browse-attached-text-10mb-short-lines", blocked.longest(), "ms");
    }
    editor->SetEditMode();

    // A term of 20 MB, as a file made elsewhere may hold, shown in the element tree: its
    // entry's branch opened from a closed tree and painted, with the longest wait of the
    // event loop meanwhile.
    {
        const qint64 section = TermbaseDB.scalar(QStringLiteral("SELECT min(elemID) FROM elements WHERE parentID = ? "
                                                                "AND categoryID = '0.4'"),
                                                 {longEntry})
                                   .toLongLong();
        const qint64 term = TermbaseDB.scalar(QStringLiteral("SELECT max(elemID) + 1 FROM elements")).toLongLong();
        TermbaseDB.execute(QStringLiteral("INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, '1', ?)"),
                           {term, section});
        TermbaseDB.execute(QStringLiteral("INSERT INTO TERMS (elemID, term, langID) VALUES (?, ?, 'en')"),
                           {term, QString(20 * 1024 * 1024, QLatin1Char('t'))});
        editor->LastElemID = std::max(editor->LastElemID, term);
        editor->BuildElementRoot();
        editor->Tree1->repaint();
        QApplication::processEvents();
        bench::GuiBlocked blocked;
        QElapsedTimer t;
        t.start();
        editor->RevealElement(term);
        editor->Tree1->repaint();
        QApplication::processEvents();
        figure("show-element-term-20mb", ms(t), "ms");
        // Painted again, as any change of the window paints it.
        editor->Tree1->viewport()->update();
        QApplication::processEvents();
        figure("gui-blocked-longest-show-element-term-20mb", blocked.longest(), "ms");
    }
    editor->CloseTermbase();
    editor->unload();
    // The pages no longer shown go from the event loop a step at a time; the ten megabytes
    // of text go before the next size is timed, or its expansions would share their turns.
    while (editor->Browser->findChildren<QTextDocument *>(Qt::FindDirectChildrenOnly).size() > 1 ||
           editor->TextView->findChildren<QTextDocument *>(Qt::FindDirectChildrenOnly).size() > 1)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    OntologyDB.close();
}

// A termbase of its own: a thousand entries with a concept and a million without one,
// planted by plain statements as a colleague's tool would leave them. The entries' branch
// opened from a closed root, painted, and the longest the event loop waited meanwhile.
void expandEntriesWithoutConcept()
{
    const int without = 1000000;
    QTemporaryDir dir;
    QString path = MakeBenchTermbase(dir.path(), 1000);
    {
        db::Database tb = db::Database::open(path);
        db::Transaction tx(tb);
        tb.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                                  "INSERT INTO elements (elemID, categoryID, parentID) "
                                  "SELECT (SELECT max(elemID) FROM elements) + i, '0.3', ?1 FROM n"),
                   {EntriesContainerID, without});
        tx.commit();
        tb.close();
    }
    bench::size() = QString::number(without);
    auto editor = ui::makeForm<frmTBEDitor>();
    editor->load();
    editor->show();
    editor->OpenTermbase(path);
    QApplication::processEvents();
    ElementTreeModel &nodes = *editor->Tree1Nodes;
    std::vector<double> expands;
    double longest = 0;
    for (int i = 0; i < 5; ++i) {
        editor->BuildElementRoot();
        editor->expandNode(nodes.rootNode());
        editor->Tree1->repaint();
        QApplication::processEvents();
        const QModelIndex body = nodes.findKey(QStringLiteral("n 3"));
        bench::GuiBlocked blocked;
        QElapsedTimer t;
        t.start();
        editor->expandNode(body);
        editor->Tree1->repaint();
        QApplication::processEvents();
        expands.push_back(ms(t));
        longest = std::max(longest, blocked.longest());
    }
    figure("expand-body-1000000-entries-without-concept-first", expands.front(), "ms");
    figure("expand-body-1000000-entries-without-concept", median(expands), "ms");
    figure("gui-blocked-longest-expand-body-1000000-entries-without-concept", longest, "ms");
    editor->CloseTermbase();
    editor->unload();
    OntologyDB.close();
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (int entries : bench::sizesFromArguments(argc, argv, {10000, 100000}))
        run(entries);
    expandEntriesWithoutConcept();
    return 0;
}
