/*
 * Keeps the termbase's element tree as a Qt item model that reads children from the file only as
 * the view opens and scrolls, and a tree view that drives those reads. Each Node owns its children
 * through unique_ptr, and a hidden sentinel m_root stands for the invalid index, so Qt's indexes
 * carry raw Node pointers that die with the rows they point to. readChildren swaps a node's
 * placeholder for its first page; fetchMore and fetchEarlier extend the rows read, and
 * dropBeyondKept trims them. Every removal goes through eraseChildren, which keeps the m_withMore
 * set free of freed nodes. ElementTreeView::readRowsInView calls these in order when a scroll or
 * resize brings a node's end into view, then restores the screen position.
 */
#include "ElementTreeModel.h"

#include "ui/CommandBoundary.h"
#include "ui/RowText.h"
#include "ui/TreeWays.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>

// One row of the tree, or the sentinel root (depth 0, no element), or a placeholder that only
// marks unread children.
struct ElementTreeModel::Node {
    Node *parent = nullptr;
    int row = 0;  // place among the parent's children
    int depth = 0;  // levels above it, the tree's root element at 1
    // A copy of the row read from the file; hasChildren is cleared here when the node may not
    // open.
    ElementNodeRow element;
    // ElementKey of the element; empty for placeholders and the sentinel, so no lookup by key
    // finds them.
    QString key;
    bool placeholder = false;
    bool closesCycle = false;  // its element is its parent's or an ancestor's
    // The order its children are read in, passed to every page read below it.
    ChildOrder order = ChildOrder::ByCategory;
    // Whether rows after the last child read exist in the file. Set only through setMoreAfter, so
    // that m_withMore matches it.
    bool moreAfter = false;
    // Whether rows before the first child read exist, after a read around an element or a drop of
    // the first rows.
    bool moreBefore = false;
    std::vector<std::unique_ptr<Node>> children;

    // One page of children: up to limit rows after the row "after" (from the start when null), or
    // before it when backwards.
    std::vector<ElementNodeRow> page(const ElementNodeRow *after, int limit, bool backwards = false) const
    {
        return ReadChildElements(element.elemID, order, after, limit, backwards);
    }
};

// m_root is the sentinel whose children are the top-level rows; m_wayUp identifies a node by its
// elemID.
ElementTreeModel::ElementTreeModel(const ImageList &images, QObject *parent)
    : QAbstractItemModel(parent), m_images(images), m_root(std::make_unique<Node>()),
      m_wayUp([](const Node &n) { return n.element.elemID; })
{
}

ElementTreeModel::~ElementTreeModel() = default;

ElementTreeModel::Node *ElementTreeModel::nodeOf(const QModelIndex &index) const
{
    // Qt gives the top level as an invalid index: it maps to the sentinel, so callers handle the
    // top like any node.
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex ElementTreeModel::indexOf(const Node *node) const
{
    // The reverse mapping: null or the sentinel gives the invalid index Qt expects for the top.
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row, 0, const_cast<Node *>(node));
}

void ElementTreeModel::clear()
{
    beginResetModel();
    // Cleared before the nodes go, so that it refers to none of them.
    m_wayUp.clear();
    m_root = std::make_unique<Node>();
    m_withMore.clear();
    endResetModel();
}

void ElementTreeModel::eraseChildren(Node *node, int from, int to)
{
    // Each node with more rows that lies in the removed range, or anywhere below it, must leave
    // the set before its memory is freed.
    for (auto it = m_withMore.begin(); it != m_withMore.end();) {
        // Up from the node with more to the level of node's children, and no further.
        const Node *at = *it;
        // Example: node at depth 2, entry at depth 5; it climbs to its ancestor at depth 3, a
        // child of node, whose row is then checked against from..to.
        while (at && at->depth > node->depth + 1)
            at = at->parent;
        if (at && at->parent == node && at->row >= from && at->row < to)
            it = m_withMore.erase(it);
        else
            ++it;
    }
    // Cached ways may pass through the nodes about to be destroyed.
    m_wayUp.clear();
    // The view moves its current node off the rows going and scrolls to it, which would
    // read rows into a node still being emptied: nothing is read until the rows are gone.
    const QScopedValueRollback removing(m_removing, true);
    // Qt counts rows inclusively, so the half-open range from..to ends at to - 1.
    beginRemoveRows(indexOf(node), from, to - 1);
    node->children.erase(node->children.begin() + from, node->children.begin() + to);
    // Rows after the gap shift down; Node::row must match the index Qt builds for them.
    renumber(node, size_t(from));
    endRemoveRows();
}

