#pragma once
// The longest the event loop waited for a turn while something ran, as a timer that
// fires at every turn sees it: what the user meets as a window that does not paint or
// answer. Needs a running QApplication.
//
//   bench::GuiBlocked blocked;   // counting from here
//   ... the command, and the event loop turned until it is done ...
//   figure("gui-blocked-longest-...", blocked.longest(), "ms");

#include "Figures.h"

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace bench {

class GuiBlocked {
public:
    GuiBlocked()
    {
        m_turns.setInterval(0);
        QObject::connect(&m_turns, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, ms(m_sinceTurn));
            m_sinceTurn.restart();
        });
        m_turns.start();
        m_sinceTurn.start();
    }
    // Includes the wait since the last turn, in case the run ended without one.
    double longest() const { return std::max(m_longest, ms(m_sinceTurn)); }

private:
    QTimer m_turns;
    QElapsedTimer m_sinceTurn;
    double m_longest = 0;
};

}  // namespace bench
