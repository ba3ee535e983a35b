/*
 * Builds the shared concept-tree window and runs its find commands. The constructor makes the
 * toolbar, the tree view over its model, the status bar with a hidden progress bar, and the find
 * box, then wires the tree's signals to the handlers. A pattern search first looks concepts up in
 * the file and opens the tree along their IS-A paths with revealAll, then steps through matching
 * nodes with nextMatch. ConceptsRevealed records that the look-up was done for the find box's
 * current text; editing the box clears it, and so does a collapse, because it empties the box.
 */
#include "ConceptTreeWindow.h"

#include "ontology/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/FindHistory.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"
#include "ui/TypedTextBox.h"

#include "db/Text.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QProgressBar>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>

namespace {
const QString NotFound = QStringLiteral("String not found");
const QString NotInTree = QStringLiteral("The concepts found are not part of this tree");
}  // namespace

ConceptTreeWindow::ConceptTreeWindow(int statusPanels) : ui::Form(new QMainWindow)
{
    QMainWindow *w = mainWindow();
    ToolBar1 = ui::Toolbar::addTo(w, {});
    TreeModel = new ConceptTreeModel(w);
    Tree1 = new ConceptTreeView(w);
    Tree1->setModel(TreeModel);
    StatusBar1 = new ui::StatusBar(statusPanels, w);
    w->setStatusBar(StatusBar1);
    ProgressBar1 = new QProgressBar(StatusBar1);
    ProgressBar1->setVisible(false);
    StatusBar1->addPermanentWidget(ProgressBar1);
    cbxFind = ui::typedTextBox(w);
    cbxFind->setMaxCount(HistorySize);
    // connectTree reads Tree1->selectionModel(), which QTreeView creates in setModel, so it has to
    // run after the model is set.
    connectTree();
}

QMainWindow *ConceptTreeWindow::mainWindow() const { return static_cast<QMainWindow *>(window()); }

void ConceptTreeWindow::addFindBox()
{
    cbxFind->setFixedWidth(ui::twipsToPixels(3000));
    ToolBar1->addWidget(cbxFind);
}

void ConceptTreeWindow::connectTree()
{
    QWidget *w = window();
    QObject::connect(Tree1, &QTreeView::expanded, w, ui::command(w, [this](const QModelIndex &i) { Tree1_Expand(i); }));
    QObject::connect(Tree1, &QTreeView::collapsed, w,
                     ui::command(w, [this](const QModelIndex &i) { Tree1_Collapse(i); }));
    QObject::connect(Tree1, &QTreeView::clicked, w, ui::command(w, [this](const QModelIndex &) { nodeClicked(); }));
    QObject::connect(Tree1->selectionModel(), &QItemSelectionModel::currentChanged, w,
                     ui::command(w, [this](const QModelIndex &current, const QModelIndex &) {
                         selectionChanged();
                         // A node the keys moved to counts as clicked; a press of the mouse
                         // is a click once the button is let go.
                         if (!m_selectingFromSearch && current.isValid() &&
                             QApplication::mouseButtons() == Qt::NoButton)
                             nodeClicked();
                     }));
    QObject::connect(cbxFind, &QComboBox::editTextChanged, w, ui::command(w, [this](auto &&...) { cbxFind_Change(); }));
}

void ConceptTreeWindow::setTopConcept(const QString &conceptId, bool mayHaveChildren)
{
    TreeModel->setTop(conceptId, mayHaveChildren);
    // A new top node drops every node a search opened, so the next search has to look the concepts
    // up again.
    ConceptsRevealed = false;
}

void ConceptTreeWindow::Tree1_Expand(const QModelIndex &index) { AddChildNodes(TreeModel->nodeOf(index)); }

void ConceptTreeWindow::AddChildNodes(Node *node) { TreeModel->fetchChildren(node); }

void ConceptTreeWindow::Tree1_Collapse(const QModelIndex &index)
{
    TreeModel->dropChildren(TreeModel->nodeOf(index));
    // What the search revealed is gone with the nodes: the next search looks up anew.
    cbxFind->setEditText(QString());
}

void ConceptTreeWindow::openNode(Node *node)
{
    // fetchChildren does nothing for a node already read; expand then emits expanded, and
    // Tree1_Expand's own fetch finds the children read and adds none.
    TreeModel->fetchChildren(node);
    const QModelIndex index = TreeModel->indexOf(node);
    if (!node->children.empty() && !Tree1->isExpanded(index))
        Tree1->expand(index);
}

