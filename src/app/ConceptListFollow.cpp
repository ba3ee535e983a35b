#include "ConceptListFollow.h"

#include "db/Text.h"
#include "ontology/ConceptList.h"
#include "ui/DataList.h"

namespace {

// Up to this many, each change is found in its page, so the view moves exactly the rows
// that came or went; beyond, each page that holds any of them is read once.
constexpr qsizetype FewChanges = 32;

}  // namespace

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
    if (changes.size() <= FewChanges) {
        for (const QString &id : gone)
            rows.conceptRemoved(id);
        for (const QString &id : come)
            rows.conceptAdded(id);
    } else {
        rows.conceptsChanged(gone + come);
    }
    view.followSource();
    if (!db::sameText(keep, selected))
        view.setCurrentRow(keep.isEmpty() ? -1 : rows.find(keep));
}
