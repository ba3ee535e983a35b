// Writes the termbase the termbase-scale benchmark runs on, beside a copy of a synthetic
// ontology (see make_ontology.cpp), in a program folder of its own, laid out as a
// termbase made from a real word list is: term entries for as many concepts as asked,
// picked in no order against the concepts' rows (the concept with the largest page among
// them), each with one to three English terms (about 1.8 an entry), one definition, and
// a cross-reference from its first term to the first term of its concept's parent's
// entry, or of another entry where the parent has none, with a second one to a term of
// another entry on one entry in ten (about 1.1 an entry). Everything is stored through
// the program's own calls: the termbase is made and linked as New makes it, and every
// element is stored as the termbase editor stores it, in one transaction.
//
//   lx_make_termbase <file.ont> <folder> <entries>
//
// The folder gets res.dat, Ontologies/bench.ont (the copy, linked to the termbase),
// TermBases/bench.lxb and TermBases/bench.lxb.targets, which names the biggest entry's
// concept ("biggest-entry <concept>").

#include "BenchOntology.h"
#include "LargestPage.h"
#include "ontology/Global.h"
#include "termbase/ElementStore.h"
#include "termbase/DataCategories.h"
#include "termbase/ElementTree.h"
#include "termbase/Global.h"
#include "termbase/NewTermbase.h"
#include "termbase/TermbaseFile.h"
#include "ui/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Words of two to four syllables, so that terms sort in no relation to their concepts.
QString word(QRandomGenerator &rng)
{
    static const char *const syllables[] = {"ka", "lo", "mer", "tin", "sa", "vor", "qui", "del", "ran", "po",
                                            "est", "bu", "lin", "ga", "rho", "sen", "ta", "mi", "dor", "fe"};
    QString w;
    for (int s = 2 + int(rng.bounded(3)); s > 0; --s)
        w += QLatin1String(syllables[rng.bounded(int(std::size(syllables)))]);
    return w;
}

QString termText(QRandomGenerator &rng)
{
    // A term in five is a phrase of two words, as many are in a real termbase.
    return rng.bounded(5) == 0 ? word(rng) + QLatin1Char(' ') + word(rng) : word(rng);
}

QString definitionText(QRandomGenerator &rng)
{
    QStringList words;
    for (int w = 6 + int(rng.bounded(14)); w > 0; --w)
        words << word(rng);
    return words.join(QLatin1Char(' ')) + QLatin1Char('.');
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s <file.ont> <folder> <entries>\n", argv[0]);
        return 2;
    }
    const QString source = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString folder = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const qsizetype wanted = QByteArray(argv[3]).toLongLong();
    QRandomGenerator rng(20240917u);

    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/Ontologies"));
    QDir().mkpath(folder + QStringLiteral("/TermBases"));
    QFile::copy(QStringLiteral(LX_RES_DAT), folder + QStringLiteral("/res.dat"));
    ui::setAppPath(folder);
    const QString ontology = folder + QStringLiteral("/Ontologies/bench.ont");
    QFile::copy(source, ontology);
    bench::openOntology(ontology);

    // The concepts in a shuffled order, with the first parent of each.
    QStringList concepts;
    QHash<QString, QString> parentOf;
    {
        db::Statement st(OntologyDB, QStringLiteral("SELECT Concept, ISA FROM ISA"));
        while (st.step()) {
            const QString c = st.column(0).toString();
            if (!parentOf.contains(c)) {
                parentOf.insert(c, st.column(1).toString());
                concepts << c;
            }
        }
    }
    std::shuffle(concepts.begin(), concepts.end(), rng);
    const QString biggest = bench::largestPage(HierarchySnapshot::read(OntologyDB, RootConcept));
    concepts.removeOne(biggest);
    concepts.prepend(biggest);
    concepts.resize(std::min(concepts.size(), wanted));

    const QString path = folder + QStringLiteral("/TermBases/bench.lxb");
    {
        NewTermbase made(path);
        TermbaseInfoRecord properties;
        properties.Name = QStringLiteral("Bench");
        made.complete(properties);
    }
    OpenedTermbase opened = OpenTermbaseFile(path);
    qint64 last = opened.LastElemID;
    qsizetype terms = 0, references = 0;
    {
        db::Transaction tx(TermbaseDB);
        QHash<QString, qint64> firstTerm;  // of each entry's concept
        std::vector<qint64> firstTerms;
        for (const QString &c : concepts) {
            const EntryStored entry = StoreTermEntry(EntriesContainerID, c, last);
            const int roll = int(rng.bounded(20));
            const int count = roll < 7 ? 1 : roll < 17 ? 2 : 3;  // 1.8 on average
            for (int t = 0; t < count; ++t) {
                const TermStored term = StoreTerm(entry.elemID, termText(rng), QStringLiteral("en"), last);
                if (t == 0) {
                    firstTerm.insert(c, term.termID);
                    firstTerms.push_back(term.termID);
                }
                ++terms;
            }
            StoreValueElement(entry.elemID, QStringLiteral("5.1"), ValueKind::Text, definitionText(rng),
                              QStringLiteral("en"), last);
        }
        const auto other = [&](qint64 not_) {
            qint64 target = not_;
            while (target == not_)
                target = firstTerms[size_t(rng.bounded(quint64(firstTerms.size())))];
            return target;
        };
        const QString broader = QStringLiteral("9.2.1"), related = QStringLiteral("9.2.3");
        for (const QString &c : concepts) {
            const qint64 source = firstTerm.value(c);
            const qint64 parent = firstTerm.value(parentOf.value(c));
            StoreCrossReference(source, broader, parent ? parent : other(source), GetDataCategoryType(broader), last);
            ++references;
            if (rng.bounded(10) == 0) {
                StoreCrossReference(source, related, other(source), GetDataCategoryType(related), last);
                ++references;
            }
        }
        tx.commit();
    }
    CloseTermbaseFile();

    QFile targets(path + QStringLiteral(".targets"));
    if (targets.open(QIODevice::WriteOnly | QIODevice::Text))
        targets.write(QStringLiteral("biggest-entry %1\n").arg(biggest).toUtf8());
    std::fprintf(stderr, "%s: %lld entries, %lld terms, %lld cross-references, %lld elements\n", qPrintable(path),
                 qlonglong(concepts.size()), qlonglong(terms), qlonglong(references), qlonglong(last));
    OntologyDB.close();
    return 0;
}
