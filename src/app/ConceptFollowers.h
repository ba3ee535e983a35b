#pragma once
// The windows' side of the one notice of a change to a set of concepts (ConceptNotice.h):
// every command that adds, removes or renames concepts (or term entries) hands the change
// to the notice once, with the whole change, whichever window ran it; every open window
// that lists concepts or term entries follows it.

#include "ontology/ConceptChanges.h"

class ConceptFollower {
public:
    virtual ~ConceptFollower() = default;
    // Takes the change in where the window shows what it touches, without reading its
    // lists again where it can, and keeps the user's place: the row or element selected
    // stays selected while it is there (under its new name, once renamed).
    virtual void followConceptChanges(const ConceptChanges &changes) = 0;
    // Before the linked termbases take the change: what a window will need of them that
    // the change takes away (the entries a delete leaves without a concept) can be read
    // only now. Nothing is shown or changed here, and nothing thrown.
    virtual void noteConceptChangesAhead(const ConceptChanges &) {}
};

// Tells every open window that follows concepts, in the order they were opened. A window
// that fails to follow does not keep the others from it: the first failure is thrown
// once every window was told.
void TellConceptFollowers(const ConceptChanges &changes);
// Tells them of the change before the linked termbases take it.
void TellConceptFollowersAhead(const ConceptChanges &changes);
