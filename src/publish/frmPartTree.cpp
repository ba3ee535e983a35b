/*
 * Shows a window of the concept tree below a given top, with a find box and a checkable Properties
 * button that shows side lists for the selected concept. The lists hold its local relations and
 * attributes, or domains and ranges for attribute and relation types. A popup on the tree or the
 * status bar opens the selected concept in the editor or the navigator. Launch reuses an open tree
 * with the same caption, or else makes, loads and fills a new one. One event filter feeds find-box
 * Enter keys and status-bar clicks into the form. followListChange refills the lists when the
 * shared slot list changes, keeping the rows that were current.
 */
#include "frmPartTree.h"

#include "frmOntoNav.h"

#include "app/ConceptEditorLink.h"
#include "ontology/ConceptTree.h"
#include "ontology/Global.h"
#include "ontology/LocalSlots.h"
#include "ui/CommandBoundary.h"
#include "ui/Forms.h"
#include "ui/Heading.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"
#include "ui/PlainText.h"
#include "ui/PopupMenu.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString TooShort = QStringLiteral("Type at least three characters!");
constexpr int ShortestSearch = 3;

// Types whose panels list domains and ranges instead of relations and attributes.
bool isAttributeType(int type) { return type == 3 || type == 13; }
bool isRelationType(int type) { return type == 4 || type == 14; }

// The pattern of a search for the text: a prefix, unless the text ends in "*" already.
QString patternOf(const QString &text)
{
    // For example "cell" gives "cell*", while "cell*" is kept as it is.
    return text.endsWith(QLatin1Char('*')) ? text : text + QLatin1Char('*');
}

class PartTreeEvents : public ui::EventFilter {
public:
    explicit PartTreeEvents(frmPartTree &form) : EventFilter(form.window(), form.window()), m_form(form) {}

protected:
    // Return and keypad Enter on the find box are both handed on as code 13 and swallowed, so the
    // combo box does nothing more with them; status-bar presses and double-clicks are reported but
    // still passed on.
    bool filter(QObject *watched, QEvent *event) override
    {
        if (watched == m_form.cbxFind && event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                m_form.cbxFind_KeyPress(13);
                return true;
            }
            return false;
        }
        if (watched == m_form.StatusBar1) {
            if (event->type() == QEvent::MouseButtonPress)
                m_form.StatusBar1_MouseDown(static_cast<QMouseEvent *>(event)->button());
            else if (event->type() == QEvent::MouseButtonDblClick)
                m_form.StatusBar1_PanelDblClick(1);
        }
        return false;
    }

private:
    frmPartTree &m_form;
};

}  // namespace

// The find button starts disabled and the properties button is checkable; its checked state is
// what decides whether the side lists are wanted. Status panel 1 names the selected node and panel
// 2 the ontology.
frmPartTree::frmPartTree() : ConceptTreeWindow(2)
{
    QMainWindow *w = mainWindow();
    addFindBox();
    QStyle *style = w->style();
    ToolBar1->addImage(QStringLiteral("find"), style->standardIcon(QStyle::SP_FileDialogContentsView));
    ToolBar1->addImage(QStringLiteral("properties"), style->standardIcon(QStyle::SP_FileDialogDetailedView));
    ToolBar1->addButton(QStringLiteral("find"), QStringLiteral("find"), QStringLiteral("Find Concept"))
        ->setEnabled(false);
    ToolBar1->addButton(QStringLiteral("properties"), QStringLiteral("properties"), QStringLiteral("Concept Properties"))
        ->setCheckable(true);
    ToolBar1->onButtonClick([this](const QString &key) { ToolBar1_ButtonClick(key); });
    StatusBar1->setPanelText(1, QStringLiteral("Selected Node"));
    StatusBar1->setPanelText(2, QStringLiteral("Ontology"));
    buildPanels();
    buildPopup();

    // One filter object serves both the find box and the status bar.
    auto *events = new PartTreeEvents(*this);
    // The combo box, not its line edit, holds the focus and receives the keys.
    cbxFind->installEventFilter(events);
    // A popup request on the tree goes through Tree1_MouseUp as a right button, the same path the
    // status bar's right press takes.
    ui::onPopupRequest(Tree1, ui::command(w, [this] { Tree1_MouseUp(Qt::RightButton); }));
    StatusBar1->installEventFilter(events);
    QObject::connect(cbxFind, &QComboBox::activated, w, ui::command(w, [this](int) { cbxFind_Click(); }));
    QObject::connect(lstRels, &QListWidget::itemClicked, w, ui::command(w, [this](auto &&...) { lstRels_Click(); }));
    QObject::connect(lstAttrs, &QListWidget::itemClicked, w, ui::command(w, [this](auto &&...) { lstAttrs_Click(); }));
    // Sets the enabled states before any node is selected.
    selectionChanged();
}

