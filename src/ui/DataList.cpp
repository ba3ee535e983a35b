#include "DataList.h"

#include "CommandBoundary.h"
#include "SourceModel.h"

#include <QApplication>
#include <QHeaderView>

namespace ui {

class DataList::Model : public SourceModel {
public:
    explicit Model(DataList &list) : SourceModel(&list), m_list(list) {}

    bool canFetchMore(const QModelIndex &parent) const override
    {
        return !parent.isValid() && source() && source()->canFetchMore();
    }
    void fetchMore(const QModelIndex &parent) override
    {
        if (parent.isValid() || !source())
            return;
        try {
            source()->fetchMore();
            m_list.followSource();
        } catch (...) {
            // The view asks for more while it scrolls, with nobody to tell: the list stops
            // growing here, and the window's next command reads the file again and reports.
        }
    }

private:
    DataList &m_list;
};

DataList::DataList(QWidget *parent) : QTableView(parent), m_model(new Model(*this))
{
    setModel(m_model);
    // One column of same-height rows, drawn as a plain list. A table places its rows by
    // one fixed height, so a row added to a million moves the rows after it instead of
    // laying every row out again, as a list view does.
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 2);
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list for the next control, as from any other list; a table would
    // walk its rows with it and never let the focus go.
    setTabKeyNavigation(false);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            command(this, [this](const QModelIndex &current) {
                if (m_settingFromCode)
                    return;
                choose(current.isValid() ? current.row() : -1);
                if (m_onClick)
                    m_onClick();
            }));
    connect(this, &QAbstractItemView::doubleClicked, this, command(this, [this] {
                if (m_onDblClick)
                    m_onDblClick();
            }));
    m_model->setFollower([this] { followSource(); });
    m_readOn.setInterval(0);
    connect(&m_readOn, &QTimer::timeout, this, [this] { readOnStep(); });
}

void DataList::readOnStep()
{
    try {
        if (source() && source()->canFetchMore())
            source()->fetchMore();
        followSource();
    } catch (...) {
        // As when scrolling; the list stops reading on.
        m_readOn.stop();
    }
    if (m_readOn.isActive())
        keepReadingOn();
}

DataList::~DataList() = default;

const std::shared_ptr<RowSource> &DataList::source() const { return m_model->source(); }

int DataList::rowCount()
{
    followSource();
    return m_model->rowCount();
}

void DataList::bind(std::shared_ptr<RowSource> source)
{
    const SettingFromCode quiet(m_settingFromCode);
    m_model->setSource(std::move(source));
    choose(-1);
    keepReadingOn();
}

void DataList::refill() { bind(source()); }

void DataList::choose(int row)
{
    m_current = row;
    m_chosen = row >= 0 && source() ? source()->text(row) : QString();
}

void DataList::followSource()
{
    const SettingFromCode quiet(m_settingFromCode);
    // Rows came or went where the source could not tell exactly (another instance wrote
    // the file): the chosen row is found again by its text, wherever it went, and a
    // choice the file no longer holds is no choice. Finding it reads, and may find more.
    // The view stays where the user scrolled it.
    bool shifted = m_model->follow();
    for (int round = 0; shifted && m_current >= 0 && round < 8; ++round) {
        const QModelIndex at = selectionModel()->currentIndex();
        const int was = at.isValid() ? at.row() : -1;
        const int row = was >= 0 && source()->text(was) == m_chosen ? was : source()->find(m_chosen);
        shifted = m_model->follow();
        if (!shifted && row != was)
            select(row, false);
    }
    const QModelIndex at = selectionModel()->currentIndex();
    m_current = m_current >= 0 && at.isValid() ? at.row() : -1;
}

void DataList::keepReadingOn()
{
    if (isVisible() && source() && source()->canFetchMore())
        m_readOn.start();
    else
        m_readOn.stop();
}

void DataList::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    keepReadingOn();
}

void DataList::hideEvent(QHideEvent *event)
{
    QTableView::hideEvent(event);
    m_readOn.stop();
}

void DataList::setCurrentRow(int row)
{
    followSource();
    const SettingFromCode quiet(m_settingFromCode);
    select(row, true);
}

void DataList::select(int row, bool scroll)
{
    if (row < 0 || row >= m_model->rowCount())
        row = -1;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        const QModelIndex index = m_model->index(row);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        if (scroll)
            scrollTo(index);
    }
    choose(row);
}

bool DataList::findFirst(const std::function<bool(const QString &)> &matches)
{
    if (!source())
        return false;
    for (int row = 0;; ++row) {
        if (row >= source()->rowCount() && (!source()->canFetchMore() || source()->fetchMore() == 0))
            break;
        if (matches(source()->text(row))) {
            setCurrentRow(row);
            return true;
        }
    }
    followSource();
    return false;
}

void DataList::keyboardSearch(const QString &search)
{
    if (!source() || search.isEmpty())
        return;
    // Letters typed in quick succession are one prefix; after a pause, or when the
    // prefix so far leads nowhere, the letter starts a new one.
    if (!m_sinceTyped.isValid() || m_sinceTyped.elapsed() > QApplication::keyboardInputInterval())
        m_typed.clear();
    m_sinceTyped.start();
    m_typed += search;
    int row = -1;
    try {
        row = source()->findPrefix(m_typed);
        if (row < 0 && m_typed != search) {
            m_typed = search;
            row = source()->findPrefix(m_typed);
        }
        followSource();
    } catch (...) {
        // A key has nobody to tell: the selection stays, and the window's next command
        // reads the file again and reports.
        row = -1;
    }
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    scrollTo(index);
}

QModelIndex DataList::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last row, as in any list; a table would go to
    // the first and the last column of the row.
    if (cursorAction == MoveHome || cursorAction == MoveEnd)
        modifiers |= Qt::ControlModifier;
    try {
        if (cursorAction == MoveEnd && source())
            while (source()->canFetchMore() && source()->fetchMore() > 0) {
            }
        followSource();
    } catch (...) {
        // As when scrolling: the list ends where reading stopped, and the window's
        // next command reads the file again and reports.
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

QString DataList::text()
{
    // Reading the row may be what finds that rows moved (its page read again): the
    // chosen row is then found again and read there.
    for (int round = 0; round < 8; ++round) {
        followSource();
        if (m_current < 0 || m_current >= m_model->rowCount())
            return {};
        const QString chosen = source()->text(m_current);
        if (!source()->shiftsPending())
            return chosen;
    }
    return {};
}

}  // namespace ui
