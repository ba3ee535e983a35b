/*
 * Gives every row source a search that reads rows in turn, fetching more as it runs past those
 * counted, and a queue of row shifts that subclasses report through shifted() and the list drains
 * with takeShifts(); the cursor-backed source reads its count and text straight from the shared
 * cursor.
 */
#include "RowSource.h"

#include "db/Cursor.h"

#include <utility>

namespace ui {

int RowSource::findPrefix(const QString &prefix)
{
    if (prefix.isEmpty())
        return -1;
    for (int row = 0;; ++row) {
        // Past the last counted row it fetches more, and gives up when nothing more can be read or
        // a fetch adds no rows, so a source stuck at zero cannot loop forever.
        if (row >= rowCount() && (!canFetchMore() || fetchMore() == 0))
            return -1;
        if (text(row).startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
}

int RowSource::find(const QString &wanted)
{
    // Walks on from the first prefix match while rows still start with wanted; among those, a row
    // of equal length is the text itself, case aside.
    for (int row = findPrefix(wanted); row >= 0 && row < rowCount(); ++row) {
        const QString here = text(row);
        if (!here.startsWith(wanted, Qt::CaseInsensitive))
            break;
        if (here.size() == wanted.size())
            return row;
    }
    return -1;
}

std::vector<RowShift> RowSource::takeShifts() { return std::exchange(m_shifts, {}); }

void RowSource::shifted(int row, int count)
{
    if (count == 0)
        return;
    // Zero-count shifts return above, so the listener hears only of real change.
    m_shifts.push_back({row, count});
    if (m_onShift)
        m_onShift();
}

QueryCursorRows::QueryCursorRows(std::shared_ptr<const db::QueryCursor> cursor, const QString &field)
    : m_cursor(std::move(cursor)), m_column(m_cursor->columns().require(field))
{
}

int QueryCursorRows::rowCount() const { return int(m_cursor->recordCount()); }

QString QueryCursorRows::text(int row)
{
    // A list not yet refilled after its cursor was requeried or closed may ask for a row
    // that is gone.
    if (row < 0 || row >= m_cursor->recordCount())
        return {};
    return m_cursor->valueAt(row, m_column).toString();
}

}  // namespace ui
