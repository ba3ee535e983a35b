/*
 * Tests of how inheritance is computed. Each test builds a fresh ontology through
 * InheritanceFixture, which plants an IS-A hierarchy with attribute and relation rows, finds the
 * root concept and opens RSInherit on the Inherit table, all before any ComputeInherited call.
 * ComputeInherited fills Inherit, and inherited() reads every row back as sorted text. Other tests
 * call the work-list helpers and the Inherit delete helpers directly, without computing anything.
 */
#include "HierarchyFixture.h"
#include "support/OntologyFixture.h"

#include <gtest/gtest.h>

namespace {

// One planted row. For attributes, owner, slot and value fill Concept, Attribute and Value; for
// relations they fill Concept1, Rel and Concept2. byDefault fills the "Default" column.
struct Slot {
    QString owner, slot, value;
    bool byDefault = false;
};

// 300 characters long, so the case for LC shows that a value is kept whole.
const QString longValue = QString(300, 'x');

// One ontology with a branch under the root for each rule of inheritance.
void buildFixture()
{
    // Pairs are child first, then parent. Each group of concepts is its own branch under ALL, so
    // one rule's rows never reach another rule's case.
    addIsA({
        {"A", "ALL"}, {"B", "A"}, {"C", "B"}, {"C-NOTHING", "B"}, {"C-GREEN", "B"}, {"B-NOTHING", "A"},
        {"C-UNDER-NOTHING", "B-NOTHING"}, {"B2", "A"}, {"C2", "B2"},
        {"P", "ALL"}, {"Q", "P"}, {"R", "Q"}, {"U", "Q"}, {"V", "U"}, {"W", "Q"}, {"X", "W"},
        {"M1", "ALL"}, {"M2", "ALL"}, {"N", "M1"}, {"N", "M2"},
        {"FA", "ALL"}, {"FZ", "ALL"}, {"FB", "FA"}, {"FB", "FZ"}, {"FC", "FB"},
        {"GA", "ALL"}, {"GB", "GA"}, {"GB", "ALL"}, {"GM", "GA"}, {"GC", "GB"}, {"GC", "GM"},
        {"H", "ALL"}, {"HC", "H"},
        {"L", "ALL"}, {"LC", "L"},
        {"K1", "ALL"}, {"K1C", "K1"}, {"K2", "ALL"}, {"K2C", "K2"},
        {"Z9", "ALL"}, {"Y9", "Z9"}, {"Z9", "Y9"}, {"C9", "Y9"},
    });
    // W9 has no parent at all, so the walk from the root never reaches it.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('W9', 1, 1)");
    // Written straight into ISA rather than through addIsA, so C9 gets a second parent that the
    // root's walk never reaches. The expected rows for C9 carry nothing of W9's white9.
    OntologyDB.execute("INSERT INTO ISA VALUES ('C9', 'W9')");

    // The order counts for K1 and K2: K1 gets *NOTHING* before tiny, and K2 gets tiny before
    // *NOTHING*. The two opposite outcomes in the cases rest on that order.
    const Slot attributes[] = {
        {"ALL", "COLOR", "white"},  // the root's own slots are never inherited
        {"A", "COLOR", "red"}, {"B", "COLOR", "blue"}, {"C-NOTHING", "COLOR", "*NOTHING*"},
        {"C-GREEN", "COLOR", "green"}, {"B-NOTHING", "COLOR", "*NOTHING*"}, {"B2", "COLOR", "green"},
        {"C2", "COLOR", "green"},
        {"P", "COLOR", "red"}, {"P", "SIZE", "big", true}, {"Q", "COLOR", "red"}, {"Q", "SIZE", "big"},
        {"U", "COLOR", "*NOTHING*", true}, {"W", "COLOR", "RED"},
        {"M1", "COLOR", "pink"}, {"M2", "COLOR", "gray"},
        {"FA", "COLOR", "amber"}, {"FB", "COLOR", "beige"}, {"FZ", "COLOR", "zinc"},
        {"GB", "COLOR", "blue"}, {"GM", "COLOR", "mauve"},
        {"H", "COLOR", "hazel"}, {"HC", "MADE-OF", "whatever"},
        {"L", "COLOR", longValue}, {"L", "SIZE", {}},
        {"K1", "SIZE", "*NOTHING*"}, {"K1", "SIZE", "tiny"}, {"K2", "SIZE", "tiny"}, {"K2", "SIZE", "*NOTHING*"},
        {"Z9", "SIZE", "zz"}, {"Y9", "COLOR", "yy"}, {"W9", "COLOR", "white9"},
    };
    // A null QString, as for L's SIZE, is stored as SQL NULL rather than an empty string. That is
    // the "empty one" that gives no row for LC.
    for (const Slot &s : attributes)
        OntologyDB.execute("INSERT INTO ATTRIBUTES (Concept, Attribute, \"Default\", Value) VALUES (?, ?, ?, ?)",
                           {s.owner, s.slot, s.byDefault, s.value.isNull() ? QVariant() : QVariant(s.value)});
    // HC has an own attribute called MADE-OF. That is why the inherited MADE-OF relation drops
    // from HC's exclusive result over both kinds of slot.
    const Slot relations[] = {{"H", "PART-OF", "OBJECT"}, {"H", "MADE-OF", "EVENT"}};
    for (const Slot &s : relations)
        OntologyDB.execute("INSERT INTO RELATIONS (Concept1, Rel, \"Default\", Concept2) VALUES (?, ?, ?, ?)",
                           {s.owner, s.slot, s.byDefault, s.value});
}

// What a reader of the result sees: every row through RSInherit, as "Attr|Value|From".
QStringList inherited()
{
    // An empty result returns at once, without moving the cursor.
    QStringList rows;
    if (RSInherit->isEmpty())
        return rows;
    for (RSInherit->moveFirst(); !RSInherit->eof(); RSInherit->moveNext())
        rows << RSInherit->text("Attr") + '|' + RSInherit->text("Value") + '|' + RSInherit->text("From");
    // Sorting makes comparisons ignore the order in which rows were stored. QStringList sorts with
    // case, so "SIZE" comes before "color".
    rows.sort();
    return rows;
}

struct InheritanceFixture {
    NewOntology o;
    InheritanceFixture()
    {
        buildFixture();
        RootConcept = FindRootConcept();
        RSInherit.emplace(OntologyDB, "Inherit", "Attr");
    }
};

}  // namespace

