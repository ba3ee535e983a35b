#pragma once
// The one way a command whose work grows with the data runs, whichever window starts it:
// the command holds a BusyRun for as long as the work goes on and gives the store its
// keepPainting(). The store takes that step callback (ui::KeepPainting) and does its work
// a run of rows at a time, a few milliseconds each, calling step() between runs; work
// that reads no database of the windows' (sorting what was read, a page's text made and
// saved) it hands to apart(). Meanwhile the windows keep painting (the progress bar moves
// visibly), what the user does is held off until the run ends (clicks and keys wait in
// the queue), and no window can be closed under the run, so nothing the run reads (an
// ontology, a termbase, the window itself) goes away while it works. Nothing else turns
// the event loop inside a command.
//
//   ui::BusyRun busy;
//   deleted = DeleteConcept(c, inverse, busy.keepPainting());
//
// Work the user goes on working beside is no command and holds nothing: it runs on a
// thread of its own (ui::BackgroundWork) and hands back what the window shows, each piece
// within a turn of the event loop (ui::PaintTurn): a page coming into a view, the
// comparison of a termbase just opened with its ontology.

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
