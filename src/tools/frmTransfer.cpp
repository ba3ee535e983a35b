/*
 * Moves the concepts checked in the list from one subset to another. The From combo drives the
 * list: its text is resolved to a subset id (m_source), that subset's concepts are bound to the
 * check list, and m_listed records the text the list was built for. The To combo only sets
 * m_target. m_filling marks text changes made by code, so the change handlers neither reload the
 * list nor retarget while the combos are half filled. A transfer checks both names, asks for
 * confirmation, moves the checked texts and lists what remains in the source.
 */
#include "frmTransfer.h"

#include "ontology/ConceptList.h"
#include "ontology/Global.h"
#include "ontology/SelectionLists.h"
#include "ontology/Subsets.h"
#include "ui/BusyRun.h"
#include "ui/CheckList.h"
#include "ui/CommandBoundary.h"
#include "ui/MsgBox.h"
#include "ui/TypedTextBox.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The subset a combo names. Typing is not refused letter by letter: a text that names no
// subset gives 0, and the transfer refuses it.
int subsetNamed(const QString &text) { return FindSubsetID(text).value_or(0); }

// Replaces the items with names and keeps the earlier text when it is still one of them, else
// shows the first name; with no names, value(0) gives an empty text.
void offer(QComboBox *combo, const QStringList &names, const QString &kept)
{
    combo->clear();
    combo->addItems(names);
    combo->setEditText(names.contains(kept) ? kept : names.value(0));
}

}  // namespace

// Every handler is wrapped by ui::command, so an exception in it ends at the command boundary with
// one message box instead of going on into Qt.
frmTransfer::frmTransfer() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Subset Transfer"));
    cbxFrom = ui::typedTextBox(w);
    cbxTo = ui::typedTextBox(w);
    ListView1 = new ui::CheckList(w);
    cmdAll = new QPushButton(QStringLiteral("Select &All"), w);
    cmdClear = new QPushButton(QStringLiteral("C&lear Selection"), w);
    cmdTranfer = new QPushButton(QStringLiteral("&Transfer"), w);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), w);
    setCancelButton(cmdCancel);

    // editTextChanged fires on each keystroke and whenever code sets the text; activated fires
    // when an entry is picked, even the one already shown.
    QObject::connect(cbxFrom, &QComboBox::editTextChanged, w, ui::command(w, [this] { cbxFrom_Change(); }));
    QObject::connect(cbxFrom, &QComboBox::activated, w, ui::command(w, [this] { cbxFrom_Click(); }));
    QObject::connect(cbxTo, &QComboBox::editTextChanged, w, ui::command(w, [this] { cbxTo_Change(); }));
    QObject::connect(cbxTo, &QComboBox::activated, w, ui::command(w, [this] { cbxTo_Click(); }));
    QObject::connect(cmdAll, &QPushButton::clicked, w, ui::command(w, [this] { cmdAll_Click(); }));
    QObject::connect(cmdClear, &QPushButton::clicked, w, ui::command(w, [this] { cmdClear_Click(); }));
    QObject::connect(cmdTranfer, &QPushButton::clicked, w, ui::command(w, [this] { cmdTranfer_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this] { cmdCancel_Click(); }));

    auto *grid = new QGridLayout(w);
    grid->addWidget(new QLabel(QStringLiteral("From:"), w), 0, 0);
    grid->addWidget(cbxFrom, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("To:"), w), 1, 0);
    grid->addWidget(cbxTo, 1, 1);
    // The list spans grid rows 2 to 6 over the two left columns, the buttons stack beside it in
    // column 2, and the instruction takes row 7 across all three columns.
    grid->addWidget(ListView1, 2, 0, 5, 2);
    grid->addWidget(cmdAll, 2, 2);
    grid->addWidget(cmdClear, 3, 2);
    grid->addWidget(cmdTranfer, 4, 2);
    grid->addWidget(cmdCancel, 5, 2);
    auto *instruction =
        new QLabel(QStringLiteral("Select any number of concepts from the list. Then click \"Transfer\""), w);
    instruction->setWordWrap(true);
    grid->addWidget(instruction, 7, 0, 1, 3);
    w->resize(460, 420);
}

void frmTransfer::Form_Load() { FillSubsetCombos(); }

