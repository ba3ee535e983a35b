// Times the page writers on one synthetic ontology (see make_ontology.cpp): every concept
// page with all four optional rows from one snapshot, the largest page alone, and the
// entry pages of a termbase with an entry for every concept. One line per figure,
// "<operation> <concepts> <value> <unit>".
//
//   lx_pages_bench <copy of file.ont> <output folder> [entries]

#include "BenchOntology.h"
#include "Figures.h"
#include "LargestPage.h"
#include "ontology/Global.h"
#include "publish/HTMLStuff.h"
#include "termbase/Global.h"
#include "termbase/NewTermbase.h"
#include "termbase/TermbaseFile.h"
#include "ui/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

namespace {

using bench::figure;
using bench::peakMegabytes;

// Nanoseconds since the timer's last start or restart, as seconds.
double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

// An entry for every concept: a note in English, an English section with one term, its
// term type, and a cross-reference to the previous entry's term on every fifth.
void fillTermbase(qint64 firstElement)
{
    // All of the termbase's inserts share this one transaction and take effect together at the
    // commit at the end.
    db::Transaction tx(TermbaseDB);
    // The statements are prepared once and bound again for each concept; language, term and
    // picklist fix their other values in the SQL, so they bind only the element.
    db::Statement element(TermbaseDB, "INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, ?, ?)");
    db::Statement entryConcept(TermbaseDB, "INSERT INTO TE_CONCEPTS (elemID, Concept) VALUES (?, ?)");
    db::Statement text(TermbaseDB, "INSERT INTO text_values (elemID, value) VALUES (?, ?)");
    db::Statement language(TermbaseDB, "INSERT INTO elements_use_lang (elemID, langID) VALUES (?, 'en')");
    db::Statement term(TermbaseDB, "INSERT INTO TERMS (elemID, term, langID) VALUES (?, ?, 'en')");
    db::Statement picklist(TermbaseDB, "INSERT INTO picklist_values (elemID, value) VALUES (?, 'fullForm')");
    db::Statement pointer(TermbaseDB, "INSERT INTO pointers (elemID, targetID) VALUES (?, ?)");
    db::Statement ids(TermbaseDB, "SELECT Concept FROM CONCEPTS");
    // Each entry takes five consecutive identifiers, and a sixth when it gets a cross-reference.
    // With firstElement 101, the first entry is 101, its note 102, section 103, term 104 and term
    // type 105, and the next entry starts at 106.
    qint64 id = firstElement;
    qint64 previousTerm = 0;
    // Counts only entries that have a previous term, because the short-circuit skips the increment
    // on the first. Entries two to six bring k to 1 to 5, so the sixth entry is the first to point
    // at its predecessor's term.
    qint64 k = 0;
    while (ids.step()) {
        const QString c = ids.column(0).toString();
        // The declarators run in order, so the five identifiers rise in the order written.
        const qint64 entry = id++, note = id++, section = id++, t = id++, type = id++;
        // The entry hangs under element 3; each later element hangs under one made before it: note
        // and section under the entry, term under the section, type under the term.
        element.bindAll({entry, "0.3", 3}).run();
        entryConcept.bindAll({entry, c}).run();
        element.bindAll({note, "8", entry}).run();
        text.bindAll({note, QStringLiteral("A note on the entry of %1.").arg(c)}).run();
        language.bind(1, note).run();
        element.bindAll({section, "0.4", entry}).run();
        language.bind(1, section).run();
        element.bindAll({t, "1", section}).run();
        term.bindAll({t, c.toLower()}).run();
        element.bindAll({type, "2.1", t}).run();
        picklist.bind(1, type).run();
        // previousTerm is 0 only before the first entry, so that entry has nothing to point to.
        if (previousTerm && ++k % 5 == 0) {
            const qint64 xref = id++;
            element.bindAll({xref, "10.6.1", t}).run();
            pointer.bindAll({xref, previousTerm}).run();
        }
        previousTerm = t;
    }
    // The rows only become visible once this commit runs.
    tx.commit();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Fewer than two arguments ends the run with status 2 before anything is touched.
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <copy of file.ont> <output folder> [entries]\n", argv[0]);
        return 2;
    }
    // Made absolute because OntologyFolder is derived from it below.
    const QString file = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString out = QString::fromLocal8Bit(argv[2]);
    // The entry pages run only when the third argument is exactly "entries".
    const bool entries = argc > 3 && QByteArray(argv[3]) == "entries";
    // Clears what an earlier run left in the output folder, then makes the concepts folder the
    // pages are written to.
    QDir(out).removeRecursively();
    QDir().mkpath(out + QStringLiteral("/concepts"));

