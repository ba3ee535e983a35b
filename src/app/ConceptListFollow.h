#pragma once
// How a list of concepts on screen follows a change of the concepts it lists.

#include "ontology/ConceptChanges.h"

class ConceptList;

namespace ui {
class DataList;
}

// The list takes the change in without being read again: only the pages that hold the
// concepts changed are read. The concept selected stays selected (under its new
// name once renamed); when it is gone, no row is selected, so that no command acts on a
// neighbour the user never chose.
void FollowConceptChangesIn(ui::DataList &view, ConceptList &rows, const ConceptChanges &changes);
