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
    TellConceptFollowersAhead(changes);
    deliverToTermbases();
    TellConceptFollowers(changes);
}

void DeliverMissedConceptChanges()
{
    if (HasConceptChangesAfter(OntologyDB, 0))
        deliverToTermbases();
}
