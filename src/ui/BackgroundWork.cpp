#include "BackgroundWork.h"

#include <QObject>
#include <QThread>

namespace ui {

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
