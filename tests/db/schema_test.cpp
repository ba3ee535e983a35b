// What the files enforce, on a small schema shaped like the program's own.
#include "db/Schema.h"
#include "support/TestFolder.h"

#include "support/ErrorNumber.h"
#include <gtest/gtest.h>

using namespace db;

namespace {

// Three tables: Kinds keyed by a Byte, Things by a 20-character text, and Links by a Long the file
// numbers itself (the inserts below leave it out), with a plain, not unique, index on its pair of
// ends. The relations make Things refer to Kinds and each end of a Link refer to a Thing. Free's
// fifth flag is what the case "zero-length where allowed" relies on.
Schema tinySchema()
{
    Schema s;
    s.tables.push_back({"Kinds",
                        {{"Kind_ID", FieldType::Byte}, {"Kind", FieldType::Text, 10}},
                        {{"Kind_ID", {"Kind_ID"}, true}}});
    s.tables.push_back({"Things",
                        {{"Thing", FieldType::Text, 20},
                         {"Note", FieldType::Memo},
                         {"Free", FieldType::Text, 5, false, true},
                         {"Kind_ID", FieldType::Byte},
                         {"Flag", FieldType::Boolean},
                         {"Seen", FieldType::Date}},
                        {{"Thing", {"Thing"}, true}}});
    s.tables.push_back({"Links",
                        {{"Link_ID", FieldType::Long, 0, true},
                         {"From", FieldType::Text, 20},
                         {"To", FieldType::Text, 5}},
                        {{"Link_ID", {"Link_ID"}, true}, {"Pair", {"From", "To"}}}});
    s.relations = {{"KindsThings", "Kinds", "Kind_ID", "Things", "Kind_ID"},
                   {"ThingsFrom", "Things", "Thing", "Links", "From"},
                   {"ThingsTo", "Things", "Thing", "Links", "To"}};
    return s;
}

// Built again for each test: one kind, two things and one link.
struct Fixture {
    TestFolder dir;
    Database db = Database::create(dir.file("s.db"));
    Fixture()
    {
        createSchema(db, tinySchema());
        db.execute("INSERT INTO Kinds VALUES (1, 'one')");
        db.execute("INSERT INTO Things (Thing, Kind_ID) VALUES ('dog', 1), ('CAT', 1)");
        // The link's "To" is 'cat' while the key is 'CAT'; the insert is accepted, so the relation
        // matches without regard to case.
        db.execute("INSERT INTO Links (\"From\", \"To\") VALUES ('dog', 'cat')");
    }
};

}  // namespace

