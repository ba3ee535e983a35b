#pragma once
// The element tree of the open termbase as a model that reads rows as they are shown.
//
// A node whose children have not been read carries one placeholder child (text
// "FCNGMPSSBLND", no key); reading a node drops it and reads the first page of children,
// further pages follow as the view scrolls to them (fetchMore), and dropping a node's
// children puts the placeholder back, so the next read shows the file as it is then.
// Memory follows what has been read, never the number of elements in the file. An
// element already on its node's way up (the root made a child in its own branch by a
// damaged file) closes a cycle, and an element on the last level the tree opens (a note
// in a note in a note... of a file made elsewhere) ends its way (ui/TreeWays.h): both are
// shown, but never with children.

#include "TreeNodes.h"
#include "termbase/ElementTree.h"
#include "ui/TreeWays.h"

#include <QAbstractItemModel>
#include <QSet>
#include <QTreeView>
#include <functional>
#include <memory>
#include <vector>

class ElementTreeModel : public QAbstractItemModel {
public:
    // Rows read at a time under one node.
    static constexpr int PageSize = 200;
    // Rows the view keeps under one node as it reads on: the pages furthest from where it
    // reads are dropped and read again when scrolled back to, so that the view lays out
    // what it keeps, however many pages the user went through.
    static constexpr int RowsKept = 5 * PageSize;
    // Rows read on each side of an element read around: more than a window shows, so the
    // rows in view are there at once and the pages beyond follow as the view scrolls.
    static constexpr int RowsAround = PageSize / 4;

    explicit ElementTreeModel(const ImageList &images, QObject *parent = nullptr);
    ~ElementTreeModel() override;

    void clear();
    // The root element's node with its placeholder; the tree holds nothing else.
    QModelIndex addRoot(const QString &text);
    QModelIndex rootNode() const;

    // Drops the node's placeholder and reads the first page of its children, or, once
    // after readAroundNext, the page that holds that element; children read already stay.
    void readChildren(const QModelIndex &node);
    void readAroundNext(qint64 elemID) { m_readAround = elemID; }
    // Drops every child and gives the node its placeholder again.
    void dropChildren(const QModelIndex &node);
    // Reads the node's own row again (label, picture, whether it has children) and drops
    // its children, giving it the placeholder when it has any.
    void refreshNode(const QModelIndex &node);
    // Reads the node's children again, RowsAround of them on each side of the element, so
    // that it can be shown however far it lies in the order; invalid when the node has no
    // such child.
    QModelIndex readChildrenAround(const QModelIndex &node, qint64 elemID);
    // Rows after the last one read, and the nodes that have them.
    bool hasMore(const QModelIndex &node) const;
    std::vector<QModelIndex> nodesWithMore() const;
    // Puts the node's children with these elements where the order of the labels now
    // puts them (their concepts went or got new names): a row read moves in place,
    // keeping its branch and the view's marks on it; an element whose place lies among
    // the rows read comes in; one whose place lies beyond them goes, to be met as they are
    // read on. Returns the elements shown before that are no longer among the rows read.
    QSet<qint64> placeAgain(const QModelIndex &node, const std::vector<qint64> &elemIDs);
    // Rows before the first one read (after readChildrenAround).
    bool canFetchEarlier(const QModelIndex &node) const;
    void fetchEarlier(const QModelIndex &node);
    // Drops the node's rows beyond RowsKept at one end, the first ones or the last ones,
    // to be read again from the file; the rows of kept (or of their ancestors under the
    // node) and those between them and the other end stay. Returns the rows dropped.
    enum class End { First, Last };
    int dropBeyondKept(const QModelIndex &node, End end, const std::vector<QModelIndex> &kept);

    // The elements of every node read.
    std::vector<qint64> elementsRead() const;
    // Removes every node, with its branch, that shows one of the elements.
    void removeElements(const QSet<qint64> &elemIDs);
    // Reads again the label and picture of every node read that shows one of the
    // elements; their branches stay as they are.
    void relabel(const QSet<qint64> &elemIDs);

    // The node's child with the key, among the children read; invalid when none.
    QModelIndex childByKey(const QModelIndex &node, const QString &key) const;
    // Every node read, depth first, that has the key; invalid when none.
    QModelIndex findKey(const QString &key) const;
    // The number of nodes in the tree, placeholders included.
    int nodeCount() const;