void ConceptTreeWindow::RevealConcept(const QString &conceptId) { revealAll({conceptId}); }

ConceptTreeWindow::Node *ConceptTreeWindow::revealAll(const QStringList &concepts)
{
    // A lattice of many diamonds has more nodes along its paths than anyone could read.
    constexpr size_t MostOpened = 200000;
    Node *top = TreeModel->top();
    if (!top)
        return nullptr;
    // The file does not change while the window looks it up: one read transaction locks
    // and checks it once.
    db::Transaction read(OntologyDB, db::Transaction::Kind::Read);
    // Maps a concept's key to the children that lie on a path down to a concept looked up; the
    // walk follows only the nodes whose concept has an entry.
    const QHash<QString, QStringList> ways = IsaWaysDown(top->text, concepts);
    if (ways.isEmpty())
        return nullptr;
    Tree1->deferLayout();
    // Top down, each node on the way opened once, its children in order.
    std::vector<Node *> stack{top};
    size_t opened = 0;
    Node *end = nullptr;
    while (!stack.empty() && opened < MostOpened) {
        Node *node = stack.back();
        stack.pop_back();
        const auto way = ways.constFind(ConceptKey(node->text));
        if (way == ways.cend())
            continue;
        // A node on the last level is never opened; only the first one met is kept, for the
        // message and the selection.
        if (ConceptTreeModel::endsWay(*node)) {
            if (!end)
                end = node;
            continue;
        }
        openNode(node);
        ++opened;
        for (auto c = way->crbegin(); c != way->crend(); ++c)
            if (Node *child = TreeModel->findChild(node, *c); child && !child->closesCycle)
                stack.push_back(child);
    }
    read.commit();
    return end;
}

QStringList ConceptTreeWindow::sayBelowLevels(const QStringList &concepts, const Node *end)
{
    // Every node now in the tree is collected by key, so a concept counts as shown if it has a
    // node anywhere, not just on one path.
    QSet<QString> shown;
    for (const Node *n : TreeModel->nodesWhere([](const Node &) { return true; }))
        shown.insert(ConceptKey(n->text));
    QStringList below;
    for (const QString &c : concepts)
        if (!shown.contains(ConceptKey(c)))
            below << c;
    if (below.isEmpty())
        return below;
    const QString first = QuoteChar + below.first() + QuoteChar;
    // For example, with two concepts unshown the text reads "2 of the concepts found, "X" the
    // first, lie"; with one it reads ""X" lies".
    const QString what = below.size() == 1
                             ? first + QStringLiteral(" lies")
                             : QLocale().toString(below.size()) + QStringLiteral(" of the concepts found, ") + first +
                                   QStringLiteral(" the first, lie");
    ui::msgBox(ui::belowLevelsText(what, QuoteChar + end->text + QuoteChar), ui::Buttons::Ok, ui::Icon::Information);
    return below;
}

void ConceptTreeWindow::showWayEnd(Node *end, const QString &conceptId)
{
    selectFromSearch(end);
    showBelowLevels(conceptId);
}

ConceptTreeWindow::Node *ConceptTreeWindow::nextMatch(const QString &key,
                                                        const std::function<bool(const Node &)> &matches)
{
    // The list is rebuilt when the key changes, when nodes were added or dropped since it was
    // built, or when it was empty.
    if (key != m_matchKey || TreeModel->generation() != m_matchGeneration || m_matches.empty()) {
        m_matches = TreeModel->nodesWhere(matches);
        m_matchKey = key;
        m_matchGeneration = TreeModel->generation();
    }
    if (m_matches.empty())
        return nullptr;
    Node *selected = selectedNode();
    // A selection that does not match restarts at the first match.
    if (!selected || !matches(*selected))
        return m_matches.front();
    // upper_bound works because nodesWhere returns nodes in order of addition, so their serials
    // rise. For example, with matches of serials 3, 8 and 12 and serial 8 selected, 12 comes next;
    // with 12 selected, the scan goes back to the front.
    const auto after = std::upper_bound(m_matches.begin(), m_matches.end(), selected->serial,
                                        [](quint64 serial, const Node *n) { return serial < n->serial; });
    if (after != m_matches.end())
        return *after;
    // One cycle ends here: from the top again, where a matching top node counts as the
    // current one, so the scan goes on after it unless it is the only match.
    if (m_matches.front() == TreeModel->top() && m_matches.size() > 1)
        return m_matches[1];
    return m_matches.front();
}

