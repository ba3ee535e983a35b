#include "ConceptNotice.h"

#include "ConceptFollowers.h"
#include "TermbaseLinkQuestions.h"

#include "ontology/ConceptChangeRecord.h"
#include "ontology/Global.h"
#include "ui/FileDialog.h"

namespace {

void deliverToTermbases()
{
    ui::CommonDialog dialog;
    DeliverConceptChangesAsking(dialog);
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
        deliverToTermbases();
    }
    TellConceptFollowers(changes);
}

void DeliverMissedConceptChanges()
{
    if (HasConceptChangesAfter(OntologyDB, 0))
        deliverToTermbases();
}
