/*
 * A list view of concept identifiers whose selection is one bit per row, kept in 64-bit words
 * instead of the view's selection model. The nested Model gives the view rows in batches as it
 * scrolls, and colors selected rows from the bits through the palette. Mouse and key handling goes
 * through applyUserSelection, which carries out plain, Ctrl and Shift selection around an anchor
 * row; userChanged then runs the click callback through ui::runCommand. setItems resets the bits,
 * the count, the anchor and the cached sort order. followConceptChanges rebuilds the items after
 * concept changes and keeps the selections. selectNamed uses binary search over that cached order.
 */
#include "ConceptSelectionList.h"

#include "ontology/ConceptTree.h"
#include "ui/CommandBoundary.h"
#include "ui/RowText.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QSet>
#include <algorithm>
#include <bit>
#include <numeric>

#include "db/Text.h"
#include "ui/TypeAhead.h"

// The rows are handed to the view a batch at a time as it scrolls, so a list of a million
// identifiers opens as fast as one of a screenful.
class ConceptSelectionList::Model : public QAbstractListModel {
public:
    // The number of rows added per fetch. It is also the view's layout batch size, set in the
    // constructor.
    static constexpr int Batch = 4096;

    explicit Model(ConceptSelectionList *list) : QAbstractListModel(list), m_list(list) {}

    // Called after the items change: the view starts over with at most the first batch.
    void reload()
    {
        beginResetModel();
        m_shown = std::min(Batch, m_list->count());
        endResetModel();
    }
    int shown() const { return m_shown; }

    // A flat list: a valid parent has no rows.
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_shown; }
    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && m_shown < m_list->count();
    }
    // Adds the next batch, capped at the item count. Example: 4096 shown of 5000 gives
    // fetchUpTo(4999), which inserts 904 rows.
    void fetchMore(const QModelIndex &parent) override { fetchUpTo(std::min(m_shown + Batch, m_list->count()) - 1); }
    // Makes rows up to `row` exist in the view, so a row beyond those shown can become current or
    // be scrolled to. A row already shown does nothing, and a row past the end is capped.
    void fetchUpTo(int row)
    {
        if (row < m_shown)
            return;
        const int last = std::min(row, m_list->count() - 1);
        beginInsertRows({}, m_shown, last);
        m_shown = last + 1;
        endInsertRows();
    }
    // Only the colors change, so the view repaints the row without asking for its text again.
    void rowChanged(int row) { emit dataChanged(index(row), index(row), {Qt::BackgroundRole, Qt::ForegroundRole}); }
    // Repaints every shown row after a bulk change of the bits. Rows not yet shown are read fresh
    // when they are fetched.
    void rowsChanged()
    {
        if (m_shown > 0)
            emit dataChanged(index(0), index(m_shown - 1), {Qt::BackgroundRole, Qt::ForegroundRole});
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const int row = index.row();
        // This checks against the item count, not the shown count, so any existing row answers.
        if (row < 0 || row >= m_list->count())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return ui::rowText(m_list->text(row));
        case Qt::BackgroundRole:
            // The view's own selection is off, so selected rows are drawn only through these
            // palette colors.
            if (m_list->isSelected(row))
                return m_list->palette().brush(QPalette::Highlight);
            return {};
        case Qt::ForegroundRole:
            if (m_list->isSelected(row))
                return m_list->palette().brush(QPalette::HighlightedText);
            return {};
        default:
            return {};
        }
    }

private:
    ConceptSelectionList *m_list;
    int m_shown = 0;
};

ConceptSelectionList::ConceptSelectionList(QWidget *parent) : QListView(parent), m_model(new Model(this))
{
    setModel(m_model);
    // Uniform sizes let the view place rows without measuring each one, which batched layout needs
    // for large lists.
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(Model::Batch);
    // The bits are the selection; the view's own selection model would keep one range per
    // run of selected rows and slow every paint on scattered selections.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setToolTip(QStringLiteral("Use CTRL and SHIFT for multi-selection"));
    // Space selects the current row, but not in the middle of a typed search.
    ui::keepBlanksInTypeAhead(this);
}