TEST(Inheritance, ComputesWhatEachConceptInherits)
{
    InheritanceFixture f;
    // A default row's value comes back with " (by default)" added, here P's SIZE of big.
    const QString bigDefault = "SIZE|big (by default)|P";
    // A type of "c" is cumulative; "x" or any other text, even empty, is exclusive. The include
    // field is "all", "rels", "attrs" or "none". For example, N has parents M1 (pink) and M2
    // (gray): exclusive keeps only gray, from the later identifier, while cumulative keeps both.
    const struct Case {
        const char *what;
        QString identifier, type, include;
        QStringList expected;
    } cases[] = {
        {"chain, cumulative: every ancestor's value", "C", "c", "all", {"COLOR|blue|B", "COLOR|red|A"}},
        {"chain, exclusive: the nearer ancestor replaces", "C", "x", "all", {"COLOR|blue|B"}},
        {"any type but c is exclusive", "C", "", "all", {"COLOR|blue|B"}},
        {"the root inherits nothing, whatever was there", "ALL", "c", "all", {}},
        {"a child of the root inherits nothing", "A", "c", "all", {}},
        {"an unknown concept inherits nothing", "NOT-THERE", "x", "all", {}},
        {"*NOTHING* from an ancestor, cumulative", "C-UNDER-NOTHING", "c", "all", {}},
        {"*NOTHING* from an ancestor, exclusive", "C-UNDER-NOTHING", "x", "all", {}},
        {"*NOTHING* from the concept itself, cumulative", "C-NOTHING", "c", "all", {}},
        {"*NOTHING* from the concept itself, exclusive", "C-NOTHING", "x", "all", {}},
        {"an own value keeps other inherited ones, cumulative", "C-GREEN", "c", "all", {"COLOR|blue|B", "COLOR|red|A"}},
        {"an own value replaces inherited ones, exclusive", "C-GREEN", "x", "all", {}},
        {"an own value is not inherited, cumulative", "C2", "c", "all", {"COLOR|red|A"}},
        {"a pair given twice is listed once, from the later; a default is another value", "R", "c", "all",
         {"COLOR|red|Q", bigDefault, "SIZE|big|Q"}},
        {"defaults, exclusive", "R", "x", "all", {"COLOR|red|Q", "SIZE|big|Q"}},
        {"*NOTHING* by default is an ordinary value, cumulative", "V", "c", "all",
         {"COLOR|*NOTHING* (by default)|U", "COLOR|red|Q", bigDefault, "SIZE|big|Q"}},
        {"*NOTHING* by default is an ordinary value, exclusive", "V", "x", "all",
         {"COLOR|*NOTHING* (by default)|U", "SIZE|big|Q"}},
        {"a value differing only in case keeps the earlier row, cumulative", "X", "c", "all",
         {"COLOR|red|Q", bigDefault, "SIZE|big|Q"}},
        {"a value differing only in case replaces, exclusive", "X", "x", "all", {"COLOR|RED|W", "SIZE|big|Q"}},
        {"two parents, exclusive: the later in identifier order", "N", "x", "all", {"COLOR|gray|M2"}},
        {"two parents, cumulative", "N", "c", "all", {"COLOR|gray|M2", "COLOR|pink|M1"}},
        {"a farther ancestor reached later overrides the parent", "FC", "x", "all", {"COLOR|zinc|FZ"}},
        {"a farther ancestor, cumulative", "FC", "c", "all", {"COLOR|amber|FA", "COLOR|beige|FB", "COLOR|zinc|FZ"}},
        {"an ancestor met again is merged again, exclusive", "GC", "x", "all", {"COLOR|blue|GB"}},
        {"an ancestor met again, cumulative", "GC", "c", "all", {"COLOR|blue|GB", "COLOR|mauve|GM"}},
        {"relations only", "HC", "x", "rels", {"PART-OF|OBJECT|H"}},
        {"attributes only", "HC", "x", "attrs", {"COLOR|hazel|H"}},
        {"an own attribute cancels an inherited relation slot", "HC", "x", "all",
         {"COLOR|hazel|H", "PART-OF|OBJECT|H"}},
        {"an own value drops only its equal, cumulative", "HC", "c", "all",
         {"COLOR|hazel|H", "MADE-OF|EVENT|H", "PART-OF|OBJECT|H"}},
        {"neither relations nor attributes", "HC", "c", "none", {}},
        {"a long value is kept whole; an empty one gives no row", "LC", "c", "all", {"COLOR|" + longValue + "|L"}},
        {"*NOTHING* first, then a value", "K1C", "x", "all", {"SIZE|tiny|K1"}},
        {"a value, then *NOTHING*", "K2C", "c", "all", {}},
        {"an IS-A cycle among the ancestors ends", "C9", "x", "all", {"COLOR|yy|Y9", "SIZE|zz|Z9"}},
    };
    // All cases share one fixture and one RSInherit. Each call must replace the last result, since
    // no expected list holds rows from an earlier case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ComputeInherited(c.identifier, c.type, c.include);
        QStringList expected = c.expected;
        expected.sort();
        EXPECT_EQ(inherited(), expected);
    }
}

