#include "BackgroundWork.h"

#include <QObject>
#include <QThread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ui {

namespace {

#if defined(__GLIBC__)
// The C library keeps small blocks, when freed, on lists of their arena unmerged, and
// merges the whole list at the arena's next request for a large block, on whichever
// thread asks. A million blocks read on the window's thread and freed by work on a thread
// of its own (a hierarchy snapshot dropped at the end of a run) were then merged by the
// window's next paint, which waited 150 ms for it. Without those lists a block is merged
// as it is freed, by the thread that frees it. Set at start-up: the call itself merges
// what the lists hold, which is little then.
[[maybe_unused]] const bool freedBlocksMergedByTheirThread = mallopt(M_MXFAST, 0) == 1;
#endif

}  // namespace

void BackgroundJob::drop()
{
    m_dropped = true;
    m_turn.release();
}

bool BackgroundJob::handBack(std::function<void()> onOwnersThread)
{
    if (!m_owner) {
        if (!m_dropped)
            onOwnersThread();
        return !m_dropped;
    }
    m_turn.acquire();
    if (m_dropped) {
        m_turn.release();
        return false;
    }
    QMetaObject::invokeMethod(
        m_owner,
        [job = shared_from_this(), run = std::move(onOwnersThread)] {
            job->m_turn.release();
            if (!job->m_dropped)
                run();
        },
        Qt::QueuedConnection);
    return true;
}

struct BackgroundWork::Running {
    std::shared_ptr<BackgroundJob> job;
    std::unique_ptr<QThread> thread;
};

BackgroundWork::BackgroundWork(QObject *owner) : m_owner(owner) {}

BackgroundWork::~BackgroundWork()
{
    for (const auto &running : m_running)
        running->job->drop();
    for (const auto &running : m_running)
        running->thread->wait();
}

std::shared_ptr<BackgroundJob> BackgroundWork::start(std::function<void(BackgroundJob &)> work)
{
    std::erase_if(m_running, [](const std::unique_ptr<Running> &r) { return r->thread->isFinished(); });
    auto running = std::make_unique<Running>();
    running->job.reset(new BackgroundJob(m_owner));
    running->thread.reset(QThread::create([job = running->job, work = std::move(work)] { work(*job); }));
    running->thread->start();
    auto job = running->job;
    m_running.push_back(std::move(running));
    return job;
}

void BackgroundWork::runHere(const std::function<void(BackgroundJob &)> &work)
{
    const std::shared_ptr<BackgroundJob> job(new BackgroundJob(nullptr));
    work(*job);
}

}  // namespace ui
