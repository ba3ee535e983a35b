/*
 * Shows a RowSource as a list with check boxes whose checks live in a KeyChecks set keyed by row
 * text. The Model reports a row as checked by looking up its text, and a toggle writes into that
 * set, so a check belongs to a text, not to a position. Public accessors call followSource first,
 * so that the model has caught up with rows the source gained or lost before anything is counted
 * or indexed.
 */
#include "CheckList.h"

#include "CommandBoundary.h"
#include "SourceModel.h"
#include "TypeAhead.h"

#include <QHeaderView>

namespace ui {

class CheckList::Model : public SourceModel {
public:
    explicit Model(CheckList &list) : SourceModel(&list), m_list(list) {}

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::CheckStateRole || !index.isValid() || !source())
            return false;
        // The check goes to the text the user saw in the row; a row that cannot be read
        // takes no check.
        const QString text = readForView([&] { return source()->text(index.row()); });
        // An unreadable row comes back empty from readForView; refusing it keeps an empty key out
        // of the set.
        if (text.isEmpty())
            return false;
        m_list.m_checks.set(text, value.toInt() == Qt::Checked);
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return SourceModel::flags(index) | Qt::ItemIsUserCheckable;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_list.m_header;
        return {};
    }
    void checksChanged()
    {
        // Without this guard an empty list would ask for index(-1).
        if (rowCount() > 0)
            emit dataChanged(index(0), index(rowCount() - 1), {Qt::CheckStateRole});
    }
    void headerChanged() { emit headerDataChanged(Qt::Horizontal, 0, 0); }

protected:
    QVariant roleData(int row, int role) const override
    {
        if (role != Qt::CheckStateRole)
            return {};
        return m_list.m_checks.contains(source()->text(row)) ? Qt::Checked : Qt::Unchecked;
    }

private:
    CheckList &m_list;
};

CheckList::CheckList(QWidget *parent) : QTreeView(parent), m_model(new Model(*this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    // Same-height rows let the view place a row without asking for the others.
    setUniformRowHeights(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    // Space checks the current row, but not in the middle of a typed search.
    keepBlanksInTypeAhead(this);
}

CheckList::~CheckList() = default;

void CheckList::bind(std::shared_ptr<RowSource> source)
{
    m_checks.clear();
    m_model->setSource(std::move(source));
}

void CheckList::rebindKeepingChecks(std::shared_ptr<RowSource> source)
{
    // The checks are pruned on a copy to the texts the new source still holds; with no source
    // every check goes.
    KeyChecks kept = m_checks;
    if (source)
        kept.keepHeldBy(*source);
    else
        kept.clear();
    m_model->setSource(std::move(source));
    m_checks = std::move(kept);
}

void CheckList::followSource() { m_model->follow(); }

void CheckList::setHeaderText(const QString &text)
{
    m_header = text;
    m_model->headerChanged();
}

int CheckList::rowCount()
{
    followSource();
    return m_model->rowCount();
}

QString CheckList::text(int row)
{
    followSource();
    return m_model->source() && row >= 0 && row < m_model->rowCount() ? m_model->source()->text(row) : QString();
}

bool CheckList::isChecked(int row)
{
    const QString t = text(row);
    // A row out of range gives a null text and so reads as unchecked.
    return !t.isNull() && m_checks.contains(t);
}

void CheckList::setChecked(int row, bool checked)
{
    followSource();
    if (row >= 0 && row < m_model->rowCount())
        m_model->setData(m_model->index(row), checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void CheckList::setAllChecked(bool checked)
{
    // Checking all with no source, and unchecking, both clear the set; checksChanged then repaints
    // every row's box with one signal.
    if (checked && m_model->source())
        m_checks.checkAll(*m_model->source());
    else
        m_checks.clear();
    followSource();
    m_model->checksChanged();
}

}  // namespace ui
