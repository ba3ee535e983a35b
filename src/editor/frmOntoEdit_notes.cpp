// The working note of the current concept.

#include "ui/MsgBox.h"
#include "frmOntoEdit.h"

#include "frmNote.h"
#include "ontology/ConceptNotes.h"
#include "ui/Toolbar.h"

void frmOntoEdit::mnuConceptNote_Click()
{
    // Nothing is opened without a current concept.
    if (CurrentConcept.isEmpty())
        return;
    EditConceptNote(*this, CurrentConcept);
}

void frmOntoEdit::ShowNoteButton()
{
    // The Note button shows note-in when the concept has a note row and note-out otherwise.
    ToolBar1->setButtonImage(QStringLiteral("Note"),
                             ConceptHasNote(CurrentConcept) ? QStringLiteral("note-in") : QStringLiteral("note-out"));
}

void frmOntoEdit::followListChange(SharedList list)
{
    // Only the notes and slot lists are followed; any other list, or having no current concept,
    // changes nothing.
    if (CurrentConcept.isEmpty())
        return;
    if (list == SharedList::Notes)
        ShowNoteButton();
    else if (list == SharedList::Slots)
        ShowLocalProperties();
}

bool frmOntoEdit::ConceptHasNote(const QString &identifier) { return ConceptHasNoteRow(identifier); }
