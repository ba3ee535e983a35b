/*
 * Holds the state behind the command boundary: a count of commands in progress, the registered
 * wait windows, and the windows being destroyed. runCommand wraps a body in a try that turns any
 * exception into one error box, after the pointer, the progress bars and the wait windows have
 * been reset. runPartOfCommand runs a nested body bare, so its failure unwinds to the outermost
 * command and is reported once.
 */
#include "CommandBoundary.h"

#include "MousePointer.h"
#include "MsgBox.h"
#include "db/Error.h"

#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <exception>
#include <vector>

namespace ui {

namespace {

// Raised for each runCommand body in progress, nested ones included; runPartOfCommand reads it to
// tell whether it is inside a command.
int commandDepth = 0;

std::vector<QPointer<QWidget>> &waitWindows()
{
    // QPointer, so a wait window deleted since it was registered reads as null and is skipped.
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

std::vector<const QWidget *> &goingWindows()
{
    static std::vector<const QWidget *> windows;
    return windows;
}

void restoreAfterFailure(QWidget *window)
{
    setScreenMousePointer(MousePointer::Default);
    if (window) {
        setMousePointer(*window->window(), MousePointer::Default);
        for (QProgressBar *bar : window->window()->findChildren<QProgressBar *>())
            bar->reset();
    }
    for (const QPointer<QWidget> &wait : waitWindows())
        if (wait)
            wait->hide();
}

void report(QWidget *window, const QString &description)
{
    restoreAfterFailure(window);
    errorBox(description);
}

}  // namespace

bool isGoing(const QWidget *widget)
{
    const auto &going = goingWindows();
    if (going.empty())
        return false;
    // Only the parent links are read: the windows above are in their destructors.
    for (const QObject *o = widget; o; o = o->parent())
        if (std::find(going.begin(), going.end(), o) != going.end())
            return true;
    return false;
}

Going::Going(const QWidget *window) : m_window(window) { goingWindows().push_back(window); }

Going::~Going()
{
    auto &going = goingWindows();
    // Erases only the first match, so a window marked twice stays going until both Going objects
    // have ended.
    going.erase(std::find(going.begin(), going.end(), m_window));
}

void runCommand(QWidget *window, const std::function<void()> &body)
{
    if (isGoing(window))
        return;
    // Depth lives inside the try, so the count is back down before the catch shows its box, and
    // handlers run from that box's loop count as commands of their own.
    struct Depth {
        Depth() { ++commandDepth; }
        ~Depth() { --commandDepth; }
    };
    try {
        Depth depth;
        body();
    } catch (const db::DbError &e) {
        report(window, e.description());
    } catch (const std::exception &e) {
        report(window, QStringLiteral("The command failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        report(window, QStringLiteral("The command failed for an unknown reason."));
    }
}

void runPartOfCommand(QWidget *window, const std::function<void()> &body)
{
    if (commandDepth > 0) {
        // Inside a command, a part for a window being destroyed is skipped; a failure of the body
        // passes on to the enclosing runCommand.
        if (!isGoing(window))
            body();
        return;
    }
    runCommand(window, body);
}

bool EventFilter::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *widget = m_widget;
    if (!widget)
        return false;
    bool taken = false;
    // An exception in filter ends at the boundary and leaves the event untaken, because taken
    // stays false.
    runCommand(widget, [&] { taken = filter(watched, event); });
    return taken;
}

QAction *addMenuItem(QMenu *menu, const QString &caption, QWidget *window, std::function<void()> handler)
{
    QAction *item = menu->addAction(caption);
    if (handler)
        QObject::connect(item, &QAction::triggered, window, command(window, std::move(handler)));
    return item;
}

void registerWaitWindow(QWidget *waitWindow)
{
    auto &windows = waitWindows();
    // Entries that have gone null are pruned on each registration, so the list does not grow with
    // deleted windows.
    std::erase_if(windows, [](const QPointer<QWidget> &w) { return w.isNull(); });
    windows.emplace_back(waitWindow);
}

}  // namespace ui