TEST(Inheritance, AStoreFailureIsReportedAndTheLastResultKept)
{
    InheritanceFixture f;
    // A good, non-empty result is taken first, so the test can check that it is still there after
    // the failing call.
    ComputeInherited("C", "c", "all");
    const QStringList before = inherited();
    ASSERT_FALSE(before.isEmpty());

    // A work table that refuses one inherited row for a reason other than a repeated pair:
    // a file made elsewhere, without the checks of its own, holds an attribute named
    // longer than the work table takes.
    OntologyDB.execute("PRAGMA ignore_check_constraints = ON");
    // The checks are turned off only around the one planted insert and turned back on before
    // ComputeInherited runs.
    OntologyDB.execute("PRAGMA foreign_keys = OFF");
    OntologyDB.execute("INSERT INTO ATTRIBUTES (Concept, Attribute, Value) VALUES ('M1', ?, 'poison')",
                       {QString(256, 'S')});
    OntologyDB.execute("PRAGMA foreign_keys = ON");
    OntologyDB.execute("PRAGMA ignore_check_constraints = OFF");
    // N reaches M1 and its overlong attribute name. The call must throw, and the error must not be
    // DuplicateKey, because repeated pairs are an expected event and not this failure.
    try {
        ComputeInherited("N", "x", "all");
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const db::DbError &e) {
        EXPECT_NE(e.number(), db::err::DuplicateKey);
    }
    // The failed call leaves the earlier result for C readable as it was.
    EXPECT_EQ(inherited(), before);
}

