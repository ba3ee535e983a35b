#include "EntryConcepts.h"

#include "Global.h"
#include "db/Keys.h"

QStringList ListEntryConcepts(ConceptOrder order)
{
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
    db::Statement st(TermbaseDB, QStringLiteral("SELECT Concept, elemID FROM TE_CONCEPTS"));
    QHash<QString, qint64> out;
    while (st.step()) {
        if (const auto id = db::keyOf(st.column(1)))
            out.insert(st.column(0).toString(), *id);
        painting.step();
    }
    return out;
}

bool HasEntryConcepts()
{
    return !TermbaseDB.scalar(QStringLiteral("SELECT 1 FROM TE_CONCEPTS LIMIT 1")).isNull();
}

bool HasEntryFor(const QString &conceptId)
{
    return !TermbaseDB.scalar(QStringLiteral("SELECT 1 FROM TE_CONCEPTS WHERE Concept = ?"), {conceptId}).isNull();
}
