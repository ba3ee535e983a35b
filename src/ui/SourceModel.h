#pragma once
// The rows of a row source as the one-column model of a list. The view is told of every
// change of the source's rows: rows read on at the end, and rows that came or went among
// those it was told of, which the source finds when it reads a page again after another
// instance wrote the file. The source finds them in the middle of a read (often while the
// view draws), which is no time to move rows: they are told in the next turn of the event
// loop, or at once when the list runs follow() before it uses a row number of its own.
// Until then the view keeps the count it was last told, never one that changed behind
// its back.

#include "RowSource.h"

#include <QAbstractListModel>
#include <functional>
#include <memory>

namespace ui {

class SourceModel : public QAbstractListModel {
public:
    explicit SourceModel(QObject *parent);
    ~SourceModel() override;

    // The view shows the source from its first row.
    void setSource(std::shared_ptr<RowSource> source);
    const std::shared_ptr<RowSource> &source() const { return m_source; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // Tells the view what the source changed since it was last told; true when rows came
    // or went among those it showed. A list runs it before it uses a row number of its
    // own, so that its rows are the source's.
    bool follow();
    // What the turn of the event loop after a shift was found runs: the list's own way of
    // following its source (follow() when none is set).
    void setFollower(std::function<void()> follower) { m_follower = std::move(follower); }

protected:
    // What the list shows of a row for a role other than its text.
    virtual QVariant roleData(int row, int role) const;

private:
    void shiftFound();
    void apply(const RowShift &shift);
    void tellRowsReadOn();

    std::shared_ptr<RowSource> m_source;
    int m_count = 0;
    bool m_followPosted = false;
    std::function<void()> m_follower;
};

}  // namespace ui