TEST(Inheritance, WorkListMarksAncestorsExactly)
{
    // An empty list counts as fully visited.
    AncestorWorkList work;
    EXPECT_TRUE(AllAncestorsVisited(work)) << "nothing to visit";
    work.append("A");
    work.append("B");
    // Appending a name already present adds nothing, so the size stays 2.
    work.append("A");
    EXPECT_EQ(work.size(), 2);
    EXPECT_TRUE(IsInAncestorList("B", work));
    EXPECT_FALSE(IsInAncestorList("b", work)) << "letter case counts";
    MarkAncestorVisited("A", work);
    // Marking twice and marking "b", a name not in the list, both leave the list as it was; B is
    // still unvisited afterwards.
    MarkAncestorVisited("A", work);
    MarkAncestorVisited("b", work);
    EXPECT_FALSE(AllAncestorsVisited(work));
    MarkAncestorVisited("B", work);
    EXPECT_TRUE(AllAncestorsVisited(work));
}

TEST(Inheritance, DeletionsCompareExactly)
{
    InheritanceFixture f;
    // Rows go straight into Inherit, so the deletes are tested apart from ComputeInherited.
    for (const char *row : {"COLOR|red|A", "COLOR|blue|B", "color|green|B", "SIZE|big|A"}) {
        const QStringList v = QString(row).split('|');
        OntologyDB.execute("INSERT INTO Inherit (Attr, Value, \"From\") VALUES (?, ?, ?)", {v[0], v[1], v[2]});
    }
    InheritDeleteValue("COLOR", "RED");
    EXPECT_EQ(inherited().size(), 4) << "RED is not red";
    InheritDeleteValue("COLOR", "red");
    EXPECT_EQ(inherited(), QStringList({"COLOR|blue|B", "SIZE|big|A", "color|green|B"}));
    // Only B's blue is left under COLOR after red was removed, so this removes it. The lower-case
    // "color" row is a different attribute and stays.
    InheritDeleteNotFrom("COLOR", "A");
    EXPECT_EQ(inherited(), QStringList({"SIZE|big|A", "color|green|B"}));
    InheritDelete("color");
    EXPECT_EQ(inherited(), QStringList({"SIZE|big|A"}));
    InheritClear();
    EXPECT_TRUE(inherited().isEmpty());
}

// Showing what a concept inherits writes the work table of this session only: the file
// is not written (nor waited for) each time a concept is shown.
TEST(Inheritance, TheWorkTableOfTheSessionTakesTheRowsAndTheFileKeepsItsOwn)
{
    InheritanceFixture f;
    // Computing C cumulatively gives the rows from B and A shown below.
    ComputeInherited("C", "c", "all");
    EXPECT_EQ(inherited(), (QStringList{"COLOR|blue|B", "COLOR|red|A"}));
    // A second connection to the same file sees the file's own Inherit table, not this session's
    // temp table.
    db::Database other = db::Database::open(OntologyPath);
    EXPECT_EQ(other.scalar("SELECT count(*) FROM Inherit").toInt(), 0) << "the file's own table is untouched";
    EXPECT_EQ(f.o.count("SELECT count(*) FROM temp.sqlite_schema WHERE type = 'index' AND tbl_name = 'Inherit'"),
              f.o.count("SELECT count(*) FROM main.sqlite_schema WHERE type = 'index' AND tbl_name = 'Inherit'"))
        << "with the file's indexes";
    // A COLOR/blue pair is already there from B, and the temp table rejects the insert with
    // db::DbError.
    EXPECT_THROW(OntologyDB.execute("INSERT INTO Inherit (Attr, Value) VALUES ('COLOR', 'blue')"), db::DbError)
        << "and its keys";
}
