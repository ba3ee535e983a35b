/*
 * Serves a concept hierarchy to Qt views as a tree read only as it is expanded, and a tree view
 * that keeps its single column as wide as the rows it shows. The model owns one top node. Each
 * node's children are read from GetChildRows once, when the view calls fetchMore, and a node that
 * reads none loses its expander. Structural changes are bracketed by Qt's begin and end calls and
 * bump m_generation; resets, removals and renames also forget the ways up that newChild consults
 * for closesCycle. followConceptChanges patches the tree in place after removals, renames and
 * additions rather than resetting it, so expanded branches stay open.
 */
#include "ConceptTreeModel.h"

#include "db/Text.h"
#include "ontology/ConceptTree.h"
#include "ontology/Hierarchy.h"
#include "ui/CommandBoundary.h"
#include "ui/PlainText.h"
#include "ui/RowText.h"
#include "ui/TreeWays.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QSet>
#include <algorithm>

namespace {

// A node with more children than this finds a child through an index of their texts.
constexpr size_t IndexedChildren = 32;

}  // namespace

// Nodes are compared on the way up by ConceptKey of their text, the same key the child index and
// the change sets use.
ConceptTreeModel::ConceptTreeModel(QObject *parent)
    : QAbstractItemModel(parent), m_wayUp([](const Node &n) { return ConceptKey(n.text); })
{
}
ConceptTreeModel::~ConceptTreeModel() = default;

void ConceptTreeModel::setTop(const QString &conceptId, bool mayHaveChildren)
{
    // A reset rather than row removals, since the whole tree is replaced; serials keep rising
    // across resets, so ordering by serial stays creation order.
    beginResetModel();
    forgetWayUp();
    m_top = std::make_unique<Node>();
    m_top->text = conceptId;
    m_top->serial = m_nextSerial++;
    m_top->mayHaveChildren = mayHaveChildren;
    ++m_generation;
    endResetModel();
}

void ConceptTreeModel::fetchChildren(Node *node)
{
    // A node is read once until dropChildren clears fetched; a null node does nothing.
    if (!node || node->fetched)
        return;
    // A node that givesChildren rejects is treated as having no rows, without a query.
    const std::vector<ChildRow> rows = givesChildren(*node) ? GetChildRows(node->text) : std::vector<ChildRow>();
    node->fetched = true;
    // With no rows the expander goes, announced by dataChanged on the node's own index so the view
    // redraws it.
    if (rows.empty()) {
        node->mayHaveChildren = false;
        const QModelIndex at = indexOf(node);
        emit dataChanged(at, at);
        return;
    }
    // Children keep the order GetChildRows returns, each with its position as row.
    beginInsertRows(indexOf(node), 0, int(rows.size()) - 1);
    node->children.reserve(rows.size());
    for (const ChildRow &r : rows) {
        std::unique_ptr<Node> child = newChild(node, r);
        child->row = int(node->children.size());
        node->children.push_back(std::move(child));
    }
    ++m_generation;
    endInsertRows();
}

void ConceptTreeModel::dropChildren(Node *node)
{
    if (!node)
        return;
    if (!node->children.empty()) {
        // The child index is dropped with the children, whose rows it maps.
        beginRemoveRows(indexOf(node), 0, int(node->children.size()) - 1);
        forgetWayUp();
        node->children.clear();
        node->childIndex.reset();
        ++m_generation;
        endRemoveRows();
    }
    node->fetched = false;
    // The node may be fetched again; until then it shows an expander whenever givesChildren allows
    // one.
    node->mayHaveChildren = givesChildren(*node);
}

ConceptTreeModel::Node *ConceptTreeModel::findChild(Node *node, const QString &conceptId)
{
    if (!node)
        return nullptr;
    // Above 32 children a hash from ConceptKey to row is built on first lookup and kept until a
    // change to the children resets it; with 32 or fewer the children are scanned with
    // db::sameText. Example: 100 children build one hash, and each later lookup is one hash find.
    if (node->children.size() > IndexedChildren) {
        if (!node->childIndex) {
            node->childIndex = std::make_unique<QHash<QString, int>>();
            node->childIndex->reserve(qsizetype(node->children.size()));
            for (const auto &c : node->children)
                node->childIndex->insert(ConceptKey(c->text), c->row);
        }
        const auto it = node->childIndex->constFind(ConceptKey(conceptId));
        return it == node->childIndex->cend() ? nullptr : node->children[size_t(*it)].get();
    }
    for (const auto &c : node->children)
        if (db::sameText(c->text, conceptId))
            return c.get();
    return nullptr;
}

