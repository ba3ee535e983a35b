#pragma once
// The concept whose page is the largest one the writers make: the concept with the most
// descendants that carries a Conceptual Structures table, the top of a branch right
// below the root or below a top concept left without the table.

#include "ontology/Global.h"
#include "publish/HTMLStuff.h"
#include "publish/HierarchySnapshot.h"

namespace bench {

inline QString largestPage(const HierarchySnapshot &s)
{
    QString best;
    qsizetype most = -1;
    QStringList tops{RootConcept};
    for (qsizetype i = 0; i < tops.size(); ++i)
        for (const QString &c : s.children(tops.at(i))) {
            if (IsExcludedFromStructures(c)) {
                if (!tops.contains(c))
                    tops << c;
                continue;
            }
            const qsizetype n = s.sortedDescendants(c).size();
            if (n > most) {
                most = n;
                best = c;
            }
        }
    return best;
}

}  // namespace bench
