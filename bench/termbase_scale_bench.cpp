// Times the termbase of real shape (see make_termbase.cpp) beside its ontology, as the
// user meets them: opening the termbase with its pages published; renaming a concept,
// deleting a leaf and deleting a concept with 200 descendants in the main window while
// the termbase editor is open on the termbase; publishing the termbase's entries from
// its reports dialog and the whole ontology, each first into an empty folder and then
// again over the pages written, after a handful of concepts changed; and browsing the
// biggest entry with its Conceptual Structures. Publishing again is compared with a
// plain C writer replacing as many files on the same disk in the same run (see
// ReplaceFiles.h). The size on every line is the ontology's number of concepts; the
// termbase has its 100,000 entries at each size.
//
//   lx_termbase_scale_bench <program folder made by lx_make_termbase, a copy to work on> [parts]
//
// parts, any of publish, open, edits, large, browse (all when none is given): publish is
// the first publish and publishing again; open publishes the entries first when it runs
// without publish; large renames a concept of 100,000 children, deletes one of 100,000
// descendants and imports 100,001 concepts, each with the longest wait of the event loop.

#include "BenchOntology.h"
#include "Figures.h"
#include "GuiBlocked.h"
#include "ReplaceFiles.h"
#include "app/ConceptNotice.h"
#include "editor/frmNames.h"
#include "ontology/ConceptChangeRecord.h"
#include "editor/frmOntoEdit.h"
#include "ontology/ConceptCommands.h"
#include "ontology/Lookups.h"
#include "ontology/Global.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/OutputFolder.h"
#include "publish/PageFileNames.h"
#include "publish/PageView.h"
#include "publish/PublishOntology.h"
#include "publish/frmGenHTML.h"
#include "tools/frmImport.h"
#include "ui/FileDialog.h"
#include "tbeditor/frmTBEDitor.h"
#include "termbase/ElementStore.h"
#include "termbase/ElementTree.h"
#include "termbase/EntryConcepts.h"
#include "termbase/Global.h"
#include "termbase/MetaData.h"
#include "termbase/TermbaseFile.h"
#include "termbase/TermbasePaths.h"
#include "ui/App.h"
#include "ui/Forms.h"
#include "ui/ModalRunner.h"
#include "ui/MousePointer.h"
#include "ui/Settings.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

using bench::figure;
using bench::median;
using bench::ms;

constexpr int SubtreeConcepts = 200;

// Plays the user's part in the modal dialogs the commands show: the next script runs
// inside the modal show and must hide or unload the form.
class BenchModals : public ui::ModalRunner {
public:
    std::function<void(ui::Form &)> next;
    void run(ui::Form &form) override
    {
        auto script = std::move(next);
        next = nullptr;
        if (script)
            script(form);
        else
            form.hide();
    }
};

// Until the command's work has reached every window and both are painted.
void settle(frmOntoEdit &main, frmTBEDitor &editor)
{
    QApplication::processEvents();
    main.window()->repaint();
    editor.window()->repaint();
}

// Delete on the concept shown (the boxes answer Yes) until every window has taken it in:
// how long it took, and the event loop's longest wait meanwhile.
struct TimedDelete {
    double ms;
    double blocked;
};
TimedDelete timeDelete(frmOntoEdit &main, frmTBEDitor &editor)
{
    bench::GuiBlocked blocked;
    QElapsedTimer t;
    t.start();
    main.mnuConceptDelete_Click();
    settle(main, editor);
    return {ms(t), blocked.longest()};
}

// The plain files of a folder and their bytes, for the peer's file size.
std::pair<qint64, qint64> filesIn(const QString &folder)
{
    qint64 files = 0, bytes = 0;
    QDirIterator it(folder, QDir::Files);
    while (it.hasNext()) {
        it.next();
        ++files;
        bytes += it.fileInfo().size();
    }
    return {files, bytes};
}

// The peer replacing as many files of the pages' mean size, beside the folder.
double peerFilesPerSecond(const QString &folder, qint64 pages)
{
    const auto [files, bytes] = filesIn(folder);
    const QString scratch = QDir::cleanPath(folder + QStringLiteral("/../replace-peer"));
    return ReplaceFilesPerSecond(QFile::encodeName(scratch).constData(), long(pages), long(files ? bytes / files : 0));
}