void ElementTreeModel::setMoreAfter(Node *node, bool more)
{
    node->moreAfter = more;
    if (more)
        m_withMore.insert(node);
    else
        m_withMore.remove(node);
}

std::unique_ptr<ElementTreeModel::Node> ElementTreeModel::makeNode(Node *parent, const ElementNodeRow &row) const
{
    auto node = std::make_unique<Node>();
    node->parent = parent;
    node->depth = parent->depth + 1;
    node->element = row;
    node->key = ElementKey(row.elemID);
    // True when the element already appears on the way up from parent; such a node never opens.
    node->closesCycle = m_wayUp.holds(parent, row.elemID);
    // A row the file says has children still gets none shown past LevelsShown or on a cycle.
    node->element.hasChildren = row.hasChildren && givesChildren(*node);
    // The term entries are shown in the order of their concepts.
    node->order = row.elemID == RootElementID ? ChildOrder::Stored
                  : (row.label == QLatin1String("body") || row.elemID == EntriesContainerID) ? ChildOrder::ByLabel
                                                                                              : ChildOrder::ByCategory;
    return node;
}

bool ElementTreeModel::givesChildren(const Node &node)
{
    return !node.closesCycle && node.depth < ui::LevelsShown;
}

bool ElementTreeModel::endsWay(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index)->depth >= ui::LevelsShown;
}

std::unique_ptr<ElementTreeModel::Node> ElementTreeModel::makeChild(Node *parent, const ElementNodeRow &row) const
{
    // The placeholder is the only child, at row 0, the default row.
    auto child = makeNode(parent, row);
    if (child->element.hasChildren) {
        // Made inside the caller's insertion of the child, so the placeholder needs no
        // insertion of its own.
        auto placeholder = std::make_unique<Node>();
        placeholder->parent = child.get();
        placeholder->depth = child->depth + 1;
        placeholder->placeholder = true;
        placeholder->element.label = ElementPlaceholder;
        child->children.push_back(std::move(placeholder));
    }
    return child;
}

// Unlike makeChild, the node is already in the model, so the view must be told of the new row at
// the end.
void ElementTreeModel::addPlaceholder(Node *node)
{
    auto placeholder = std::make_unique<Node>();
    placeholder->parent = node;
    placeholder->depth = node->depth + 1;
    placeholder->placeholder = true;
    placeholder->element.label = ElementPlaceholder;
    placeholder->row = int(node->children.size());
    beginInsertRows(indexOf(node), placeholder->row, placeholder->row);
    node->children.push_back(std::move(placeholder));
    endInsertRows();
}

QModelIndex ElementTreeModel::addRoot(const QString &text)
{
    // Everything read before goes; the root element's node is then the only top-level row.
    clear();
    ElementNodeRow row;
    row.elemID = RootElementID;
    row.categoryID = QStringLiteral("0");
    row.picture = QStringLiteral("termbase");
    row.label = text;
    row.hasChildren = true;
    // Its parent is the sentinel, so its depth is 1.
    auto root = makeNode(m_root.get(), row);
    // The root and its placeholder are inserted separately, since makeNode does not add a
    // placeholder.
    beginInsertRows({}, 0, 0);
    m_root->children.push_back(std::move(root));
    endInsertRows();
    addPlaceholder(m_root->children.front().get());
    return rootNode();
}

QModelIndex ElementTreeModel::rootNode() const
{
    return m_root->children.empty() ? QModelIndex() : indexOf(m_root->children.front().get());
}

