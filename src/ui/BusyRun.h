#pragma once
// A long run over many items on the one thread: the windows keep painting (the progress
// bar moves visibly) while what the user does is held off until the run ends. Clicks and
// keys wait in the queue, and no window can be closed under the run, so nothing the run
// reads (an ontology, a termbase, the window itself) goes away while it works.

#include "KeepPainting.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>

class QObject;

namespace ui {

class BusyRun {
public:
    BusyRun();
    ~BusyRun();
    BusyRun(const BusyRun &) = delete;
    BusyRun &operator=(const BusyRun &) = delete;

    // Lets the windows paint when the last paint is long enough ago; cheap to call per item.
    void paint();
    // Lets them paint now (after the wait window is shown, at the end of a phase).
    void paintNow();
    // Runs work that touches neither a window nor a database of the windows' (a long
    // page's text made and saved) on a thread of its own, the windows painting meanwhile;
    // returns once it is done, throwing what it threw.
    void runOffThread(const std::function<void()> &work);
    // paint and runOffThread for code without windows of its own.
    KeepPainting keepPainting()
    {
        return {[this] { paint(); }, [this](const std::function<void()> &work) { runOffThread(work); }};
    }

private:
    std::unique_ptr<QObject> m_closeFilter;
    QElapsedTimer m_sincePaint;
};

}  // namespace ui