// The ratio to the peer, which only a peer that replaced every file has: a peer that
// stopped (it says why) leaves the line out rather than print a quotient of nothing.
void peerRatio(const char *what, double pagesPerSecond, double peer)
{
    if (peer > 0)
        bench::ratio(QString::fromLatin1(what), pagesPerSecond / peer);
    else
        std::fprintf(stderr, "ratio %s: the peer could not replace as many files\n", what);
}

// The termbase's entry concepts that are leaves of the ontology, in no particular order.
QStringList leavesWithEntries(int wanted)
{
    QStringList entries = ListEntryConcepts(ConceptOrder::AsEntered);
    std::shuffle(entries.begin(), entries.end(), QRandomGenerator(7));
    QStringList leaves;
    db::Statement children(OntologyDB, QStringLiteral("SELECT count(*) FROM ISA WHERE ISA = ?"));
    for (const QString &c : entries) {
        if (leaves.size() == wanted)
            break;
        children.bind(1, c);
        children.step();
        const bool leaf = children.column(0).toLongLong() == 0;
        children.reset();
        if (leaf)
            leaves << c;
    }
    return leaves;
}

qint64 entryOf(const QString &conceptID) { return EntryElemIDs().value(conceptID); }

// A concept with SubtreeConcepts descendants below parent, eight to a parent, each with a
// term entry of one term and a cross-reference to its parent's term, as the user adds
// them; returns its identifier.
QString addSubtree(frmOntoEdit &main, frmTBEDitor &editor, const QString &parent, int run)
{
    const int type = OntologyDB.scalar(QStringLiteral("SELECT Type FROM CONCEPTS WHERE Concept = ?"), {parent}).toInt();
    QStringList added;
    {
        db::Transaction tx(OntologyDB);
        for (int k = 0; k <= SubtreeConcepts; ++k) {
            added << QStringLiteral("SUBTREE-%1-%2").arg(run).arg(k);
            AddConcept(added.back(), QStringLiteral("A concept of the subtree."), type,
                       k == 0 ? parent : added.at((k - 1) / 8));
        }
        tx.commit();
    }
    TellConceptChanges(ConceptChanges::adding(added));
    db::Transaction tx(TermbaseDB);
    std::vector<qint64> terms;
    for (int k = 0; k <= SubtreeConcepts; ++k) {
        const EntryStored entry = StoreTermEntry(EntriesContainerID, added.at(k), editor.LastElemID);
        terms.push_back(StoreTerm(entry.elemID, added.at(k).toLower(), QStringLiteral("en"), editor.LastElemID).termID);
        if (k > 0)
            StoreCrossReference(terms.back(), QStringLiteral("9.2.1"), terms.at(size_t((k - 1) / 8)),
                                QStringLiteral("9.2"), editor.LastElemID);
    }
    tx.commit();
    settle(main, editor);
    return added.front();
}

// Publishes every entry with its Conceptual Structures from the termbase editor's
// reports dialog, as the user does: the dialog opened, All, Select, OK. Returns the pages
// per second from OK until the run ended, and the longest the windows waited from the
// menu command on.
struct Publishing {
    double wall = 0;       // pages per second of wall time
    double processor = 0;  // per second of processor time, comparable on a busy machine
    double blocked = 0;    // ms
};

Publishing publishTermbaseFromDialog(frmTBEDitor &editor, qint64 &pages)
{
    bench::GuiBlocked blocked;
    editor.mnuToolsGenHTML_Click();
    const auto dialog = ui::forms().ofType<frmGenHTML>().back();
    dialog->chkCSReport->setChecked(true);
    dialog->Panel->optAll->click();
    dialog->Panel->cmdSelect->click();
    pages = dialog->lstConcepts->selCount();
    QElapsedTimer t;
    t.start();
    const double cpu = bench::processorSeconds();
    dialog->cmdOK->click();
    QApplication::processEvents();
    const double seconds = ms(t) / 1000.0;
    const double used = bench::processorSeconds() - cpu;
    const double longest = blocked.longest();
    dialog->unload();
    return {double(pages) / seconds, double(pages) / used, longest};
}

Publishing publishOntology(qint64 &pages)
{
    QElapsedTimer t;
    t.start();
    const double cpu = bench::processorSeconds();
    PublishOntology(OntologyPublishFolder(), [&](qsizetype done, qsizetype) { pages = done; });
    return {double(pages) / (ms(t) / 1000.0), double(pages) / (bench::processorSeconds() - cpu), 0};
}

void publishingFigures(const QString &what, const Publishing &p)
{
    figure(what, p.wall, "pages/s");
    figure(what + QStringLiteral("-per-processor-second"), p.processor, "pages/s");
}


