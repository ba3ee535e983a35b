#include "OneChoiceList.h"

#include "CommandBoundary.h"

#include "TypeAhead.h"

#include <QTreeWidget>

namespace ui {

namespace {

// Keeps the check on the highlighted row. Checking rows changes items, which the list
// reports again: the flag keeps those reports from choosing a second time.
class OneChoice : public QObject {
public:
    explicit OneChoice(QTreeWidget *list) : QObject(list), m_list(list)
    {
        connect(list, &QTreeWidget::currentItemChanged, this,
                command(list, [this](QTreeWidgetItem *row) { choose(row); }));
        connect(list, &QTreeWidget::itemChanged, this, command(list, [this](QTreeWidgetItem *row) { checkChanged(row); }));
    }

    void choose(QTreeWidgetItem *row)
    {
        if (m_choosing || !row)
            return;
        m_choosing = true;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *other = m_list->topLevelItem(i);
            const Qt::CheckState state = other == row ? Qt::Checked : Qt::Unchecked;
            if (other->checkState(0) != state)
                other->setCheckState(0, state);
        }
        if (m_list->currentItem() != row)
            m_list->setCurrentItem(row);
        m_choosing = false;
    }

private:
    // A row checked by its box is chosen; the chosen row unchecked is checked again. Rows
    // added unchecked, or changed otherwise, leave the choice alone.
    void checkChanged(QTreeWidgetItem *row)
    {
        if (m_choosing || !row)
            return;
        if (row->checkState(0) == Qt::Checked ? checkedCount() > 1 || m_list->currentItem() != row
                                              : m_list->currentItem() == row)
            choose(row);
    }

    int checkedCount() const
    {
        int n = 0;
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            n += m_list->topLevelItem(i)->checkState(0) == Qt::Checked;
        return n;
    }

    QTreeWidget *m_list;
    bool m_choosing = false;
};

// Found by its type: it has no meta-object of its own for findChild to match.
OneChoice *oneChoiceOf(QTreeWidget *list)
{
    for (QObject *child : list->children())
        if (auto *oneChoice = dynamic_cast<OneChoice *>(child))
            return oneChoice;
    return nullptr;
}

}  // namespace

void makeOneChoice(QTreeWidget *list)
{
    if (oneChoiceOf(list))
        return;
    new OneChoice(list);
    // Space checks the current row, but not in the middle of a typed search.
    keepBlanksInTypeAhead(list);
}

void chooseRow(QTreeWidget *list, QTreeWidgetItem *row)
{
    if (!row)
        return;
    makeOneChoice(list);
    oneChoiceOf(list)->choose(row);
    list->scrollToItem(row);
}

QTreeWidgetItem *checkedRow(const QTreeWidget *list)
{
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->checkState(0) == Qt::Checked)
            return list->topLevelItem(i);
    return nullptr;
}

}  // namespace ui