    // The node is on the last level the tree opens: its children, if it has any, are not
    // shown.
    bool endsWay(const QModelIndex &node) const;

    QString key(const QModelIndex &node) const;
    QString image(const QModelIndex &node) const;
    QString text(const QModelIndex &node) const;
    qint64 elemID(const QModelIndex &node) const;
    bool isPlaceholder(const QModelIndex &node) const;
    void setText(const QModelIndex &node, const QString &text);

    // Runs for a label typed in place; the handler stores it and sets the text itself.
    std::function<void(const QModelIndex &node, const QString &newText)> onLabelEdited;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The view lays the tree out often and would read more rows of every open node each
    // time: the tree reads them itself, when the last one read comes into view.
    bool canFetchMore(const QModelIndex &) const override { return false; }
    // Rows are being removed: the view's reaction to it reads nothing.
    bool removingRows() const { return m_removing; }
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(const Node *node) const;
    std::unique_ptr<Node> makeNode(Node *parent, const ElementNodeRow &row) const;
    static bool givesChildren(const Node &node);
    // A node for a row read under parent, with its placeholder child when it has children.
    std::unique_ptr<Node> makeChild(Node *parent, const ElementNodeRow &row) const;
    void addPlaceholder(Node *node);
    void append(Node *node, std::vector<ElementNodeRow> rows);
    void removeAllChildren(Node *node);
    // Every removal of children goes through here, so that the nodes with more hold no
    // node removed.
    void eraseChildren(Node *node, int from, int to);
    void setMoreAfter(Node *node, bool more);
    static void renumber(Node *node, size_t from);
    // The one walk of the nodes read: visit says whether to go into a node's children.
    enum class Walk { Into, Past, Stop };
    template <class NodeType, class Visit>
    static void walk(NodeType *top, Visit visit);
    // Takes from rows read under the node those already among its children: another
    // instance changed their concepts since they were read, so that the page finds them
    // at another place. Returns their elements, to be placed again (placeAgain), each
    // keeping its branch and the view's marks, never shown twice.
    std::vector<qint64> takeShown(const Node *node, std::vector<ElementNodeRow> &rows) const;

    const ImageList &m_images;
    std::unique_ptr<Node> m_root;
    // Of the node a child is made for; forgotten as nodes go.
    mutable ui::WayUp<Node, qint64> m_wayUp;
    qint64 m_readAround = 0;
    bool m_removing = false;  // inside a removal of rows (eraseChildren)
    // The nodes with rows after their last one read, kept as pages come and go: a scroll
    // asks for them, and going through every node read would cost what was read before.
    QSet<const Node *> m_withMore;
};

// The view of the element tree: a click, a move by the keys, the release of any other
// button and the start of a label edit reach the window's handlers; scrolling to the top
// reads earlier rows.
class ElementTreeView : public QTreeView {
public:
    explicit ElementTreeView(QWidget *parent = nullptr);

    ElementTreeModel *elements() const { return static_cast<ElementTreeModel *>(model()); }
    using QTreeView::edit;  // starting an edit from code (Modify)

    std::function<void(const QModelIndex &)> onNodeClick;
    // The current node moved by a key (an arrow, Page Down, a typed name): the node now
    // highlighted. Not a click: a click also picks a cross-reference's target and takes
    // the focus into the value editor, a key does neither.
    std::function<void(const QModelIndex &)> onKeyMove;
    // The press of any button moves the selected node, but only the left one clicks, and
    // the right one asks for the pop-up (ui::onPopupRequest): this is the release of any
    // other. pointed is the node under the pointer (invalid over empty space).
    std::function<void(Qt::MouseButton button, const QModelIndex &pointed)> onMouseUp;
    // False refuses the edit.
    std::function<bool(const QModelIndex &)> beforeLabelEdit;

    // Reads the next rows of every open node whose last row read is in view, and the rows
    // before the first one read when that is in view; the rows at the other end of such a
    // node beyond RowsKept go, but never the current node, which the editor's commands act
    // on. The rows in view stay where they are on the screen.
    void readRowsInView();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyboardSearch(const QString &search) override;

private:
    void movedByKey(const QModelIndex &before);

    bool m_reading = false;
    bool m_inKeyPress = false;  // a search typed here is the key press's move, told once  // scrolling back to the row shown before does not read again
};
