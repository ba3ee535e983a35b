/*
 * Builds the panel's widgets and wires each button to its handler, then carries out the selection
 * options on the concept list. Clicking an option empties the selection and enables only the
 * controls that option uses. The Select button then acts on whichever option is checked, and a
 * selection that goes through scrolls to the top and reports the count through the status
 * callback. The rows come from the window's source function, read alphabetically by fill() and
 * read again when the sort changes. m_sortMode records the last order, so choosing the order
 * already shown does nothing.
 */
#include "ConceptSelectionPanel.h"

#include "ConceptSelectionList.h"
#include "db/Text.h"
#include "ontology/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogKeys.h"
#include "ui/Like.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"
#include "ui/TypedKeyFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Title shared by the message boxes that refuse an expression.
const QString Error = QStringLiteral("Error");

}  // namespace

ConceptSelectionPanel::ConceptSelectionPanel(const Options &options, QWidget *parent)
    : QWidget(parent), m_options(options)
{
    lstConcepts = new ConceptSelectionList(this);

    // The options start with "Select manually" checked and the expression field, subset box and
    // Select button disabled, the same state chooseOption(optSelect, false, false, false) sets.
    fraSelect = new QGroupBox(QStringLiteral("Select"), this);
    optAll = new QRadioButton(options.allCaption, fraSelect);
    optSelect = new QRadioButton(QStringLiteral("Select manually"), fraSelect);
    optSelect->setChecked(true);
    optRegExp = new QRadioButton(QStringLiteral("Expression"), fraSelect);
    txtRegExp = new QLineEdit(fraSelect);
    txtRegExp->setEnabled(false);
    optSubset = new QRadioButton(QStringLiteral("Subset"), fraSelect);
    cbxSubset = new QComboBox(fraSelect);
    cbxSubset->setEnabled(false);
    optHier = new QRadioButton(QStringLiteral("Subhierarchy"), fraSelect);
    cmdSelect = new QPushButton(QStringLiteral("Select"), fraSelect);
    cmdSelect->setEnabled(false);
    auto *select = new QGridLayout(fraSelect);
    select->addWidget(optAll, 0, 0, 1, 2);
    select->addWidget(optSelect, 1, 0, 1, 2);
    select->addWidget(optRegExp, 2, 0);
    select->addWidget(txtRegExp, 2, 1);
    select->addWidget(optSubset, 3, 0);
    select->addWidget(cbxSubset, 3, 1);
    select->addWidget(optHier, 4, 0, 1, 2);
    select->addWidget(cmdSelect, 5, 0, 1, 2);

    Frame3 = new QGroupBox(QStringLiteral("Sort"), this);
    optAlpha = new QRadioButton(QStringLiteral("Alphabetically"), Frame3);
    optAlpha->setChecked(true);
    optAsEntered = new QRadioButton(QStringLiteral("As entered"), Frame3);
    auto *sort = new QVBoxLayout(Frame3);
    sort->addWidget(optAlpha);
    sort->addWidget(optAsEntered);

    cmdClear = new QPushButton(QStringLiteral("Clear Selection"), this);
    cmdRefresh = new QPushButton(QStringLiteral("Refresh List"), this);

    auto *listButtons = new QHBoxLayout;
    listButtons->addWidget(cmdRefresh);
    listButtons->addWidget(cmdClear);
    listButtons->addStretch();
    auto *listColumn = new QVBoxLayout;
    listColumn->addWidget(lstConcepts, 1);
    listColumn->addLayout(listButtons);
    m_side = new QVBoxLayout;
    m_side->addWidget(fraSelect);
    m_side->addWidget(Frame3);
    auto *all = new QHBoxLayout(this);
    all->setContentsMargins(0, 0, 0, 0);
    all->addLayout(listColumn, 1);
    all->addLayout(m_side);

    // Each button's clicked signal is wrapped by ui::command and drops the bool that clicked
    // carries, so every handler is a plain member call.
    const auto on = [this](QAbstractButton *b, void (ConceptSelectionPanel::*handler)()) {
        QObject::connect(b, &QAbstractButton::clicked, this, ui::command(this, [this, handler](bool) { (this->*handler)(); }));
    };
    on(optAll, &ConceptSelectionPanel::optAll_Click);
    on(optSelect, &ConceptSelectionPanel::optSelect_Click);
    on(optRegExp, &ConceptSelectionPanel::optRegExp_Click);
    on(optSubset, &ConceptSelectionPanel::optSubset_Click);
    on(optHier, &ConceptSelectionPanel::optHier_Click);
    on(cmdSelect, &ConceptSelectionPanel::cmdSelect_Click);
    on(cmdClear, &ConceptSelectionPanel::cmdClear_Click);
    on(cmdRefresh, &ConceptSelectionPanel::cmdRefresh_Click);
    on(optAlpha, &ConceptSelectionPanel::optAlpha_Click);
    on(optAsEntered, &ConceptSelectionPanel::optAsEntered_Click);
    // The list's click handler goes through ui::runCommand, like the buttons, before
    // lstConcepts_Click runs.
    lstConcepts->onClick([this] { ui::runCommand(this, [this] { lstConcepts_Click(); }); });
    // Keys typed into the expression field pass through txtRegExp_KeyPress, which may return a
    // different key.
    installTypedKeyFilter(txtRegExp, [this](int key) { return txtRegExp_KeyPress(key); });
    // Enter in the expression or the subset selects by it; elsewhere it is the dialog's.
    ui::enterPresses(txtRegExp, cmdSelect);
    ui::enterPresses(cbxSubset, cmdSelect);
}

