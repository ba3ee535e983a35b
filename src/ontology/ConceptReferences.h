#pragma once
// The columns that name a concept, for bulk commands that do the cascades' work themselves:
// one statement per column and run of identifiers rather than a dozen statements per
// concept, and a run at a time, so that the windows may paint between runs.

#include <QString>
#include <optional>
#include <vector>

struct ConceptReference {
    QString table;
    QString column;
};

// The columns that refer to a concept, as the open ontology declares them; nothing when
// some table refers to one of those tables in turn (changing their rows set by set would
// then leave that table's rows behind, so the cascades must do it).
std::optional<std::vector<ConceptReference>> ConceptReferences();
