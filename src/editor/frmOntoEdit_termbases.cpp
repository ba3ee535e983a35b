// The main window's side of the termbases linked to the ontology, and the one notice of
// a change to the ontology's concepts.

#include "frmOntoEdit.h"

#include "TermbaseLinkQuestions.h"

#include "ontology/Global.h"

void frmOntoEdit::CheckTermbaseLinks() { ::CheckTermbaseLinks(dlgCommonDialog); }

void frmOntoEdit::SyncConceptsToTermbases(const ConceptChanges &changes)
{
    ApplyConceptChangesToTermbases(changes, dlgCommonDialog);
}

void frmOntoEdit::ConceptsChanged(const ConceptChanges &changes)
{
    if (changes.isEmpty())
        return;
    TellConceptFollowersAhead(changes);
    SyncConceptsToTermbases(changes);
    TellConceptFollowers(changes);
}
