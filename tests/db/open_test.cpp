/*
 * Opens, creates and closes database files in temporary folders and checks what each step leaves
 * behind: a refused file keeps every byte, closing one handle closes its copies, and every
 * connection carries the same engine settings. Transactions nest as savepoints, roll back unless
 * committed, and differ by kind in when they take the file. Several tests set a second connection,
 * or a WriterMeanwhile holding a lock, against the same file to see which side is refused. The raw
 * sqlite3 handle is read to count the statements it keeps and to query connection settings.
 */
#include "db/Connection.h"
#include "db/Database.h"
#include "support/PlainSql.h"
#include "support/SchemaAdditions.h"
#include "support/TestFolder.h"
#include "support/WriterMeanwhile.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

using namespace db;

namespace {

// Returns the DbError number the open raised, or 0 when the file opened; the opened Database is
// dropped at once.
int openError(const QString &path, const OpenOptions &options = {})
{
    try {
        Database::open(path, options);
    } catch (const DbError &e) {
        return e.number();
    }
    return 0;
}

}  // namespace

TEST(Open, RefusesWhatIsNotADatabaseAtOpen)
{
    TestFolder dir;
    // Eight header bytes of another format followed by 600 filler bytes, so the file is neither
    // empty nor short.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png.append(QByteArray(600, '\x01'));
    {
        // Built in its own block so this connection is gone before the cases open the file.
        Database foreign = Database::create(dir.file("foreign.db"));
        foreign.execute("CREATE TABLE Other (x INTEGER)");
    }
    struct Case {
        const char *name;
        QString path;
        // The fourth option lists tables the file must hold: foreign.db has only Other, so
        // CONCEPTS is missing, while "other" matches it without regard to case.
        OpenOptions options;
        int expected;
    } cases[] = {
        {"missing", dir.file("missing.ont"), {}, err::FileNotFound},
        {"zero bytes", dir.write("empty.ont", {}), {}, err::NotADatabase},
        {"png", dir.write("picture.ont", png), {}, err::NotADatabase},
        {"text", dir.write("notes.ont", QByteArray("Just some words.\n").repeated(200)), {}, err::NotADatabase},
        {"foreign sqlite", dir.file("foreign.db"), {false, false, {}, {"CONCEPTS"}}, err::ObjectNotFound},
        {"wanted table present", dir.file("foreign.db"), {false, false, {}, {"other"}}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Read before the open so any write by it, even to a file it refuses, shows.
        const QByteArray before = fileBytes(c.path);
        EXPECT_EQ(openError(c.path, c.options), c.expected);
        EXPECT_EQ(fileBytes(c.path), before) << "open must not change the file";
    }
    // Checked after all cases, so an open of a missing path that left an empty file behind would
    // show here.
    EXPECT_FALSE(QFile::exists(dir.file("missing.ont"))) << "open must never create a file";
}

TEST(Create, ExistingFileIsRefusedAndUntouched)
{
    TestFolder dir;
    const QString path = dir.write("exists.ont", "keep me");
    try {
        Database::create(path);
        FAIL() << "create over an existing file succeeded";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), err::ExistsAlready);
    }
    // The refused create wrote nothing into the file.
    EXPECT_EQ(fileBytes(path), QByteArray("keep me"));
}

TEST(Open, ResourceFileOpensReadOnlyWithItsConnectString)
{
    TestFolder dir;
    // Read-only (the second option) with a connect string carrying a password, as res.dat is
    // opened; CONCEPTS is required and must hold rows.
    Database res = Database::open(dir.resDat(), {false, true, ";pwd=anything", {"CONCEPTS"}});
    EXPECT_GT(res.scalar("SELECT count(*) FROM CONCEPTS").toInt(), 0);
    try {
        res.execute("DELETE FROM CONCEPTS");
        FAIL() << "res.dat must be read-only";
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), err::ReadOnly);
    }
}