// failureOf gives the error number a statement raises, or 0 when it runs.
TEST(Schema, RefusesWhatTheFieldsDoNotAllow)
{
    Fixture f;
    struct Case {
        const char *what;
        QString sql;
        QVariantList params;
        int expected;
    } cases[] = {
        {"text longer than its size", "INSERT INTO Things (Thing) VALUES (?)", {QString(21, 'x')}, err::FieldTooSmall},
        {"text of exactly its size", "INSERT INTO Things (Thing) VALUES (?)", {QString(20, 'x')}, 0},
        {"zero-length text", "INSERT INTO Things (Thing, Note) VALUES ('a', '')", {}, err::ZeroLengthString},
        {"zero-length where allowed", "INSERT INTO Things (Thing, Free) VALUES ('b', '')", {}, 0},
        {"byte 256", "INSERT INTO Kinds VALUES (256, 'big')", {}, err::NumericOverflow},
        {"byte -1", "INSERT INTO Kinds VALUES (-1, 'neg')", {}, err::NumericOverflow},
        {"byte 255", "INSERT INTO Kinds VALUES (255, 'top')", {}, 0},
        {"case-variant duplicate key", "INSERT INTO Things (Thing) VALUES ('DOG')", {}, err::DuplicateKey},
        {"null primary key", "INSERT INTO Things (Thing) VALUES (NULL)", {}, err::NullKey},
        {"unknown parent", "INSERT INTO Things (Thing, Kind_ID) VALUES ('c', 9)", {}, err::RelatedRecordRequired},
        {"unknown link end", "INSERT INTO Links (\"From\", \"To\") VALUES ('dog', 'emu')", {}, err::RelatedRecordRequired},
        {"duplicate plain-index pair", "INSERT INTO Links (\"From\", \"To\") VALUES ('dog', 'cat')", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(failureOf(f.db, c.sql, c.params), c.expected);
    }
}

TEST(Schema, CascadesFollowKeysWithoutRegardToCase)
{
    Fixture f;
    // "cat" was written in lower case against the key "CAT".
    f.db.execute("UPDATE Things SET Thing = 'KIT' WHERE Thing = 'cat'");
    EXPECT_EQ(f.db.scalar("SELECT \"To\" FROM Links").toString(), "KIT");
    // Deleting 'Dog' removes dog and, by cascade, the only link.
    f.db.execute("DELETE FROM Things WHERE Thing = 'Dog'");
    EXPECT_EQ(f.db.scalar("SELECT count(*) FROM Links").toInt(), 0);
    // Deleting the kind removes both things by cascade.
    f.db.execute("DELETE FROM Kinds");
    EXPECT_EQ(f.db.scalar("SELECT count(*) FROM Things").toInt(), 0);
}

TEST(Schema, BooleansAndDatesComeBackTyped)
{
    Fixture f;
    // A bool and a QDate bound as values, stored in the Boolean and Date fields.
    f.db.execute("UPDATE Things SET Flag = ?, Seen = ? WHERE Thing = 'dog'", {true, QDate(2026, 12, 10)});
    Statement st(f.db, "SELECT Flag, Seen FROM Things WHERE Thing = 'dog'");
    ASSERT_TRUE(st.step());
    // The Boolean field reads back as a bool.
    EXPECT_EQ(st.column(0).typeId(), QMetaType::Bool);
    EXPECT_TRUE(st.column(0).toBool());
    EXPECT_EQ(st.column(1).toDate(), QDate(2026, 12, 10));
    st.reset();
    // CAT's Flag was never written, and reads as false.
    EXPECT_FALSE(f.db.scalar("SELECT Flag FROM Things WHERE Thing = 'CAT'").toBool()) << "an unwritten Boolean is False";
}

TEST(Schema, QuotedValuesAndColumnNamesAreJustValues)
{
    Fixture f;
    // Values that look like a column name or carry quotes are bound as parameters and stored as
    // text.
    f.db.execute("INSERT INTO Things (Thing) VALUES (?), (?), (?)", {"Thing", "x\" OR \"1\"=\"1", "it's"});
    for (const QString &v : {QString("Thing"), QString("x\" OR \"1\"=\"1"), QString("it's")}) {
        SCOPED_TRACE(v.toStdString());
        // Each is found exactly once, so no quote inside a value changed the statement.
        EXPECT_EQ(f.db.scalar("SELECT count(*) FROM Things WHERE Thing = ?", {v}).toInt(), 1);
    }
    // A double-quoted word is an identifier or an error, never a string.
    EXPECT_NE(failureOf(f.db, "SELECT * FROM Things WHERE Thing = \"nosuchcolumn\""), 0);
}

TEST(Schema, OrderIgnoresCase)
{
    Fixture f;
    f.db.execute("INSERT INTO Things (Thing) VALUES ('apple'), ('Banana'), ('ZEBRA'), ('yak')");
    Statement st(f.db, "SELECT Thing FROM Things ORDER BY Thing");
    QStringList got;
    while (st.step())
        got << st.column(0).toString();
    // A case-sensitive order would put CAT, Banana and ZEBRA before every lower-case word; here
    // case is ignored throughout.
    EXPECT_EQ(got, QStringList({"apple", "Banana", "CAT", "dog", "yak", "ZEBRA"}));
}

// Each case builds the tables with plain SQL, without types or checks, fills them with its rows
// and expects requireKeyTypes to refuse with TypeMismatch exactly when refused is set. SQLite
// orders Null first, then numbers, then text, then binary data, so a value of another type among a
// key's values sorts to one end of its index: 7 before the text keys, x'01' after them, '2' and
// 'abc' after the numbers.
TEST(Schema, KeysOfAnotherTypeAreFoundAtTheEndsOfTheirIndexes)
{
    // Tables as a file made elsewhere may hold them: without the checks, the types or the
    // NOT NULL of the program's own, the keys indexed or not.
    struct Case {
        const char *what;
        const char *rows;
        bool refused;
    } cases[] = {
        {"every key of its type", "INSERT INTO Kinds VALUES (1, 'one'); INSERT INTO Things VALUES ('dog', 1, x'01')", false},
        {"a Null that refers to nothing", "INSERT INTO Kinds VALUES (1, 'one'); INSERT INTO Things VALUES ('dog', NULL, 1)", false},
        {"a Null key referred to", "INSERT INTO Kinds VALUES (1, 'one'); INSERT INTO Things VALUES (NULL, 1, 1)", true},
        {"a number among identifiers", "INSERT INTO Things VALUES ('dog', NULL, 1), (7, NULL, 1)", true},
        {"binary data among identifiers", "INSERT INTO Things VALUES ('dog', NULL, 1), (x'01', NULL, 1)", true},
        {"text among numbers", "INSERT INTO Kinds VALUES (1, 'one'), ('2', 'two'), ('abc', 'x')", true},
        {"a number with a fraction at an end", "INSERT INTO Kinds VALUES (1, 'one'), (2.5, 'x')", true},
        {"text referring to a number", "INSERT INTO Kinds VALUES (1, 'one'); INSERT INTO Things VALUES ('dog', 'one', 1)", true},
    };
    Schema s;
    // The schema requireKeyTypes checks against: the program's types for these columns, not those
    // of the tables made below.
    s.tables.push_back({"Kinds", {{"Kind_ID", FieldType::Byte}, {"Kind", FieldType::Text, 10}}, {}});
    s.tables.push_back({"Things", {{"Thing", FieldType::Text, 20}, {"Kind_ID", FieldType::Byte}, {"Note", FieldType::Memo}}, {}});
    // ThingsThings makes Thing a key referred to, so the Null Thing of the third case is refused,
    // while the Null Kind_ID of the second, which refers to nothing, passes.
    s.relations = {{"KindsThings", "Kinds", "Kind_ID", "Things", "Kind_ID"}, {"ThingsThings", "Things", "Thing", "Things", "Note"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TestFolder dir;
        Database db = Database::create(dir.file("elsewhere.db"));
        // Things.Note is read by no index: whatever it holds is not looked at.
        db.execute("CREATE TABLE Kinds (Kind_ID, Kind TEXT)");
        // Thing compares without case, like the program's keys; Kind_ID and Note take any type.
        db.execute("CREATE TABLE Things (Thing COLLATE NOCASE, Kind_ID, Note)");
        db.execute("CREATE UNIQUE INDEX KindsKey ON Kinds (Kind_ID)");
        db.execute("CREATE INDEX ThingsKey ON Things (Thing COLLATE NOCASE)");
        db.execute("CREATE INDEX ThingsKind ON Things (Kind_ID)");
        // Rows are split on "; " so one case can fill both tables.
        for (const QString &sql : QString::fromLatin1(c.rows).split(QLatin1String("; ")))
            db.execute(sql);
        EXPECT_EQ(errorNumberOf([&] { requireKeyTypes(db, s); }), c.refused ? err::TypeMismatch : 0);
    }
}
