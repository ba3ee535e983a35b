/*
 * Makes Enter in one line edit press a given button, through an event filter installed on that
 * box.
 */
#include "EnterPresses.h"

#include "CommandBoundary.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

class EnterFilter : public EventFilter {
public:
    EnterFilter(QLineEdit *box, QAbstractButton *button) : EventFilter(box, box), m_button(button) {}

protected:
    bool filter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // Modifiers are not checked, so Shift+Enter and Ctrl+Enter press the button too.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // A disabled button takes no Enter, and neither does the dialog behind it.
        if (m_button->isEnabled())
            m_button->click();
        return true;
    }

private:
    QAbstractButton *m_button;
};

}  // namespace

void enterPresses(QLineEdit *box, QAbstractButton *button) { box->installEventFilter(new EnterFilter(box, button)); }

}  // namespace ui