void ElementTreeModel::renumber(Node *node, size_t from)
{
    for (size_t i = from; i < node->children.size(); ++i)
        node->children[i]->row = int(i);
}

void ElementTreeModel::append(Node *node, std::vector<ElementNodeRow> rows)
{
    // A full page means more may follow: 200 rows read gives true, 137 gives false. An empty page
    // still records that nothing follows.
    setMoreAfter(node, int(rows.size()) == PageSize);
    if (rows.empty())
        return;
    const int first = int(node->children.size());
    beginInsertRows(indexOf(node), first, first + int(rows.size()) - 1);
    for (const ElementNodeRow &row : rows) {
        auto child = makeChild(node, row);
        // Rows continue after the existing children, matching the first..last range announced to
        // Qt.
        child->row = int(node->children.size());
        node->children.push_back(std::move(child));
    }
    endInsertRows();
}

void ElementTreeModel::removeAllChildren(Node *node)
{
    if (node->children.empty())
        return;
    eraseChildren(node, 0, int(node->children.size()));
    // With no rows read, neither end has anything more to read from.
    setMoreAfter(node, false);
    node->moreBefore = false;
}

void ElementTreeModel::readChildren(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    // Revealing an element reads the page that holds it before the view opens the
    // branch: those children stay, and none is read twice.
    if (!node->children.empty() && !node->children.front()->placeholder)
        return;
    // A node on a cycle or past the last level keeps no children; the placeholder stays.
    if (!givesChildren(*node))
        return;
    // The request is consumed by this call even when the node is not read by label and the read
    // around is skipped.
    const qint64 around = std::exchange(m_readAround, 0);
    if (around != 0 && node->order == ChildOrder::ByLabel) {
        readChildrenAround(index, around);
        return;
    }
    std::vector<ElementNodeRow> rows = node->page(nullptr, PageSize);
    // Taken before the first row is moved out of rows, since that shortens the vector.
    const bool more = int(rows.size()) == PageSize;
    // The placeholder becomes the first child. A row removed costs the view a climb from
    // every open node to the top, and a reveal down a deep branch reads a node at each
    // level.
    if (!node->children.empty() && !rows.empty()) {
        Node *first = node->children.front().get();
        *first = std::move(*makeNode(node, rows.front()));
        rows.erase(rows.begin());
        const QModelIndex at = indexOf(first);
        emit dataChanged(at, at);
        if (first->element.hasChildren)
            addPlaceholder(first);
    } else if (!node->children.empty()) {
        // An empty page: the placeholder goes and the node is left with no rows.
        eraseChildren(node, 0, 1);
    }
    append(node, std::move(rows));
    // Repeated because append computed it from the rows left after the first was taken.
    setMoreAfter(node, more);
}

void ElementTreeModel::dropChildren(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    removeAllChildren(node);
    // The placeholder is added only where a read could give rows.
    if (givesChildren(*node))
        addPlaceholder(node);
}

void ElementTreeModel::refreshNode(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    // The sentinel has no element to read.
    if (node == m_root.get())
        return;
    const std::optional<ElementNodeRow> row = ReadElementNode(node->element.elemID);
    // An element no longer in the file leaves the node as it was.
    if (!row)
        return;
    // The root keeps the picture and label it was given.
    if (node->element.elemID != RootElementID) {
        node->element.label = row->label;
        node->element.picture = row->picture;
        node->element.categoryID = row->categoryID;
    }
    // The children read may no longer match the file, so they are dropped and read again when
    // opened.
    node->element.hasChildren = row->hasChildren && givesChildren(*node);
    removeAllChildren(node);
    if (node->element.hasChildren)
        addPlaceholder(node);
    emit dataChanged(index, index);
}

