// How the termbase editor follows the ontology editor: a command that added, deleted or
// renamed concepts tells it once, with the whole change, after the linked termbases got
// it. Only what the change touches is read again: the concept list's pages that hold
// those concepts, and the rows of the term entries shown that named them; the entries are
// read again around the user's place only when its own entry went beyond those read.

#include "frmTBEDitor.h"

#include "app/ConceptListFollow.h"
#include "db/Text.h"
#include "ontology/ConceptList.h"
#include "termbase/ElementTree.h"
#include "termbase/Global.h"

#include <QLineEdit>
#include <algorithm>
#include <functional>

namespace {

bool textLess(const QString &a, const QString &b) { return db::compareText(a, b) < 0; }

}  // namespace

namespace {

// The entries' container as the tree shows it, once its entries have been read.
QModelIndex entriesRead(ElementTreeModel &nodes)
{
    const QModelIndex body = nodes.findKey(ElementKey(EntriesContainerID));
    if (!body.isValid() || nodes.rowCount(body) == 0 || nodes.isPlaceholder(nodes.index(0, 0, body)))
        return {};
    return body;
}

}  // namespace

void frmTBEDitor::followConceptChanges(const ConceptChanges &changes)
{
    // Without a termbase the window has nothing that mirrors the ontology; its own
    // entries' changes it made itself.
    if (TermbasePath.isEmpty() || changes.of == ConceptChanges::Of::TermbaseEntries)
        return;
    if (datConcepts)
        FollowConceptChangesIn(*dbcConcepts, *datConcepts, changes);
    followEntries(changes);
}

void frmTBEDitor::followEntries(const ConceptChanges &changes)
{
    // A concept added has no entry yet.
    if (changes.removed.isEmpty() && changes.renamed.empty())
        return;
    const QModelIndex body = entriesRead(*Tree1Nodes);
    // Entries not read yet are read as the file then is.
    if (!body.isValid())
        return;
    const int shown = Tree1Nodes->rowCount(body);

    // An entry is labelled with its concept, and the entries come in the order of their
    // labels: the change touches the entries shown that had a concept that went or got a
    // new name, and those a new name brings among them. Only their rows move, come or go;
    // every other row, its open branches and the user's marks stay as they are.
    QStringList gone = changes.removed;
    for (const ConceptChanges::Renamed &r : changes.renamed)
        gone << r.from;
    std::sort(gone.begin(), gone.end(), textLess);
    std::vector<qint64> touched;
    for (int row = 0; row < shown; ++row) {
        const QModelIndex entry = Tree1Nodes->index(row, 0, body);
        if (std::binary_search(gone.begin(), gone.end(), Tree1Nodes->text(entry), textLess))
            touched.push_back(Tree1Nodes->elemID(entry));
    }
    const QString first = Tree1Nodes->text(Tree1Nodes->index(0, 0, body));
    const QString last = Tree1Nodes->text(Tree1Nodes->index(shown - 1, 0, body));
    for (const ConceptChanges::Renamed &r : changes.renamed) {
        const bool afterFirst = !textLess(r.to, first) || !Tree1Nodes->canFetchEarlier(body);
        const bool beforeLast = !textLess(last, r.to) || !Tree1Nodes->hasMore(body);
        if (afterFirst && beforeLast)
            for (const qint64 entry : EntriesWithConcepts(EntriesContainerID, {r.to}))
                if (std::find(touched.begin(), touched.end(), entry) == touched.end())
                    touched.push_back(entry);
    }
    // An entry further on that lost its concept is met among the entries without one as
    // the pages are read on.
    if (touched.empty())
        return;

    // The user's place: the entry that holds the node selected. When it goes beyond the
    // entries read, the entries are read again around its new place; every branch open
    // then, of any entry, is opened again as its entry is read again (now or as the view
    // scrolls back to it), or a node selected inside an entry (a term, a note) would be
    // lost while the window still acts on it.
    const QModelIndex selected = selectedNode();
    const QString selectedKey = Tree1Nodes->key(selected);
    QModelIndex holder;
    for (QModelIndex n = selected; n.isValid(); n = n.parent())
        if (n.parent() == body)
            holder = n;
    const qint64 anchor = Tree1Nodes->elemID(holder);
    const bool holderMoves = holder.isValid() && std::find(touched.begin(), touched.end(), anchor) != touched.end();
    QSet<QString> open;
    if (holderMoves) {
        for (std::vector<QModelIndex> parents{body}; !parents.empty();) {
            const QModelIndex parent = parents.back();
            parents.pop_back();
            for (int row = 0; row < Tree1Nodes->rowCount(parent); ++row) {
                const QModelIndex node = Tree1Nodes->index(row, 0, parent);
                if (Tree1->isExpanded(node)) {
                    open.insert(Tree1Nodes->key(node));
                    parents.push_back(node);
                }
            }
        }
    }

    const QSet<qint64> beyond = Tree1Nodes->placeAgain(body, touched);
    if (anchor != 0 && beyond.contains(anchor)) {
        m_openWhenRead.unite(open);
        Tree1Nodes->readChildrenAround(body, anchor);
        if (const QModelIndex again = Tree1Nodes->findKey(selectedKey); again.isValid())
            selectNode(again);
    }
    // Moved among the rows read or read again around it, the entry is shown where it went.
    if (holderMoves)
        if (const QModelIndex again = Tree1Nodes->findKey(selectedKey); again.isValid())
            Tree1->scrollTo(again);
    refreshElementBox();
}

void frmTBEDitor::showInElementBox(const QModelIndex &node, bool upperCase)
{
    m_elementBoxKey = Tree1Nodes->key(node);
    m_elementBoxUpper = upperCase;
    refreshElementBox();
    if (!node.isValid())
        txtElem->clear();
}

void frmTBEDitor::refreshElementBox()
{
    if (m_elementBoxKey.isEmpty())
        return;
    const QModelIndex node = Tree1Nodes->findKey(m_elementBoxKey);
    if (!node.isValid())
        return;
    const QString label = Tree1Nodes->text(node);
    txtElem->setText(m_elementBoxUpper ? label.toUpper() : label);
}
