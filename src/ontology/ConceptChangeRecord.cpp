/*
 * Keeps the open ontology's table of concept changes that linked termbases have still to take.
 * RecordConceptChanges appends rows inside the caller's transaction, and the three readers look at
 * rows numbered above a termbase's mark. NoteConceptChangesTakenThrough only stores a mark, with
 * the ontology path, in one process-wide note. The next RecordConceptChanges on that same file
 * deletes the rows through the mark, so the drop shares that command's commit.
 * DropConceptChangesThrough deletes at once, in its own transaction, and LastConceptChange reads
 * the table's sqlite_sequence entry, so a number keeps its meaning after its rows are gone.
 */
#include "ConceptChangeRecord.h"

#include "Global.h"
#include "OntologySchema.h"

namespace {

const QString Table = QStringLiteral("PendingConceptChanges");

// Any row in TermBases counts as a link; the scalar is null only when that table has no rows.
bool anyTermbaseLinked() { return !OntologyDB.scalar(QStringLiteral("SELECT 1 FROM TermBases LIMIT 1")).isNull(); }

// What every linked termbase of the ontology at path has taken, noted after a delivery.
struct TakenByAll {
    QString path;
    qint64 through = 0;
};
// One note for the whole process, kept between calls; through 0 means nothing is noted.
TakenByAll &takenByAll()
{
    static TakenByAll noted;
    return noted;
}

void dropNotedInThisTransaction()
{
    TakenByAll &noted = takenByAll();
    // The note is kept, not cleared, when it belongs to another ontology file or the table is not
    // there yet, so a later call on the right file can still act on it.
    if (noted.through <= 0 || noted.path != OntologyPath || !OntologyDB.hasTable(Table))
        return;
    OntologyDB.execute(QStringLiteral("DELETE FROM PendingConceptChanges WHERE Change_ID <= ?"), {noted.through});
    noted = {};
}

}  // namespace

void NoteConceptChangesTakenThrough(qint64 taken) { takenByAll() = {OntologyPath, taken}; }

void RecordConceptChanges(const ConceptChanges &changes, const ui::KeepPainting &painting)
{
    if (changes.of != ConceptChanges::Of::Ontology || changes.isEmpty())
        return;
    // Done before the link check, so a noted drop happens even when these changes themselves are
    // not recorded.
    dropNotedInThisTransaction();
    if (!anyTermbaseLinked())
        return;
    // A file the open could not give the table to (another instance was writing it) gets
    // it now, in the command's own transaction.
    static const db::Schema schema = ontologySchema();
    db::ensureSchemaTable(OntologyDB, schema, Table);
    db::Statement add(OntologyDB,
                      QStringLiteral("INSERT INTO PendingConceptChanges (Kind, Concept, NewConcept) VALUES (?, ?, ?)"));
    using Kind = RecordedConceptChange::Kind;
    qsizetype recorded = 0;
    const auto stepped = [&] {
        // Counts removed and added rows only; painting steps on every 1000th of them.
        if (++recorded % 1000 == 0)
            painting.step();
    };
    for (const QString &id : changes.removed) {
        add.bind(1, int(Kind::Removed)).bind(2, id).bind(3, QVariant()).run();
        stepped();
    }
    for (const ConceptChanges::Renamed &r : changes.renamed)
        add.bind(1, int(Kind::Renamed)).bind(2, r.from).bind(3, r.to).run();
    for (const QString &id : changes.added) {
        add.bind(1, int(Kind::Added)).bind(2, id).bind(3, QVariant()).run();
        stepped();
    }
}

std::vector<RecordedConceptChange> RecordedConceptChangesAfter(const db::Database &ontology, qint64 taken,
                                                               const ui::KeepPainting &painting)
{
    std::vector<RecordedConceptChange> out;
    if (!ontology.hasTable(Table))
        return out;
    db::Statement st(ontology, QStringLiteral("SELECT Change_ID, Kind, Concept, NewConcept FROM PendingConceptChanges "
                                              "WHERE Change_ID > ? ORDER BY Change_ID"));
    st.bind(1, taken);
    // read starts at 1, so the 1000th, 2000th, … row read paints, skipped rows included.
    for (qint64 read = 1; st.step(); ++read) {
        if (read % 1000 == 0)
            painting.step();
        const int kind = st.column(1).toInt();
        // A row of a kind this program does not write (a file made elsewhere) names no change.
        if (kind < int(RecordedConceptChange::Kind::Added) || kind > int(RecordedConceptChange::Kind::Renamed))
            continue;
        out.push_back({st.column(0).toLongLong(), RecordedConceptChange::Kind(kind), st.column(2).toString(),
                       st.column(3).toString()});
    }
    return out;
}

bool HasConceptChangesAfter(const db::Database &ontology, qint64 taken)
{
    if (!ontology.hasTable(Table))
        return false;
    db::Statement st(ontology, QStringLiteral("SELECT 1 FROM PendingConceptChanges WHERE Change_ID > ? LIMIT 1"));
    return st.bind(1, taken).step();
}

qint64 LastConceptChange(const db::Database &ontology)
{
    if (!ontology.hasTable(Table))
        return 0;
    db::Statement st(ontology, QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"));
    // 0 when the table never took a row, since sqlite_sequence has no entry for it until then.
    return st.bind(1, Table).step() ? st.column(0).toLongLong() : 0;
}

void DropConceptChangesThrough(qint64 taken)
{
    if (!OntologyDB.hasTable(Table))
        return;
    db::Transaction tx(OntologyDB);
    // Inclusive: with taken 40, change 40 goes and change 41 stays.
    OntologyDB.execute(QStringLiteral("DELETE FROM PendingConceptChanges WHERE Change_ID <= ?"), {taken});
    tx.commit();
}
