#pragma once
// The checks of a list, held by the texts of the rows checked (a concept's identifier),
// never by their positions: rows that another instance adds to the file or removes from
// it before a checked row move that row, and its check goes with it, so that a command
// acts on what the user checked. Texts compare as the files compare them (ASCII letters
// without regard to case).

#include "RowSource.h"

#include <QStringList>

namespace ui {

class KeyChecks {
public:
    bool contains(const QString &text) const;
    void set(const QString &text, bool checked);
    void clear() { m_texts.clear(); }
    // Every row of the source as it stands, read to its end.
    void checkAll(RowSource &source);
    // Drops the checks of texts the source no longer holds (the list shown again).
    void keepHeldBy(RowSource &source);

    bool isEmpty() const { return m_texts.isEmpty(); }
    // The texts checked, in the files' order.
    const QStringList &texts() const { return m_texts; }

private:
    QStringList::const_iterator lowerBound(const QString &text) const;

    QStringList m_texts;  // in the files' order, none twice
};

}  // namespace ui
