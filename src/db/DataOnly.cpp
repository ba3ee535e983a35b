#include "DataOnly.h"

#include <QRegularExpression>

namespace db {

namespace {

// A default the engine takes as it stands, without evaluating anything: a number, a
// quoted text or blob, NULL, TRUE, FALSE, the current date or time, or a bare word (which
// the engine reads as a text). The engine keeps a default in parentheses without them,
// so "(0)" is a literal too, and "(printf(...))" is not.
bool isLiteralDefault(const QString &text)
{
    static const QRegularExpression literal(
        QStringLiteral("\\A(?:[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?|[+-]?0[xX][0-9a-fA-F]+"
                       "|'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\"|[xX]'[0-9a-fA-F]*'|[A-Za-z_][A-Za-z0-9_$]*)\\z"));
    return literal.match(text).hasMatch();
}

// A name as the file spells it, cut short where a hostile file makes it long.
QString shown(const QString &name)
{
    constexpr qsizetype most = 60;
    return name.size() > most ? name.left(most) + QStringLiteral("...") : name;
}

[[noreturn]] void refuse(const Database &db, const QString &object)
{
    throw DbError(err::Engine,
                  QStringLiteral("The file '%1' holds %2, which Lexvarin does not make. A file may bring data, never "
                                 "statements that run while you work on it, so it is not opened.")
                      .arg(db.path(), object));
}

}  // namespace

void requireDataOnly(const Database &db)
{
    {
        Statement st(db, QStringLiteral("SELECT type, name, tbl_name FROM sqlite_schema "
                                        "WHERE type IN ('trigger', 'view') ORDER BY rowid LIMIT 1"));
        if (st.step()) {
            const QString type = st.column(0).toString();
            const QString name = shown(st.column(1).toString());
            const QString table = shown(st.column(2).toString());
            st.reset();
            refuse(db, type == QLatin1String("view")
                           ? QStringLiteral("the view \"%1\"").arg(name)
                           : QStringLiteral("the trigger \"%1\" on the table %2").arg(name, table));
        }
    }
    // Virtual tables are left out: their fields are known only to a module the engine
    // may not have, and the program reads none of them.
    const auto everyTable = [](const char *columns, const char *pragma, const char *condition) {
        return QStringLiteral("SELECT m.name, %1 FROM sqlite_schema m, %2 WHERE m.type = 'table' AND m.sql NOT LIKE "
                              "'CREATE VIRTUAL %' AND (%3) ORDER BY m.rowid")
            .arg(QLatin1String(columns), QLatin1String(pragma), QLatin1String(condition));
    };
    {
        Statement st(db, everyTable("x.name, x.hidden, x.dflt_value", "pragma_table_xinfo(m.name) x",
                                    "x.hidden IN (2, 3) OR x.dflt_value IS NOT NULL"));
        while (st.step()) {
            const QString field = shown(st.column(0).toString()) + QLatin1Char('.') + shown(st.column(1).toString());
            if (st.column(2).toInt() != 0) {
                st.reset();
                refuse(db, QStringLiteral("the computed field %1").arg(field));
            }
            if (!isLiteralDefault(st.column(3).toString())) {
                st.reset();
                refuse(db, QStringLiteral("a computed default for the field %1").arg(field));
            }
        }
    }
    // An index on an expression computes it at every write of its table, and a partial
    // index evaluates its condition.
    {
        Statement st(db, everyTable("l.name, l.partial", "pragma_index_list(m.name) l",
                                    "l.partial = 1 OR EXISTS (SELECT 1 FROM pragma_index_xinfo(l.name) x WHERE x.cid = -2)"));
        if (st.step()) {
            const QString table = shown(st.column(0).toString());
            const QString index = shown(st.column(1).toString());
            const bool partial = st.column(2).toInt() != 0;
            st.reset();
            refuse(db, QStringLiteral("the index \"%1\" on the table %2, which %3")
                           .arg(index, table,
                                partial ? QStringLiteral("holds only the rows a condition chooses")
                                        : QStringLiteral("computes its keys")));
        }
    }
}

}  // namespace db
