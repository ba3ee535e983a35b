#pragma once
// A list that offers one choice with a check box on each row (the language of a name):
// the highlighted row and the checked row are one choice. Moving the highlight, by a
// click or by the keys, checks the row it moves to and no other; checking a row's box
// highlights it; the one checked row cannot be unchecked. A command reads checkedRow(),
// which is the row the user sees highlighted.

class QTreeWidget;
class QTreeWidgetItem;

namespace ui {

void makeOneChoice(QTreeWidget *list);
// Checks the row alone and highlights it; nullptr leaves the list as it is.
void chooseRow(QTreeWidget *list, QTreeWidgetItem *row);
// The checked row; nullptr when the list has none.
QTreeWidgetItem *checkedRow(const QTreeWidget *list);

}  // namespace ui
