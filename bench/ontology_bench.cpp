// Times the ontology store's queries on one synthetic ontology (see make_ontology.cpp)
// and prints one line per figure, "<operation> <concepts> <median> <unit>", and one
// line per comparison, "ratio <operation> <concepts> <value>", so runs can be compared.
//
//   lx_ontology_bench <file.ont> [sqlite3 program]

#include "BenchOntology.h"
#include "Figures.h"
#include "ontology/Global.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::figure;
using bench::median;
using bench::peakMegabytes;
using bench::ratio;

// Median wall time of fn in milliseconds; one untimed run first warms the caches.
double timeIt(int runs, const std::function<void()> &fn)
{
    // An untimed first run, so the cost of cold caches stays out of the median.
    fn();
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        // Nanoseconds over 1e6 give milliseconds: 2,500,000 ns is 2.5 ms.
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}


// Makes an SQL string literal by doubling each single quote: O'Neil becomes 'O''Neil'.
QString literal(const QString &text) { return QLatin1Char('\'') + QString(text).replace("'", "''") + QLatin1Char('\''); }

// The same descendant set through the sqlite3 program: a recursive query, its rows
// written to the null device.
double cliDescendants(const QString &sqlite3, const QString &file, const QString &top, int runs, qsizetype expected)
{
    // The recursion starts at the direct children of top, so top itself is not counted. UNION
    // drops repeats, so a concept reached through two parents appears once.
    const QString sql = QStringLiteral("WITH RECURSIVE d(c) AS (SELECT Concept FROM ISA WHERE ISA = %1 UNION "
                                       "SELECT ISA.Concept FROM ISA JOIN d ON ISA.ISA = d.c) SELECT c FROM d;")
                            .arg(literal(top));
    // With count true, the last SELECT becomes count(*) and the number is read from standard
    // output. Otherwise the rows go to the null device and 0 is returned.
    const auto run = [&](bool count) {
        QProcess p;
        if (!count)
            p.setStandardOutputFile(QProcess::nullDevice());
        p.start(sqlite3, {QStringLiteral("-batch"), QStringLiteral("-readonly"), file,
                          count ? QString(sql).replace("SELECT c FROM d;", "SELECT count(*) FROM d;") : sql});
        // -1 means no timeout, so a slow query is waited for in full.
        p.waitForFinished(-1);
        return count ? p.readAllStandardOutput().trimmed().toLongLong() : 0;
    };
    // An untimed counted run that only checks that sqlite3 and the store agree; a mismatch warns
    // but the timing still goes ahead.
    const qsizetype got = run(true);
    if (got != expected)
        std::fprintf(stderr, "warning: sqlite3 found %lld descendants of %s, the store %lld\n", qlonglong(got),
                     qPrintable(top), qlonglong(expected));
    return timeIt(runs, [&] { run(false); });
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <file.ont> [sqlite3 program]\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const QString sqlite3 = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("sqlite3");
    const QHash<QString, QString> target = bench::readTargets(file + QStringLiteral(".targets"));
    if (target.isEmpty()) {
        std::fprintf(stderr, "no %s.targets: make the file with lx_make_ontology\n", qPrintable(file));
        return 1;
    }
    // The concept count from the targets file is put in bench::size() for the printed lines to
    // carry.
    bench::size() = target.value("concepts");
    const qsizetype size = bench::size().toLongLong();

    bench::openForEngine(file);
    // Must be set before the root descendant queries below, which start from it.
    RootConcept = FindRootConcept();
    const QString eight = target.value("eight-children");
    const QString deepest = target.value("deepest");
    const QString thousand = target.value("about-1000-descendants");
    const int many = 200;
    // Fewer runs at a million concepts or more, where each whole-tree pass is long.
    const int rootRuns = size >= 1000000 ? 5 : 11;

    std::fprintf(stderr, "%s: the deepest concept %s has %lld ancestors\n", qPrintable(file), qPrintable(deepest),
                 qlonglong(GetAncestors(deepest).size()));
    // timeIt gives milliseconds, so times 1000 gives microseconds.
    figure("GetChildren-8", timeIt(many, [&] { GetChildren(eight); }) * 1000, "us");
    figure("GetAncestors-deepest", timeIt(many, [&] { GetAncestors(deepest); }) * 1000, "us");
    figure("ComputeInherited-c-deepest", timeIt(many, [&] { ComputeInherited(deepest, "c", "all"); }), "ms");
    figure("ComputeInherited-x-deepest", timeIt(many, [&] { ComputeInherited(deepest, "x", "all"); }), "ms");

    // Counted once outside the timing, to serve as the expected count for the sqlite3 check.
    const qsizetype nThousand = GetDescendants(thousand).size();
    const double storeThousand = timeIt(51, [&] { GetDescendants(thousand); });
    figure("GetDescendants-1k", storeThousand, "ms");
    const double cliThousand = cliDescendants(sqlite3, file, thousand, 21, nThousand);
    figure("sqlite3-cte-1k", cliThousand, "ms");
    // Below 1 means the store was faster than the sqlite3 program.
    ratio("GetDescendants-1k/sqlite3-cte", storeThousand / cliThousand);
    // Taken before the root queries, so this figure leaves out memory used for the whole-tree
    // descendant set.
    figure("peak-memory-before-root-descendants", peakMegabytes(), "MB");

    const qsizetype nRoot = GetDescendants(RootConcept).size();
    const double storeRoot = timeIt(rootRuns, [&] { GetDescendants(RootConcept); });
    figure("GetDescendants-root", storeRoot, "ms");
    const double cliRoot = cliDescendants(sqlite3, file, RootConcept, rootRuns, nRoot);
    figure("sqlite3-cte-root", cliRoot, "ms");
    ratio("GetDescendants-root/sqlite3-cte", storeRoot / cliRoot);
    figure("peak-memory", peakMegabytes(), "MB");
    OntologyDB.close();
    return 0;
}