void ConceptTreeWindow::selectFromSearch(Node *node)
{
    const QModelIndex index = TreeModel->indexOf(node);
    // The flag keeps the currentChanged handler from taking this selection for a click.
    m_selectingFromSearch = true;
    Tree1->setCurrentIndex(index);
    m_selectingFromSearch = false;
    Tree1->scrollTo(index);
}

void ConceptTreeWindow::searchPattern(const QString &pattern, const std::function<void()> &afterLookUp)
{
    Node *end = nullptr;
    QStringList below;
    // Only the first search after the text changed reads the file; later ones just step to the
    // next node.
    if (!ConceptsRevealed) {
        const QStringList found = FindConceptsLike(pattern);
        if (found.isEmpty()) {
            ui::msgBox(NotFound, ui::Buttons::Ok, ui::Icon::Exclamation);
            ConceptsRevealed = false;
            return;
        }
        end = revealAll(found);
        ConceptsRevealed = true;
        if (afterLookUp)
            afterLookUp();
        // Unshown concepts are looked for only when some path reached the last level.
        if (end)
            below = sayBelowLevels(found, end);
    }
    Node *next = nextMatch(QStringLiteral("like:") + pattern, [&pattern](const Node &n) {
        return db::likeMatch(n.text, pattern, Qt::CaseInsensitive);
    });
    // No node matches, but a concept lies below the last level: the node where its path ends is
    // selected instead.
    if (!next && !below.isEmpty()) {
        showWayEnd(end, below.first());
        return;
    }
    if (!next) {
        ui::msgBox(NotInTree, ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    selectFromSearch(next);
}

ConceptTreeWindow::Node *ConceptTreeWindow::FindExactConcept(const QString &conceptId,
                                                               const std::function<void()> &afterLookUp)
{
    {
        // The blocker keeps setEditText from emitting editTextChanged; cbxFind_Change is then
        // called once directly, so ConceptsRevealed is cleared and the find button follows the new
        // text.
        const QSignalBlocker quiet(cbxFind);
        cbxFind->setEditText(conceptId);
    }
    cbxFind_Change();
    // An empty identifier is refused before the file is asked.
    if (conceptId.isEmpty() || !ConceptExists(conceptId)) {
        ui::msgBox(NotFound, ui::Buttons::Ok, ui::Icon::Exclamation);
        return nullptr;
    }
    // Unlike a pattern search, afterLookUp runs before the tree is opened.
    if (afterLookUp)
        afterLookUp();
    // The exact search reveals every time, whatever ConceptsRevealed says.
    Node *end = revealAll({conceptId});
    Node *next = nextMatch(QStringLiteral("exact:") + conceptId,
                           [&conceptId](const Node &n) { return db::sameText(n.text, conceptId); });
    if (!next && end) {
        sayBelowLevels({conceptId}, end);
        showWayEnd(end, conceptId);
        return nullptr;
    }
    if (!next) {
        ui::msgBox(QuoteChar + conceptId + QuoteChar + QStringLiteral(" is not part of this tree"), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
        return nullptr;
    }
    selectFromSearch(next);
    return next;
}

void ConceptTreeWindow::AddFindHistory(const QString &text)
{
    ui::addToFindHistory(*cbxFind, LastFindText, text, HistorySize);
}

void ConceptTreeWindow::cbxFind_Change()
{
    ConceptsRevealed = false;
    // Without a find button on the toolbar only the flag changes.
    if (QAction *find = ToolBar1->button(QStringLiteral("find")))
        find->setEnabled(!cbxFind->currentText().isEmpty());
}

ConceptTreeWindow::Node *ConceptTreeWindow::selectedNode() const { return TreeModel->nodeOf(Tree1->currentIndex()); }

QString ConceptTreeWindow::selectedText() const
{
    const Node *n = selectedNode();
    return n ? n->text : QString();
}

QStringList ConceptTreeWindow::findHistory() const
{
    QStringList out;
    for (int i = 0; i < cbxFind->count(); ++i)
        out << cbxFind->itemText(i);
    return out;
}
