#include "PopupMenu.h"

#include "CommandBoundary.h"
#include "Installed.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QCursor>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <optional>

namespace ui {

namespace {

// Where the pop-up asked for by the request now being handled goes.
std::optional<QPoint> &requestedPlace()
{
    static std::optional<QPoint> place;
    return place;
}

// Selects the current row where the view offers one row at a time.
void selectCurrent(QAbstractItemView *view)
{
    QItemSelectionModel *selection = view->selectionModel();
    if (view->selectionMode() != QAbstractItemView::SingleSelection || !selection)
        return;
    const QModelIndex current = selection->currentIndex();
    if (!current.isValid() || selection->isSelected(current))
        return;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (view->selectionBehavior() == QAbstractItemView::SelectRows)
        flags |= QItemSelectionModel::Rows;
    selection->select(current, flags);
}

bool isPopupKey(const QKeyEvent &k)
{
    return k.key() == Qt::Key_Menu || (k.key() == Qt::Key_F10 && k.modifiers() == Qt::ShiftModifier);
}

class PopupRequests : public EventFilter {
public:
    PopupRequests(QAbstractItemView *view, std::function<void(const QModelIndex &)> handler)
        : EventFilter(view, view), m_view(view), m_handler(std::move(handler))
    {
        if (QItemSelectionModel *selection = view->selectionModel())
            connect(selection, &QItemSelectionModel::currentChanged, this, [view] { selectCurrent(view); });
    }

protected:
    bool filter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::ContextMenu:
            return true;
        case QEvent::MouseButtonRelease: {
            const auto *m = static_cast<QMouseEvent *>(event);
            if (watched != m_view->viewport() || m->button() != Qt::RightButton || m_viewReleasing)
                return false;
            const QPersistentModelIndex at = m_view->indexAt(m->position().toPoint());
            // The view ends its click first: on the release it selects the row under the
            // pointer when the press left the selection alone, and a command chosen from
            // the menu that reads the rows again would leave that row, another one by
            // then, highlighted while its current node is elsewhere.
            {
                const QScopedValueRollback releasing(m_viewReleasing, true);
                QCoreApplication::sendEvent(watched, event);
            }
            request(at, m->globalPosition().toPoint());
            return true;
        }
        case QEvent::KeyPress: {
            if (watched != m_view || !isPopupKey(*static_cast<QKeyEvent *>(event)))
                return false;
            selectCurrent(m_view);
            const QModelIndex current = m_view->currentIndex();
            QPoint at(0, 0);
            if (current.isValid()) {
                m_view->scrollTo(current);
                at = m_view->visualRect(current).center();
            }
            request(current, m_view->viewport()->mapToGlobal(at));
            return true;
        }
        default:
            return false;
        }
    }

private:
    void request(const QModelIndex &at, const QPoint &place)
    {
        requestedPlace() = place;
        struct Done {
            ~Done() { requestedPlace().reset(); }
        } done;
        m_handler(at);
    }

    QAbstractItemView *m_view;
    std::function<void(const QModelIndex &)> m_handler;
    bool m_viewReleasing = false;  // the release handed on to the view itself
};

}  // namespace

void setPopupMenuBackend(PopupMenuBackend *b) { installed<PopupMenuBackend>() = b; }

void popupMenu(QMenu &menu)
{
    if (PopupMenuBackend *backend = installed<PopupMenuBackend>())
        backend->popup(menu, requestedPlace().value_or(QCursor::pos()));
}

void onPopupRequest(QAbstractItemView *view, std::function<void(const QModelIndex &at)> handler)
{
    auto *requests = new PopupRequests(view, std::move(handler));
    view->installEventFilter(requests);
    view->viewport()->installEventFilter(requests);
}

}  // namespace ui
