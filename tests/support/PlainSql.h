#pragma once
// Statements run on a file as another program would run them: through the engine's own
// interface on a connection of its own, with none of this program's rules (no foreign
// keys, the engine's defaults for triggers and the schema). The statements of the text
// run in turn, each with the texts bound to its parameters in order.

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

inline void plainSql(const QString &path, const QString &sql, const QStringList &texts = {})
{
    sqlite3 *h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK) << path.toStdString();
    sqlite3_busy_timeout(h, 5000);
    const QByteArray text = sql.toUtf8();
    const char *next = text.constData();
    while (*next) {
        sqlite3_stmt *st = nullptr;
        const int prepared = sqlite3_prepare_v2(h, next, -1, &st, &next);
        EXPECT_EQ(prepared, SQLITE_OK) << sqlite3_errmsg(h) << ": " << sql.toStdString();
        if (prepared != SQLITE_OK || !st)
            break;
        for (int i = 0; i < texts.size() && i < sqlite3_bind_parameter_count(st); ++i) {
            const QByteArray value = texts.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        }
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(h) << ": " << sql.toStdString();
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
}

// The first column of the first row, as text, read the same way.
inline QString plainValue(const QString &path, const QString &sql)
{
    sqlite3 *h = nullptr;
    QString value;
    if (sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else
            ADD_FAILURE() << sqlite3_errmsg(h) << ": " << sql.toStdString();
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return value;
}