ConceptSelectionList::~ConceptSelectionList() = default;

// The bits are sized in whole words: 130 items take 3 words. The unused high bits stay zero, which
// selectedRows relies on. The anchor is cleared, so a Shift-click right after this acts as a plain
// click.
void ConceptSelectionList::setItems(QStringList items)
{
    m_items = std::move(items);
    m_bits.assign((m_items.size() + 63) / 64, 0);
    m_selCount = 0;
    m_anchor = -1;
    m_order.clear();
    m_orderKnown = false;
    m_model->reload();
}

// Rows are matched by ConceptKey. Removed rows are dropped, and renamed rows take their new text
// and keep their selection. Added identifiers are appended unselected, unless their key is already
// present.
void ConceptSelectionList::followConceptChanges(const QStringList &removed,
                                                const std::vector<ConceptChanges::Renamed> &renamed,
                                                const QStringList &added, bool identifierOrder)
{
    // With no changes, the list keeps its selection, scroll position and current row.
    if (removed.isEmpty() && renamed.empty() && added.isEmpty())
        return;
    const QSet<QString> gone = RemovedKeys(removed);
    const QHash<QString, QString> newNames = NewNamesByKey(renamed);
    struct Row {
        QString text;
        bool selected;
    };
    std::vector<Row> rows;
    rows.reserve(size_t(m_items.size() + added.size()));
    QSet<QString> present;
    for (int row = 0; row < count(); ++row) {
        const QString key = ConceptKey(m_items.at(row));
        if (gone.contains(key))
            continue;
        const auto to = newNames.constFind(key);
        rows.push_back({to == newNames.cend() ? m_items.at(row) : *to, isSelected(row)});
        present.insert(ConceptKey(rows.back().text));
    }
    for (const QString &id : added)
        if (!present.contains(ConceptKey(id))) {
            rows.push_back({id, false});
            present.insert(ConceptKey(id));
        }
    // Only renames and additions can break identifier order; removals keep it. The stable sort
    // leaves equal texts in their previous order.
    if (identifierOrder && (!renamed.empty() || !added.isEmpty()))
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row &a, const Row &b) { return db::compareText(a.text, b.text) < 0; });
    QStringList items;
    items.reserve(qsizetype(rows.size()));
    for (const Row &r : rows)
        items << r.text;
    // setItems clears every bit, so the selections are set again from the saved rows afterwards.
    setItems(std::move(items));
    for (size_t row = 0; row < rows.size(); ++row)
        if (rows[row].selected) {
            m_bits[row / 64] |= quint64(1) << (row % 64);
            ++m_selCount;
        }
    // The reload in setItems ran before the bits were restored; this one shows them.
    m_model->reload();
}

// A row outside the list reads as not selected.
bool ConceptSelectionList::isSelected(int row) const
{
    if (row < 0 || row >= count())
        return false;
    return (m_bits[size_t(row) / 64] >> (row % 64)) & 1u;
}

// The bit is known to differ from `selected`, so XOR flips it. Only rows the view already shows
// are repainted.
void ConceptSelectionList::setSelected(int row, bool selected)
{
    if (row < 0 || row >= count() || isSelected(row) == selected)
        return;
    m_bits[size_t(row) / 64] ^= quint64(1) << (row % 64);
    m_selCount += selected ? 1 : -1;
    if (row < m_model->shown())
        m_model->rowChanged(row);
}

