// The concept commands of the main window: adding (through the add-concept dialog),
// renaming, editing the definition and deleting. Each writes the ontology in one
// transaction, which records the change for the linked termbases, and only then hands
// the change the store made to the notice (app/ConceptNotice.h).

#include "frmOntoEdit.h"

#include "frmNames.h"
#include "frmNewConcept.h"
#include "app/ConceptNotice.h"
#include "ontology/ConceptCommands.h"
#include "ontology/Global.h"
#include "ui/BusyRun.h"
#include "ui/DataList.h"
#include "ui/Forms.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"
#include "ui/ReadingBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The add-concept dialog open beside the main window, not its inverse copy.
std::shared_ptr<frmNewConcept> addConceptDialog()
{
    for (const auto &d : ui::forms().ofType<frmNewConcept>())
        if (!d->isInverseDialog())
            return d;
    return nullptr;
}

}  // namespace

void frmOntoEdit::mnuConceptAdd_Click()
{
    auto dialog = addConceptDialog();
    if (!dialog)
        dialog = ui::makeForm<frmNewConcept>();
    try {
        dialog->load();  // lists the parents
        dialog->show();
    } catch (const db::DbError &e) {
        dialog->unload();
        ui::errorBox(e.description());
    }
}

void frmOntoEdit::lblNewCpt_Change()
{
    const QString added = lblNewCpt.caption();
    if (added.isEmpty())
        return;
    // The dialog has told every window of the addition; this one shows the concept.
    CurrentConcept = added;
    FillNamesList();
    WriteSearch(added);
}

void frmOntoEdit::mnuConceptEditDef_Click()
{
    if (CurrentConcept.isEmpty())
        return;
    // The editor starts from what is stored, and compares with it.
    const QString stored = ConceptDefinition(CurrentConcept);
    const auto dialog = ui::makeForm<frmNames>();
    dialog->load();
    dialog->setCaption(QStringLiteral("Edit definition of  - ") + CurrentConcept);
    dialog->lblStart.setCaption(QStringLiteral("Definition"));
    dialog->txtConcept->setText(CurrentConcept);
    dialog->txtDef->setPlainText(stored);
    const QString described = CurrentConcept;
    dialog->store = [&] {
        const QString edited = dialog->txtDef->toPlainText();
        if (edited != stored)
            SetConceptDefinition(described, edited);
    };
    dialog->showModal(*this);
    const bool confirmed = dialog->lblStart.caption() == QStringLiteral("OK");
    const QString edited = dialog->txtDef->toPlainText();
    dialog->unload();
    if (confirmed)
        ui::showReading(*txtDef, edited);
}

void frmOntoEdit::mnuConceptEdit_Click()
{
    if (CurrentConcept.isEmpty())
        return;
    const QString reason = ProtectedConceptReason(CurrentConcept, QStringLiteral("renamed"));
    if (!reason.isEmpty()) {
        ui::msgBox(reason);
        return;
    }
    const QString old = CurrentConcept;
    const auto dialog = ui::makeForm<frmNames>();
    dialog->load();
    dialog->txtConcept->setText(CurrentConcept);
    dialog->ConceptType = CurrentType;
    dialog->lblStart.setCaption(QStringLiteral("Rename"));
    ConceptChanges changes;
    dialog->store = [&] {
        const QString renamed = dialog->txtConcept->text();
        if (renamed == old)
            return;
        const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
        // The key compares without regard to case, so a change of letter case only is
        // taken as the identifier of a concept that exists.
        if (ConceptExists(renamed)) {
            ui::msgBox(QStringLiteral("Concept:\r\n(") + QuoteChar + renamed + QuoteChar +
                           QStringLiteral(")\r\nis already in use. Please, try again."),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("error"));
            return;
        }
        // A concept's children are rewritten with it: the windows keep painting.
        ui::BusyRun busy;
        changes = RenameConcept(old, renamed, busy.keepPainting());
    };
    dialog->showModal(*this);
    const QString renamed = dialog->txtConcept->text();
    dialog->unload();
    if (changes.isEmpty())
        return;
    CurrentConcept = renamed;
    try {
        TellConceptChanges(changes);
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
}

void frmOntoEdit::mnuConceptDelete_Click()
{
    if (OntologyPath.isEmpty()) {
        ui::msgBox(QStringLiteral("No ontology is currently in use"));
        return;
    }
    if (CurrentConcept.isEmpty()) {
        ui::msgBox(QStringLiteral("You must select a concept in the list"));
        return;
    }
    const QString c = CurrentConcept;
    if (ui::msgBox(QStringLiteral(" Are you sure you want to delete this concept?\r\n") + c +
                       QStringLiteral("\r\nAll references to this concept will be deleted as well. Proceed?"),
                   ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Confirm Deletion")) != ui::Answer::Yes)
        return;
    QString inverse;
    if (CurrentType == RelationType) {
        if (ui::msgBox(QStringLiteral("This concept is a relation. Its inverse relation will also be deleted. Proceed?"),
                       ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Confirm Deletion")) != ui::Answer::Yes)
            return;
        inverse = InverseOf(c);
    }
    const QString reason = CurrentType == RootType ? ProtectedConceptReason(RootConcept, QStringLiteral("deleted"))
                                                   : ProtectedConceptReason(c, QStringLiteral("deleted"));
    if (!reason.isEmpty()) {
        ui::msgBox(reason);
        return;
    }

    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    ConceptChanges deleted;
    try {
        // What goes with the concept grows with what lies below it: the windows keep painting.
        ui::BusyRun busy;
        deleted = DeleteConcept(c, inverse, busy.keepPainting());
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
        return;
    }
    try {
        // The concept, its inverse and every concept purged with them, as one change.
        // The list is left without them, so the current concept is the first listed
        // one, or the root when none is listed: never a deleted one.
        TellConceptChanges(deleted);
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    dblConcepts->setFocus();
}
