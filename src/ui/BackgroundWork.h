#pragma once
// Work done on a thread of its own while the windows go on working, for an owner on the
// window's thread that may drop it before it ends: a page read and parsed for the page
// view, a page written for the navigator. What the work hands back runs on the owner's
// thread, in the owner's context, unless the work was dropped by then; a hand-back waits
// until the one before it has begun to run, so the work keeps at most one step ahead of
// the window. The owner's BackgroundWork, as it goes, drops every work it started and
// waits for their threads, which may still read what the owner gave them.
//
//   ui::BackgroundWork works{this};
//   job = works.start([](ui::BackgroundJob &job) {
//       while (!job.dropped() && more())
//           job.handBack([piece = next()] { show(piece); });
//   });
//   job->drop();  // nothing it hands back runs from here on
//
// Work small enough to be done before the window paints again runs with runHere: the
// same function, its hand-backs run at once.

#include <QSemaphore>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QObject;
class QThread;

namespace ui {

class BackgroundJob : public std::enable_shared_from_this<BackgroundJob> {
public:
    bool dropped() const { return m_dropped; }
    // On the owner's thread: nothing the work hands back runs from here on, and a
    // hand-back waiting for its turn returns at once.
    void drop();
    // On the work's thread: runs `onOwnersThread` on the owner's thread once the hand-back
    // before it has begun to run. False when the work was dropped: it then never runs.
    bool handBack(std::function<void()> onOwnersThread);

private:
    friend class BackgroundWork;
    explicit BackgroundJob(QObject *owner) : m_owner(owner) {}

    QObject *m_owner;  // null: run here, each hand-back at once
    std::atomic<bool> m_dropped{false};
    QSemaphore m_turn{1};
};

class BackgroundWork {
public:
    explicit BackgroundWork(QObject *owner);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork &) = delete;
    BackgroundWork &operator=(const BackgroundWork &) = delete;

    // Starts the work on a thread of its own.
    std::shared_ptr<BackgroundJob> start(std::function<void(BackgroundJob &)> work);
    // Does the work here and now.
    static void runHere(const std::function<void(BackgroundJob &)> &work);

private:
    struct Running;
    QObject *m_owner;
    std::vector<std::unique_ptr<Running>> m_running;  // threads not yet ended, the dropped too
};

}  // namespace ui