void frmTransfer::FillSubsetCombos()
{
    const QStringList names = ListSubsetNames();
    const QString from = cbxFrom->currentText();
    const QString to = cbxTo->currentText();
    // clear, addItems and setEditText all fire editTextChanged; without the flag each would reload
    // the list or reset the target from a combo not yet filled.
    m_filling = true;
    offer(cbxFrom, names, from);
    offer(cbxTo, names, to);
    m_filling = false;
    // Read once after filling, because cbxTo_Change ignored every change made under m_filling.
    m_target = subsetNamed(cbxTo->currentText());
    // Concepts come and go while the dialog waits hidden: the list is read again, and the
    // same source keeps the checks of the concepts it still holds.
    const int source = subsetNamed(cbxFrom->currentText());
    // Checks survive only when the From text resolves to the same id and is the very text listed:
    // source 3 listed as "A" and still "A" keeps them, while another subset or another text clears
    // them.
    const bool sameSource = source == m_source && cbxFrom->currentText() == m_listed;
    m_source = source;
    FillTransferList(sameSource ? Checks::Kept : Checks::Cleared);
}

void frmTransfer::cbxFrom_Change()
{
    // An empty text, as while the user erases a name to retype it, leaves the current list in
    // place.
    if (m_filling || cbxFrom->currentText().isEmpty())
        return;
    // A name that matches no subset gives 0, which FillTransferList binds as no source at all.
    m_source = subsetNamed(cbxFrom->currentText());
    FillTransferList();
}

void frmTransfer::cbxFrom_Click()
{
    // Picking from the list has changed the text already, unless the same subset was picked.
    if (cbxFrom->currentText() != m_listed)
        cbxFrom_Change();
}

void frmTransfer::cbxTo_Change()
{
    // Under m_filling the target is left for FillSubsetCombos to set once both combos are filled.
    if (!m_filling)
        m_target = subsetNamed(cbxTo->currentText());
}

void frmTransfer::cbxTo_Click() { cbxTo_Change(); }

// Binds the concepts of m_source, or no source when it is 0, and stores the From text in m_listed,
// which cbxFrom_Click and FillSubsetCombos compare against to tell whether the list already
// matches the combo.
void frmTransfer::FillTransferList(Checks checks)
{
    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    m_listed = cbxFrom->currentText();
    std::shared_ptr<ConceptList> concepts;
    if (m_source != 0)
        concepts = ConceptList::inSubset(OntologyDB, m_source);
    if (checks == Checks::Kept)
        ListView1->rebindKeepingChecks(concepts);
    else
        ListView1->bind(concepts);
    // The header names the subset by the From text as listed, so a mistyped name shows in the
    // header as typed.
    ListView1->setHeaderText(QString::number(ListView1->rowCount()) + QStringLiteral(" Concepts in ") + m_listed +
                             QStringLiteral(" subset"));
}

void frmTransfer::cmdAll_Click() { ListView1->setAllChecked(true); }

void frmTransfer::cmdClear_Click() { ListView1->setAllChecked(false); }

void frmTransfer::cmdTranfer_Click()
{
    // Both names are resolved again as they read now, since typing may have left either naming no
    // subset after m_source or m_target was set.
    for (QComboBox *c : {cbxFrom, cbxTo})
        if (subsetNamed(c->currentText()) == 0) {
            ui::msgBox(QStringLiteral("There is no subset named \"%1\". Choose one from the list.").arg(c->currentText()),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
            return;
        }
    // Compares ids, not texts.
    if (m_source == m_target) {
        ui::msgBox(QStringLiteral("Source subset can't be the same as target subset."), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Error"));
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure you want to transfer all selected concepts\r\nfrom ") +
                       cbxFrom->currentText() + QStringLiteral("\r\nto ") + cbxTo->currentText(),
                   ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Confirm transfer")) != ui::Answer::Yes)
        return;
    // Tested only after the confirmation; a list with rows but none checked is not refused here.
    if (ListView1->rowCount() == 0) {
        ui::msgBox(QStringLiteral("Nothing to transfer!"), ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    qsizetype moved = 0;
    {
        // The BusyRun's scope ends before the list is refilled, so its close filter is gone and
        // the paint callback is no longer in use by then.
        const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
        {
            // A million concepts checked take a while: the windows keep painting meanwhile.
            ui::BusyRun busy;
            moved = TransferConcepts(ListView1->checkedTexts(), m_source, m_target, [&](qsizetype) { busy.paint(); });
        }
        // What is left in the source subset, under the subset's own name.
        m_filling = true;
        // Shows the subset's own name for the source; m_filling keeps cbxFrom_Change from
        // reloading the list before the explicit refill below.
        cbxFrom->setEditText(GetSubsetName(m_source));
        m_filling = false;
        FillTransferList();
    }
    ui::msgBox(QString::number(moved) + QStringLiteral(" Concepts transferred."), ui::Buttons::Ok,
               ui::Icon::Information);
}

// Hides rather than destroys the dialog, so its combo texts and checks are still there when it is
// shown again.
void frmTransfer::cmdCancel_Click() { hide(); }