// Status texts are dropped until setStatus has given a callback.
void ConceptSelectionPanel::status(const QString &text) const
{
    if (m_status)
        m_status(text);
}

void ConceptSelectionPanel::showSelectionCount()
{
    status(QString::number(lstConcepts->selCount()) + QStringLiteral(" Concepts selected"));
}

bool ConceptSelectionPanel::fill()
{
    // The list and subsets are emptied and manual selection chosen before the source is asked, so
    // an empty source still leaves this clean state behind.
    lstConcepts->clear();
    cbxSubset->clear();
    optSelect->setChecked(true);
    chooseOption(optSelect, false, false, false);
    // With no source set, the concepts are empty and fill() returns false; m_sortMode is set only
    // on success, so a failed fill leaves it as it was.
    const QStringList concepts = m_source ? m_source(ConceptOrder::Alpha) : QStringList{};
    if (concepts.isEmpty())
        return false;
    lstConcepts->setItems(concepts);
    optAlpha->setChecked(true);
    m_sortMode = QStringLiteral("Alpha");
    status(QStringLiteral("0 Concepts selected"));
    return true;
}

void ConceptSelectionPanel::fillSubsets()
{
    // The chosen subset's text is kept before clearing, since clearing loses it. Example: "B"
    // chosen, new subsets "A","B" gives index 1; if "B" is gone index 0 is chosen, and with no
    // subsets nothing is.
    const QString chosen = cbxSubset->currentText();
    cbxSubset->clear();
    const QStringList subsets = ListSubsetNames();
    cbxSubset->addItems(subsets);
    const int kept = int(subsets.indexOf(chosen));
    if (kept >= 0)
        cbxSubset->setCurrentIndex(kept);
    else if (!subsets.isEmpty())
        cbxSubset->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------------------
// Options

void ConceptSelectionPanel::chooseOption(QRadioButton *option, bool expression, bool subset, bool select)
{
    // Each of the three controls is enabled only when the option uses it; checking the option's
    // button unchecks the others because all five share the group box as parent and radio buttons
    // there are exclusive.
    txtRegExp->setEnabled(expression);
    cbxSubset->setEnabled(subset);
    cmdSelect->setEnabled(select);
    option->setChecked(true);
}

void ConceptSelectionPanel::optAll_Click()
{
    // Every option click first empties the selection, so nothing chosen under one option carries
    // into another; "All" enables only Select, which then selects every row.
    cmdClear_Click();
    chooseOption(optAll, false, false, true);
}

void ConceptSelectionPanel::optSelect_Click()
{
    cmdClear_Click();
    chooseOption(optSelect, false, false, false);
}

void ConceptSelectionPanel::optRegExp_Click()
{
    cmdClear_Click();
    chooseOption(optRegExp, true, false, true);
    // Focus moves to the field so the pattern can be typed at once.
    txtRegExp->setFocus();
}

void ConceptSelectionPanel::optSubset_Click()
{
    cmdClear_Click();
    chooseOption(optSubset, false, true, true);
}

void ConceptSelectionPanel::optHier_Click()
{
    cmdClear_Click();
    chooseOption(optHier, false, false, true);
}

int ConceptSelectionPanel::txtRegExp_KeyPress(int key) const
{
    // The key is replaced only when the option asks for filtering and the ontology's naming
    // restriction is on; otherwise it passes through unchanged.
    if (m_options.filterExpressionKeys && OntologyInfo.Naming)
        return NormalizeConceptKey(key);
    return key;
}

// ---------------------------------------------------------------------------------------
// Selecting

void ConceptSelectionPanel::cmdSelect_Click()
{
    // "Select manually" does nothing here. A refused expression or subhierarchy returns before
    // scrolling and counting, so the list stays where it was.
    if (optAll->isChecked()) {
        lstConcepts->selectAll();
    } else if (optRegExp->isChecked()) {
        if (!selectByExpression())
            return;
    } else if (optSubset->isChecked()) {
        selectBySubset();
    } else if (optHier->isChecked()) {
        if (!selectSubhierarchy())
            return;
    } else {
        return;
    }
    lstConcepts->scrollToFirst();
    showSelectionCount();
}

bool ConceptSelectionPanel::selectByExpression()
{
    const QString pattern = txtRegExp->text();
    // Short patterns are refused before validation, e.g. "ab" shows the message and returns false
    // with the selection unchanged.
    if (pattern.size() < 3) {
        ui::msgBox(QStringLiteral("Enter at least 3 characters!"), ui::Buttons::Ok, ui::Icon::Information, Error);
        return false;
    }
    if (!ui::IsValidLikePattern(pattern)) {
        ui::msgBox(QStringLiteral("Invalid expression"), ui::Buttons::Ok, ui::Icon::Information, Error);
        return false;
    }
    m_ready = false;
    bool matched = false;
    // matched records any row the pattern fits, even one already selected, whereas selectWhere's
    // return counts only rows newly selected; so the no-match message appears only when no row
    // fits at all, and true is still returned so the count is shown.
    lstConcepts->selectWhere([&](const QString &text) {
        const bool m = ui::Like(text, pattern);
        matched = matched || m;
        return m;
    });
    if (!matched)
        ui::msgBox(QStringLiteral("No concepts matched your criteria."), ui::Buttons::Ok, ui::Icon::Information);
    m_ready = true;
    return true;
}

void ConceptSelectionPanel::selectBySubset()
{
    // The subset's id is looked up from the combo's text; names of the subset not in the list are
    // passed over by selectNamed.
    const int subset = GetSubsetID(cbxSubset->currentText());
    m_ready = false;
    lstConcepts->selectNamed(ListSubsetConcepts(subset));
    m_ready = true;
}

bool ConceptSelectionPanel::selectSubhierarchy()
{
    // The single selected row is the start, which a click can set because lstConcepts_Click keeps
    // the subhierarchy option checked.
    if (lstConcepts->selCount() != 1) {
        ui::msgBox(QStringLiteral("For this option you must select ONE concept in the list."), ui::Buttons::Ok,
                   ui::Icon::Exclamation, QStringLiteral("Select error"));
        return false;
    }
    const QString start = lstConcepts->text(lstConcepts->selectedRows().front());
    // An empty identifier is refused, and so is the root unless Options.rootSubhierarchy allows
    // it, compared with db::sameText.
    if (start.isEmpty() || (!m_options.rootSubhierarchy && db::sameText(start, RootConcept))) {
        ui::msgBox(QStringLiteral("The concept you selected is not valid."), ui::Buttons::Ok, ui::Icon::Exclamation);
        return false;
    }
    // The guard shows the hourglass while the descendants are read and restores the pointer when
    // the function returns.
    ui::MousePointerGuard hourglass(ui::MousePointer::Hourglass);
    const QStringList descendants = ListDescendantsUnordered(start);
    m_ready = false;
    // A leaf only gets a message; true is still returned, so the start stays selected and the
    // count is shown.
    if (descendants.isEmpty()) {
        ui::msgBox(QStringLiteral("The concept you selected is a leaf"), ui::Buttons::Ok, ui::Icon::Exclamation);
    } else {
        lstConcepts->selectNamed(descendants);
    }
    m_ready = true;
    return true;
}

void ConceptSelectionPanel::cmdClear_Click()
{
    // Ready is cleared only around the change itself; the count is shown once afterwards.
    m_ready = false;
    lstConcepts->clearSelection();
    m_ready = true;
    lstConcepts->scrollToFirst();
    showSelectionCount();
}

void ConceptSelectionPanel::cmdRefresh_Click()
{
    // A window's own refresh replaces the default entirely.
    if (m_refresh) {
        m_refresh();
        return;
    }
    lstConcepts->clear();
    optAlpha->setChecked(true);
    // Clearing the mode makes sortBy read the list again even when the mode was already "Alpha",
    // since sortBy returns early on an unchanged mode.
    m_sortMode.clear();
    sortBy(ConceptOrder::Alpha);
}

void ConceptSelectionPanel::lstConcepts_Click()
{
    // A click of the user means choosing by hand, unless a subhierarchy's start is being
    // picked; changing the option empties the selection, the clicked item included.
    if (!optHier->isChecked() && !optSelect->isChecked())
        optSelect_Click();
    // While a window has cleared ready, the count is left for the window to show.
    if (m_ready)
        showSelectionCount();
}

// ---------------------------------------------------------------------------------------
// Sorting

void ConceptSelectionPanel::optAlpha_Click() { sortBy(ConceptOrder::Alpha); }

void ConceptSelectionPanel::optAsEntered_Click() { sortBy(ConceptOrder::AsEntered); }

void ConceptSelectionPanel::sortBy(ConceptOrder order)
{
    // setItems leaves nothing selected, so changing the sort drops the selection and the count
    // shown afterwards is 0.
    const QString mode = order == ConceptOrder::Alpha ? QStringLiteral("Alpha") : QStringLiteral("AsEntered");
    if (m_sortMode == mode)
        return;
    ui::MousePointerGuard hourglass(ui::MousePointer::Hourglass);
    // Without a source the list is emptied, yet the mode is still recorded.
    lstConcepts->setItems(m_source ? m_source(order) : QStringList{});
    m_sortMode = mode;
    showSelectionCount();
}