void ConceptTreeModel::followConceptChanges(const ConceptChanges &changes)
{
    if (!m_top || changes.of != ConceptChanges::Of::Ontology)
        return;
    const QSet<QString> gone = RemovedKeys(changes.removed);
    const QHash<QString, QString> renamed = NewNamesByKey(changes.renamed);
    if (!gone.isEmpty() || !renamed.isEmpty()) {
        // From the top down, a removed node's branch going with it unvisited. The top
        // stays: the window shows the tree of the concept it was opened on.
        std::vector<Node *> stack{m_top.get()};
        while (!stack.empty()) {
            Node *parent = stack.back();
            stack.pop_back();
            // Children are walked from last to first: removeNode erases row i and renumbers only
            // the rows after it, so the indices still to visit stay valid.
            for (size_t i = parent->children.size(); i-- > 0;) {
                Node *n = parent->children[i].get();
                const QString key = ConceptKey(n->text);
                if (gone.contains(key)) {
                    removeNode(n);
                    // The removed node is not pushed, so its branch is never visited.
                    continue;
                }
                // The text is replaced in place and the parent's index reset, since its keys came
                // from the old texts; the node is still pushed so renames below it are applied.
                if (const auto to = renamed.constFind(key); to != renamed.cend()) {
                    forgetWayUp();
                    n->text = *to;
                    parent->childIndex.reset();
                    const QModelIndex at = indexOf(n);
                    emit dataChanged(at, at);
                }
                stack.push_back(n);
            }
        }
    }
    if (changes.added.isEmpty())
        return;
    // A few additions: the nodes of their parents; many (an import): every node read.
    constexpr qsizetype fewAdded = 32;
    // Example: 5 additions mean 5 GetParents calls, and only fetched nodes showing one of those
    // parents are read again; 33 or more read every fetched node.
    QSet<QString> parents;
    if (changes.added.size() <= fewAdded)
        for (const QString &id : changes.added)
            for (const QString &p : GetParents(id))
                parents.insert(ConceptKey(p));
    // Only fetched nodes are read, since an unfetched one reads all its children when expanded.
    // The list is taken before any insertion, so new nodes are not revisited in this pass.
    for (Node *n : nodesWhere([](const Node &n) { return n.fetched; }))
        if (changes.added.size() > fewAdded || parents.contains(ConceptKey(n->text)))
            readMissingChildren(n);
}

void ConceptTreeModel::removeNode(Node *node)
{
    // Only called on children, so parent is never null; rows after the removed one are renumbered
    // to keep each row equal to the node's position, which indexOf relies on.
    Node *parent = node->parent;
    const int row = node->row;
    beginRemoveRows(indexOf(parent), row, row);
    forgetWayUp();
    parent->children.erase(parent->children.begin() + row);
    for (size_t i = size_t(row); i < parent->children.size(); ++i)
        parent->children[i]->row = int(i);
    parent->childIndex.reset();
    ++m_generation;
    endRemoveRows();
}

std::unique_ptr<ConceptTreeModel::Node> ConceptTreeModel::newChild(Node *parent, const ChildRow &row)
{
    auto child = std::make_unique<Node>();
    child->text = row.conceptId;
    child->parent = parent;
    child->depth = parent->depth + 1;
    child->serial = m_nextSerial++;
    // closesCycle is asked of m_wayUp from the parent with the new child's key.
    child->closesCycle = m_wayUp.holds(parent, ConceptKey(row.conceptId));
    // An expander needs both the row's own flag and givesChildren for the new node.
    child->mayHaveChildren = row.hasChildren && givesChildren(*child);
    return child;
}

void ConceptTreeModel::readMissingChildren(Node *node)
{
    if (!givesChildren(*node))
        return;
    for (const ChildRow &r : GetChildRows(node->text)) {
        // A child already shown stays where it is; it only gains an expander if the row now
        // reports children.
        if (Node *shown = findChild(node, r.conceptId)) {
            if (!shown->mayHaveChildren && r.hasChildren && givesChildren(*shown)) {
                shown->mayHaveChildren = true;
                const QModelIndex at = indexOf(shown);
                emit dataChanged(at, at);
            }
            continue;
        }
        // In identifier order among the children, as they are read.
        const auto at = std::lower_bound(node->children.begin(), node->children.end(), r.conceptId,
                                         [](const std::unique_ptr<Node> &c, const QString &id) {
                                             return db::compareText(c->text, id) < 0;
                                         });
        // lower_bound assumes the children are in db::compareText order. Example: children "A","C"
        // and new "B" give row 1, and "C" is renumbered to 2.
        const int row = int(at - node->children.begin());
        std::unique_ptr<Node> child = newChild(node, r);
        beginInsertRows(indexOf(node), row, row);
        node->children.insert(node->children.begin() + row, std::move(child));
        for (size_t i = size_t(row); i < node->children.size(); ++i)
            node->children[i]->row = int(i);
        node->childIndex.reset();
        // The parent now has a child, so it keeps its expander.
        node->mayHaveChildren = true;
        ++m_generation;
        endInsertRows();
    }
}

ConceptTreeModel::Node *ConceptTreeModel::nodeOf(const QModelIndex &index) const
{
    // Every index this model makes carries its Node, so an invalid index maps to no node: the
    // invisible root above the top.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : nullptr;
}

QModelIndex ConceptTreeModel::indexOf(const Node *node) const
{
    return node ? createIndex(node->row, 0, const_cast<Node *>(node)) : QModelIndex();
}