void frmPartTree::buildPanels()
{
    QMainWindow *w = mainWindow();
    auto *splitter = new QSplitter(Qt::Horizontal, w);
    splitter->addWidget(Tree1);
    m_panels = new QWidget(splitter);
    lblRels = heading(QStringLiteral("LOCAL RELATIONS"), m_panels);
    lstRels = new QListWidget(m_panels);
    lblAttrs = heading(QStringLiteral("LOCAL ATTRIBUTES"), m_panels);
    lstAttrs = new QListWidget(m_panels);
    auto *layout = new QVBoxLayout(m_panels);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblRels);
    layout->addWidget(lstRels, 1);
    layout->addWidget(lblAttrs);
    layout->addWidget(lstAttrs, 1);
    splitter->addWidget(m_panels);
    // The tree takes three parts of any extra width to the panels' two.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // Hidden until the properties button is checked.
    m_panels->setVisible(false);
    w->setCentralWidget(splitter);
}

void frmPartTree::buildPopup()
{
    mnuTree = new QMenu(QStringLiteral("TreeMenu"), window());
    mnuOpenEditor = ui::addMenuItem(mnuTree, QStringLiteral("Open concept in &Editor"), this,
                                    &frmPartTree::mnuOpenEditor_Click);
    mnuTree->addSeparator();
    mnuOpenNav = ui::addMenuItem(mnuTree, QStringLiteral("Open concept in &Navigator"), this,
                                 &frmPartTree::mnuOpenNav_Click);
}

// The caption is the key for reuse: a second launch with the same caption shows the open window
// with its top concept unchanged, and the topConcept passed in goes unused.
std::shared_ptr<frmPartTree> frmPartTree::Launch(const QString &caption, const QString &topConcept)
{
    for (const auto &open : ui::forms().ofType<frmPartTree>())
        if (open->caption() == caption) {
            open->show();  // restores a minimized window and gives it the focus
            return open;
        }
    auto tree = ui::makeForm<frmPartTree>();
    tree->load();
    tree->lblTopNode_Change(topConcept);
    tree->setCaption(caption);
    tree->show();
    return tree;
}

void frmPartTree::Form_Load()
{
    StatusBar1->setPanelText(2, OntologyInfo.Name);
    window()->resize(ui::twipsToPixels(5000), ui::twipsToPixels(6000));
    // The same minimum that TogglePropertyPanels returns to when the lists are hidden.
    window()->setMinimumSize(ui::twipsToPixels(4500), ui::twipsToPixels(2500));
}

void frmPartTree::lblTopNode_Change(const QString &topConcept)
{
    // The top always shows an expander; expanding a top without children shows nothing.
    setTopConcept(topConcept, true);
    StatusBar1->setPanelText(1, topConcept);
    // The top is selected, so the commands on the selected node have one from the start.
    selectFromSearch(TreeModel->top());
}

// Unlike a typed search, this has no three-character check: "ab" puts "ab*" into the history, then
// looks up "ab" exactly.
void frmPartTree::lblFind_Change(const QString &conceptId)
{
    // A concept handed over counts as searched for, as a typed search does: its pattern
    // goes into the history whatever the outcome.
    AddFindHistory(patternOf(conceptId));
    FindExactConcept(conceptId);
}

