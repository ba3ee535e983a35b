// The inherited-properties pane: what the current concept inherits, computed on demand,
// sorted by a column, copied as a report, and followed to the slot, value or ancestor.

#include "ui/MsgBox.h"
#include "frmOntoEdit.h"

#include "PaneCommands.h"

#include "ontology/Global.h"
#include "ui/MousePointer.h"
#include "ui/PopupMenu.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>


// The pane is refilled from scratch each time. It stays empty when inheritance is off, when no
// concept is current, or when neither attributes nor relations are included.
void frmOntoEdit::FillInheritedList()
{
    lvwInherit->clear();
    if (optOff->isChecked() || CurrentConcept.isEmpty())
        return;
    QString include;
    if (chkInhAttrs->isChecked() && chkInhRels->isChecked())
        include = QStringLiteral("all");
    else if (chkInhRels->isChecked())
        include = QStringLiteral("rels");
    else if (chkInhAttrs->isChecked())
        include = QStringLiteral("attrs");
    else
        return;
    // Panel 1 is saved before the "Calculating..." notice and restored once the hourglass guard's
    // scope has ended.
    const QString panel = StatusBar1->panelText(1);
    StatusBar1->setPanelText(1, QStringLiteral("Calculating..."));
    {
        ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
        lvwInherit->hide();
        try {
            // The mode is "c" for cumulative and "x" for exclusive. The rows are then read from
            // RSInherit, in the store's order, before sorting.
            ComputeInherited(CurrentConcept, optCumulative->isChecked() ? QStringLiteral("c") : QStringLiteral("x"),
                             include);
            if (!RSInherit->isEmpty()) {
                QList<QTreeWidgetItem *> rows;
                for (RSInherit->moveFirst(); !RSInherit->eof(); RSInherit->moveNext())
                    rows << ui::treeRow({RSInherit->text(QStringLiteral("Attr")), RSInherit->text(QStringLiteral("Value")),
                                         RSInherit->text(QStringLiteral("From"))});
                ui::fillTree(*lvwInherit, rows);
            }
        } catch (const db::DbError &e) {
            ui::errorBox(e.description());
        }
        // The sort and the show run even after a store error, so the pane never stays hidden.
        sortByChosenColumn(*lvwInherit, InheritSortColumn);
        lvwInherit->show();
    }
    StatusBar1->setPanelText(1, panel);
}

// Switching off clears the pane and greys the include boxes, with no computation.
void frmOntoEdit::optOff_Click()
{
    lvwInherit->clear();
    fralvwInclude->setEnabled(false);
    chkInhRels->setEnabled(false);
    chkInhAttrs->setEnabled(false);
}

void frmOntoEdit::optCumulative_Click()
{
    // Exclusive shares this handler; FillInheritedList reads optCumulative itself to pick the
    // mode.
    FillInheritedList();
    fralvwInclude->setEnabled(true);
    chkInhRels->setEnabled(true);
    chkInhAttrs->setEnabled(true);
}

void frmOntoEdit::optExclusive_Click() { optCumulative_Click(); }

void frmOntoEdit::lvwInherit_ColumnClick(int column)
{
    // The zero-based column is kept, so later fills sort by the same column.
    InheritSortColumn = column - 1;
    sortByChosenColumn(*lvwInherit, InheritSortColumn);
}

void frmOntoEdit::lvwInherit_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton && lvwInherit->topLevelItemCount() > 0)
        ui::popupMenu(*mnuInherit);
}

// Column 0 is the attribute, 1 the value and 2 the ancestor it came from. No selected row means
// nothing happens.
void frmOntoEdit::goToInherited(int column)
{
    QTreeWidgetItem *row = selectedItem(*lvwInherit);
    if (!row)
        return;
    QString target = ui::wholeText(*row, column);
    // A default value names its concept without the mark that makes it a default.
    if (target.endsWith(DefaultSuffix))
        target.chop(DefaultSuffix.size());
    GoToConcept(target);
}

void frmOntoEdit::mnuInheritGoToAttr_Click() { goToInherited(0); }
void frmOntoEdit::mnuInheritGoToValue_Click() { goToInherited(1); }
void frmOntoEdit::mnuInheritGoToFrom_Click() { goToInherited(2); }

void frmOntoEdit::mnuInheritCopy_Click()
{
    if (lvwInherit->topLevelItemCount() == 0)
        return;
    const QString crlf = QStringLiteral("\r\n");
    // The label reads "Attributes" whenever relations are unchecked; with both unchecked the list
    // is empty and nothing is copied.
    QString include = QStringLiteral("Attributes");
    if (chkInhRels->isChecked())
        include = chkInhAttrs->isChecked() ? QStringLiteral("Relations and Attributes") : QStringLiteral("Relations");
    QString report = QStringLiteral("Inherited properties for ") + CurrentConcept + QStringLiteral(":") + crlf +
                     QStringLiteral("Inheritance type: ") +
                     (optCumulative->isChecked() ? QStringLiteral("Cumulative") : QStringLiteral("Exclusive")) + crlf +
                     QStringLiteral("Include: ") + include + crlf + crlf + QStringLiteral("Attribute;Value;From") + crlf;
    // Each row becomes one semicolon-separated line ending in CRLF, under the header
    // "Attribute;Value;From".
    for (int i = 0; i < lvwInherit->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = lvwInherit->topLevelItem(i);
        report += ui::wholeText(*row, 0) + QLatin1Char(';') + ui::wholeText(*row, 1) + QLatin1Char(';') +
                  ui::wholeText(*row, 2) + crlf;
    }
    copyToClipboard(report);
}
