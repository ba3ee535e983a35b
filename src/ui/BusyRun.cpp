/*
 * Keeps the program responsive during a long command. While a BusyRun lives, a shared run count is
 * raised and an application-wide filter refuses close events. paint lets pending events other than
 * user input be processed at most once per PaintIntervalMs. runOffThread moves work to a thread of
 * its own and turns the event loop until the work's hand-back sets done, then rethrows whatever
 * the work threw.
 */
#include "BusyRun.h"

#include "BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <exception>

namespace ui {

namespace {

// A close request that reaches a window during the run is refused; the user can close it
// once the run has ended.
class RefuseClose : public QObject {
protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close)
            return false;
        event->ignore();
        return true;
    }
};

}  // namespace

BusyRun::BusyRun() : m_closeFilter(std::make_unique<RefuseClose>())
{
    ++runsGoing();
    if (auto *app = QCoreApplication::instance())
        app->installEventFilter(m_closeFilter.get());
    m_sincePaint.start();
}

BusyRun::~BusyRun()
{
    --runsGoing();
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(m_closeFilter.get());
}

void BusyRun::paint()
{
    if (m_sincePaint.elapsed() >= PaintIntervalMs)
        paintNow();
}

void BusyRun::paintNow()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_sincePaint.restart();
}

void BusyRun::runOffThread(const std::function<void()> &work)
{
    QObject owner;
    std::exception_ptr failed;
    bool done = false;
    {
        BackgroundWork works(&owner);
        works.start([&](BackgroundJob &job) {
            try {
                work();
            } catch (...) {
                failed = std::current_exception();
            }
            job.handBack([&done] { done = true; });
        });
        // The hand-back arrives queued on this thread, so only these processEvents calls can set
        // done; WaitForMoreEvents sleeps until an event comes instead of spinning.
        while (!done)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
    }
    m_sincePaint.restart();
    // Read only after works has been destroyed, which waits for the thread, so the work's write to
    // failed has ended.
    if (failed)
        std::rethrow_exception(failed);
}

}  // namespace ui