// No length check here, which searchFromKeys makes; the pattern goes into the history before the
// search runs, so a search that finds nothing is remembered too.
void frmPartTree::SearchConcept()
{
    const QString pattern = patternOf(cbxFind->currentText());
    AddFindHistory(pattern);
    searchPattern(pattern);
}

void frmPartTree::searchFromKeys()
{
    // With fewer than three characters, no search runs and nothing is added to the history.
    if (cbxFind->currentText().size() < ShortestSearch) {
        ui::msgBox(TooShort, ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    SearchConcept();
}

// Keys pass through unchanged; Enter also starts the checked search, run as a command.
int frmPartTree::cbxFind_KeyPress(int key)
{
    if (key == 13)
        ui::runCommand(window(), [this] { searchFromKeys(); });
    return key;
}

void frmPartTree::cbxFind_Click() { cbxFind_Change(); }

void frmPartTree::ToolBar1_ButtonClick(const QString &key)
{
    if (key == QLatin1String("find"))
        searchFromKeys();
    else if (key == QLatin1String("properties"))
        TogglePropertyPanels();
}

// This reads the button's checked state, not whether m_panels is visible.
bool frmPartTree::propertiesShown() const { return ToolBar1->button(QStringLiteral("properties"))->isChecked(); }

void frmPartTree::nodeClicked()
{
    Tree1_NodeClick();
    Tree1_Click();
}

void frmPartTree::selectionChanged()
{
    const bool selected = selectedNode() != nullptr;
    mnuOpenEditor->setEnabled(selected);
    mnuOpenNav->setEnabled(selected);
    // While the lists are shown, the button stays enabled with no selection, so the lists can
    // still be hidden.
    ToolBar1->button(QStringLiteral("properties"))->setEnabled(selected || propertiesShown());
}

// SelectedConcept follows every click, but the type is looked up only while properties are wanted.
// When no type is found, SelectedType keeps its earlier value and the lists are left as they were.
void frmPartTree::Tree1_NodeClick()
{
    const Node *node = selectedNode();
    if (!node)
        return;
    SelectedConcept = node->text;
    if (!propertiesShown())
        return;
    const std::optional<int> type = FindConceptType(SelectedConcept);
    if (!type) {
        ui::errorBox(QStringLiteral("Fatal Error. Error code PT001. Please report"));
        return;
    }
    SelectedType = *type;
    if (m_panels->isVisible())
        ShowLocalSlots();
}

void frmPartTree::Tree1_Click() { StatusBar1->setPanelText(1, selectedText()); }

void frmPartTree::ShowLocalSlots()
{
    // Types 3 and 13 fill both lists from the slot rows, with the ranges coming from attribute
    // values. Types 4 and 14 take their ranges from relation rows. Any other type lists its own
    // relations and attributes.
    const bool slotConcept = isAttributeType(SelectedType) || isRelationType(SelectedType);
    lblRels->setText(slotConcept ? QStringLiteral("LOCAL DOMAINS") : QStringLiteral("LOCAL RELATIONS"));
    lblAttrs->setText(slotConcept ? QStringLiteral("LOCAL RANGES") : QStringLiteral("LOCAL ATTRIBUTES"));
    lstRels->clear();
    lstAttrs->clear();
    QStringList rels, attrs;
    if (slotConcept) {
        for (const RelationRow &r : GetSlotRelationRows(SelectedConcept, DomainSlot))
            rels << SlotItemText(r.concept2, r.isDefault);
        if (isAttributeType(SelectedType))
            for (const AttributeRow &r : GetSlotAttributeRows(SelectedConcept, RangeSlot))
                attrs << SlotItemText(r.value, r.isDefault);
        else
            for (const RelationRow &r : GetSlotRelationRows(SelectedConcept, RangeSlot))
                attrs << SlotItemText(r.concept2, r.isDefault);
    } else {
        for (const RelationRow &r : GetRelationRows(SelectedConcept))
            rels << RelationItemText(r);
        for (const AttributeRow &r : GetAttributeRows(SelectedConcept))
            attrs << AttributeItemText(r);
    }
    ui::fillList(*lstRels, rels);
    ui::fillList(*lstAttrs, attrs);
}

// This acts only on Slots changes, while the lists are shown and a concept has been chosen. The
// current text of each list is kept, the lists are refilled, and the first row with exactly that
// text is made current again. An empty or vanished text leaves that list with no row reselected.
void frmPartTree::followListChange(SharedList list)
{
    if (list != SharedList::Slots || !m_panels->isVisible() || SelectedConcept.isEmpty())
        return;
    const auto currentText = [](const QListWidget *rows) {
        return rows->currentItem() ? rows->currentItem()->text() : QString();
    };
    const QString rel = currentText(lstRels);
    const QString attr = currentText(lstAttrs);
    ShowLocalSlots();
    for (const auto &[rows, text] : {std::pair{lstRels, rel}, std::pair{lstAttrs, attr}})
        if (const QList<QListWidgetItem *> found = rows->findItems(text, Qt::MatchExactly); !text.isEmpty() && !found.isEmpty())
            rows->setCurrentItem(found.first());
}

void frmPartTree::TogglePropertyPanels()
{
    const bool shown = propertiesShown();
    // The lists follow the button's checked state.
    m_panels->setVisible(shown);
    // Room for the panels beside the tree.
    window()->setMinimumSize(shown ? QSize(ui::twipsToPixels(6000), ui::twipsToPixels(4000))
                                   : QSize(ui::twipsToPixels(4500), ui::twipsToPixels(2500)));
    // Showing runs the node click again, so the type is looked up and the lists are filled for the
    // concept already selected.
    if (shown)
        Tree1_NodeClick();
    // Done after the visibility change, so with no selection an unchecked button becomes disabled.
    selectionChanged();
}

void frmPartTree::lstRels_Click()
{
    // The list's tooltip becomes the clicked row's text; an empty row keeps the tooltip already
    // there.
    if (QListWidgetItem *item = lstRels->currentItem(); item && !item->text().isEmpty())
        lstRels->setToolTip(ui::plainToolTip(item->text()));
}

void frmPartTree::lstAttrs_Click()
{
    if (QListWidgetItem *item = lstAttrs->currentItem(); item && !item->text().isEmpty())
        lstAttrs->setToolTip(ui::plainToolTip(item->text()));
}

void frmPartTree::Tree1_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        ui::popupMenu(*mnuTree);
}

void frmPartTree::StatusBar1_MouseDown(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        ui::popupMenu(*mnuTree);
}

namespace {

// The main window shows the concept and comes to the front, restored when minimized.
void showInEditor(const QString &conceptId)
{
    // The first open form that is a ConceptEditorLink is used; when there is none, nothing
    // happens.
    for (const auto &form : ui::forms().snapshot())
        if (auto *editor = dynamic_cast<ConceptEditorLink *>(form.get())) {
            editor->GoToConcept(conceptId);
            form->show();
            return;
        }
}

}  // namespace

void frmPartTree::StatusBar1_PanelDblClick(int)
{
    // Whatever panel was clicked, the concept opened is the text in panel 1, which the top concept
    // or the last tree click put there.
    ui::runCommand(window(), [this] { showInEditor(StatusBar1->panelText(1)); });
}

void frmPartTree::mnuOpenEditor_Click()
{
    if (const Node *node = selectedNode())
        showInEditor(node->text);
}

void frmPartTree::mnuOpenNav_Click()
{
    const Node *node = selectedNode();
    if (!node)
        return;
    const QString conceptId = node->text;
    // An already loaded navigator is reused; it is shown before lblGoTo_Change selects the concept
    // and shows its page.
    const auto navigator = ui::loadedOrNew<frmOntoNav>();
    navigator->show();
    navigator->lblGoTo_Change(conceptId);
}
