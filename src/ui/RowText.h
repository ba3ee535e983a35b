#pragma once
// What one row of a list, tree or table shows of a stored value. The file decides how
// long a value is (a term of 20 MB, an identifier of a million letters from a file made
// elsewhere), and a view lays out the text of every row it paints or measures: a row shows
// the value's first line, no longer than RowTextChars, with an ellipsis where it is cut.
// The whole value stays where it is read or edited whole (the editor's boxes, the pages,
// what a command acts on), so a row whose text a command uses keeps the whole value beside
// its shown text.
//
//   item->setText(ui::rowText(value));
//   return role == Qt::DisplayRole ? ui::rowText(node.label) : ...;

#include <QString>

namespace ui {

// More than a row shows in the widest window, and laid out in well under a millisecond.
constexpr qsizetype RowTextChars = 500;

QString rowText(const QString &value);

}  // namespace ui
