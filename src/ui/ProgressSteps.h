#pragma once
// A progress bar advanced by a run of steps. QProgressBar paints itself at once whenever
// the value it shows moves by a pixel or a percent, which on a run of a few hundred short
// steps (the data categories of a termbase) is every step, and the run then spends more
// on painting the bar than on its own work: the count is shown at most once a paint
// interval, and always at its end.

#include "KeepPainting.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <algorithm>

namespace ui {

class ProgressSteps {
public:
    explicit ProgressSteps(QProgressBar &bar) : m_bar(bar) { m_shown.start(); }
    // The steps done so far, up to the bar's maximum.
    void set(qint64 done)
    {
        const int value = int(std::clamp<qint64>(done, 0, m_bar.maximum()));
        if (value == m_bar.maximum() || m_shown.elapsed() >= PaintIntervalMs) {
            m_bar.setValue(value);
            m_shown.restart();
        }
    }

private:
    QProgressBar &m_bar;
    QElapsedTimer m_shown;
};

}  // namespace ui
