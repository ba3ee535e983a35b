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

qint64 newKey(Database &db, const QString &table, const QString &field, qint64 last, qint64 low, qint64 high)
{
    if (last < high)
        return std::max(last + 1, low);
    // Walked down from the top: the first number passed over is the highest free one, and
    // the value met below it ends its run of free numbers. The run's first number comes
    // after every row below it, and the next new row takes the number after it, so rows
    // numbered this way keep the order they were made in.
    Statement down(db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 <= ? ORDER BY %1 DESC").arg(quoteIdent(field), quoteIdent(table)));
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

QVariant counterKey(Database &db, const QString &table, const QString &field)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    // A file made without the engine's counters has no table of them.
    const bool counted =
        !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sqlite_sequence'")).isNull();
    const QVariant given =
        counted ? db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ? COLLATE NOCASE"), {table})
                : QVariant();
    const qint64 last = std::max(keyOf(given).value_or(0), highestKey(db, table, field).value_or(0));
    if (last < top)
        return {};
    return newKey(db, table, field, last, 1, top);
}

}  // namespace db
