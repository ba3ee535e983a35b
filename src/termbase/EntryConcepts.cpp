/*
 * Reads the term entries' concepts from TE_CONCEPTS in three ways: as a list in alphabetic or
 * rowid order, as a concept-to-elemID hash, or as a test for any concept or for a given one.
 */
#include "EntryConcepts.h"

#include "Global.h"
#include "db/Keys.h"

QStringList ListEntryConcepts(ConceptOrder order)
{
    // Any order other than Alpha falls back to rowid order.
    db::Statement st(TermbaseDB, order == ConceptOrder::Alpha
                                     ? QStringLiteral("SELECT Concept FROM TE_CONCEPTS ORDER BY Concept")
                                     : QStringLiteral("SELECT Concept FROM TE_CONCEPTS ORDER BY rowid"));
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

QHash<QString, qint64> EntryElemIDs(const ui::KeepPainting &painting)
{
    db::Transaction reading(TermbaseDB, db::Transaction::Kind::Read);
    QHash<QString, qint64> out;
    // Room for every row first: a hash grown row by row copies itself whole at its last
    // doubling, a step no paint between rows can split.
    out.reserve(TermbaseDB.scalar(QStringLiteral("SELECT count(*) FROM TE_CONCEPTS")).toLongLong());
    db::Statement st(TermbaseDB, QStringLiteral("SELECT Concept, elemID FROM TE_CONCEPTS"));
    while (st.step()) {
        // A row whose elemID is no key is skipped. A concept met twice keeps the elemID of the
        // last row read.
        if (const auto id = db::keyOf(st.column(1)))
            out.insert(st.column(0).toString(), *id);
        painting.step();
    }
    reading.commit();
    return out;
}

bool HasEntryConcepts()
{
    return !TermbaseDB.scalar(QStringLiteral("SELECT 1 FROM TE_CONCEPTS LIMIT 1")).isNull();
}

bool HasEntryFor(const QString &conceptId)
{
    // Matches Concept exactly, and only the presence of a row is tested.
    return !TermbaseDB.scalar(QStringLiteral("SELECT 1 FROM TE_CONCEPTS WHERE Concept = ?"), {conceptId}).isNull();
}
