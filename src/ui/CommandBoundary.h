#pragma once
// The boundary every place where Qt calls into the program runs inside: a slot, an event
// handler, an event filter, a timer, a queued call, the handlers of a modal dialog's loop.
// Whatever goes wrong below it ends there: one message box with the description, the
// pointer back to normal, wait windows hidden and the window's progress bars reset, so the
// window is usable for the next command. No error goes on into Qt's frames, which are not
// made to be unwound: a dialog would stay on screen with no loop running it.
//
// While a window is being destroyed nothing of it runs: its handlers read controls and
// members that go with it.

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

class QEvent;

namespace ui {

// Runs the body as one command of the window (or of the window that holds this widget).
// An engine error shows its description; any other exception says the command failed.
// Every boundary catches, also one entered from inside another command's modal dialog:
// the dialog stays up, running, for the user's next try.
void runCommand(QWidget *window, const std::function<void()> &body);

// For what the program calls itself, never Qt (a channel's handler): inside a command the
// body is part of that command, and a failure stops the whole command once; outside any
// command it is a command of its own.
void runPartOfCommand(QWidget *window, const std::function<void()> &body);

// True while the widget's window is being destroyed.
bool isGoing(const QWidget *widget);

// Marks a window as being destroyed for as long as it lives.
class Going {
public:
    explicit Going(const QWidget *window);
    ~Going();
    Going(const Going &) = delete;
    Going &operator=(const Going &) = delete;

private:
    const QWidget *m_window;
};

// A slot for connect(): the body runs inside the boundary, with the signal's arguments
// when it takes them (all, the first, or none).
template <class Body>
auto command(QWidget *window, Body body)
{
    return [window, body = std::move(body)](auto &&...args) {
        runCommand(window, [&] {
            if constexpr (std::is_invocable_v<const Body &, decltype(args)...>)
                body(std::forward<decltype(args)>(args)...);
            else if constexpr (sizeof...(args) > 1 &&
                               std::is_invocable_v<const Body &,
                                                   std::tuple_element_t<0, std::tuple<decltype(args)...>>>)
                body(std::get<0>(std::forward_as_tuple(args...)));
            else
                body();
        });
    };
}

// A channel's handler (the program writes channels, Qt never does): part of the command
// that wrote the channel, as runPartOfCommand says.
template <class Body>
std::function<void()> partOfCommand(QWidget *window, Body body)
{
    return [window, body = std::move(body)] { runPartOfCommand(window, body); };
}

// An event filter of a window: what it does with an event runs inside the window's
// boundary, and nothing runs while the window goes. The window is the widget's at the
// time of the event, so a filter may be made before its control joins the window.
class EventFilter : public QObject {
public:
    // widget: a control of the window whose handlers the filter calls; parent: the owner.
    EventFilter(QWidget *widget, QObject *parent) : QObject(parent), m_widget(widget) {}

protected:
    // True when the event is taken.
    virtual bool filter(QObject *watched, QEvent *event) = 0;

private:
    bool eventFilter(QObject *watched, QEvent *event) final;
    QPointer<QWidget> m_widget;
};

// What a view asks of its model while it paints or lays out its rows: there is nobody to
// tell, and a message box shown from inside a paint would paint the view again. A row that
// cannot be read shows nothing; the window's next command reads the file again and reports.
template <class Read>
auto readForView(Read read) -> decltype(read())
{
    try {
        return read();
    } catch (...) {
        return {};
    }
}

// Adds a menu item (or a pop-up's entry) to menu whose handler runs as one command of the
// window; without a handler the item runs nothing.
QAction *addMenuItem(QMenu *menu, const QString &caption, QWidget *window, std::function<void()> handler);

template <class Form>
QAction *addMenuItem(QMenu *menu, const QString &caption, Form *form, void (Form::*handler)())
{
    return addMenuItem(menu, caption, form->window(),
                       handler ? std::function<void()>([form, handler] { (form->*handler)(); }) : nullptr);
}

// A window that shows "please wait" while a command works: hidden when a command fails.
void registerWaitWindow(QWidget *waitWindow);

}  // namespace ui