QModelIndex ElementTreeModel::readChildrenAround(const QModelIndex &index, qint64 elemID)
{
    Node *node = nodeOf(index);
    const std::optional<ElementNodeRow> target = ReadElementNode(elemID);
    // Emptied first, so a missing element leaves the node with no rows at all.
    removeAllChildren(node);
    if (!target)
        return {};
    // Up to RowsAround (50) rows before the element, read backwards and then reversed into
    // ascending order.
    std::vector<ElementNodeRow> before = node->page(&*target, RowsAround, true);
    std::vector<ElementNodeRow> rows(before.rbegin(), before.rend());
    // The page goes on from the row before the element, so it starts with the element.
    const std::vector<ElementNodeRow> from = node->page(rows.empty() ? nullptr : &rows.back(), RowsAround + 1);
    // A full 50 before, or a full 51 from the element on, means rows may lie beyond that end.
    const bool moreBefore = int(before.size()) == RowsAround;
    const bool moreAfter = int(from.size()) == RowsAround + 1;
    rows.insert(rows.end(), from.begin(), from.end());
    append(node, std::move(rows));
    setMoreAfter(node, moreAfter);
    node->moreBefore = moreBefore;
    // Found by key among the rows just read; invalid if the element was not under this node.
    return childByKey(index, ElementKey(elemID));
}

bool ElementTreeModel::canFetchEarlier(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node->moreBefore && !node->children.empty();
}

void ElementTreeModel::fetchEarlier(const QModelIndex &index)
{
    Node *node = nodeOf(index);
    // Nothing is read while eraseChildren runs: the view's reaction to a removal would read into a
    // node being emptied.
    if (m_removing || !canFetchEarlier(index))
        return;
    if (node->children.empty())
        return;
    // The page before the first child read, which the file returns nearest first.
    std::vector<ElementNodeRow> before = node->page(&node->children.front()->element, PageSize, true);
    node->moreBefore = int(before.size()) == PageSize;
    // Rows already shown elsewhere among the children are taken from the page, so no element
    // appears twice.
    const std::vector<qint64> moved = takeShown(node, before);
    if (before.empty()) {
        placeAgain(index, moved);
        return;
    }
    beginInsertRows(index, 0, int(before.size()) - 1);
    std::vector<std::unique_ptr<Node>> added;
    // Reversed so that the new rows are in ascending order ahead of the existing ones.
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        auto child = makeChild(node, *it);
        added.push_back(std::move(child));
    }
    node->children.insert(node->children.begin(), std::make_move_iterator(added.begin()),
                          std::make_move_iterator(added.end()));
    // Every existing row shifts by the number inserted.
    renumber(node, 0);
    endInsertRows();
    placeAgain(index, moved);
}

int ElementTreeModel::dropBeyondKept(const QModelIndex &index, End end, const std::vector<QModelIndex> &kept)
{
    Node *node = nodeOf(index);
    const int rows = int(node->children.size());
    // Nothing is dropped while the node holds at most RowsKept (1000) rows or only its
    // placeholder.
    if (rows <= RowsKept || node->children.front()->placeholder)
        return 0;
    int firstKept = rows;
    int lastKept = -1;
    for (const QModelIndex &keep : kept) {
        const Node *at = keep.isValid() ? nodeOf(keep) : nullptr;
        // A kept row deeper in the branch counts as the ancestor that is this node's child.
        while (at && at->parent != node)
            at = at->parent;
        if (at) {
            firstKept = std::min(firstKept, at->row);
            lastKept = std::max(lastKept, at->row);
        }
    }
    // Example, 1400 rows: First with a kept row at 500 drops 0..400 (1400 - 1000 = 400 comes
    // first); Last with a kept row at 1200 drops 1201..1400, 199 rows.
    const int from = end == End::First ? 0 : std::max(RowsKept, lastKept + 1);
    const int to = end == End::First ? std::min(rows - RowsKept, firstKept) : rows;
    // The kept rows lie in the range that would go, or the node has few rows past RowsKept.
    if (from >= to)
        return 0;
    eraseChildren(node, from, to);
    // The dropped rows can be read again from the end they were dropped at.
    if (end == End::First)
        node->moreBefore = true;
    else
        setMoreAfter(node, true);
    return to - from;
}

QModelIndex ElementTreeModel::childByKey(const QModelIndex &index, const QString &key) const
{
    const Node *node = nodeOf(index);
    for (const auto &child : node->children)
        if (!child->placeholder && child->key == key)
            return indexOf(child.get());
    return {};
}

