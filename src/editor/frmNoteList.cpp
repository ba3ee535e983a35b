/*
 * A modeless list of every concept's working note, with the concept, date and note in columns, and
 * buttons to edit the current note, delete the selected ones or close. FillNoteList reads all
 * notes anew, then restores the selection and the current row by concept key. It runs on load and
 * whenever a Notes list change is announced, including the announcement this window makes after
 * its own deletions. Concept changes to the ontology are applied to the rows in place: a removed
 * concept drops its row and a renamed one takes its new name, without reading the notes again.
 */
#include "frmNoteList.h"

#include "db/Error.h"
#include "ui/CommandBoundary.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"
#include "app/ListFollowers.h"
#include "frmNote.h"
#include "ontology/ConceptNotes.h"
#include "ontology/ConceptTree.h"
#include "ontology/Global.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmNoteList::frmNoteList() : ui::Form(new QWidget)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Notes Management"));
    ListView1 = new QTreeWidget(w);
    ListView1->setHeaderLabels({QStringLiteral("Concept"), QStringLiteral("Date"), QStringLiteral("Note")});
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->header()->setStretchLastSection(true);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), w);
    cmdDelete = new QPushButton(QStringLiteral("&Delete"), w);
    cmdClose = new QPushButton(QStringLiteral("&Close"), w);
    setCancelButton(cmdClose);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdEdit);
    buttons->addWidget(cmdDelete);
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(w);
    all->addWidget(ListView1, 1);
    all->addLayout(buttons);
    // The smallest size at which the list and its buttons still make sense.
    w->setMinimumSize(ui::twipsToPixels(5000), ui::twipsToPixels(3000));
    w->resize(ui::twipsToPixels(7500), ui::twipsToPixels(4500));
    QObject::connect(cmdEdit, &QPushButton::clicked, w, ui::command(w, [this] { cmdEdit_Click(); }));
    QObject::connect(cmdDelete, &QPushButton::clicked, w, ui::command(w, [this] { cmdDelete_Click(); }));
    QObject::connect(cmdClose, &QPushButton::clicked, w, ui::command(w, [this] { cmdClose_Click(); }));
    QObject::connect(ListView1, &QTreeWidget::itemDoubleClicked, w, ui::command(w, [this] { ListView1_DblClick(); }));
}

void frmNoteList::Form_Load()
{
    FillNoteList();
}

void frmNoteList::FillNoteList()
{
    // The notes the user selected stay selected while they exist.
    QSet<QString> selected;
    // clear() below destroys the items, so selection and current row are remembered by the
    // ConceptKey of their column-0 text.
    for (const QTreeWidgetItem *item : ListView1->selectedItems())
        selected.insert(ConceptKey(ui::wholeText(*item, 0)));
    // With no current item the key is empty.
    const QString current = ListView1->currentItem() ? ConceptKey(ui::wholeText(*ListView1->currentItem(), 0)) : QString();
    ListView1->clear();
    try {
        QList<QTreeWidgetItem *> rows;
        const QIcon note(QStringLiteral(":/icons/note-in.xpm"));
        for (const NoteRow &n : GetAllNotes()) {
            QTreeWidgetItem *item = ui::treeRow(
                {n.conceptId, n.date.isValid() ? n.date.toString(QStringLiteral("yyyy-MM-dd")) : QString(), n.note});
            item->setIcon(0, note);
            rows << item;
        }
        ui::fillTree(*ListView1, rows);
        // NoUpdate moves the current row without touching the selection, so setSelected alone
        // decides which rows end up selected. A remembered key with no row left is simply not
        // found.
        for (QTreeWidgetItem *item : rows) {
            const QString key = ConceptKey(ui::wholeText(*item, 0));
            if (key == current)
                ListView1->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
            item->setSelected(selected.contains(key));
        }
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    // Columns are fitted to their contents after every fill, including a failed one.
    ListView1->header()->resizeSections(QHeaderView::ResizeToContents);
}

void frmNoteList::cmdEdit_Click()
{
    QTreeWidgetItem *item = ListView1->currentItem();
    // Edit acts only on a current row that is also selected. With several rows selected it still
    // edits just the current one.
    if (!item || !item->isSelected())
        return;
    // The result is not needed here. EditConceptNote announces a change, and that reaches
    // followListChange, which refills this list.
    EditConceptNote(*this, ui::wholeText(*item, 0));
}

void frmNoteList::cmdDelete_Click()
{
    // An empty list has nothing to delete, so no message is shown.
    if (ListView1->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> selected = ListView1->selectedItems();
    if (selected.isEmpty()) {
        ui::msgBox(QStringLiteral("Select one or more notes from the list."), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
        return;
    }
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete selected note(s)?"), ui::Buttons::YesNo,
                   ui::Icon::Exclamation) == ui::Answer::No)
        return;
    QStringList concepts;
    for (QTreeWidgetItem *item : selected)
        concepts << ui::wholeText(*item, 0);
    try {
        // All deletions share one transaction. An exception from any of them skips commit for the
        // whole batch.
        db::Transaction tx(OntologyDB);
        for (const QString &c : concepts)
            DeleteConceptNote(c);  // a note gone meanwhile is simply skipped
        tx.commit();
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    // Announced after an error as well, so every follower, this list included, rereads what the
    // database now holds.
    TellListFollowers(SharedList::Notes);
}

void frmNoteList::followListChange(SharedList list)
{
    if (list == SharedList::Notes)
        FillNoteList();
}

void frmNoteList::followConceptChanges(const ConceptChanges &changes)
{
    if (changes.of != ConceptChanges::Of::Ontology)
        return;
    const QSet<QString> gone = RemovedKeys(changes.removed);
    const QHash<QString, QString> newNames = NewNamesByKey(changes.renamed);
    // Walks from the last row to the first because takeTopLevelItem shifts the rows after it. With
    // rows 0 to 4, removing row 3 leaves row 4, already visited, as the new row 3.
    for (int row = ListView1->topLevelItemCount() - 1; row >= 0; --row) {
        QTreeWidgetItem *item = ListView1->topLevelItem(row);
        // Both sets are keyed by ConceptKey, so a row matches by its key rather than by its exact
        // displayed text.
        const QString key = ConceptKey(ui::wholeText(*item, 0));
        if (gone.contains(key))
            delete ListView1->takeTopLevelItem(row);
        else if (const auto to = newNames.constFind(key); to != newNames.cend())
            ui::setRowText(*item, 0, *to);
    }
}
