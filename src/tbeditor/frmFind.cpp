/*
 * A find dialog that searches the termbase editor's elements for an entry (concept) or a term
 * matching a typed pattern. When the selected element already matches, the search goes on after
 * it. cmdFind_Click records the text in the history and builds m_pattern from the text and the
 * full-word box. It then sends the search to findConcept or FindTerm by the checked radio button.
 * Each search either selects what it finds in the editor or reports failure. Switching the element
 * type clears the text and reselects the root.
 */
#include "frmFind.h"

#include "frmTBEDitor.h"
#include "ontology/IdentifierRules.h"
#include "termbase/ElementTree.h"
#include "termbase/FindElements.h"
#include "termbase/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/FindHistory.h"
#include "ui/Forms.h"
#include "ui/MsgBox.h"
#include "ui/TypedKeyFilter.h"
#include "ui/TypedTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmFind::frmFind() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Find"));
    Label1 = new QLabel(QStringLiteral("Find:"), w);
    cbxFind = ui::typedTextBox(w);
    cbxFind->setMinimumContentsLength(24);
    Label1->setBuddy(cbxFind);
    chkFullWord = new QCheckBox(QStringLiteral("&Full word"), w);
    Frame1 = new QGroupBox(QStringLiteral("Element type"), w);
    optFindT = new QRadioButton(QStringLiteral("&Terms"), Frame1);
    optFindC = new QRadioButton(QStringLiteral("Conce&pts"), Frame1);
    // Concepts first: an entry is what the user looks for most often.
    optFindC->setChecked(true);
    auto *types = new QVBoxLayout(Frame1);
    types->addWidget(optFindT);
    types->addWidget(optFindC);
    cmdFind = new QPushButton(QStringLiteral("Find &Next"), w);
    cmdFind->setEnabled(false);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), w);
    setCancelButton(cmdCancel);

    auto *grid = new QGridLayout(w);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cbxFind, 0, 1, 1, 2);
    grid->addWidget(cmdFind, 0, 3);
    grid->addWidget(chkFullWord, 1, 1);
    grid->addWidget(Frame1, 1, 2, 2, 1);
    grid->addWidget(cmdCancel, 1, 3);

    QObject::connect(cmdFind, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdFind_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdCancel_Click(); }));
    QObject::connect(cbxFind, &QComboBox::editTextChanged, w, ui::command(w, [this](const QString &) { cbxFind_Change(); }));
    QObject::connect(cbxFind, &QComboBox::activated, w, ui::command(w, [this](int) { cbxFind_Click(); }));
    QObject::connect(optFindC, &QRadioButton::clicked, w, ui::command(w, [this](bool) { optFindC_Click(); }));
    QObject::connect(optFindT, &QRadioButton::clicked, w, ui::command(w, [this](bool) { optFindT_Click(); }));
    // Enter searches through the key handler in concept mode; otherwise it goes on to the
    // default button (there while the box holds a text to find).
    installTypedKeyFilter(cbxFind, [this](int key) { return cbxFind_KeyPress(key); }, {EnterKey::ToHandler});
}

frmTBEDitor &frmFind::editor() const { return *ui::loadedOrNew<frmTBEDitor>(); }

void frmFind::cmdFind_Click()
{
    const QString text = cbxFind->currentText();
    // An empty text or no open termbase ends the search with nothing recorded in the history.
    if (text.isEmpty() || TermbasePath.isEmpty())
        return;
    AddToHistory(text);
    // Kept in m_pattern so the search tests the selected node against the same pattern it searches
    // with.
    m_pattern = FindPattern(text, chkFullWord->isChecked());
    if (optFindC->isChecked())
        findConcept();
    else
        FindTerm();
}

void frmFind::findConcept()
{
    frmTBEDitor &tb = editor();
    ElementTreeModel &nodes = *tb.Tree1Nodes;
    const QModelIndex selected = tb.selectedNode();
    // Find Next: the selected entry matches, the search goes on after it and wraps around.
    qint64 after = 0;
    // Only a concept directly under the entries container counts as a starting point; anything
    // else leaves after at 0, so FindEntry is not told to go on past any element.
    if (nodes.image(selected) == QLatin1String("concept") &&
        nodes.key(selected.parent()) == ElementKey(EntriesContainerID) &&
        MatchesFindPattern(nodes.text(selected), m_pattern))
        after = nodes.elemID(selected);
    if (const std::optional<qint64> found = FindEntry(m_pattern, after)) {
        tb.SelectFoundElement(*found, true);
        return;
    }
    // On failure the entries container is selected, with false as the second argument (a found
    // entry passes true), before the message shows.
    tb.SelectFoundElement(EntriesContainerID, false);
    ui::msgBox(QStringLiteral("String not found"), ui::Buttons::Ok, ui::Icon::Exclamation);
}

void frmFind::FindTerm()
{
    frmTBEDitor &tb = editor();
    ElementTreeModel &nodes = *tb.Tree1Nodes;
    const QModelIndex selected = tb.selectedNode();
    // Unlike a concept, a selected term counts as a starting point wherever it sits; only its
    // image and text are checked.
    const bool goOn = nodes.image(selected) == QLatin1String("term") &&
                      MatchesFindPattern(nodes.text(selected), m_pattern);
    const qint64 after = goOn ? nodes.elemID(selected) : 0;
    if (const std::optional<qint64> found = FindTermElement(m_pattern, after)) {
        tb.SelectFoundElement(*found, false);
        return;
    }
    // Going on from the last term of all ends quietly, as there is nothing after it.
    if (goOn && !HasTermAfter(after))
        return;
    ui::msgBox(QStringLiteral("Term not found."), ui::Buttons::Ok, ui::Icon::Information);
}

void frmFind::AddToHistory(const QString &text) { ui::addToFindHistory(*cbxFind, LastFindText, text, HistorySize); }

void frmFind::cbxFind_Change()
{
    const bool any = !cbxFind->currentText().isEmpty();
    cmdFind->setEnabled(any);
    // Being the default button lets Enter in term mode run Find Next while there is text; an empty
    // box disables the button.
    cmdFind->setDefault(any);
}

// Picking a history item enables Find Next but does not make it the default button.
void frmFind::cbxFind_Click() { cmdFind->setEnabled(true); }

int frmFind::cbxFind_KeyPress(int key)
{
    // In term mode every key passes unchanged, so Enter reaches the default button.
    if (!optFindC->isChecked())
        return key;
    // 13 is the carriage return; the search runs as a command, and returning 0 swallows the key.
    if (key == 13) {
        ui::runCommand(window(), [this] { cmdFind_Click(); });
        return 0;
    }
    // Concepts are typed by the strict identifier rule, whatever the ontology's naming option.
    return NormalizeConceptKey(key);
}

void frmFind::optFindC_Click() { restartFromRoot(); }
void frmFind::optFindT_Click() { restartFromRoot(); }

void frmFind::restartFromRoot()
{
    // Clearing the text fires cbxFind_Change, which disables Find Next. Selecting the root leaves
    // no matching term or concept selected to go on after.
    cbxFind->clearEditText();
    editor().SelectFoundElement(RootElementID, false);
    cbxFind->setFocus();
}

void frmFind::cmdCancel_Click()
{
    // The dialog comes back empty, with Find Next disabled, when it is shown again.
    cbxFind->clearEditText();
    hide();
}
