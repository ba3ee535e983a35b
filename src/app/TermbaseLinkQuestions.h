#pragma once
// The questions asked about the linked termbases when a change of concepts is delivered
// to them: where a file that is gone went, and whether a termbase bound to another
// ontology is to be unlinked.

#include "termbase/TermbaseLinks.h"

namespace ui {
class CommonDialog;
}

// Goes through TermBases and asks about every linked file that is not there any more:
// the user finds it (the link then names the file found) or the link is deleted. A file
// found must be a termbase bound to this ontology; anything else is refused and the
// question asked again. An error of the file system or of the ontology ends the check
// with its description; the links not reached yet stay unchecked.
void CheckTermbaseLinks(ui::CommonDialog &dialog);

// Checks the links, then delivers the changes of concepts the ontology recorded to every
// linked termbase (DeliverConceptChanges), and tells the user about each one that did not
// take them: a termbase bound to another ontology may be unlinked, a failure is reported.
// Returns what DeliverConceptChanges found; those questions are answered.
ConceptChangeFindings DeliverConceptChangesAsking(ui::CommonDialog &dialog);
