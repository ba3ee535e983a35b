#pragma once
// What a long run does to keep the windows painting, for code that has no windows of its
// own (the page writers, the hierarchy snapshot): between steps of reading it lets them
// paint, and work that reads no database (sorting what was read, a long page's text made
// and saved) it hands to a thread of its own, waiting with them painting. A window's run
// gives both (ui::BusyRun::keepPainting); a run without windows gives neither and does
// all where it is.
//
//   for (each of a million rows) { ...; painting.step(); }
//   painting.apart([&] { std::sort(...); });

#include <QElapsedTimer>
#include <functional>

namespace ui {

// How long the window's thread works between two paints: a step of a long job may itself
// take tens of milliseconds on a busy machine, and at this interval the wait the user sees
// stays well under a tenth of a second.
constexpr qint64 PaintIntervalMs = 16;

// One turn of the event loop that takes the steps of a long job (a page added to the view
// a part at a time, a copy made a part at a time) for as long as the windows may go
// without painting: a step is begun only when the one before it says it ends within the
// turn. Unbounded, it takes them all.
//
//   for (ui::PaintTurn turn; more() && turn.roomForAnother(); turn.stepDone()) step();
class PaintTurn {
public:
    explicit PaintTurn(bool bounded = true) : m_bounded(bounded) { m_spent.start(); }
    bool roomForAnother() const { return !m_bounded || m_spent.elapsed() + m_lastStep < PaintIntervalMs; }
    void stepDone()
    {
        const qint64 now = m_spent.elapsed();
        m_lastStep = now - m_stepBegun;
        m_stepBegun = now;
    }

private:
    bool m_bounded;
    QElapsedTimer m_spent;
    qint64 m_stepBegun = 0, m_lastStep = 0;
};

// How many commands' runs (ui::BusyRun) are going on. Work handed back to the window's
// thread that compares or changes the files a command changes (the check of a termbase
// just opened against its ontology) waits for the run's end: meanwhile the two files may
// stand half-way through the command's change.
inline int &runsGoing()
{
    static int runs = 0;
    return runs;
}

struct KeepPainting {
    std::function<void()> paint;
    std::function<void(const std::function<void()> &work)> offThread;

    // Between steps of reading; cheap to call per row.
    void step() const
    {
        if (paint)
            paint();
    }
    // Returns once the work is done, throwing what it threw.
    void apart(const std::function<void()> &work) const
    {
        if (offThread)
            offThread(work);
        else
            work();
    }
};

}  // namespace ui
