#include "ConceptNotice.h"

#include "ConceptFollowers.h"
#include "TermbaseLinkQuestions.h"

#include "ontology/ConceptChangeRecord.h"
#include "ontology/Global.h"
#include "ui/FileDialog.h"

#include <optional>

namespace {

std::optional<qint64> deliverToTermbases()
{
    ui::CommonDialog dialog;
    return DeliverConceptChangesAsking(dialog).takenByAll;
}

}  // namespace

void TellConceptChanges(const ConceptChanges &changes)
{
    if (changes.isEmpty())
        return;
    // Only the ontology's own concepts are bound for the termbases; a termbase's entries
    // and its own copy of the concepts are news for the windows alone.
    if (changes.of == ConceptChanges::Of::Ontology) {
        TellConceptFollowersAhead(changes);
        if (const auto taken = deliverToTermbases())
            NoteConceptChangesTakenThrough(*taken);
    }
    TellConceptFollowers(changes);
}

void DeliverMissedConceptChanges()
{
    if (!HasConceptChangesAfter(OntologyDB, 0))
        return;
    if (const auto taken = deliverToTermbases()) {
        try {
            DropConceptChangesThrough(*taken);
        } catch (const db::DbError &) {
            // Another instance holds the ontology: the changes stay recorded, each
            // termbase's mark keeps it from taking them twice, and a later delivery drops them.
            NoteConceptChangesTakenThrough(*taken);
        }
    }
}
