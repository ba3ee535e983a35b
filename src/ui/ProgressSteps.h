#pragma once
// A progress bar advanced by a run of steps. QProgressBar paints itself at once whenever
// the value it shows moves by a pixel or a percent, which on a run of a few hundred short
// steps (the data categories of a termbase) is every step, and a label given new text
// lays itself out again each time; a run of many short steps (pages published, concepts
// exported) then spends more on showing its count than on its own work. The count, and
// the words that go with it, are shown at most once a paint interval, at the bar's
// maximum, and as they last stood when the run ends, however it ends.

#include "KeepPainting.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>
#include <functional>

namespace ui {

class ProgressSteps {
public:
    // `alsoShow` shows the count elsewhere (a status panel's words) each time the bar does.
    explicit ProgressSteps(QProgressBar &bar, std::function<void(qint64 done)> alsoShow = {})
        : m_bar(bar), m_alsoShow(std::move(alsoShow))
    {
        m_shown.start();
    }
    ~ProgressSteps() { showNow(); }
    ProgressSteps(const ProgressSteps &) = delete;
    ProgressSteps &operator=(const ProgressSteps &) = delete;

    // The steps done so far, up to the bar's maximum.
    void set(qint64 done)
    {
        m_done = done;
        m_pending = true;
        if (done >= m_bar.maximum() || m_shown.elapsed() >= PaintIntervalMs)
            showNow();
    }
    // Shows the count set last, if it is not shown yet (before a message box, say).
    void showNow()
    {
        if (!m_pending)
            return;
        m_pending = false;
        m_bar.setValue(int(std::clamp<qint64>(m_done, 0, m_bar.maximum())));
        if (m_alsoShow)
            m_alsoShow(m_done);
        m_shown.restart();
    }

private:
    QProgressBar &m_bar;
    std::function<void(qint64)> m_alsoShow;
    QElapsedTimer m_shown;
    qint64 m_done = 0;
    bool m_pending = false;
};

}  // namespace ui
