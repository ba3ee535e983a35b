#include "SourceModel.h"

#include "CommandBoundary.h"
#include "RowText.h"

#include <QMetaObject>
#include <algorithm>

namespace ui {

SourceModel::SourceModel(QObject *parent) : QAbstractListModel(parent) {}

SourceModel::~SourceModel()
{
    // The source may outlive the list (the window keeps it): it must not call back here.
    if (m_source)
        m_source->onShift(nullptr);
}

void SourceModel::setSource(std::shared_ptr<RowSource> source)
{
    beginResetModel();
    if (m_source)
        m_source->onShift(nullptr);
    m_source = std::move(source);
    if (m_source) {
        m_source->takeShifts();  // what it found before is in the count below
        m_source->onShift([this] { shiftFound(); });
    }
    m_count = m_source ? m_source->rowCount() : 0;
    endResetModel();
}

int SourceModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_count; }

QVariant SourceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_source || index.row() >= m_count)
        return {};
    return readForView([&] {
        return role == Qt::DisplayRole ? QVariant(rowText(m_source->text(index.row()))) : roleData(index.row(), role);
    });
}

QVariant SourceModel::roleData(int, int) const { return {}; }

void SourceModel::shiftFound()
{
    if (m_followPosted)
        return;  // taken in the turn to come
    m_followPosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followPosted = false;
            try {
                if (m_follower)
                    m_follower();
                else
                    follow();
            } catch (...) {
                // A turn of the event loop has nobody to tell: the rows moved so far
                // stay told, and the list's next use follows the rest.
            }
        },
        Qt::QueuedConnection);
}

bool SourceModel::follow()
{
    if (!m_source)
        return false;
    const std::vector<RowShift> shifts = m_source->takeShifts();
    for (const RowShift &s : shifts)
        apply(s);
    tellRowsReadOn();
    if (shifts.empty())
        return false;
    // Where in a page its rows came or went is not known: the view draws them anew.
    if (m_count > 0)
        emit dataChanged(index(0), index(m_count - 1));
    return true;
}

void SourceModel::tellRowsReadOn()
{
    const int read = m_source->rowCount() - m_count;
    if (read > 0) {
        beginInsertRows({}, m_count, m_count + read - 1);
        m_count += read;
        endInsertRows();
    } else if (read < 0) {
        beginRemoveRows({}, m_count + read, m_count - 1);
        m_count += read;
        endRemoveRows();
    }
}

void SourceModel::apply(const RowShift &shift)
{
    // Rows beyond those the view was told of are told with the rows read on.
    if (shift.row < 0 || shift.row >= m_count)
        return;
    if (shift.count > 0) {
        beginInsertRows({}, shift.row, shift.row + shift.count - 1);
        m_count += shift.count;
        endInsertRows();
    } else {
        const int last = std::min(m_count, shift.row - shift.count) - 1;
        beginRemoveRows({}, shift.row, last);
        m_count -= last - shift.row + 1;
        endRemoveRows();
    }
}

}  // namespace ui