template <class NodeType, class Visit>
void ElementTreeModel::walk(NodeType *top, Visit visit)
{
    // Depth first in the order the tree shows its nodes, on a stack of its own, so that a
    // branch of any depth is no danger; the children are pushed after the visit, which
    // may have removed the node.
    std::vector<NodeType *> stack;
    const auto pushChildren = [&](NodeType *node) {
        // Pushed last to first, so the first child is popped first and the visit follows the order
        // shown.
        for (auto it = node->children.rbegin(); it != node->children.rend(); ++it)
            stack.push_back(it->get());
    };
    pushChildren(top);
    while (!stack.empty()) {
        NodeType *node = stack.back();
        stack.pop_back();
        // Into pushes the children, Past skips the branch, Stop ends the whole walk.
        switch (visit(node)) {
        case Walk::Into:
            pushChildren(node);
            break;
        case Walk::Past:
            break;
        case Walk::Stop:
            return;
        }
    }
}

QModelIndex ElementTreeModel::findKey(const QString &key) const
{
    const Node *found = nullptr;
    // Cast to const so that the const instantiation of walk is used.
    walk(static_cast<const Node *>(m_root.get()), [&](const Node *node) {
        // The first match in the order shown wins.
        if (node->placeholder || node->key != key)
            return Walk::Into;
        found = node;
        return Walk::Stop;
    });
    return indexOf(found);
}

std::vector<qint64> ElementTreeModel::elementsRead() const
{
    std::vector<qint64> out;
    walk(static_cast<const Node *>(m_root.get()), [&](const Node *node) {
        // A placeholder has no element and no children.
        if (node->placeholder)
            return Walk::Past;
        out.push_back(node->element.elemID);
        return Walk::Into;
    });
    return out;
}

void ElementTreeModel::removeElements(const QSet<qint64> &elemIDs)
{
    if (elemIDs.isEmpty())
        return;
    walk(m_root.get(), [&](Node *node) {
        if (node->placeholder)
            return Walk::Past;
        if (!elemIDs.contains(node->element.elemID))
            return Walk::Into;
        // The node's later siblings wait on the stack; they keep their place in memory,
        // only their rows change.
        eraseChildren(node->parent, node->row, node->row + 1);
        // Past is needed: walk would otherwise push the children of the freed node.
        return Walk::Past;
    });
}

void ElementTreeModel::relabel(const QSet<qint64> &elemIDs)
{
    if (elemIDs.isEmpty())
        return;
    walk(m_root.get(), [&](Node *node) {
        if (node->placeholder)
            return Walk::Past;
        // The root keeps the label it was given; sortKey and the row's place are not changed here.
        if (elemIDs.contains(node->element.elemID) && node->element.elemID != RootElementID)
            if (const std::optional<ElementNodeRow> row = ReadElementNode(node->element.elemID)) {
                node->element.label = row->label;
                node->element.picture = row->picture;
                const QModelIndex at = indexOf(node);
                emit dataChanged(at, at);
            }
        return Walk::Into;
    });
}

int ElementTreeModel::nodeCount() const
{
    int count = 0;
    // Counts placeholders as well as element nodes.
    walk(static_cast<const Node *>(m_root.get()), [&](const Node *) {
        ++count;
        return Walk::Into;
    });
    return count;
}

QString ElementTreeModel::key(const QModelIndex &index) const { return index.isValid() ? nodeOf(index)->key : QString(); }
QString ElementTreeModel::image(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->element.picture : QString();
}
QString ElementTreeModel::text(const QModelIndex &index) const
{
    return index.isValid() ? nodeOf(index)->element.label : QString();
}
// Derived from the key, so a placeholder or the invalid index gives whatever ElementIdOfKey
// returns for an empty key.
qint64 ElementTreeModel::elemID(const QModelIndex &index) const { return ElementIdOfKey(key(index)); }
bool ElementTreeModel::isPlaceholder(const QModelIndex &index) const
{
    return index.isValid() && nodeOf(index)->placeholder;
}

