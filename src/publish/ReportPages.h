#pragma once
// The pages of one reports run: concept pages of the open ontology, or entry pages of
// the open termbase named by their concepts, written into one folder with the same
// choices for every page. What is read once for the whole run (the entries' elemIDs,
// the hierarchy and the termbase's element tree when many pages are written) is read when
// the run is made.

#include "ui/KeepPainting.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class ElementsSnapshot;
class HierarchySnapshot;
class PageSaves;

class ReportPages {
public:
    struct Include {
        bool ancestors = true;
        bool descendants = true;
        bool inheritedRelations = false;
        bool inheritedAttributes = false;
        bool structures = false;  // entry pages: the Conceptual Structures of their concept
    };

    // A run that keeps the windows painting (ui/KeepPainting.h) does so from the set-up on,
    // and saves its pages apart (PageSaves.h).
    ReportPages(bool entries, const QString &folder, const Include &include, qsizetype pageCount,
                const ui::KeepPainting &painting = {});
    ~ReportPages();

    // Reads the page of one concept or entry and has it saved; `done` runs once it is, in
    // the order of the items, with false, and nothing written, for an entry that is no
    // longer in the termbase. A failure of the file or the databases is thrown, here or at
    // a later write or finish, as PageSaves throws it: naming its item, once the items
    // before it are done, and no page after it written.
    void write(const QString &item, std::function<void(bool written)> done);
    // Returns once every page is saved and its `done` has run.
    void finish();

private:
    bool m_entries;
    QString m_folder;
    Include m_include;
    ui::KeepPainting m_painting;
    QHash<QString, qint64> m_entryElemIDs;
    std::unique_ptr<HierarchySnapshot> m_snapshot;
    std::unique_ptr<ElementsSnapshot> m_elements;
    std::unique_ptr<PageSaves> m_saves;
};
