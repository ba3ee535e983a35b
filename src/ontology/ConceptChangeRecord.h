#pragma once
// The changes of concepts the linked termbases have still to take. A termbase keeps its
// own copy of the ontology's identifiers, in another file that the ontology's transaction
// cannot reach: a stop between the two commits, another instance holding the termbase's
// write lock, or an I/O error leaves the termbase behind. A comparison of the two lists
// restores what was added or removed, but takes a rename for a removal and an addition,
// and the concept's term entries would lose it. So every command that adds, removes or
// renames concepts records what it did in the ontology, in its own transaction, and the
// termbases take the record in order (TermbaseLinks.h), each marking in its own file the
// last change it took; a change is dropped once every linked termbase has taken it.

#include "ConceptChanges.h"
#include "db/Database.h"
#include "ui/KeepPainting.h"

#include <vector>

// Records the change inside the caller's transaction, in the order removed, renamed,
// added (the order a termbase takes them in). Nothing is recorded when no termbase is
// linked (Link brings a termbase in step by comparing the lists) or for a change that is
// not the ontology's own.
// Many changes are recorded a run at a time, painting between runs (ui/BusyRun.h).
void RecordConceptChanges(const ConceptChanges &changes, const ui::KeepPainting &painting = {});

struct RecordedConceptChange {
    enum class Kind { Added = 1, Removed = 2, Renamed = 3 };
    qint64 id = 0;
    Kind kind = Kind::Added;
    QString identifier;
    QString newIdentifier;  // a rename's new identifier
};
// The recorded changes after the one numbered taken, in the order they were made.
std::vector<RecordedConceptChange> RecordedConceptChangesAfter(const db::Database &ontology, qint64 taken,
                                                               const ui::KeepPainting &painting = {});
// Whether a change after the one numbered taken is recorded.
bool HasConceptChangesAfter(const db::Database &ontology, qint64 taken);
// The number of the last change ever recorded (numbers are never given twice, so that a
// termbase's mark stays true after the changes it took are dropped); 0 for none.
qint64 LastConceptChange(const db::Database &ontology);
// Drops the changes up to the one numbered taken, which every linked termbase has taken,
// in a transaction of its own.
void DropConceptChangesThrough(qint64 taken);
// Notes that every linked termbase has the changes up to the one numbered taken: they are
// dropped by the next transaction that records a change, so that a command's delivery
// costs no commit of the ontology besides the command's own. The note holds for the
// open ontology only; the marks of the termbases never go back, so it stays true.
void NoteConceptChangesTakenThrough(qint64 taken);
