#pragma once
// A list searched by typing (type-ahead): letters typed in quick succession go to the
// row that starts with them. A blank typed while such a search runs belongs to it, so
// that "concept system" reaches its row; where Space checks, selects or chooses the
// current row, it does so only when no search runs. A search runs from a typed character
// until the keyboard's input interval passes without one, or another key (an arrow,
// Enter) is pressed.

class QAbstractItemView;

namespace ui {

void keepBlanksInTypeAhead(QAbstractItemView *view);
// True while a search typed into the view runs: a Space now would be part of it.
bool typeAheadRunning(const QAbstractItemView *view);

}  // namespace ui