// Works a word at a time. Example: rows 60 to 70 take bits 60–63 of word 0 (n = 4), then bits 0–6
// of word 1 (n = 7). n == 64 is a special case because shifting by 64 bits is undefined. popcount
// of the bits already set keeps m_selCount exact. An empty range changes nothing.
void ConceptSelectionList::selectRange(int first, int last, bool selected)
{
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    for (int row = first; row <= last;) {
        const size_t word = size_t(row) / 64;
        const int bit = row % 64;
        const int n = std::min(64 - bit, last - row + 1);
        const quint64 mask = (n == 64 ? ~quint64(0) : ((quint64(1) << n) - 1)) << bit;
        const int before = std::popcount(m_bits[word] & mask);
        if (selected) {
            m_bits[word] |= mask;
            m_selCount += n - before;
        } else {
            m_bits[word] &= ~mask;
            m_selCount -= before;
        }
        row += n;
    }
    repaintRows();
}

void ConceptSelectionList::selectAll() { selectRange(0, count() - 1); }

// The anchor is kept, so a later Shift-click still spans from it.
void ConceptSelectionList::clearSelection()
{
    std::fill(m_bits.begin(), m_bits.end(), 0);
    m_selCount = 0;
    repaintRows();
}

// Only adds: rows already selected are not passed to test. Returns how many rows were newly
// selected.
int ConceptSelectionList::selectWhere(const std::function<bool(const QString &)> &test)
{
    int added = 0;
    for (int row = 0; row < count(); ++row) {
        if (isSelected(row) || !test(m_items.at(row)))
            continue;
        m_bits[size_t(row) / 64] |= quint64(1) << (row % 64);
        ++added;
    }
    m_selCount += added;
    repaintRows();
    return added;
}

// Computed once until setItems. An empty m_order means the rows are already in compareText order,
// found by one pass over adjacent rows. Otherwise m_order holds the row indices sorted by text.
// The reference stays valid until the next setItems.
const std::vector<int> &ConceptSelectionList::rowsInOrder()
{
    if (m_orderKnown)
        return m_order;
    m_orderKnown = true;
    const auto less = [this](int a, int b) { return db::compareText(m_items.at(a), m_items.at(b)) < 0; };
    bool sorted = true;
    for (int row = 1; row < count() && sorted; ++row)
        sorted = !less(row, row - 1);
    if (!sorted) {
        m_order.resize(size_t(count()));
        std::iota(m_order.begin(), m_order.end(), 0);
        std::sort(m_order.begin(), m_order.end(), less);
    }
    return m_order;
}