// Answers every file dialog with one path, as the user choosing that file.
class BenchFiles : public ui::FileDialogBackend {
public:
    QString path;
    std::optional<ui::FileDialogAnswer> ask(const ui::FileDialogRequest &) override { return ui::FileDialogAnswer{path, 1}; }
};

// A concept under parent with `count` concepts below it, `fanOut` to a parent (all of them
// its children when fanOut is count), stored with plain statements in one transaction,
// identifiers in no particular order against the rows' insertion; then told to the
// linked termbases and the windows as a command would. Returns its identifier.
QString plantBelow(frmOntoEdit &main, frmTBEDitor &editor, const QString &parent, const QString &prefix, int count,
                   int fanOut)
{
    const int type = OntologyDB.scalar(QStringLiteral("SELECT Type FROM CONCEPTS WHERE Concept = ?"), {parent}).toInt();
    const auto id = [&](int k) { return k == 0 ? prefix : QStringLiteral("%1-%2").arg(prefix).arg((qint64(k) * 7919) % count + 1); };
    QStringList added;
    {
        db::Transaction tx(OntologyDB);
        db::Statement row(OntologyDB, QStringLiteral("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) "
                                                         "VALUES (?, 'Planted.', ?, 1)"));
        db::Statement isa(OntologyDB, QStringLiteral("INSERT INTO ISA (Concept, ISA) VALUES (?, ?)"));
        for (int k = 0; k <= count; ++k) {
            added << id(k);
            row.bind(1, added.back()).bind(2, type).run();
            isa.bind(1, added.back()).bind(2, k == 0 ? parent : id((k - 1) / fanOut)).run();
        }
        RecordConceptChanges(ConceptChanges::adding(added));
        tx.commit();
    }
    TellConceptChanges(ConceptChanges::adding(added));
    settle(main, editor);
    return prefix;
}

