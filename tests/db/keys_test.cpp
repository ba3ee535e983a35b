// Keys read from rows and numbers given to new rows, over the values a file made
// elsewhere may hold among its keys.
#include "db/Keys.h"
#include "support/ErrorNumber.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

using namespace db;

// keyOf yields a key only for a whole number, or a floating value with no fraction, within qint64;
// text, binary data and Null yield none, even "101" held as text.
TEST(KeysTest, AValueIsAKeyOnlyAsAWholeNumber)
{
    struct Case {
        const char *what;
        QVariant stored;
        std::optional<qint64> key;
    } cases[] = {
        {"a whole number", QVariant(101), 101},
        {"a big one", QVariant(qlonglong(1) << 40), qlonglong(1) << 40},
        {"a number with a fraction", QVariant(100.5), std::nullopt},
        {"just below a whole number", QVariant(100.999), std::nullopt},
        {"a number stored with a zero fraction", QVariant(101.0), 101},
        {"beyond every key", QVariant(1e19), std::nullopt},
        {"text of a number", QVariant(QStringLiteral("101")), std::nullopt},
        {"binary data", QVariant(QByteArray("\x01")), std::nullopt},
        {"Null", QVariant(), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(keyOf(c.stored), c.key);
    }
}

// The cases show newKey's choice over low..high: below the top it is the highest plus one (5 gives
// 6, and 5.5 counts as 5); with the top taken it is the number after the highest value below the
// run of taken numbers that ends at the top (1,2,7,8,9 gives 3; 6.5 below 8,9 gives 7); with
// nothing below that run it is low; with every number taken it fails with NumericOverflow.
TEST(KeysTest, ANewRowTakesTheNumberAfterTheHighestOrAFreeOneBelowTheTop)
{
    struct Case {
        const char *what;
        QStringList keys;  // as the file holds them
        qint64 low, high;
        std::optional<qint64> highest;
        qint64 number;  // 0: every number is taken
    } cases[] = {
        {"none yet", {}, 1, 9, std::nullopt, 1},
        {"below the top", {"1", "2", "5"}, 1, 9, 5, 6},
        {"after a number with a fraction", {"1", "5.5"}, 1, 9, 5, 6},
        {"the top taken: after the highest below a gap", {"1", "2", "9"}, 1, 9, 9, 3},
        {"the top and those below it taken", {"1", "2", "7", "8", "9"}, 1, 9, 9, 3},
        {"a number with a fraction below the top", {"1", "2", "6.5", "8", "9"}, 1, 9, 9, 7},
        {"a text above every number", {"1", "2", "'abc'"}, 1, 9, 2, 3},
        {"only the lowest free", {"2", "3", "4", "5", "6", "7", "8", "9"}, 1, 9, 9, 1},
        {"every number taken", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 1, 9, 9, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        Database db = Database::create(dir.file("k.db"));
        db.execute("CREATE TABLE t (k INTEGER NOT NULL)");
        db.execute("CREATE UNIQUE INDEX tk ON t (k)");
        for (const QString &k : c.keys)
            db.execute("INSERT INTO t VALUES (" + k + ")");
        EXPECT_EQ(highestKey(db, "t", "k"), c.highest);
        // A table with no rows passes 0 as the last key.
        const qint64 last = highestKey(db, "t", "k").value_or(0);
        if (c.number == 0) {
            EXPECT_EQ(errorNumberOf([&] { newKey(db, "t", "k", last, c.low, c.high); }), err::NumericOverflow);
            continue;
        }
        const qint64 n = newKey(db, "t", "k", last, c.low, c.high);
        EXPECT_EQ(n, c.number);
        // The unique index accepts the number given, so it was free.
        EXPECT_NO_THROW(db.execute("INSERT INTO t VALUES (?)", {n}));
    }
}

// counterKey returns Null while the engine can still number the row, and a number of its own once
// the highest key is qint64's largest value, with or without an AUTOINCREMENT counter: the cases
// expect 3 after 1 and 2, and 2 after 1.
TEST(KeysTest, ARowTheEngineNumbersIsNumberedByItUntilItsCounterReachesTheTop)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    struct Case {
        const char *what;
        const char *table;
        QList<qint64> keys;
        QVariant number;  // Null: the engine's own
    } cases[] = {
        {"a file without the engine's counters", "CREATE TABLE t (k INTEGER PRIMARY KEY, v)", {1, 2}, QVariant()},
        {"a counter below the top", "CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, v)", {1, 2}, QVariant()},
        {"a counter at the top", "CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, v)", {1, 2, top}, QVariant(3)},
        {"the top without a counter", "CREATE TABLE t (k INTEGER PRIMARY KEY, v)", {1, top}, QVariant(2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        Database db = Database::create(dir.file("c.db"));
        db.execute(c.table);
        for (const qint64 k : c.keys)
            db.execute("INSERT INTO t (k) VALUES (?)", {k});
        const QVariant n = counterKey(db, "t", "k");
        EXPECT_EQ(n.isNull(), c.number.isNull());
        EXPECT_EQ(n.toLongLong(), c.number.toLongLong());
        // The insert must go through either way; a Null leaves the numbering to the engine.
        EXPECT_NO_THROW(db.execute("INSERT INTO t (k, v) VALUES (?, 'new')", {n}));
    }
}

// One command adding many rows reads the counter once; the rows it hands to the engine
// are counted, so the one after the engine's top number is numbered below it, and a row
// handed out but never added leaves the engine to number the next one.
TEST(KeysTest, TheRowsOfOneCommandAreNumberedByTheEngineUpToTheTopAndBelowItAfter)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    struct Row {
        bool added;
        QVariant number;  // Null: the engine's own
    };
    struct Case {
        const char *what;
        QList<qint64> keys;
        QList<Row> rows;
        QList<qint64> numbered;  // the rows the engine numbered, in the order added
    } cases[] = {
        {"rows far below the top", {1, 2}, {{true, {}}, {true, {}}, {true, {}}}, {3, 4, 5}},
        {"rows that reach the top",
         {1, 2, top - 2},
         {{true, {}}, {true, {}}, {true, QVariant(3)}, {true, QVariant(4)}},
         {top - 1, top}},
        {"a row handed out and not added just below the top",
         {1, top - 1},
         {{false, {}}, {true, {}}, {true, QVariant(2)}},
         {top}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        Database db = Database::create(dir.file("c.db"));
        db.execute("CREATE TABLE t (k INTEGER PRIMARY KEY AUTOINCREMENT, v)");
        for (const qint64 k : c.keys)
            db.execute("INSERT INTO t (k) VALUES (?)", {k});
        // Built once per case, so its count carries across every next() of the loop below.
        CounterKeys keys(db, "t", "k");
        QList<qint64> numbered;
        // With 1, 2 and top-2 stored, two Nulls let the engine use top-1 and top, and the next two
        // rows get 3 and 4; in the last case the Null not added still counts, so the one after it
        // is the engine's last, top, and the third row gets 2.
        for (const Row &r : c.rows) {
            const QVariant n = keys.next();
            EXPECT_EQ(n.isNull(), r.number.isNull());
            EXPECT_EQ(n.toLongLong(), r.number.toLongLong());
            if (!r.added)
                continue;
            ASSERT_NO_THROW(db.execute("INSERT INTO t (k, v) VALUES (?, 'new')", {n}));
            // lastInsertId gives the number the engine chose for a row handed over as Null.
            if (n.isNull())
                numbered << db.lastInsertId();
        }
        EXPECT_EQ(numbered, c.numbered);
    }
}