std::vector<ConceptTreeModel::Node *> ConceptTreeModel::nodesWhere(const std::function<bool(const Node &)> &matches) const
{
    std::vector<Node *> out;
    if (!m_top)
        return out;
    std::vector<Node *> stack{m_top.get()};
    while (!stack.empty()) {
        Node *n = stack.back();
        stack.pop_back();
        if (matches(*n))
            out.push_back(n);
        for (const auto &c : n->children)
            stack.push_back(c.get());
    }
    // The stack's visiting order depends on push order, so the result is sorted by serial, which
    // puts each parent before the children made after it.
    std::sort(out.begin(), out.end(), [](const Node *a, const Node *b) { return a->serial < b->serial; });
    return out;
}

QModelIndex ConceptTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return (row == 0 && m_top) ? createIndex(0, 0, m_top.get()) : QModelIndex();
    const Node *p = nodeOf(parent);
    if (size_t(row) >= p->children.size())
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex ConceptTreeModel::parent(const QModelIndex &child) const
{
    const Node *n = nodeOf(child);
    return n ? indexOf(n->parent) : QModelIndex();
}

int ConceptTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_top ? 1 : 0;
    return int(nodeOf(parent)->children.size());
}

QVariant ConceptTreeModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const Node *n = nodeOf(index);
    if (!n)
        return {};
    return role == Qt::ToolTipRole ? ui::plainToolTip(ui::rowText(n->text)) : ui::rowText(n->text);
}

bool ConceptTreeModel::hasChildren(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return bool(m_top);
    const Node *n = nodeOf(parent);
    // An unfetched node that may have children shows an expander before any read; once fetched,
    // only real children count.
    return !n->children.empty() || (n->mayHaveChildren && !n->fetched);
}

bool ConceptTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *n = nodeOf(parent);
    return n && n->mayHaveChildren && !n->fetched;
}

void ConceptTreeModel::fetchMore(const QModelIndex &parent)
{
    // The view asks from inside its own event handling, which no error may cross.
    ui::runCommand(nullptr, [&] { fetchChildren(nodeOf(parent)); });
}

ConceptTreeView::ConceptTreeView(QWidget *parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setHeaderHidden(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAnimated(false);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setResizeContentsPrecision(0);  // the rows on screen
    // A zero-interval single-shot timer merges the many expand, scroll and resize events of one
    // event-loop turn into one fitColumn.
    m_fitLater.setSingleShot(true);
    m_fitLater.setInterval(0);
    connect(&m_fitLater, &QTimer::timeout, this, ui::command(this, [this] { fitColumn(); }));
    const auto fitLater = [this] { m_fitLater.start(); };
    connect(this, &QTreeView::expanded, this, fitLater);
    connect(this, &QTreeView::collapsed, this, [this] {
        // Collapsing may hide the widest rows, so the width is measured afresh.
        m_contentsWidth = 0;
        m_fitLater.start();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, fitLater);
}

void ConceptTreeView::fitColumn()
{
    m_fitLater.stop();
    // Only the rows on screen are measured, and the widest seen since the tree last lost
    // rows is kept: the width does not change back and forth as the user scrolls.
    m_contentsWidth = std::max(m_contentsWidth, sizeHintForColumn(0));
    // The column is never narrower than the viewport, so rows fill the view.
    const int wanted = std::max(m_contentsWidth, viewport()->width());
    if (header()->sectionSize(0) != wanted)
        header()->resizeSection(0, wanted);
}

void ConceptTreeView::reset()
{
    QTreeView::reset();
    // After a model reset no width measured earlier applies.
    m_contentsWidth = 0;
    m_fitLater.start();
}

void ConceptTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    m_fitLater.start();
}

void ConceptTreeView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTreeView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // Fitted at once rather than by the timer so the horizontal range covers the row before
    // scrolling to it.
    fitColumn();
    updateGeometries();  // the scroll bar's range follows the new width now, not later
    // A horizontal scroll bar that the new width brings in takes its height from the
    // viewport only when the scroll area next lays itself out, queued; laid out now, the
    // row is scrolled to again so that it does not end under the bar.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    QTreeView::scrollTo(index, hint);
    const QRect item = visualRect(index);  // right of the node's indentation
    if (item.isEmpty())
        return;
    // From the node's expander to the end of its text, in the column's coordinates.
    const int left = std::max(0, horizontalOffset() + item.left() - indentation());
    const int right = horizontalOffset() + item.left() + sizeHintForIndex(index).width();
    QScrollBar *bar = horizontalScrollBar();
    const int width = viewport()->width();
    // Example with viewport 200: left 50 and right 400 is wider than the view, so its left edge is
    // shown at 50; left 300, right 380 with the bar at 0 ends past the view, so the bar goes to
    // 180.
    if (left < bar->value() || right - left > width)
        bar->setValue(left);
    else if (right > bar->value() + width)
        bar->setValue(right - width);
}
