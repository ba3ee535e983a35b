#pragma once
// Rows of a list or tree widget made all at once, each showing what a row shows of its
// stored value (RowText.h) and keeping the whole value for the commands.
//
// An item given its data once it is in its view tells the view, which finds the item
// among the others and lays every row out again to repaint it: filled that way, n rows
// cost n squared (200,000 relations of a concept: seconds). Here every row is made and
// given its data before the view lays one out, and goes in with the others in one
// insertion.
//
//   ui::fillList(*lstRels, texts, [&](QListWidgetItem &item, qsizetype i) { item.setData(KeyRole, keys[i]); });
//   ui::fillTree(*lvwInherit, rows);   // rows made with ui::treeRow, no parent
//   const QString chosen = ui::wholeText(*item);

#include <QListWidget>
#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace ui {

// The whole value behind a row's shown text; the roles of the callers start at Qt::UserRole.
constexpr int WholeTextRole = Qt::UserRole + 100;

// Adds a row for each value at the end of the list, in one insertion; `mark` gives the
// row of values[i] the rest of its data. The list places its rows by one height, so that
// laying out many of them measures one.
void fillList(QListWidget &list, const QStringList &values,
              const std::function<void(QListWidgetItem &, qsizetype)> &mark = {});
// A row of a tree, in its view nowhere yet: a column for each value.
void setRowText(QTreeWidgetItem &row, int column, const QString &value);
QTreeWidgetItem *treeRow(const QStringList &values);
// Adds the rows at the end of the tree's top level, in one insertion, the tree taking them.
void fillTree(QTreeWidget &tree, const QList<QTreeWidgetItem *> &rows);

// The whole value of a row's text (of the column, in a tree).
QString wholeText(const QListWidgetItem &item);
QString wholeText(const QTreeWidgetItem &item, int column);

}  // namespace ui