TEST(Close, LaterUseFailsCleanly)
{
    TestFolder dir;
    Database db = Database::create(dir.file("a.db"));
    db.execute("CREATE TABLE t (x INTEGER)");
    // A copy of the handle: closing db must close it too, and using it afterwards gives
    // ObjectClosed.
    Database alias = db;
    db.close();
    EXPECT_FALSE(alias.isOpen());
    try {
        alias.execute("SELECT 1");
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.number(), err::ObjectClosed);
    }
}

// Worked: 1 is committed by outer; 2's inner savepoint ends uncommitted and is rolled back even
// though outer commits; 3's transaction is never committed; so only "1" stays.
TEST(Transaction, RollsBackUnlessCommittedAndNests)
{
    TestFolder dir;
    Database db = Database::create(dir.file("t.db"));
    db.execute("CREATE TABLE t (x INTEGER)");
    {
        Transaction outer(db);
        db.execute("INSERT INTO t VALUES (1)");
        {
            Transaction inner(db);
            db.execute("INSERT INTO t VALUES (2)");
        }  // inner rolled back
        outer.commit();
    }
    {
        Transaction lost(db);
        db.execute("INSERT INTO t VALUES (3)");
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(x) FROM t").toString(), "1");
}

// A long run opens a transaction per item read (a page of a hundred thousand): each
// savepoint is named once, and a connection that kept its statements would grow by two for
// every one, for as long as the file stays open.
TEST(Transaction, KeepsNoStatementOfASavepointAfterItEnds)
{
    TestFolder dir;
    Database db = Database::create(dir.file("t.db"));
    db.execute("CREATE TABLE t (x INTEGER)");
    // Counts the statements prepared and not yet finalized on the raw connection.
    const auto statements = [&] {
        int n = 0;
        for (sqlite3_stmt *s = sqlite3_next_stmt(db.connection()->handle(), nullptr); s;
             s = sqlite3_next_stmt(db.connection()->handle(), s))
            ++n;
        return n;
    };
    const auto transactions = [&](int count) {
        for (int i = 0; i < count; ++i) {
            Transaction reading(db, Transaction::Kind::Read);
            db.scalar("SELECT count(*) FROM t");
            reading.commit();
            Transaction outer(db);
            {
                Transaction committed(db);
                db.execute("INSERT INTO t VALUES (?)", {i});
                committed.commit();
            }
            {
                Transaction lost(db);
                db.execute("INSERT INTO t VALUES (?)", {-i});
            }
            outer.commit();
        }
    };
    // Three rounds first, so statements the connection keeps for reuse are already in kept; 300
    // more rounds must add none.
    transactions(3);
    const int kept = statements();
    transactions(300);
    EXPECT_EQ(statements(), kept);
    // Rows 0..2 and 0..299 give 303 committed values; every negative one was in a savepoint ended
    // without commit.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE x >= 0").toInt(), 303);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t WHERE x < 0").toInt(), 0);
}

TEST(Transaction, AllButAReadHoldTheFileFromTheirStart)
{
    TestFolder dir;
    Database a = Database::create(dir.file("shared.db"));
    a.execute("CREATE TABLE t (x INTEGER)");
    Database b = Database::open(dir.file("shared.db"));
    b.execute("PRAGMA busy_timeout = 0");  // refused at once rather than after the usual wait
    // Returns the error b's write gets, or 0; the delete undoes the insert so a's counts below
    // stay as expected.
    const auto bWrites = [&] {
        try {
            b.execute("INSERT INTO t VALUES (9)");
            b.execute("DELETE FROM t WHERE x = 9");
        } catch (const DbError &e) {
            return e.number();
        }
        return 0;
    };
    const struct Case {
        const char *what;
        std::optional<Transaction::Kind> kind;  // none: the default
        int bGets;
    } cases[] = {
        {"the default", std::nullopt, err::Locked},
        {"a write", Transaction::Kind::Write, err::Locked},
        {"a write if the file is free", Transaction::Kind::WriteIfFree, err::Locked},
        {"a read", Transaction::Kind::Read, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        a.execute("DELETE FROM t");
        {
            // No kind given uses the plain constructor, so the default kind is what is tested.
            Transaction outer = c.kind ? Transaction(a, *c.kind) : Transaction(a);
            // a has written nothing yet, so Locked here means the transaction took the file as it
            // began.
            EXPECT_EQ(bWrites(), c.bGets) << "nobody writes between its read and its write";
            {
                Transaction inner(a, Transaction::Kind::Read);  // a savepoint inside it
                EXPECT_EQ(a.scalar("SELECT count(*) FROM t").toInt(), 0);
            }
            // A read writes nothing: AReadChangesNothing shows such writes fail.
            if (c.kind != Transaction::Kind::Read) {
                {
                    Transaction inner(a);  // a savepoint inside it
                    a.execute("INSERT INTO t VALUES (2)");
                }
                a.execute("INSERT INTO t VALUES (1)");
            }
            outer.commit();
        }
        {
            Transaction lost = c.kind ? Transaction(a, *c.kind) : Transaction(a);
            if (c.kind != Transaction::Kind::Read)
                a.execute("INSERT INTO t VALUES (3)");
        }
        // Worked: for the other kinds the inner savepoint's 2 is rolled back, 1 is committed and
        // lost's 3 is rolled back, giving "1"; a read writes nothing, giving "".
        EXPECT_EQ(a.scalar("SELECT group_concat(x) FROM t").toString(), c.bGets ? "1" : "");
        // Once each transaction has ended, b writes at once again.
        EXPECT_EQ(bWrites(), 0) << "the lock ends with the transaction";
    }
}

TEST(Transaction, AReadChangesNothing)
{
    TestFolder dir;
    Database db = Database::create(dir.file("t.db"));
    db.execute("CREATE TABLE t (x INTEGER)");
    db.execute("CREATE TEMP TABLE own (x INTEGER)");
    // Runs the work and returns the DbError number it raised, or 0.
    const auto error = [](const std::function<void()> &work) {
        try {
            work();
        } catch (const DbError &e) {
            return e.number();
        }
        return 0;
    };
    // A change begun inside a read could not wait for another connection's lock.
    EXPECT_EQ(error([&] {
                  Transaction read(db, Transaction::Kind::Read);
                  EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
                  // Beginning the default transaction while the read is open fails with Engine.
                  Transaction write(db);
              }),
              err::Engine);
    EXPECT_EQ(error([&] {
                  Transaction read(db, Transaction::Kind::Read);
                  // An insert into the file inside a read fails the same way.
                  db.execute("INSERT INTO t VALUES (1)");
                  read.commit();
              }),
              err::Engine);
    // Neither refused attempt left a row in the file.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM t").toInt(), 0);
    EXPECT_EQ(error([&] {
                  Transaction read(db, Transaction::Kind::Read);
                  db.execute("INSERT INTO own VALUES (1)");
                  read.commit();
              }),
              0) << "the connection's own tables are no change of the file";
    EXPECT_EQ(db.scalar("SELECT count(*) FROM own").toInt(), 1);
}

TEST(Transaction, AWriteWaitsForAnotherConnectionsLockWhereAWriteIfFreeGivesUp)
{
    TestFolder dir;
    const QString path = dir.file("shared.db");
    Database db = Database::create(path);
    db.execute("CREATE TABLE t (x INTEGER)");
    {
        // Another connection runs this insert and, as holding() shows, keeps its lock until
        // finish().
        WriterMeanwhile other(path, {"INSERT INTO t VALUES (1)"});
        try {
            // WriteIfFree is refused with Locked while other still holds the file.
            Transaction refused(db, Transaction::Kind::WriteIfFree);
            FAIL() << "began while another connection held the lock";
        } catch (const DbError &e) {
            EXPECT_EQ(e.number(), err::Locked);
        }
        EXPECT_TRUE(other.holding()) << "given up without waiting";
        // The default kind waits for the lock instead, and its commit goes through after other's
        // row, giving "1,2".
        Transaction write(db);
        db.execute("INSERT INTO t VALUES (2)");
        write.commit();
        EXPECT_TRUE(other.finish());
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(x) FROM t").toString(), "1,2");
    // WriteIfFree's refusal must leave the connection's usual 5000 ms wait for the statements
    // after it.
    EXPECT_EQ(db.scalar("PRAGMA busy_timeout").toInt(), 5000) << "the usual wait is back";
}

TEST(Transaction, AFailedOutermostCommitLeavesNoTransactionOpen)
{
    TestFolder dir;
    Database db = Database::create(dir.file("t.db"));
    db.execute("CREATE TABLE t (x INTEGER)");
    Database reader = Database::open(dir.file("t.db"));
    db.execute("PRAGMA busy_timeout = 0");  // refused at once rather than after the usual wait
    reader.execute("BEGIN");
    EXPECT_EQ(reader.scalar("SELECT count(*) FROM t").toInt(), 0);  // holds the file against commits
    try {
        // The commit is refused while reader holds its read; the Transaction is then destroyed
        // during unwinding and must not leave the transaction standing.
        Transaction refused(db);
        db.execute("INSERT INTO t VALUES (1)");
        refused.commit();
        FAIL() << "the commit went through a reader's lock";
    } catch (const DbError &) {
    }
    reader.execute("COMMIT");
    // Outside any transaction again: this row is committed at once, and the refused one is gone.
    db.execute("INSERT INTO t VALUES (2)");
    // reader sees only 2: the refused 1 was rolled back and 2 committed on its own.
    EXPECT_EQ(reader.scalar("SELECT group_concat(x) FROM t").toString(), "2");
}

TEST(Open, SameFileTwiceCanWriteWhileTheOtherReads)
{
    TestFolder dir;
    Database a = Database::create(dir.file("shared.db"));
    a.execute("CREATE TABLE t (x INTEGER)");
    a.execute("INSERT INTO t VALUES (1), (2)");
    Database b = Database::open(dir.file("shared.db"));
    EXPECT_EQ(a.scalar("SELECT count(*) FROM t").toInt(), 2);
    b.execute("INSERT INTO t VALUES (3)");
    // a sees b's row at once, since each statement outside a transaction commits by itself.
    EXPECT_EQ(a.scalar("SELECT count(*) FROM t").toInt(), 3);
}

TEST(Open, ABulkCommandsCacheEndsWithIt)
{
    TestFolder dir;
    Database d = Database::create(dir.file("bulk.db"));
    const QVariant usual = d.scalar("PRAGMA cache_size");
    {
        const BulkCache cache(d);
        // A negative cache_size is a size in KiB, so -65536 asks for 64 MiB while the bulk command
        // lasts.
        EXPECT_EQ(d.scalar("PRAGMA cache_size").toLongLong(), -65536);
        {
            // An inner BulkCache ending must not bring back the usual size while the outer one
            // lives, as the next check shows.
            const BulkCache inner(d);  // a bulk command inside another
        }
        EXPECT_EQ(d.scalar("PRAGMA cache_size").toLongLong(), -65536);
    }
    // The usual value returns only when the outermost one ends.
    EXPECT_EQ(d.scalar("PRAGMA cache_size"), usual);
}

// Every file may come from elsewhere: each connection, made or opened, runs none of the
// file's triggers or views, trusts no function its schema names and lets no statement
// write the schema's records, while the keys' cascades go on, as every delete and
// rename of a concept relies on them.
TEST(Open, EveryConnectionRunsNothingTheFileBringsButItsCascades)
{
    TestFolder dir;
    const QString path = dir.file("kin.db");
    {
        Database made = Database::create(path);
        made.execute("CREATE TABLE Parents (Name TEXT PRIMARY KEY)");
        made.execute("CREATE TABLE Children (Name TEXT, Parent TEXT REFERENCES Parents (Name) "
                     "ON UPDATE CASCADE ON DELETE CASCADE)");
        made.execute("CREATE TABLE Log (Entry TEXT)");
    }
    struct Case {
        const char *what;
        std::function<Database()> connect;
    } cases[] = {
        {"made", [&] { return Database::create(dir.file("new.db")); }},
        {"opened", [&] { return Database::open(path); }},
        {"opened to read", [&] { return Database::open(path, {false, true, {}, {}}); }},
    };
    // Each SQLite setting with the value it must have; sqlite3_db_config with -1 reads a setting
    // without changing it.
    const std::pair<int, int> expected[] = {
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, {SQLITE_DBCONFIG_ENABLE_VIEW, 0}, {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_DEFENSIVE, 1},      {SQLITE_DBCONFIG_ENABLE_FKEY, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // New, opened and read-only connections are each checked.
        Database db = c.connect();
        for (const auto &[option, value] : expected) {
            int now = -1;
            sqlite3_db_config(db.connection()->handle(), option, -1, &now);
            EXPECT_EQ(now, value) << "option " << option;
        }
    }

    // A trigger that reaches the file while it is open (another program adds it after the
    // open looked) stays inert; the cascades run.
    Database db = Database::open(path);
    db.execute("INSERT INTO Parents VALUES ('ANN'), ('BOB')");
    db.execute("INSERT INTO Children VALUES ('CY', 'ANN'), ('DI', 'BOB')");
    // Both triggers are added through the open connection itself; with triggers switched off
    // neither runs.
    db.execute("CREATE TRIGGER noted AFTER DELETE ON Parents BEGIN INSERT INTO Log VALUES (OLD.Name); END");
    db.execute("CREATE TRIGGER wiped AFTER UPDATE ON Parents BEGIN DELETE FROM Children; END");
    db.execute("UPDATE Parents SET Name = 'ANNE' WHERE Name = 'ANN'");
    // ON UPDATE CASCADE renamed CY's parent, and wiped did not empty Children.
    EXPECT_EQ(db.scalar("SELECT Parent FROM Children WHERE Name = 'CY'").toString(), "ANNE");
    db.execute("DELETE FROM Parents WHERE Name = 'BOB'");
    // The delete cascade removed DI along with BOB; CY is left, so wiped never ran.
    EXPECT_EQ(db.scalar("SELECT group_concat(Name) FROM Children").toString(), "CY");
    // noted never logged the delete.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM Log").toInt(), 0);
}

// For each addition from schemaAdditions, open must refuse the file with Engine, naming what it
// holds, exactly when the addition has a named description, for writable and read-only opens
// alike; a refused file keeps its bytes.
TEST(Open, RefusesAFileWhoseSchemaWouldRunStatementsNamingWhatAndWritingNothing)
{
    TestFolder dir;
    int n = 0;
    for (const SchemaAddition &a : schemaAdditions()) {
        SCOPED_TRACE(a.what);
        const QString path = dir.file(QString("colleague%1.db").arg(++n));
        // The temporary Database makes the table and is gone by the end of the statement, before
        // plainSql changes the file.
        Database::create(path).execute("CREATE TABLE CONCEPTS (Concept TEXT PRIMARY KEY)");
        plainSql(path, a.sql);
        // Read after the addition so only the open's own effect is compared.
        const QByteArray before = fileBytes(path);
        for (const bool readOnly : {false, true}) {
            try {
                Database::open(path, {false, readOnly, {}, {"CONCEPTS"}});
                EXPECT_TRUE(a.named.isEmpty()) << "opened";
            } catch (const DbError &e) {
                EXPECT_EQ(e.number(), err::Engine);
                EXPECT_TRUE(!a.named.isEmpty() && e.description().startsWith("The file '" + path + "' holds " + a.named +
                                                                               ", which Lexvarin does not make."))
                    << e.description().toStdString();
            }
        }
        if (!a.named.isEmpty()) {
            EXPECT_EQ(fileBytes(path), before);
        }
    }
}