void ElementTreeModel::setText(const QModelIndex &index, const QString &text)
{
    if (!index.isValid())
        return;
    nodeOf(index)->element.label = text;
    emit dataChanged(index, index);
}

QModelIndex ElementTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // The model has one column; other columns and out-of-range rows give an invalid index.
    if (column != 0 || row < 0 || row >= int(node->children.size()))
        return {};
    return createIndex(row, 0, node->children[size_t(row)].get());
}

QModelIndex ElementTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    return indexOf(nodeOf(child)->parent);
}

int ElementTreeModel::rowCount(const QModelIndex &parent) const
{
    // Qt's convention: only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(nodeOf(parent)->children.size());
}

int ElementTreeModel::columnCount(const QModelIndex &) const { return 1; }

QVariant ElementTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Node *node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        // The label as ui::rowText renders it for the row, while editing starts from the whole
        // label.
        return ui::rowText(node->element.label);
    case Qt::EditRole:  // the label edited in place is the whole one
        return node->element.label;
    case Qt::DecorationRole:
        // A placeholder shows its text without an icon.
        return node->placeholder ? QVariant() : QVariant(m_images.icon(node->element.picture));
    default:
        return {};
    }
}

bool ElementTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    // The edit is reported, not stored; without a handler the typed text is lost.
    if (onLabelEdited)
        onLabelEdited(index, value.toString());
    return false;  // the handler sets the text once the new one is stored
}

Qt::ItemFlags ElementTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return {};
    // Placeholders can be selected and edited like any row.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool ElementTreeModel::hasMore(const QModelIndex &parent) const
{
    const Node *node = nodeOf(parent);
    // Never true while the last child is the placeholder, so an unread node does not read a second
    // page.
    return node->moreAfter && !node->children.empty() && !node->children.back()->placeholder;
}

std::vector<QModelIndex> ElementTreeModel::nodesWithMore() const
{
    std::vector<QModelIndex> out;
    for (const Node *node : m_withMore)
        out.push_back(indexOf(node));
    return out;
}

void ElementTreeModel::fetchMore(const QModelIndex &parent)
{
    // Called by the view itself, since canFetchMore is always false for Qt.
    if (m_removing || !hasMore(parent))
        return;
    Node *node = nodeOf(parent);
    if (node->children.empty())
        return;
    // The page continues from the last child read.
    std::vector<ElementNodeRow> rows = node->page(&node->children.back()->element, PageSize);
    const bool more = int(rows.size()) == PageSize;
    const std::vector<qint64> moved = takeShown(node, rows);
    append(node, std::move(rows));
    setMoreAfter(node, more);
    // Elements that changed place since they were read are moved, added or dropped by their new
    // labels.
    placeAgain(parent, moved);
}

std::vector<qint64> ElementTreeModel::takeShown(const Node *node, std::vector<ElementNodeRow> &rows) const
{
    std::vector<qint64> shown;
    // Other orders do not depend on labels, which change when concepts are renamed.
    if (node->order != ChildOrder::ByLabel)
        return shown;
    QSet<qint64> read;
    for (const auto &child : node->children)
        read.insert(child->element.elemID);
    // remove_if keeps the relative order of the rows left.
    const auto taken = std::remove_if(rows.begin(), rows.end(), [&](const ElementNodeRow &row) {
        if (!read.contains(row.elemID))
            return false;
        shown.push_back(row.elemID);
        return true;
    });
    rows.erase(taken, rows.end());
    return shown;
}

