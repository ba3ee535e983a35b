#pragma once
// An editable combo box (a find box with its history, a list to pick from or type in)
// whose text is the text typed. Qt gives such a box a completer that fills in the rest of
// a list item as the user types and, when the typing ends, makes current the item that
// matches it without regard to case: "perro" typed after a search for "PERRO" would be
// searched as "PERRO". Every editable combo box of the program is made here, without it.

class QComboBox;
class QWidget;

namespace ui {

// Editable, adds nothing to its list by itself (the window keeps the history).
QComboBox *typedTextBox(QWidget *parent);

}  // namespace ui