// The export file of `count` concepts below OBJECT, eight to a parent, parents first.
QString writeImportFile(const QString &folder, int count)
{
    const QString path = folder + QStringLiteral("/import-%1.oxp").arg(count);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const auto id = [](int k) { return QStringLiteral("IMPORTED-%1").arg((qint64(k) * 7919) % 1000003); };
    QByteArray text;
    for (int k = 0; k <= count; ++k) {
        text += QStringLiteral("(%1 IS-A VALUE %2 1)\r\n").arg(id(k), k == 0 ? QStringLiteral("OBJECT") : id((k - 1) / 8)).toUtf8();
        if (text.size() > (1 << 20)) {
            file.write(text);
            text.clear();
        }
    }
    file.write(text);
    return path;
}
}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder> [publish|open|edits|browse...]\n", argv[0]);
        return 2;
    }
    QStringList parts;
    for (int i = 2; i < argc; ++i)
        parts << QString::fromLocal8Bit(argv[i]);
    const auto wants = [&](const char *part) { return parts.isEmpty() || parts.contains(QLatin1String(part)); };
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString ontology = folder + QStringLiteral("/Ontologies/bench.ont");
    QString termbase = folder + QStringLiteral("/TermBases/bench.lxb");
    const QString biggest = bench::readTargets(termbase + QStringLiteral(".targets")).value(QStringLiteral("biggest-entry"));
    BenchModals modals;
    ui::setModalRunner(&modals);
    ui::setAppPath(folder);
    ui::setSettingsFolder(folder);

    // The copy lies elsewhere than the files were made: the link and the bond name it.
    bench::openOntology(ontology);
    OntologyDB.execute(QStringLiteral("UPDATE TermBases SET DBName = ?"), {termbase});
    {
        db::Database file = db::Database::open(termbase);
        BindTermbaseToOntology(file);
    }
    bench::size() = QString::number(OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM CONCEPTS")).toLongLong());
    OntologyDB.close();

    auto main = ui::makeForm<frmOntoEdit>();
    main->load();
    main->show();
    QString path = ontology;
    OntologyPath = path;
    OntologyFolder = QFileInfo(path).absolutePath() + QLatin1Char('/');
    main->OpenOntology(path);
    main->mnuToolsTBEd_Click();
    const auto editor = ui::forms().first<frmTBEDitor>();
    editor->OpenTermbase(termbase);
    settle(*main, *editor);

    // ---- Publishing into empty folders ----------------------------------------------
    qint64 entryPages = 0, conceptPages = 0;
    if (wants("publish") || wants("open")) {
        QDir(TermbasePublishFolder()).removeRecursively();
        QDir().mkpath(TermbasePublishFolder());
        const Publishing first = publishTermbaseFromDialog(*editor, entryPages);
        if (wants("publish")) {
            publishingFigures(QStringLiteral("publish-termbase"), first);
            figure("gui-blocked-longest-publish-termbase", first.blocked, "ms");
        }
    }
    if (wants("publish")) {
        QDir(OntologyPublishFolder()).removeRecursively();
        QDir().mkpath(OntologyPublishFolder());
        publishingFigures(QStringLiteral("publish-whole-ontology"), publishOntology(conceptPages));
    }

    // ---- Opening with the pages there -------------------------------------------------
    if (wants("open")) {
        editor->CloseTermbase();
        std::vector<double> opens;
        for (int i = 0; i < 11; ++i) {
            QElapsedTimer t;
            t.start();
            OpenTermbaseFile(termbase);
            opens.push_back(ms(t));
            ReleaseTermbase();
        }
        figure("open-termbase-with-pages-published", median(opens), "ms");
        opens.clear();
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            editor->OpenTermbase(termbase);
            settle(*main, *editor);
            opens.push_back(ms(t));
            if (i < 4)
                editor->CloseTermbase();
        }
        figure("open-termbase-in-editor-with-pages-published", median(opens), "ms");
    }

    // ---- Edits in the main window, the termbase editor open on an entry ----------------
    const QStringList leaves = leavesWithEntries(21);
    const qint64 place = entryOf(leaves.at(10));
    editor->SelectFoundElement(place, false);
    settle(*main, *editor);
    if (wants("edits")) {
        std::vector<double> renames;
        for (int i = 0; i < 5; ++i) {
            main->GoToConcept(leaves.at(i));
            const QString renamed = leaves.at(i) + QStringLiteral("-RENAMED");
            modals.next = [renamed](ui::Form &form) {
                auto &names = dynamic_cast<frmNames &>(form);
                names.txtConcept->setText(renamed);
                names.cmdOK->click();
            };
            QElapsedTimer t;
            t.start();
            main->mnuConceptEdit_Click();
            settle(*main, *editor);
            renames.push_back(ms(t));
            if (!entryOf(renamed))
                std::fprintf(stderr, "the entry of %s did not follow its rename\n", qPrintable(leaves.at(i)));
        }
        figure("rename-concept-termbase-editor-open", median(renames), "ms");
        if (editor->Tree1Nodes->elemID(editor->selectedNode()) != place)
            std::fprintf(stderr, "after the renames the termbase editor no longer shows the entry selected\n");
    }
    if (wants("edits")) {
        std::vector<double> deletes;
        for (int i = 5; i < 10; ++i) {
            main->GoToConcept(leaves.at(i));
            QElapsedTimer t;
            t.start();
            main->mnuConceptDelete_Click();  // the boxes answer Yes
            settle(*main, *editor);
            deletes.push_back(ms(t));
            if (ConceptExists(leaves.at(i)))
                std::fprintf(stderr, "%s was not deleted\n", qPrintable(leaves.at(i)));
        }
        figure("delete-leaf-termbase-editor-open", median(deletes), "ms");
    }
    if (wants("edits")) {
        std::vector<double> deletes, blocks;
        for (int run = 0; run < 3; ++run) {
            const QString top = addSubtree(*main, *editor, leaves.at(10), run);
            main->GoToConcept(top);
            if (main->CurrentConcept != top)
                std::fprintf(stderr, "%s could not be gone to: %s is shown\n", qPrintable(top),
                             qPrintable(main->CurrentConcept));
            const TimedDelete d = timeDelete(*main, *editor);
            deletes.push_back(d.ms);
            blocks.push_back(d.blocked);
            if (ConceptExists(top) || ConceptExists(QStringLiteral("SUBTREE-%1-%2").arg(run).arg(SubtreeConcepts)))
                std::fprintf(stderr, "%s was not deleted with its descendants\n", qPrintable(top));
        }
        figure("delete-concept-200-descendants-termbase-editor-open", median(deletes), "ms");
        figure("gui-blocked-longest-delete-concept-200-descendants-termbase-editor-open", median(blocks), "ms");
    }

    // The same deletes with the deleted concept's entry on show in the termbase editor:
    // the entry beside it selected, or the entry itself, the user's place, as when the
    // user looks at an entry and deletes its concept.
    const auto showEntry = [&](const QString &conceptID, bool selected) {
        editor->SelectFoundElement(entryOf(conceptID), false);
        const QModelIndex entry = editor->selectedNode();
        if (!selected)
            editor->selectNode(entry.sibling(entry.row() > 0 ? entry.row() - 1 : entry.row() + 1, 0));
        main->GoToConcept(conceptID);
        settle(*main, *editor);
    };
    if (wants("edits")) {
        for (const bool selected : {false, true}) {
            std::vector<double> deletes;
            for (int i = selected ? 16 : 11; i < (selected ? 21 : 16); ++i) {
                showEntry(leaves.at(i), selected);
                QElapsedTimer t;
                t.start();
                main->mnuConceptDelete_Click();
                settle(*main, *editor);
                deletes.push_back(ms(t));
                if (ConceptExists(leaves.at(i)))
                    std::fprintf(stderr, "%s was not deleted\n", qPrintable(leaves.at(i)));
            }
            figure(selected ? "delete-leaf-entry-selected-termbase-editor-open"
                            : "delete-leaf-entry-on-show-termbase-editor-open",
                   median(deletes), "ms");
        }
    }
    if (wants("edits")) {
        // Concepts of the generated ontology whose delete takes about SubtreeConcepts
        // descendants with it, and with an entry: a descendant with a second parent
        // outside stays, so each candidate's delete is tried and rolled back.
        QStringList tops;
        {
            QStringList entries = ListEntryConcepts(ConceptOrder::AsEntered);
            std::shuffle(entries.begin(), entries.end(), QRandomGenerator(11));
            db::Statement below(OntologyDB, QStringLiteral("WITH RECURSIVE d(c) AS (SELECT ?1 UNION "
                                                           "SELECT i.Concept FROM ISA i JOIN d ON i.ISA = d.c) "
                                                           "SELECT count(*) FROM (SELECT c FROM d LIMIT 2000)"));
            for (const QString &c : entries) {
                if (tops.size() == 6)
                    break;
                below.bind(1, c);
                below.step();
                const qint64 reached = below.column(0).toLongLong() - 1;
                below.reset();
                if (reached < SubtreeConcepts * 3 / 4 || reached > SubtreeConcepts * 8)
                    continue;
                db::Transaction trial(OntologyDB);  // never committed
                const qsizetype n = DeleteConcept(c).size() - 1;
                if (n >= SubtreeConcepts * 3 / 4 && n <= SubtreeConcepts * 5 / 4)
                    tops << c;
            }
        }
        for (const bool selected : {false, true}) {
            std::vector<double> deletes, blocks, gone;
            for (qsizetype k = selected ? 3 : 0; k < std::min<qsizetype>(tops.size(), selected ? 6 : 3); ++k) {
                const QString &top = tops.at(k);
                showEntry(top, selected);
                const qint64 before = OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM CONCEPTS")).toLongLong();
                const TimedDelete d = timeDelete(*main, *editor);
                deletes.push_back(d.ms);
                blocks.push_back(d.blocked);
                gone.push_back(
                    double(before - OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM CONCEPTS")).toLongLong()));
                if (ConceptExists(top))
                    std::fprintf(stderr, "%s was not deleted\n", qPrintable(top));
            }
            if (deletes.empty())
                continue;
            const QString what = selected ? QStringLiteral("delete-concept-200-descendants-entry-selected")
                                          : QStringLiteral("delete-concept-200-descendants-entry-on-show");
            figure(what + QStringLiteral("-termbase-editor-open"), median(deletes), "ms");
            figure(QStringLiteral("gui-blocked-longest-") + what + QStringLiteral("-termbase-editor-open"), median(blocks),
                   "ms");
            figure(what + QStringLiteral("-concepts-deleted"), median(gone), "concepts");
        }
    }


    // ---- Commands whose work grows with the data, at ten times the ordinary size --------
    if (wants("large")) {
        constexpr int Large = 100000;
        const QString parent = leaves.at(10);
        {
            const QString wide = plantBelow(*main, *editor, parent, QStringLiteral("WIDE"), Large, Large);
            main->GoToConcept(wide);
            modals.next = [](ui::Form &form) {
                auto &names = dynamic_cast<frmNames &>(form);
                names.txtConcept->setText(QStringLiteral("WIDE-RENAMED"));
                names.cmdOK->click();
            };
            bench::GuiBlocked blocked;
            QElapsedTimer t;
            t.start();
            main->mnuConceptEdit_Click();
            settle(*main, *editor);
            figure("rename-concept-100000-children", ms(t), "ms");
            figure("gui-blocked-longest-rename-concept-100000-children", blocked.longest(), "ms");
            if (OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM ISA WHERE ISA = 'WIDE-RENAMED'")).toLongLong() != Large)
                std::fprintf(stderr, "the children of WIDE did not follow its rename\n");
        }
        {
            const QString deep = plantBelow(*main, *editor, parent, QStringLiteral("DEEP"), Large, 8);
            main->GoToConcept(deep);
            const TimedDelete d = timeDelete(*main, *editor);
            figure("delete-concept-100000-descendants", d.ms, "ms");
            figure("gui-blocked-longest-delete-concept-100000-descendants", d.blocked, "ms");
            if (ConceptExists(deep) || ConceptExists(QStringLiteral("DEEP-1")))
                std::fprintf(stderr, "DEEP was not deleted with its descendants\n");
        }
        {
            BenchFiles files;
            files.path = writeImportFile(folder, Large);
            ui::setFileDialogBackend(&files);
            double whole = 0, longest = 0;
            modals.next = [&](ui::Form &form) {
                auto &import = dynamic_cast<frmImport &>(form);
                import.cmdOpenFile->click();
                import.cmdCheckFile->click();
                bench::GuiBlocked blocked;
                QElapsedTimer t;
                t.start();
                import.cmdImport->click();
                settle(*main, *editor);
                whole = ms(t);
                longest = blocked.longest();
                import.cmdClose->click();
            };
            main->mnuFileImport_Click();
            ui::setFileDialogBackend(nullptr);
            figure("import-100000-concepts", whole, "ms");
            figure("gui-blocked-longest-import-100000-concepts", longest, "ms");
            if (!ConceptExists(QStringLiteral("IMPORTED-0")))
                std::fprintf(stderr, "the import added nothing\n");
        }
    }

    // ---- Publishing again after those changes and a few terms renamed -------------------
    if (wants("publish")) {
        db::Transaction tx(TermbaseDB);
        db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID FROM TERMS LIMIT 5"));
        std::vector<qint64> terms;
        while (st.step())
            terms.push_back(st.column(0).toLongLong());
        for (qint64 term : terms)
            RenameTerm(term, QStringLiteral("renamed term %1").arg(term));
        tx.commit();
        const Publishing again = publishTermbaseFromDialog(*editor, entryPages);
        publishingFigures(QStringLiteral("publish-termbase-again"), again);
        figure("gui-blocked-longest-publish-termbase-again", again.blocked, "ms");
        peerRatio("publish-termbase-again", again.wall, peerFilesPerSecond(TermbasePublishFolder(), entryPages));
    }
    if (wants("publish")) {
        const Publishing again = publishOntology(conceptPages);
        publishingFigures(QStringLiteral("publish-whole-ontology-again"), again);
        peerRatio("publish-whole-ontology-again", again.wall, peerFilesPerSecond(OntologyPublishFolder(), conceptPages));
    }

    // ---- Browsing the biggest entry with its Conceptual Structures, its page missing ----
    // The entry is revealed, the entries' branch made the current element, browse mode
    // chosen, and the entry clicked.
    if (wants("browse") && !biggest.isEmpty()) {
        TermbaseInfo.CSBrowser = true;
        const qint64 entry = entryOf(biggest);
        QFile::remove(QDir(TermbasePublishFolder()).filePath(PageFileName(biggest)));
        editor->SelectFoundElement(entry, false);
        const QModelIndex node = editor->selectedNode();
        editor->selectNode(node.parent());
        editor->Tree1_NodeClick(node.parent());
        editor->SetBrowseMode();
        editor->Tree1->scrollTo(node);
        settle(*main, *editor);
        bench::GuiBlocked blocked;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(editor->Tree1->viewport(), Qt::LeftButton, {}, editor->Tree1->visualRect(node).center());
        // The page is written under the hourglass, then shown.
        while (ui::screenMousePointer() == ui::MousePointer::Hourglass || editor->Browser->pageComing())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        settle(*main, *editor);
        figure("browse-biggest-entry-conceptual-structures", ms(t), "ms");
        figure("gui-blocked-longest-browse-biggest-entry-conceptual-structures", blocked.longest(), "ms");
    }
    editor->unload();
    main->unload();
    return 0;
}
