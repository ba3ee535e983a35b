#pragma once
// How a failing expectation prints a notice of a change of the concepts.

#include "ontology/ConceptChanges.h"

#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const ConceptChanges &c)
{
    os << "added " << c.added.join(",").toStdString() << " removed " << c.removed.join(",").toStdString() << " renamed";
    for (const ConceptChanges::Renamed &r : c.renamed)
        os << " " << r.from.toStdString() << ">" << r.to.toStdString();
    return os;
}
