/*
 * A modal dialog for writing, changing or deleting one concept's working note, and
 * EditConceptNote, the function that runs it. The constructor builds the text box and three
 * buttons, and routes each click through ui::command. OK and Delete call the store callback first,
 * when one is set, and only then record their button and hide. Cancel records and hides without
 * storing. EditConceptNote loads the stored note and points store at ApplyNoteAnswer. It then
 * shows the dialog modally, unloads it, and tells the note followers only when the answer changed
 * something.
 */
#include "frmNote.h"

#include "app/ListFollowers.h"
#include "ui/CommandBoundary.h"
#include "ui/MultiLineBox.h"
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmNote::frmNote() : ui::Form(new QDialog)
{
    QWidget *w = window();
    txtNote = ui::multiLineBox(w);
    txtNote->setToolTip(QStringLiteral("Type in your note here"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), w);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), w);
    setCancelButton(cmdCancel);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), w);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdDelete);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(w);
    all->addWidget(txtNote, 1);
    all->addLayout(buttons);
    w->resize(420, 300);
    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(w, [this] { cmdOK_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this] { cmdCancel_Click(); }));
    QObject::connect(cmdDelete, &QPushButton::clicked, w, ui::command(w, [this] { cmdDelete_Click(); }));
}

void frmNote::centreOn(const ui::Form &caller)
{
    const QRect c = caller.window()->frameGeometry();
    QWidget *w = window();
    // Centres on the caller's frame, including its title bar. For example, a caller frame at left
    // 100 and width 800 with this dialog 420 wide gives x = 100 + 400 - 210 = 290.
    w->move(c.left() + c.width() / 2 - w->width() / 2, c.top() + c.height() / 2 - w->height() / 2);
}

void frmNote::cmdOK_Click()
{
    // store runs before m_button is set and hide() is called. If it throws, neither happens, so
    // the dialog keeps the typed text.
    if (store)
        store(NoteButton::OK);
    m_button = NoteButton::OK;
    hide();
}

void frmNote::cmdCancel_Click()
{
    // m_button starts as Cancel, so closing the dialog by its frame gives the same answer as this
    // button without storing anything.
    m_button = NoteButton::Cancel;
    hide();
}

void frmNote::cmdDelete_Click()
{
    if (store)
        store(NoteButton::Delete);
    m_button = NoteButton::Delete;
    hide();
}

NoteChange EditConceptNote(ui::Form &owner, const QString &conceptId)
{
    const std::optional<NoteRow> note = GetConceptNote(conceptId);
    auto dialog = ui::makeForm<frmNote>();
    dialog->load();
    dialog->setCaption(QStringLiteral("Note - ") + conceptId);
    if (note)
        dialog->txtNote->setPlainText(note->note);
    // A new note, or an empty one, has nothing to delete: OK with no text deletes it.
    dialog->cmdDelete->setVisible(note && !note->note.isEmpty());
    dialog->centreOn(owner);
    NoteChange change = NoteChange::None;
    // Captures change, conceptId and dialog by reference. The answer a click writes therefore
    // reaches change before showModal returns.
    dialog->store = [&](NoteButton button) {
        change = ApplyNoteAnswer(conceptId, button, dialog->txtNote->toPlainText());
    };
    dialog->showModal(owner);
    dialog->unload();
    // Cancel leaves change at None. Followers hear only of an answer that ApplyNoteAnswer reports
    // as a change.
    if (change != NoteChange::None)
        TellListFollowers(SharedList::Notes);
    return change;
}
