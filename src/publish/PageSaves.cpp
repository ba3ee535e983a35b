#include "PageSaves.h"

#include "PageText.h"
#include "db/Error.h"

#include <QElapsedTimer>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <iterator>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Pages read and not yet saved. The window's thread reads some ten thousand pages a
// second: a slow save lets it run this far ahead before it waits, painting, for half of
// them, which bounds the memory the queue holds.
constexpr qsizetype MostUnsaved = 256;

// Pages read are handed to the saver this many at a time, or once a paint interval has
// gone by since the last were, whichever comes first (a long page at once): handing over each page on its own costs
// the window's thread a lock and, as the saver is often waiting, a wake-up of another
// thread per page, which is as much as a short page's reading.
constexpr qsizetype HandOverPages = 32;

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
    std::condition_variable wake;        // the saver, while it waits: pages handed over, or the end
    std::condition_variable progressed;  // the window's thread, while it waits: a page saved, or failed
    std::vector<Job> toSave;             // handed over, not yet taken by the saver
    // Saved, and handed back to be freed on the window's thread, where their rows were
    // read: the saver freeing them would take the allocator's lock the window's thread
    // holds for its reads, and the two would wake each other a few times a page.
    std::vector<Job> spent;
    bool saverWaits = false;
    // Read without the lock, so that a page saved costs the window's thread nothing; the
    // saver takes the lock to wake it only while it waits.
    std::atomic<bool> stop{false};
    std::atomic<bool> windowWaits{false};
    std::atomic<qsizetype> saved{0};     // the first this many jobs queued
    std::atomic<bool> hasFailed{false};  // set once `failed` is
    std::exception_ptr failed;           // the page's name in it; nothing is saved after it

    // The window's thread's own.
    std::vector<Job> reading;  // read, not yet handed over
    std::vector<Job> freeing;
    QElapsedTimer sinceHandedOver;
    qsizetype queued = 0;
    std::deque<std::function<void()>> toTell;
    qsizetype told = 0;

    std::thread saver{[this] { save(); }};

    Queue() { sinceHandedOver.start(); }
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

    void handOver()
    {
        sinceHandedOver.restart();
        if (reading.empty())
            return;
        bool waits;
        {
            const std::lock_guard lock(m);
            append(toSave, reading);
            waits = saverWaits;
            freeing.swap(spent);
        }
        if (waits)
            wake.notify_one();
        freeing.clear();
    }

    // Moves the jobs of from to the end of to, leaving from empty.
    static void append(std::vector<Job> &to, std::vector<Job> &from)
    {
        if (to.empty())
            to.swap(from);
        else
            std::move(from.begin(), from.end(), std::back_inserter(to));
        from.clear();
    }

    void save()
    {
        std::vector<Job> jobs;
        for (;;) {
            {
                std::unique_lock lock(m);
                append(spent, jobs);
                saverWaits = true;
                wake.wait(lock, [this] { return stop || !toSave.empty(); });
                saverWaits = false;
                if (stop)
                    return;
                jobs.swap(toSave);
            }
            for (Job &job : jobs) {
                // Pages not yet saved are dropped when the run ends.
                if (stop)
                    return;
                if (job.text) {
                    try {
                        savePage(job.path, job.text());
                    } catch (...) {
                        fail(pageFailure(job.item, std::current_exception()));
                        return;
                    }
                }
                ++saved;
                if (windowWaits) {
                    // Taken so that the wake-up cannot fall between the window's thread's
                    // look at `saved` and its wait.
                    { const std::lock_guard lock(m); }
                    progressed.notify_one();
                }
            }
        }
    }

    // No page after the failed one is saved: the saver ends with it.
    void fail(std::exception_ptr f)
    {
        {
            const std::lock_guard lock(m);
            failed = std::move(f);
            hasFailed = true;
            toSave.clear();
        }
        progressed.notify_one();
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
    if (q.queued - q.saved >= MostUnsaved)
        waitUntil(MostUnsaved / 2);
    tellSaved();
    q.reading.push_back({item, path, std::move(text)});
    ++q.queued;
    q.toTell.push_back(std::move(told));
    if (qsizetype(q.reading.size()) >= HandOverPages || q.sinceHandedOver.elapsed() >= ui::PaintIntervalMs)
        q.handOver();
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
    // The failure first: the pages saved before it are all counted once it is seen.
    const bool hasFailed = q.hasFailed;
    const qsizetype saved = q.saved;
    std::exception_ptr failed;
    if (hasFailed) {
        const std::lock_guard lock(q.m);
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
    const auto ready = [&q, unsaved] { return q.hasFailed || q.queued - q.saved <= unsaved; };
    if (ready())
        return;
    // What is read is what the wait is for.
    q.handOver();
    // The wait itself is done apart, the windows painting meanwhile.
    m_painting.apart([&] {
        std::unique_lock lock(q.m);
        q.windowWaits = true;
        q.progressed.wait(lock, ready);
        q.windowWaits = false;
    });
}