    // The database must be open before FindRootConcept and the count query. bench::size() is the
    // <concepts> field of every figure line.
    bench::openForEngine(file);
    OntologyPath = file;
    OntologyFolder = QFileInfo(file).absolutePath() + QLatin1Char('/');
    RootConcept = FindRootConcept();
    bench::size() = QString::number(OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM CONCEPTS")).toLongLong());

    QElapsedTimer t;
    t.start();
    const HierarchySnapshot snapshot = HierarchySnapshot::read(OntologyDB, RootConcept);
    figure("read-snapshot", seconds(t) * 1000, "ms");

    const QString folder = out + QStringLiteral("/concepts");
    // Chosen from the snapshot just read; the same page is written twice below, with and without
    // the snapshot.
    const QString largest = bench::largestPage(snapshot);
    std::fprintf(stderr, "%s: the largest page is %s's, with %lld descendants\n", qPrintable(file), qPrintable(largest),
                 qlonglong(snapshot.sortedDescendants(largest).size()));
    t.restart();
    WriteConceptPage(largest, folder, true, true, true, true, &snapshot);
    figure("largest-concept-page-snapshot", seconds(t) * 1000, "ms");
    t.restart();
    // With no snapshot, the page is built through the engine. The figure is in seconds, not
    // milliseconds.
    WriteConceptPage(largest, folder, true, true, true, true);
    figure("largest-concept-page-engine", seconds(t), "s");

    {
        // One read transaction spans every page. It is committed after the time is taken, so the
        // commit is not counted.
        db::Transaction read(OntologyDB, db::Transaction::Kind::Read);
        const QStringList all = snapshot.concepts();
        // The processor time before and after the loop gives a rate that holds up on a busy
        // machine, beside the wall-clock rate.
        const double cpu = bench::processorSeconds();
        t.restart();
        for (const QString &c : all)
            WriteConceptPage(c, folder, true, true, true, true, &snapshot);
        const double s = seconds(t);
        read.commit();
        figure("concept-pages-all-options", double(all.size()) / s, "pages/s");
        figure("concept-pages-all-options-per-processor-second", double(all.size()) / (bench::processorSeconds() - cpu),
               "pages/s");
    }
    // The peak of the whole run so far, snapshot included.
    figure("peak-memory-concept-pages", peakMegabytes(), "MB");
    QDir(folder).removeRecursively();

    if (entries) {
        // A temporary folder holding a copy of LX_RES_DAT as res.dat serves as the program folder
        // for the termbase work.
        QTemporaryDir program;
        QFile::copy(QStringLiteral(LX_RES_DAT), program.filePath(QStringLiteral("res.dat")));
        ui::setAppPath(program.path());
        const QString termbases = out + QStringLiteral("/termbase/");
        QDir().mkpath(termbases);
        const QString path = termbases + QStringLiteral("bench.lxb");
        TermbaseInfoRecord properties;
        properties.Name = QStringLiteral("Bench");
        {
            // Scoped so that the new termbase is complete and released before it is opened.
            NewTermbase made(path);
            made.complete(properties);
        }
        const OpenedTermbase opened = OpenTermbaseFile(path);
        // Numbering starts past the termbase's last element, so the new elements never reuse an
        // existing identifier.
        fillTermbase(opened.LastElemID + 1);
        std::vector<std::pair<qint64, QString>> list;
        {
            // Read in its own scope so the statement is finished before the read transactions
            // begin.
            db::Statement st(TermbaseDB, "SELECT elemID, Concept FROM TE_CONCEPTS ORDER BY elemID");
            while (st.step())
                list.emplace_back(st.column(0).toLongLong(), st.column(1).toString());
        }
        const QString pages = termbases + QStringLiteral("Bench-publish");
        db::Transaction readOntology(OntologyDB, db::Transaction::Kind::Read);
        db::Transaction readTermbase(TermbaseDB, db::Transaction::Kind::Read);
        const double cpu = bench::processorSeconds();
        t.restart();
        for (const auto &[elemID, name] : list)
            WriteTermEntryPage(name, elemID, pages, true, true, true, true, true, &snapshot);
        const double s = seconds(t);
        const double used = bench::processorSeconds() - cpu;
        readTermbase.commit();
        readOntology.commit();
        // Printed directly, with the entry count as the size instead of bench::size().
        std::printf("entry-pages-with-structures %lld %.4g pages/s\n", qlonglong(list.size()), double(list.size()) / s);
        std::printf("entry-pages-with-structures-per-processor-second %lld %.4g pages/s\n", qlonglong(list.size()),
                    double(list.size()) / used);
        figure("peak-memory-entry-pages", peakMegabytes(), "MB");
        // Releases the termbase before the ontology closes and the output folder is deleted.
        ReleaseTermbase();
    }
    OntologyDB.close();
    QDir(out).removeRecursively();
    return 0;
}
