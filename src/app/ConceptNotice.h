#pragma once
// The one notice of a change a command made to the ontology's concepts, whichever window
// ran it. The store that made the change recorded it for the linked termbases in its own
// transaction and returned it (ontology/ConceptCommands.h, Subsets.h, the import); the
// notice delivers what is recorded to the linked termbases, then tells every open window
// that follows concepts. A termbase a change did not reach (another instance held it, a
// disk failed, the program stopped before the notice) takes it from the record at the
// next notice, the ontology's open, Link, or its own open in the termbase editor.

#include "ontology/ConceptChanges.h"

// For a change of the ontology's concepts: tells the windows ahead
// (ConceptFollower::noteConceptChangesAhead), delivers the recorded changes to the linked
// termbases (asking about files that are gone and termbases bound elsewhere, reporting
// failures), then tells the windows. A change of a termbase's entries or of its copy of
// the concepts is told to the windows only. An error of a window's follow is thrown once
// every window was told.
void TellConceptChanges(const ConceptChanges &changes);

// The changes the linked termbases missed, delivered when any are recorded, as the
// notice delivers them; no window is told (the ontology's windows show it as it is).
void DeliverMissedConceptChanges();
