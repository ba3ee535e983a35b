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

#include <functional>

namespace ui {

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
