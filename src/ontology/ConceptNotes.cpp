/*
 * Reads, writes and deletes the notes that concepts keep in the ontology's Notes table. Read rows
 * become NoteRow values from the Concept, Note and Date columns, in that order. ApplyNoteAnswer
 * turns a dialog's button and text into at most one change, made inside a transaction, and reports
 * which change it made.
 */
#include "ConceptNotes.h"

#include "Global.h"
#include "db/Keys.h"

namespace {

NoteRow noteRow(db::Statement &st)
{
    return {st.column(0).toString(), st.column(1).toString(), st.column(2).toDate()};
}

}  // namespace

std::optional<NoteRow> GetConceptNote(const QString &conceptId)
{
    db::Statement st(OntologyDB,
                     QStringLiteral("SELECT Concept, Note, \"Date\" FROM Notes WHERE Concept = ? ORDER BY Note_ID"));
    st.bind(1, conceptId);
    // With several rows for one concept, only the one with the lowest Note_ID is returned.
    if (!st.step())
        return std::nullopt;
    return noteRow(st);
}

bool ConceptHasNoteRow(const QString &conceptId)
{
    return !OntologyDB.scalar(QStringLiteral("SELECT 1 FROM Notes WHERE Concept = ?"), {conceptId}).isNull();
}

std::vector<NoteRow> GetAllNotes()
{
    db::Statement st(OntologyDB, QStringLiteral("SELECT Concept, Note, \"Date\" FROM Notes ORDER BY Concept, Note_ID"));
    std::vector<NoteRow> rows;
    while (st.step())
        rows.push_back(noteRow(st));
    return rows;
}

NoteChange ApplyNoteAnswer(const QString &conceptId, NoteButton button, const QString &text)
{
    if (button == NoteButton::Cancel)
        return NoteChange::None;
    db::Transaction tx(OntologyDB);
    // The test runs inside the transaction, so the branch chosen and the write both see the same
    // rows.
    const bool exists = ConceptHasNoteRow(conceptId);
    NoteChange change = NoteChange::None;
    // Empty text on an existing note deletes it, just as Delete does; without a row, only OK
    // writes anything, and Delete changes nothing.
    if (exists && (button == NoteButton::Delete || text.isEmpty())) {
        OntologyDB.execute(QStringLiteral("DELETE FROM Notes WHERE Concept = ?"), {conceptId});
        change = NoteChange::Deleted;
    } else if (exists) {
        OntologyDB.execute(QStringLiteral("UPDATE Notes SET Note = ?, \"Date\" = ? WHERE Concept = ?"),
                           {text, QDate::currentDate(), conceptId});
        change = NoteChange::Changed;
    } else if (button == NoteButton::OK) {
        OntologyDB.execute(QStringLiteral("INSERT INTO Notes (Note_ID, Concept, Note, \"Date\") VALUES (?, ?, ?, ?)"),
                           {db::counterKey(OntologyDB, QStringLiteral("Notes"), QStringLiteral("Note_ID")), conceptId, text,
                            QDate::currentDate()});
        change = NoteChange::Created;
    }
    tx.commit();
    return change;
}

bool DeleteConceptNote(const QString &conceptId)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("DELETE FROM Notes WHERE Concept = ?"), {conceptId});
    // True only when the DELETE removed at least one row, as OntologyDB.changes reports it.
    const bool deleted = OntologyDB.changes() > 0;
    tx.commit();
    return deleted;
}
