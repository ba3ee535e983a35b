/*
 * Turns a change's lists into lookups by ConceptKey; for two renames from one key, QHash::insert
 * keeps the later's new identifier.
 */
#include "ConceptChanges.h"

#include "ConceptTree.h"

QSet<QString> RemovedKeys(const QStringList &removed)
{
    QSet<QString> keys;
    for (const QString &id : removed)
        keys.insert(ConceptKey(id));
    return keys;
}

QHash<QString, QString> NewNamesByKey(const std::vector<ConceptChanges::Renamed> &renamed)
{
    QHash<QString, QString> newNames;
    for (const ConceptChanges::Renamed &r : renamed)
        newNames.insert(ConceptKey(r.from), r.to);
    return newNames;
}
