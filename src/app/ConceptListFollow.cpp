/*
 * Folds a concept change into an on-screen list. Removals and renames become one pair of gone and
 * come names for the rows, then the view follows its source and the selection is moved.
 */
#include "ConceptListFollow.h"

#include "db/Text.h"
#include "ontology/ConceptList.h"
#include "ui/DataList.h"

void FollowConceptChangesIn(ui::DataList &view, ConceptList &rows, const ConceptChanges &changes)
{
    const QString selected = view.currentRow() >= 0 ? view.text() : QString();
    QString keep = selected;
    QStringList gone = changes.removed, come = changes.added;
    for (const QString &id : changes.removed)
        if (db::sameText(id, keep))
            keep.clear();
    for (const ConceptChanges::Renamed &r : changes.renamed) {
        gone << r.from;
        come << r.to;
        if (db::sameText(r.from, selected))
            keep = r.to;
    }
    rows.conceptsChanged(gone, come);
    view.followSource();
    // Renaming the selected "A" to "B" makes keep "B", so the row is looked up under its new name;
    // an unchanged selection is not set again.
    if (!db::sameText(keep, selected))
        view.setCurrentRow(keep.isEmpty() ? -1 : rows.find(keep));
}
