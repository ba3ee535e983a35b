#pragma once
// Keys the program numbers, orders and finds rows by: whole numbers. The engine lets a
// file made elsewhere hold any type in a key column, and while text and binary data sort
// apart from the numbers (the open refuses a file whose keys hold them), a number with a
// fraction sorts among the keys, passes that check, and would name another row were it
// rounded: 100.5 read as 101 shows and deletes element 101. So a key is read here only,
// and a value that is no whole number is no key: the row it stands in is passed over.

#include "Database.h"

#include <optional>

namespace db {

// The key a stored value is, or none: a whole number (a number stored with a fraction
// part of zero is that number, as the engine compares it), never one rounded from a
// number with a fraction, a text, binary data or Null.
std::optional<qint64> keyOf(const QVariant &stored);
// The same rule inside a query, for one that picks a page or the first of its rows, where
// a row passed over after the read would cut the page short: the column's value is a key.
// A key column of whole-number affinity stores a number without fraction as a whole
// number, so its type alone tells.
QString isKey(const QString &column);

// The number a new row takes in table.field, whose numbers run from low to high: the one
// after last (the highest number in use, or handed out already) while that is below
// high; once the numbers reach high, the first of the free numbers just below the highest
// ones in use, so that the rows numbered then still sort after the others below them and
// in the order they were made. Throws NumericOverflow, saying that every number is taken,
// when none is free. Reads along an index that leads with the field, from the top down to
// the first free number.
qint64 newKey(Database &db, const QString &table, const QString &field, qint64 last, qint64 low, qint64 high);

// The numbers to give the new rows one command adds to a table whose field the engine
// numbers itself, after the highest it ever gave: Null, so that the engine numbers the
// row, while that is below the top of the engine's numbers; at the top, where the engine
// refuses every new row, the number newKey gives from 1 up. The counter and the highest
// number are read once, at the first row, and the rows the engine numbers are counted
// from there, so a loop of a hundred thousand rows reads them once rather than per row;
// hence every row the command adds to the table takes its number from one of these, and
// the command holds the write lock while it does (Transaction does).
class CounterKeys {
public:
    CounterKeys(Database &db, const QString &table, const QString &field);
    CounterKeys(const CounterKeys &) = delete;
    CounterKeys &operator=(const CounterKeys &) = delete;

    QVariant next();

private:
    qint64 lastGiven();

    Database &m_db;
    QString m_table, m_field;
    std::optional<qint64> m_last;  // the highest number given, as far as counted
    bool m_atTop = false;          // read so from the file, not only counted
    std::optional<Statement> m_down;
};

// The number for one new row, as CounterKeys gives it, for a command that adds one.
QVariant counterKey(Database &db, const QString &table, const QString &field);

// The highest whole number table.field holds (the whole part of the highest number, if
// it has a fraction), or none when it holds no number.
std::optional<qint64> highestKey(Database &db, const QString &table, const QString &field);

}  // namespace db
