#include "TypeAhead.h"

#include "CommandBoundary.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

namespace ui {

namespace {

// A key the view's own type-ahead takes as a character of the search.
bool searches(const QKeyEvent &k)
{
    if (k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = k.text();
    return !text.isEmpty() && text.at(0).isPrint() && k.key() != Qt::Key_Space;
}

// Shift and the like, pressed on their way to a character, neither type nor end a search.
bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

class TypeAhead : public EventFilter {
public:
    explicit TypeAhead(QAbstractItemView *view) : EventFilter(view, view), m_view(view) { view->installEventFilter(this); }

    bool running() const
    {
        return m_sinceTyped.isValid() && m_sinceTyped.elapsed() <= QApplication::keyboardInputInterval();
    }

protected:
    bool filter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut) {
            m_sinceTyped.invalidate();
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto &k = *static_cast<QKeyEvent *>(event);
        if (k.key() == Qt::Key_Space && !(k.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) &&
            running()) {
            m_sinceTyped.start();
            m_view->keyboardSearch(QStringLiteral(" "));
            return true;
        }
        if (searches(k))
            m_sinceTyped.start();
        else if (!isModifierKey(k.key()))
            m_sinceTyped.invalidate();
        return false;
    }

private:
    QAbstractItemView *m_view;
    QElapsedTimer m_sinceTyped;
};

// Found by its type: it has no meta-object of its own for findChild to match.
TypeAhead *typeAheadOf(const QAbstractItemView *view)
{
    for (QObject *child : view->children())
        if (auto *typeAhead = dynamic_cast<TypeAhead *>(child))
            return typeAhead;
    return nullptr;
}

}  // namespace

void keepBlanksInTypeAhead(QAbstractItemView *view)
{
    if (!typeAheadOf(view))
        new TypeAhead(view);
}

bool typeAheadRunning(const QAbstractItemView *view)
{
    const TypeAhead *typeAhead = typeAheadOf(view);
    return typeAhead && typeAhead->running();
}

}  // namespace ui
