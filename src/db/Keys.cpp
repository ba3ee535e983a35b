#include "Keys.h"

#include "Error.h"
#include "Text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace db {

namespace {

// A double holds every whole number up to 2^53 exactly; beyond 2^63 it is no qint64.
constexpr double beyondKeys = 9223372036854775808.0;

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

}  // namespace

std::optional<qint64> keyOf(const QVariant &stored)
{
    switch (stored.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return stored.toLongLong();
    case QMetaType::Double: {
        const double d = stored.toDouble();
        if (!std::isfinite(d) || d != std::trunc(d) || d < -beyondKeys || d >= beyondKeys)
            return std::nullopt;
        return qint64(d);
    }
    default:
        return std::nullopt;
    }
}

QString isKey(const QString &column) { return QStringLiteral("typeof(%1) = 'integer'").arg(column); }

std::optional<qint64> highestKey(Database &db, const QString &table, const QString &field)
{
    // max() alone is read from the index's end; a text or binary value is the highest of
    // all, so the numbers are read below it.
    const QString f = quoteIdent(field), t = quoteIdent(table);
    QVariant highest = db.scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(f, t));
    if (!highest.isNull() && !isNumber(highest))
        highest = db.scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %1 < '' ORDER BY %1 DESC LIMIT 1").arg(f, t));
    if (!isNumber(highest))
        return std::nullopt;
    if (const auto whole = keyOf(highest))
        return whole;
    const double d = std::floor(highest.toDouble());
    if (!std::isfinite(d))
        return std::nullopt;
    return d >= beyondKeys ? std::numeric_limits<qint64>::max() : qint64(std::max(d, -beyondKeys));
}

namespace {

// Walked down from the top: the first number passed over is the highest free one, and
// the value met below it ends its run of free numbers. The run's first number comes
// after every row below it, and the next new row takes the number after it, so rows
// numbered this way keep the order they were made in.
qint64 freeKeyBelow(Statement &down, const QString &table, const QString &field, qint64 low, qint64 high)
{
    down.bind(1, high);
    qint64 candidate = high;
    std::optional<qint64> below;
    while (candidate >= low && down.step()) {
        const QVariant value = down.column(0);
        const auto key = keyOf(value);
        if (key && *key == candidate) {
            --candidate;
            continue;
        }
        const double d = value.toDouble();
        if (d < double(candidate)) {
            below = key ? *key : qint64(std::floor(d));
            break;
        }
    }
    down.reset();
    if (candidate < low)
        throw DbError(err::NumericOverflow,
                      QStringLiteral("Every number from %1 to %2 is taken in the field %3 of the table %4: no new row "
                                     "can be numbered.")
                          .arg(low)
                          .arg(high)
                          .arg(field, table));
    return below && *below >= low ? *below + 1 : low;
}

QString walkDownSql(const QString &table, const QString &field)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %1 <= ? ORDER BY %1 DESC").arg(quoteIdent(field), quoteIdent(table));
}

constexpr qint64 engineTop = std::numeric_limits<qint64>::max();

}  // namespace

qint64 newKey(Database &db, const QString &table, const QString &field, qint64 last, qint64 low, qint64 high)
{
    if (last < high)
        return std::max(last + 1, low);
    Statement down(db, walkDownSql(table, field));
    return freeKeyBelow(down, table, field, low, high);
}

CounterKeys::CounterKeys(Database &db, const QString &table, const QString &field)
    : m_db(db), m_table(table), m_field(field)
{
}

qint64 CounterKeys::lastGiven()
{
    // A file made without the engine's counters has no table of them.
    const bool counted =
        !m_db.scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sqlite_sequence'"))
             .isNull();
    const QVariant given =
        counted ? m_db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {m_table})
                : QVariant();
    return std::max(keyOf(given).value_or(0), highestKey(m_db, m_table, m_field).value_or(0));
}

QVariant CounterKeys::next()
{
    // Read at the first row, and again once counted to the top: a row handed to the engine
    // may not have been added (a row refused, a savepoint rolled back), and the file tells
    // whether the engine stands there.
    if (!m_last || (!m_atTop && *m_last >= engineTop)) {
        m_last = lastGiven();
        m_atTop = *m_last >= engineTop;
    }
    if (!m_atTop) {
        // The engine gives the number after the highest it gave.
        ++*m_last;
        return {};
    }
    if (!m_down)
        m_down.emplace(m_db, walkDownSql(m_table, m_field));
    return freeKeyBelow(*m_down, m_table, m_field, 1, engineTop);
}

QVariant counterKey(Database &db, const QString &table, const QString &field)
{
    return CounterKeys(db, table, field).next();
}

}  // namespace db
