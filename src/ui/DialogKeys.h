#pragma once
// The keys of every dialog, kept here rather than in each one:
// - Tab walks the controls in the order the dialog's layouts show them, top to bottom and,
//   along a row, left to right; a column beside another is walked whole before the next.
// - The dialog opens with the focus in its first box: the first control that takes typing
//   or a choice (a read-only box does not); with none, on its default button.
// - Enter in a box presses the button that box serves (enterPresses: the Add beside a new
//   name, the Select beside an expression), else the dialog's default button, else nothing:
//   a list never takes Enter for a check, a selection or a move. Enter on a button presses
//   that button. No button becomes the default by being first or by taking the focus: only
//   the one the dialog makes its default is. A multi-line box keeps Enter for its lines.

class QAbstractButton;
class QWidget;

namespace ui {

// Enter typed in the box presses the button, not the dialog's default one.
void enterPresses(QWidget *box, QAbstractButton *button);

// Run by Form as a dialog is shown.
void arrangeDialogKeys(QWidget *dialog);
void focusFirstBox(QWidget *dialog);

}  // namespace ui