// For each name, a lower-bound binary search runs over the rows in compareText order; textAt maps
// a position through m_order when there is one. Names not in the list are skipped. Among equal
// texts, only the first in that order is selected.
void ConceptSelectionList::selectNamed(const QStringList &names)
{
    const std::vector<int> &order = rowsInOrder();
    const auto textAt = [&](int i) -> const QString & { return m_items.at(order.empty() ? i : order[size_t(i)]); };
    for (const QString &name : names) {
        int lo = 0, hi = count();
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (db::compareText(textAt(mid), name) < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        // The lower bound can fall past the end, or on the first greater text.
        if (lo < count() && db::sameText(textAt(lo), name)) {
            const int row = order.empty() ? lo : order[size_t(lo)];
            if (!isSelected(row)) {
                m_bits[size_t(row) / 64] |= quint64(1) << (row % 64);
                ++m_selCount;
            }
        }
    }
    repaintRows();
}

// Rows come out in ascending order. bits & (bits − 1) clears the lowest set bit, so word 0b1010
// gives rows 1 and 3.
std::vector<int> ConceptSelectionList::selectedRows() const
{
    std::vector<int> rows;
    rows.reserve(size_t(m_selCount));
    for (size_t word = 0; word < m_bits.size(); ++word) {
        quint64 bits = m_bits[word];
        while (bits) {
            const int bit = std::countr_zero(bits);
            rows.push_back(int(word * 64) + bit);
            bits &= bits - 1;
        }
    }
    return rows;
}

void ConceptSelectionList::scrollToFirst() { scrollToTop(); }

void ConceptSelectionList::repaintRows() { m_model->rowsChanged(); }

void ConceptSelectionList::ensureFetched(int row) { m_model->fetchUpTo(row); }

// Moves the current row and scrolls to it without changing m_anchor. It fetches first so that the
// index exists in the model.
void ConceptSelectionList::setAnchorAndCurrent(int row)
{
    ensureFetched(row);
    setCurrentIndex(m_model->index(row));
    scrollTo(m_model->index(row));
}

// With Shift and an anchor, the range from the anchor to the row is selected: added to the
// selection with Ctrl, replacing it without. The anchor stays put, so further Shift-clicks span
// from the same row. Ctrl alone toggles the row, and a plain click selects it alone; both move the
// anchor. Shift with no anchor falls through to those cases.
void ConceptSelectionList::applyUserSelection(int row, Qt::KeyboardModifiers modifiers)
{
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    if (shift && m_anchor >= 0) {
        if (!ctrl)
            clearSelection();
        selectRange(std::min(m_anchor, row), std::max(m_anchor, row));
    } else if (ctrl) {
        setSelected(row, !isSelected(row));
        m_anchor = row;
    } else {
        clearSelection();
        setSelected(row, true);
        m_anchor = row;
    }
    setAnchorAndCurrent(row);
}

void ConceptSelectionList::clickRow(int row, Qt::KeyboardModifiers modifiers)
{
    // A row outside the list is ignored, and the callback does not run.
    if (row < 0 || row >= count())
        return;
    applyUserSelection(row, modifiers);
    userChanged();
}

void ConceptSelectionList::userChanged()
{
    // Reached from the view's own mouse and key handling, which no error may cross.
    if (m_onClick)
        ui::runCommand(this, m_onClick);
}

void ConceptSelectionList::mousePressEvent(QMouseEvent *event)
{
    // Any button takes the focus, but only the left button selects. A click below the last row
    // hits no index and selects nothing. The base press handling is not called, so the view's own
    // selection is never involved.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid())
        clickRow(index.row(), event->modifiers());
}

// Dragging and the view's own release handling would start its selection machinery.
void ConceptSelectionList::mouseMoveEvent(QMouseEvent *) {}
void ConceptSelectionList::mouseReleaseEvent(QMouseEvent *) {}
// The press comes before this event, so a plain double-click selects the row twice with no effect,
// while a Ctrl double-click toggles the row back.
void ConceptSelectionList::mouseDoubleClickEvent(QMouseEvent *event) { mousePressEvent(event); }

void ConceptSelectionList::keyPressEvent(QKeyEvent *event)
{
    if (count() == 0) {
        // An empty list gets the view's default key handling.
        QListView::keyPressEvent(event);
        return;
    }
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        userChanged();
        return;
    }
    // With no current row, keys count from row 0.
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    if (event->key() == Qt::Key_Space) {
        // Space with Ctrl toggles the row; otherwise the row is selected alone. Shift is dropped.
        clickRow(current, (mods & Qt::ControlModifier) ? Qt::ControlModifier : Qt::NoModifier);
        return;
    }
    // Rows per page are the viewport height divided by the first row's height, at least 1.
    // Example: 400 px / 20 px gives 20.
    const int page = std::max(1, viewport()->height() / std::max(1, sizeHintForRow(0)));
    int target = -1;
    switch (event->key()) {
    case Qt::Key_Up: target = current - 1; break;
    case Qt::Key_Down: target = current + 1; break;
    case Qt::Key_PageUp: target = current - page; break;
    case Qt::Key_PageDown: target = current + page; break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = count() - 1; break;
    default:
        QListView::keyPressEvent(event);
        return;
    }
    // Example: Up on row 0 gives −1, which is clamped to 0.
    target = std::clamp(target, 0, count() - 1);
    // Ctrl with Shift does not return here: clickRow adds the range from the anchor.
    if (mods & Qt::ControlModifier && !(mods & Qt::ShiftModifier)) {
        setAnchorAndCurrent(target);  // moves the focus only
        return;
    }
    // A plain key selects the target alone, and Shift extends from the anchor. Either way, the
    // callback runs.
    clickRow(target, mods);
}