QSet<qint64> ElementTreeModel::placeAgain(const QModelIndex &index, const std::vector<qint64> &elemIDs)
{
    Node *node = nodeOf(index);
    QSet<qint64> gone;
    // A node not yet read has nothing to place against.
    if (node->children.empty() || node->children.front()->placeholder)
        return gone;
    for (const qint64 elemID : elemIDs) {
        int current = -1;
        for (size_t i = 0; i < node->children.size() && current < 0; ++i)
            if (node->children[i]->element.elemID == elemID)
                current = int(i);
        const std::optional<ElementNodeRow> row = ReadElementNode(elemID);
        // The rows read stay sorted, this one left out: its place among them is found by
        // halves.
        const int others = int(node->children.size()) - (current >= 0 ? 1 : 0);
        const auto at = [&](int i) -> const ElementNodeRow & {
            return node->children[size_t(current >= 0 && i >= current ? i + 1 : i)]->element;
        };
        int place = -1;
        if (row) {
            const SortedChild key{row->elemID, row->sortKey};
            int low = 0, high = others;
            while (low < high) {
                const int mid = (low + high) / 2;
                // Lower bound: the first of the others that does not sort before the element.
                if (LabelOrderLess({at(mid).elemID, at(mid).sortKey}, key))
                    low = mid + 1;
                else
                    high = mid;
            }
            // At an end with unread rows beyond it, the element may belong among those rows, so
            // its place is unknown.
            const bool pastFirst = low > 0 || !node->moreBefore;
            const bool beforeLast = low < others || !node->moreAfter;
            if (pastFirst && beforeLast)
                place = low;
        }
        // Its place lies beyond the rows read: it leaves, to be read again where it now belongs.
        if (current >= 0 && place < 0) {
            eraseChildren(node, current, current + 1);
            gone.insert(elemID);
        } else if (current >= 0) {
            Node *moved = node->children[size_t(current)].get();
            // row is set, since place >= 0 requires it.
            moved->element.label = row->label;
            moved->element.picture = row->picture;
            moved->element.categoryID = row->categoryID;
            moved->element.sortKey = row->sortKey;
            // The view's numbering counts the row itself: a place after it is one further.
            const int to = place < current ? place : place + 1;
            // Qt rejects a move to the row itself or to just after it, which leaves the order
            // unchanged.
            if (to != current && to != current + 1) {
                beginMoveRows(index, current, current, index, to);
                auto taken = std::move(node->children[size_t(current)]);
                node->children.erase(node->children.begin() + current);
                // place counts the rows without the moved one, which is what the vector holds
                // after the erase.
                node->children.insert(node->children.begin() + place, std::move(taken));
                renumber(node, size_t(std::min(current, place)));
                endMoveRows();
            }
            const QModelIndex shown = indexOf(moved);
            emit dataChanged(shown, shown);
        } else if (place >= 0) {
            // Not among the rows read yet, but its place is: it comes in with its placeholder if
            // it has children.
            beginInsertRows(index, place, place);
            auto child = makeChild(node, *row);
            node->children.insert(node->children.begin() + place, std::move(child));
            renumber(node, size_t(place));
            endInsertRows();
        }
    }
    return gone;
}

// ---- The view --------------------------------------------------------------------------

ElementTreeView::ElementTreeView(QWidget *parent) : QTreeView(parent)
{
    // One column with no header, and rows of one height so the view can lay out long pages
    // quickly.
    setHeaderHidden(true);
    setUniformRowHeights(true);
    // F2 or a click on a row already selected starts an edit; each goes through beforeLabelEdit.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    connect(this, &QTreeView::clicked, this, ui::command(this, [this](const QModelIndex &index) {
                if (onNodeClick)
                    onNodeClick(index);
            }));
    // With canFetchMore false, scrolling is what reads further rows.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, ui::command(this, [this] { readRowsInView(); }));
}

