#include "TypedTextBox.h"

#include <QComboBox>

namespace ui {

QComboBox *typedTextBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the box also matches its items case-sensitively when the
    // typing ends, so only the very text of an item makes that item current.
    box->setCompleter(nullptr);
    return box;
}

}  // namespace ui
