// IS-A links of the current concept in lstISA, and the domains and ranges of an attribute
// or relation concept: each addition picks through a relation dialog shown modally, each
// deletion confirms first.

#include "frmOntoEdit.h"
#include "ontology/ConceptTypes.h"

#include "PaneCommands.h"
#include "frmEditRel.h"
#include "ontology/Global.h"
#include "ontology/IsaLinks.h"
#include "ontology/LocalSlots.h"
#include "ui/MsgBox.h"
#include "ui/PopupMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

namespace {



// Shows the prompt as a warning with only an OK button.
void refuse(const QString &prompt) { ui::msgBox(prompt, ui::Buttons::Ok, ui::Icon::Exclamation); }

// Says why a link was not written; false when it was.
bool refusedLink(LinkOutcome outcome, const QString &child, const QString &parent)
{
    // Only Done returns false; each refused outcome shows its reason and ends at return true, so
    // callers refill the IS-A list only after a link was written.
    switch (outcome) {
    case LinkOutcome::Done:
        return false;
    case LinkOutcome::Exists:
        refuse(QStringLiteral("ISA link exists."));
        break;
    case LinkOutcome::Cycle:
        // Parent is the picked concept and child the current one: picking Animal for Dog is
        // refused when Animal is Dog or one of its descendants.
        refuse(parent + QStringLiteral(" is ") + child +
               QStringLiteral(" itself or one of its descendants: the link would make a cycle."));
        break;
    case LinkOutcome::Gone:
        refuse(QStringLiteral("Nothing was changed: the link to ") + parent + QStringLiteral(" is no longer there."));
        break;
    }
    return true;
}



}  // namespace

frmOntoEdit::Pick frmOntoEdit::runPicker(const QString &caption, bool rangeIsValue)
{
    auto dialog = ui::makeForm<frmEditRel>();
    dialog->load();
    dialog->arrange(caption, CurrentConcept, rangeIsValue);
    // The caption is emptied before it is set, so the set always starts from an empty caption.
    dialog->lblStart.setCaption({});
    dialog->lblStart.setCaption(QStringLiteral("Start"));
    dialog->showModal(*this);
    // All three results are copied into the Pick before the dialog is unloaded.
    Pick pick{dialog->picked(), dialog->chosenConcept(), dialog->txtValue->text()};
    dialog->unload();
    return pick;
}

void frmOntoEdit::FillISAList()
{
    // The list is cleared first, so with no current concept or a failed read it stays empty
    // instead of showing the last concept's parents.
    lstISA->clear();
    if (CurrentConcept.isEmpty())
        return;
    try {
        ui::fillList(*lstISA, GetParents(CurrentConcept));
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
}

void frmOntoEdit::lstISA_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    // Edit needs a selected parent; Delete depends on the link count, not on the selection.
    mnuISAEdit->setEnabled(!selectedText(*lstISA).isEmpty());
    try {
        // The last parent stays: without it the concept would lose its place in the tree.
        mnuISADelete->setEnabled(CountIsaLinks(CurrentConcept) != 1);
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
        // A failed count shows no menu.
        return;
    }
    mnuISAAdd->setEnabled(true);
    ui::popupMenu(*mnuISA);
}

void frmOntoEdit::mnuISAAdd_Click()
{
    // The current concept is the child; the picked concept becomes another parent.
    const Pick pick = runPicker(QStringLiteral("Add ISA link"));
    if (!pick.chosen)
        return;
    if (!refusedLink(AddIsaLink(CurrentConcept, pick.conceptId), CurrentConcept, pick.conceptId))
        FillISAList();
}

void frmOntoEdit::mnuISAEdit_Click()
{
    const QString oldParent = selectedText(*lstISA);
    if (oldParent.isEmpty())
        return;
    const Pick pick = runPicker(QStringLiteral("Edit ISA link"));
    if (!pick.chosen)
        return;
    // The selected parent is replaced by the picked one; on a refusal the list stays as it was.
    if (!refusedLink(ReplaceIsaLink(CurrentConcept, oldParent, pick.conceptId), CurrentConcept, pick.conceptId))
        FillISAList();
}

void frmOntoEdit::mnuISADelete_Click()
{
    const QString parent = selectedText(*lstISA);
    if (parent.isEmpty())
        return;
    // The list is refilled only when deleteAfterAsking returns true.
    if (deleteAfterAsking(QStringLiteral("Confirm deletion of link:\r\n") + CurrentConcept + QStringLiteral(" : ISA : ") +
                              parent,
                          QStringLiteral("link"), [&] { return DeleteIsaLink(CurrentConcept, parent); }))
        FillISAList();
}

void frmOntoEdit::mnuDomainAdd_Click()
{
    const Pick pick = runPicker(QStringLiteral("Add Domain"));
    if (!pick.chosen)
        return;
    try {
        if (AddSlotConcept(CurrentConcept, DomainSlot, pick.conceptId) == AddOutcome::Exists)
            refuse(QStringLiteral("Domain exists."));
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    // Followers of the slot list are told in every case: when the domain was added, when it was
    // already there, and when the call failed.
    TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::mnuRangeAdd_Click()
{
    // A relation concept's range is a concept picked in the dialog; any other concept's range is a
    // typed value, so the picker is asked for a value in that case.
    const bool relationConcept = CurrentType == RelationType;
    const Pick pick = runPicker(QStringLiteral("Add Range"), !relationConcept);
    if (!pick.chosen)
        return;
    try {
        const AddOutcome outcome = relationConcept ? AddSlotConcept(CurrentConcept, RangeSlot, pick.conceptId)
                                                   : AddSlotValue(CurrentConcept, RangeSlot, pick.value);
        if (outcome == AddOutcome::Exists)
            refuse(QStringLiteral("Range exists."));
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::mnuDomainDelete_Click()
{
    QListWidgetItem *item = selectedItem(*lstRels);
    if (!item)
        return;
    // Deletion goes by the row key stored in RowKeyRole when the pane was filled, not by the shown
    // text.
    const qint64 key = item->data(RowKeyRole).toLongLong();
    if (deleteAfterAsking(QStringLiteral("Confirm deletion of DOMAIN:\r\n") + CurrentConcept + QStringLiteral(" : ") +
                              item->text(),
                          QStringLiteral("domain"), [key] { return DeleteRelationRow(key); }))
        TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::mnuRangeDelete_Click()
{
    // The question comes first: with nothing selected, Yes deletes nothing.
    QListWidgetItem *item = selectedItem(*lstAttrs);
    // With no item the key is 0 and the lambda returns true without deleting anything, so
    // followers are still told.
    const qint64 key = item ? item->data(RowKeyRole).toLongLong() : 0;
    // This is the same split as ShowLocalProperties: a relation concept's range pane holds
    // relation rows, and any other concept's range pane holds attribute rows.
    const bool relationConcept = CurrentType == RelationType;
    if (deleteAfterAsking(QStringLiteral("Confirm deletion of RANGE:\r\n") + CurrentConcept + QStringLiteral(" : ") +
                              (item ? item->text() : QString()),
                          QStringLiteral("range"),
                          [&] { return !item || (relationConcept ? DeleteRelationRow(key) : DeleteAttributeRow(key)); }))
        TellListFollowers(SharedList::Slots);
}
