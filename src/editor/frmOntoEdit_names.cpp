// The names pane of the current concept: its names by language, added, changed and
// deleted through the naming dialog.

#include "ui/MsgBox.h"
#include "frmOntoEdit.h"

#include "PaneCommands.h"

#include "frmNames.h"
#include "ontology/ConceptCommands.h"
#include "ontology/Global.h"
#include "ui/PopupMenu.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <functional>

namespace {

constexpr int NameIdRole = Qt::UserRole;

qint64 nameIdOf(const QTreeWidgetItem *item) { return item->data(0, NameIdRole).toLongLong(); }

// The naming dialog in its name mode, shown for the concept; prepare selects the language
// and fills the name before it is shown, and store keeps the name and its language, from
// inside OK. Whether the user confirmed.
bool askForName(frmOntoEdit &main, const std::function<void(frmNames &)> &prepare,
                      const std::function<void(const QString &name, const QString &lang)> &store)
{
    const auto dialog = ui::makeForm<frmNames>();
    dialog->load();
    dialog->lblStart.setCaption(QStringLiteral("Name"));
    dialog->txtConcept->setText(main.CurrentConcept);
    dialog->txtDef->setPlainText(main.txtDef->toPlainText());
    prepare(*dialog);
    dialog->store = [&] { store(dialog->txtName->text(), dialog->selectedLanguage()); };
    dialog->showModal(main);
    const bool confirmed = dialog->lblStart.caption() == QStringLiteral("OK");
    dialog->unload();
    return confirmed;
}

}  // namespace

void frmOntoEdit::FillNamesList()
{
    lvwNames->clear();
    QList<QTreeWidgetItem *> rows;
    for (const ConceptName &n : NamesOf(CurrentConcept)) {
        rows << ui::treeRow({GetLanguageName(n.lang), n.name});
        // The row's key, so edit and delete reach this row whatever the texts hold.
        rows.back()->setData(0, NameIdRole, n.id);
    }
    ui::fillTree(*lvwNames, rows);
    sortByChosenColumn(*lvwNames, NamesSortColumn);
    if (lvwNames->topLevelItemCount() > 0)
        lvwNames->setCurrentItem(lvwNames->topLevelItem(0));
}

void frmOntoEdit::mnuNameAdd_Click()
{
    if (CurrentConcept.isEmpty())
        return;
    const bool confirmed = askForName(
        *this, [this](frmNames &d) { d.setCaption(QStringLiteral("Naming - ") + CurrentConcept); },
        [this](const QString &name, const QString &lang) {
            if (!name.isEmpty() && !lang.isEmpty())
                AddConceptName(CurrentConcept, lang, name);
        });
    if (confirmed)
        FillNamesList();
}

void frmOntoEdit::mnuNameEdit_Click()
{
    QTreeWidgetItem *selected = lvwNames->currentItem();
    if (!selected)
        return;
    const qint64 id = nameIdOf(selected);
    QString lang;
    for (const ConceptName &n : NamesOf(CurrentConcept))
        if (n.id == id)
            lang = n.lang;
    const QString name = ui::wholeText(*selected, 1);
    askForName(
        *this,
        [&](frmNames &d) {
            d.selectLanguage(lang);
            d.txtName->setText(name);
        },
        [&](const QString &typed, const QString &chosen) {
            if (!chosen.isEmpty())
                ChangeConceptName(id, chosen, typed);
        });
    FillNamesList();
}

void frmOntoEdit::mnuNameDelete_Click()
{
    QTreeWidgetItem *selected = lvwNames->currentItem();
    if (!selected)
        return;
    DeleteConceptName(nameIdOf(selected));
    FillNamesList();
}

void frmOntoEdit::lvwNames_ColumnClick(int column)
{
    NamesSortColumn = column - 1;
    sortByChosenColumn(*lvwNames, NamesSortColumn);
}

void frmOntoEdit::lvwNames_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton)
        return;
    if (CurrentConcept.isEmpty())
        CurrentConcept = RootConcept;
    const bool any = lvwNames->topLevelItemCount() > 0;
    mnuNameEdit->setEnabled(any);
    mnuNameDelete->setEnabled(any);
    ui::popupMenu(*mnuName);
}
