#include "ItemRows.h"

#include "RowText.h"

#include <QSignalBlocker>

namespace ui {

void fillList(QListWidget &list, const QStringList &values, const std::function<void(QListWidgetItem &, qsizetype)> &mark)
{
    list.setUniformItemSizes(true);
    const int first = list.count();
    QStringList shown;
    shown.reserve(values.size());
    for (const QString &v : values)
        shown << rowText(v);
    list.addItems(shown);
    // The rows were inserted and are not laid out yet: what they are given now is what the
    // view finds when it lays them out, so it need not be told of each.
    const QSignalBlocker quiet(list.model());
    for (qsizetype i = 0; i < values.size(); ++i) {
        QListWidgetItem &item = *list.item(first + int(i));
        if (shown.at(i).size() != values.at(i).size())
            item.setData(WholeTextRole, values.at(i));
        if (mark)
            mark(item, i);
    }
}

void setRowText(QTreeWidgetItem &row, int column, const QString &value)
{
    const QString shown = rowText(value);
    row.setText(column, shown);
    row.setData(column, WholeTextRole, shown.size() != value.size() ? QVariant(value) : QVariant());
}

QTreeWidgetItem *treeRow(const QStringList &values)
{
    auto *row = new QTreeWidgetItem;
    for (int column = 0; column < values.size(); ++column)
        setRowText(*row, column, values.at(column));
    return row;
}

void fillTree(QTreeWidget &tree, const QList<QTreeWidgetItem *> &rows) { tree.addTopLevelItems(rows); }

QString wholeText(const QListWidgetItem &item)
{
    const QVariant whole = item.data(WholeTextRole);
    return whole.isValid() ? whole.toString() : item.text();
}

QString wholeText(const QTreeWidgetItem &item, int column)
{
    const QVariant whole = item.data(column, WholeTextRole);
    return whole.isValid() ? whole.toString() : item.text(column);
}

}  // namespace ui