void ElementTreeView::readRowsInView()
{
    if (!model() || m_reading || elements()->removingRows())
        return;
    // Fetching and dropping move the scroll bar, which would call this again.
    const QScopedValueRollback reading(m_reading, true);
    ElementTreeModel &nodes = *elements();
    // A node reads on when its last row read is in view or above it, and reads back when
    // its first row read is in view; the rows in view are all a scroll goes through.
    std::vector<QPersistentModelIndex> ends, starts;
    for (const QModelIndex &node : nodes.nodesWithMore()) {
        // A collapsed node, or one whose last child is a placeholder, reads nothing.
        if (!isExpanded(node) || !nodes.hasMore(node))
            continue;
        // The rect is invalid when the row is not laid out; a row above the bottom edge counts as
        // in view.
        const QRect last = visualRect(nodes.index(nodes.rowCount(node) - 1, 0, node));
        if (last.isValid() && last.top() < viewport()->height())
            ends.emplace_back(node);
    }
    // The row that stays where it is on the screen: the first read back in view, else the
    // top one.
    QPersistentModelIndex anchor = indexAt(QPoint(1, 1));
    // Walks down from the top row until the rows pass below the viewport.
    for (QModelIndex row = anchor; row.isValid() && visualRect(row).top() < viewport()->height(); row = indexBelow(row))
        if (row.row() == 0 && nodes.canFetchEarlier(row.parent())) {
            if (starts.empty())
                anchor = row;
            starts.emplace_back(row.parent());
        }
    if (ends.empty() && starts.empty())
        return;
    // Its offset from the top before the rows change, restored at the end.
    const int y = anchor.isValid() ? visualRect(anchor).top() : 0;
    // Neither the current row nor the anchor is ever dropped.
    const std::vector<QModelIndex> kept{currentIndex(), anchor};
    // Persistent indexes, since the fetches and drops that follow move rows under these nodes.
    for (const QPersistentModelIndex &node : ends) {
        nodes.fetchMore(node);
        nodes.dropBeyondKept(node, ElementTreeModel::End::First, kept);
    }
    for (const QPersistentModelIndex &node : starts) {
        nodes.fetchEarlier(node);
        nodes.dropBeyondKept(node, ElementTreeModel::End::Last, kept);
    }
    if (!anchor.isValid())
        return;
    scrollTo(anchor, QAbstractItemView::PositionAtTop);
    // In per-item scroll mode the scroll bar counts rows: y = 60 with rows 20 high shifts by 3.
    const int shift = verticalScrollMode() == QAbstractItemView::ScrollPerItem ? y / std::max(1, rowHeight(anchor)) : y;
    verticalScrollBar()->setValue(verticalScrollBar()->value() - shift);
}

void ElementTreeView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // A taller viewport can show the last row read without any scroll.
    ui::runCommand(this, [this] { readRowsInView(); });
}

bool ElementTreeView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    bool allowed = true;
    // An edit started from code arrives with AllEditTriggers and skips the check; so does a
    // trigger not enabled, which Qt refuses anyway.
    if (trigger != QAbstractItemView::AllEditTriggers && (editTriggers() & trigger) && beforeLabelEdit)
        ui::runCommand(this, [&] { allowed = beforeLabelEdit(index); });
    if (!allowed)
        return false;
    return QTreeView::edit(index, trigger, event);
}

void ElementTreeView::mouseReleaseEvent(QMouseEvent *event)
{
    // Taken before the base handler runs, from the point of the release.
    const QModelIndex pointed = indexAt(event->position().toPoint());
    QTreeView::mouseReleaseEvent(event);
    // Left and right releases are handled elsewhere, as a click and a pop-up request.
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton && onMouseUp)
        ui::runCommand(this, [&] { onMouseUp(event->button(), pointed); });
}

void ElementTreeView::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex before = currentIndex();
    {
        // A type-ahead search started by this key press is then reported once, here, not also by
        // keyboardSearch.
        const QScopedValueRollback inKeyPress(m_inKeyPress, true);
        QTreeView::keyPressEvent(event);
    }
    movedByKey(before);
}

// The blank of a typed name reaches the search from the type-ahead's filter, not through
// keyPressEvent, and moves the node all the same.
void ElementTreeView::keyboardSearch(const QString &search)
{
    // Captured before the search moves the current row.
    const QModelIndex before = currentIndex();
    QTreeView::keyboardSearch(search);
    if (!m_inKeyPress)
        movedByKey(before);
}

void ElementTreeView::movedByKey(const QModelIndex &before)
{
    // Only an actual move to a valid row is reported.
    if (currentIndex() != before && currentIndex().isValid() && onKeyMove)
        ui::runCommand(this, [this] { onKeyMove(currentIndex()); });
}
