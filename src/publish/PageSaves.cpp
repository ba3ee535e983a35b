#include "PageSaves.h"

#include "PageText.h"
#include "db/Error.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace {

// Pages read and not yet saved. The window's thread reads some ten thousand pages a
// second: a slow save lets it run this far ahead before it waits, painting, for half of
// them, which bounds the memory the queue holds.
constexpr qsizetype MostUnsaved = 256;

// A failure of the page of item as the run reports it: the engine's or the file's own
// number and words, after the page's name.
std::exception_ptr pageFailure(const QString &item, std::exception_ptr failed)
{
    try {
        std::rethrow_exception(failed);
    } catch (const db::DbError &e) {
        return std::make_exception_ptr(db::DbError(
            e.number(), QStringLiteral("The page of ") + item + QStringLiteral(" could not be written.\r\n") + e.description()));
    } catch (...) {
        return failed;
    }
}

}  // namespace

struct PageSaves::Queue {
    struct Job {
        QString item, path;
        Text text;  // empty: nothing to save
    };

    std::mutex m;
    std::condition_variable wake;        // the saver: a page queued, or the end
    std::condition_variable progressed;  // the window's thread: a page saved, or failed
    std::deque<Job> toSave;
    bool stop = false;
    qsizetype queued = 0;
    qsizetype saved = 0;         // the first this many jobs queued
    std::exception_ptr failed;   // the page's name in it; nothing is saved after it

    // The window's thread's own.
    std::deque<std::function<void()>> toTell;
    qsizetype told = 0;

    std::thread saver{[this] { save(); }};

    ~Queue()
    {
        {
            const std::lock_guard lock(m);
            stop = true;
            toSave.clear();
        }
        wake.notify_one();
        saver.join();
    }

    void save()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m);
                wake.wait(lock, [this] { return stop || !toSave.empty(); });
                if (stop)
                    return;
                job = std::move(toSave.front());
                toSave.pop_front();
            }
            std::exception_ptr f;
            if (job.text) {
                try {
                    savePage(job.path, job.text());
                } catch (...) {
                    f = pageFailure(job.item, std::current_exception());
                }
            }
            {
                const std::lock_guard lock(m);
                if (f) {
                    failed = f;
                    toSave.clear();
                } else {
                    ++saved;
                }
            }
            progressed.notify_one();
        }
    }
};

PageSaves::PageSaves(const ui::KeepPainting &painting) : m_painting(painting)
{
    if (m_painting.offThread)
        m_queue = std::make_unique<Queue>();
}

PageSaves::~PageSaves() = default;

void PageSaves::page(const QString &item, const QString &path, const std::function<Text()> &read,
                     std::function<void()> saved)
{
    Text text;
    try {
        text = read();
    } catch (...) {
        // The pages before this one are saved and told first, and a failure among them is
        // the one the run reports.
        const std::exception_ptr failed = pageFailure(item, std::current_exception());
        finish();
        std::rethrow_exception(failed);
    }
    queue(item, path, std::move(text), std::move(saved));
    // The windows paint between reads whatever the saves do: a saver held up by the disk
    // or the machine tells no page for a while, and the reads it runs behind would
    // otherwise go on unpainted up to the queue's bound.
    m_painting.step();
}

void PageSaves::then(std::function<void()> done) { queue({}, {}, {}, std::move(done)); }

void PageSaves::queue(const QString &item, const QString &path, Text text, std::function<void()> told)
{
    if (!m_queue) {
        if (text) {
            try {
                savePage(path, text());
            } catch (...) {
                std::rethrow_exception(pageFailure(item, std::current_exception()));
            }
        }
        if (told)
            told();
        return;
    }
    Queue &q = *m_queue;
    bool full;
    {
        const std::lock_guard lock(q.m);
        full = q.queued - q.saved >= MostUnsaved;
    }
    if (full)
        waitUntil(MostUnsaved / 2);
    tellSaved();
    {
        const std::lock_guard lock(q.m);
        q.toSave.push_back({item, path, std::move(text)});
        ++q.queued;
    }
    q.toTell.push_back(std::move(told));
    q.wake.notify_one();
}

void PageSaves::finish()
{
    if (!m_queue)
        return;
    waitUntil(0);
    tellSaved();
}

void PageSaves::tellSaved()
{
    Queue &q = *m_queue;
    qsizetype saved;
    std::exception_ptr failed;
    {
        const std::lock_guard lock(q.m);
        saved = q.saved;
        failed = q.failed;
    }
    while (q.told < saved) {
        const std::function<void()> tell = std::move(q.toTell.front());
        q.toTell.pop_front();
        ++q.told;
        if (tell)
            tell();
    }
    if (failed) {
        q.toTell.clear();
        std::rethrow_exception(failed);
    }
}

void PageSaves::waitUntil(qsizetype unsaved)
{
    Queue &q = *m_queue;
    const auto ready = [&q, unsaved] { return q.failed || q.queued - q.saved <= unsaved; };
    {
        const std::lock_guard lock(q.m);
        if (ready())
            return;
    }
    // The wait itself is done apart, the windows painting meanwhile.
    m_painting.apart([&] {
        std::unique_lock lock(q.m);
        q.progressed.wait(lock, ready);
    });
}
