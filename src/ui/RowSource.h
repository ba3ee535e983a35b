#pragma once
// What a data-bound list shows: a number of rows and the bound field's text of any row,
// asked for only as rows come into view. A source may hold its rows or fetch them in
// windows; the list never copies them.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class QueryCursor;
}

namespace ui {

// Rows that came or went among the rows a source had counted: count rows came in at row
// (count > 0), or went from row on (count < 0), numbered as the rows stood just before.
struct RowShift {
    int row;
    int count;
    bool operator==(const RowShift &) const = default;
};

class RowSource {
public:
    virtual ~RowSource() = default;
    // The rows known so far; a source that reads its rows as they are shown grows when
    // the list asks for more.
    virtual int rowCount() const = 0;
    // Not const: a source that reads its rows again from the file may find that rows came
    // or went meanwhile (another instance wrote it), and counts them again.
    virtual QString text(int row) = 0;
    virtual bool canFetchMore() const { return false; }
    // Reads the next rows; returns how many were added at the end.
    virtual int fetchMore() { return 0; }
    // The first row whose text begins with prefix, letters compared without regard to
    // case; -1 when none does or the prefix is empty. This one reads the rows in turn,
    // reading on while the source has more; a source that knows its order finds it quicker.
    virtual int findPrefix(const QString &prefix);
    // The row of this text, letters compared without regard to case; -1 when the source
    // does not hold it. Reads on as far as findPrefix does.
    virtual int find(const QString &wanted);

    // The shifts found since the last call, in the order they were found. The list that
    // shows the source takes them, so that its rows stay those of the source.
    std::vector<RowShift> takeShifts();
    bool shiftsPending() const { return !m_shifts.empty(); }
    // Called as each shift is found; one list at a time listens. It may be called while
    // the list draws a row, which is no time to move rows.
    void onShift(std::function<void()> notify) { m_onShift = std::move(notify); }

protected:
    void shifted(int row, int count);

private:
    std::vector<RowShift> m_shifts;
    std::function<void()> m_onShift;
};

// The rows of a query cursor, showing one field. The cursor is shared, not copied: the
// window keeps using it (find, requery), and a list refilled after a requery sees the new rows.
class QueryCursorRows : public RowSource {
public:
    QueryCursorRows(std::shared_ptr<const db::QueryCursor> cursor, const QString &field);
    int rowCount() const override;
    QString text(int row) override;

private:
    std::shared_ptr<const db::QueryCursor> m_cursor;
    int m_column;
};

// Rows held in memory: the list still draws only the rows in view, so a pane of forty
// thousand rows costs their text, not a widget item for each.
class StringRows : public RowSource {
public:
    explicit StringRows(QStringList rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    QString text(int row) override { return m_rows.value(row); }

private:
    QStringList m_rows;
};

}  // namespace ui
