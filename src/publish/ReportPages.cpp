#include "ReportPages.h"

#include "HTMLStuff.h"
#include "PageFileNames.h"
#include "PageSaves.h"
#include "PageText.h"
#include "files/ReplacingFile.h"
#include "ontology/Global.h"
#include "termbase/ElementsSnapshot.h"
#include "termbase/EntryConcepts.h"

namespace {

// Reading the whole hierarchy costs about what a few hundred pages cost through the
// engine; a run of many pages reads it once, a run of a few does not.
constexpr qsizetype snapshotFromPages = 500;
// Reading every element of the termbase costs about what reading the trees of a quarter
// of its entries one by one costs: a run of fewer reads them by the entry.
constexpr qsizetype entriesPerElementsRead = 4;

}  // namespace

ReportPages::ReportPages(bool entries, const QString &folder, const Include &include, qsizetype pageCount,
                         const ui::KeepPainting &painting)
    : m_entries(entries), m_folder(folder), m_include(include), m_painting(painting),
      m_saves(std::make_unique<PageSaves>(painting))
{
    // What a run stopped half-way left beside its pages would stay for good otherwise. A
    // folder of a hundred thousand pages is looked through apart.
    painting.apart([this] { RemoveLeftoverTemporaries(m_folder); });
    if (m_entries) {
        m_entryElemIDs = EntryElemIDs(painting);
        if (pageCount >= snapshotFromPages && pageCount * entriesPerElementsRead >= m_entryElemIDs.size())
            m_elements = std::make_unique<ElementsSnapshot>(ElementsSnapshot::read(painting));
    }
    const bool readsHierarchy = !m_entries || m_include.structures;
    if (readsHierarchy && pageCount >= snapshotFromPages)
        m_snapshot = std::make_unique<HierarchySnapshot>(HierarchySnapshot::read(OntologyDB, RootConcept, painting));
}

ReportPages::~ReportPages() = default;

void ReportPages::write(const QString &item, std::function<void(bool written)> done)
{
    const Include &i = m_include;
    const QString path = pagePath(m_folder, PageFileName(item));
    if (!m_entries) {
        m_saves->page(
            item, path,
            [&] {
                return ReadConceptPage(item, i.ancestors, i.descendants, i.inheritedRelations, i.inheritedAttributes,
                                       m_snapshot.get());
            },
            [done] { done(true); });
        return;
    }
    const auto entry = m_entryElemIDs.constFind(item);
    if (entry == m_entryElemIDs.constEnd()) {
        m_saves->then([done] { done(false); });
        return;
    }
    m_saves->page(
        item, path,
        [&] {
            return ReadTermEntryPage(item, *entry, i.structures, i.ancestors, i.descendants, i.inheritedRelations,
                                     i.inheritedAttributes, m_snapshot.get(), m_elements.get());
        },
        [done] { done(true); });
}

void ReportPages::finish()
{
    m_saves->finish();
    // A hierarchy of a million concepts takes as long to free as a page's worth of reading.
    m_painting.apart([this] {
        m_snapshot.reset();
        m_elements.reset();
        m_entryElemIDs = {};
    });
}
