// The concept list's rows and search, and the concept commands over a fresh ontology,
// without windows.

#include "ontology/ConceptCommands.h"
#include "ontology/ConceptList.h"
#include "support/ErrorNumber.h"
#include "support/OntologyFixture.h"
#include "support/ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace {

// Tests over a fresh ontology that check two things: the concept lists' rows, lookups and change
// notices agree with plain queries on the file, and the concept commands leave the tables as
// expected after deleting, renaming, naming and adding relation pairs. Each test gets its own
// ontology and scripted message boxes from the fixture, and SetUp clears the global ontology
// settings first. The helpers write rows straight into the file through the global database
// handle. identifiers() reads the expected order back with ORDER BY, so each list is checked
// against the file and not against itself.
void addObject(const QString &id, const QString &parent = QStringLiteral("OBJECT"))
{
    // Type 1 is what the tests query as objects, and subset 1 is the active subset the lists are
    // opened with, so each concept added here shows in the default lists.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', 1, 1)", {id});
    // The ISA row gives the concept one parent, OBJECT unless told otherwise; the delete test
    // builds its chain through this argument.
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES (?, ?)", {id, parent});
}

// The identifiers a query gives, as the file holds them now.
QStringList identifiers(const char *sql)
{
    QStringList out;
    // The statement is stepped to its end and the first column of each row is taken as text; a
    // query with no rows gives an empty list.
    db::Statement all(OntologyDB, sql);
    while (all.step())
        out << all.column(0).toString();
    return out;
}

QStringList allRows(ConceptList &list)
{
    QStringList out;
    // text() is asked for each index below rowCount(), so a paged list is read across all its
    // pages; a type list counts only the rows it has fetched so far.
    for (int i = 0; i < list.rowCount(); ++i)
        out << list.text(i);
    return out;
}

}  // namespace

class ConceptStoreTest : public ::testing::Test {
protected:
    // A new ontology for each test; its count() runs a COUNT query and returns the number.
    NewOntology onto;
    ScriptedMessageBoxes boxes;

    void SetUp() override
    {
        // OntologyInfo and RootConcept are globals the commands read, so every test starts from
        // cleared settings with English as the default language and ALL as the root.
        OntologyInfo = {};
        OntologyInfo.DefLang = QStringLiteral("en");
        RootConcept = QStringLiteral("ALL");
    }
    // True only when exactly one CONCEPTS row carries the identifier.
    bool exists(const QString &id) const { return onto.count("SELECT COUNT(*) FROM CONCEPTS WHERE Concept = ?", {id}) == 1; }
};

TEST_F(ConceptStoreTest, PrefixSearchIsLiteralAndIgnoresLetterCase)
{
    // Naming is cleared before the list is opened, and the texts expected below are the
    // identifiers themselves.
    OntologyInfo.Naming = false;
    // These identifiers hold characters that SQL LIKE or GLOB read as wildcards, a character class
    // or a quote, so a search built as a pattern would match too much or fail. car, CART and CAT
    // share prefixes that differ only in letter case.
    for (const char *id : {"[A]", "*STAR", "?Q", "#1", "%P", "_U", "A'B", "car", "CART", "CAT"})
        addObject(QString::fromLatin1(id));
    // Option 0 with active subset 1 shows every concept, as the option test below checks.
    const auto list = ConceptList::listView(OntologyDB, 0, 1);
    struct Case {
        const char *prefix;
        // Each case pairs a typed prefix with the first row it should select.
        const char *found;  // nullptr: no row
    } cases[] = {
        {"ca", "car"},   {"CAR", "car"}, {"cart", "CART"}, {"cat", "CAT"}, {"[", "[A]"},   {"[a", "[A]"},
        {"*", "*STAR"}, {"?", "?Q"},    {"#", "#1"},      {"%", "%P"},    {"_", "_U"},    {"a'", "A'B"},
        {"CAX", nullptr}, {"zzz", nullptr}, {"", nullptr},  {"[B", nullptr}, {"*S*", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.prefix);
        // findPrefix gives the first row, in list order, whose text starts with the prefix
        // regardless of case, or -1. With car, CART and CAT, "ca" lands on car. "[B" and "*S*"
        // find nothing because the brackets and stars are taken literally. The empty prefix gives
        // -1, not row 0.
        const int row = list->findPrefix(QString::fromLatin1(c.prefix));
        if (!c.found) {
            EXPECT_EQ(row, -1);
        } else {
            EXPECT_EQ(list->text(row), QString::fromLatin1(c.found));
        }
    }
    // find matches a whole identifier regardless of case, so cart finds CART, while CA, only a
    // prefix, finds nothing.
    EXPECT_EQ(list->text(list->find(QStringLiteral("cart"))), "CART");
    EXPECT_EQ(list->find(QStringLiteral("CA")), -1);
}

TEST_F(ConceptStoreTest, RowsAndSearchAgreeAcrossPages)
{
    // Enough rows for several pages, with identifiers that share long prefixes.
    db::Transaction tx(OntologyDB);
    // Three full pages and 17 more leave the last page partial. The five-digit zero padding makes
    // text order equal number order, so K-00100 sorts after K-00099.
    for (int i = 0; i < 3 * ConceptList::PageSize + 17; ++i)
        addObject(QStringLiteral("K-%1").arg(i, 5, 10, QLatin1Char('0')));
    // The inserts are committed before the list is opened, so it reads every one of them.
    tx.commit();
    const auto list = ConceptList::listView(OntologyDB, 0, 1);
    const QStringList expected = identifiers("SELECT Concept FROM CONCEPTS ORDER BY Concept");
    ASSERT_EQ(list->rowCount(), expected.size());
    EXPECT_EQ(allRows(*list), expected);
    // Rows on both sides of the first page break, one inside the third page and the last row,
    // where a paging mistake would show first.
    for (int row : {0, ConceptList::PageSize - 1, ConceptList::PageSize, 2 * ConceptList::PageSize + 5, int(expected.size()) - 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(list->findPrefix(expected.at(row)), row);
        // The lowered text still finds its row, since find ignores letter case.
        EXPECT_EQ(list->find(expected.at(row).toLower()), row);
    }
    // The first identifier in order that starts with K-0102 is K-01020, and the prefix is typed in
    // lower case.
    EXPECT_EQ(list->text(list->findPrefix(QStringLiteral("k-0102"))), "K-01020");
    // An index outside the rows, on either side, gives empty text rather than a row.
    EXPECT_EQ(list->text(-1), "");
    EXPECT_EQ(list->text(list->rowCount()), "");
}

// A list told of a change follows it as if read again, and tells its view each row that
// came or went at its own place and nothing else: a view that moves its rows as told holds
// every row where the file has it, and a rename moves two rows, not the page's end too.
TEST_F(ConceptStoreTest, TheListFollowsEachChangeAsIfReadAgainAndTellsOnlyTheRowsThatMoved)
{
    db::Transaction tx(OntologyDB);
    for (int i = 0; i < 3 * ConceptList::PageSize + 17; ++i)
        addObject(QStringLiteral("K-%1").arg(i * 2, 5, 10, QLatin1Char('0')));
    tx.commit();
    const auto list = ConceptList::listView(OntologyDB, 0, 1);
    // The expected rows are read again after each change, straight from the file.
    const auto rowsNow = [] { return identifiers("SELECT Concept FROM CONCEPTS ORDER BY Concept"); };
    // Page-edge rows are taken before any change, for the cases that remove, re-add or rename
    // there.
    const QString firstOfSecondPage = list->text(ConceptList::PageSize);
    const QString lastOfFirstPage = list->text(ConceptList::PageSize - 1);
    const QString inThirdPage = list->text(2 * ConceptList::PageSize + 7);
    // Deletes from the file alone; only the conceptsChanged call below tells the list.
    const auto remove = [](const QString &id) { OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id}); };
    // One notice, as a caller would send it.
    struct Told {
        QStringList removed, added;
    };
    struct Case {
        const char *what;
        QStringList removed, added;  // from the file, in one change
        bool inFile = true;          // false: the file did not change there (a notice for another file)
        std::vector<Told> told = {}; // empty: the change told at once
        QString drawn = {};          // a row drawn just before the change, so its page is held
    } cases[] = {
        {"added before every row", {}, {"0-FIRST"}},
        {"added after every row", {}, {"ZZZ"}},
        {"added inside a page", {}, {"K-00101"}},
        {"the first row of a page removed", {firstOfSecondPage}, {}},
        {"the last row of a page removed", {lastOfFirstPage}, {}},
        {"added back at the start of a page", {}, {firstOfSecondPage}},
        {"the first row of all removed", {"0-FIRST"}, {}},
        {"the last row of all removed", {"ZZZ"}, {}},
        {"added in another letter case", {}, {"k-00103"}},
        {"one the file never held, taken out", {"K-00105"}, {}, false},
        {"one the list shows already, added", {}, {"K-00101"}, false},
        {"renamed within its page", {"K-00010"}, {"K-00101-R"}},
        {"renamed back, before its old place", {"K-00101-R"}, {"K-00010"}},
        {"renamed into another page", {"K-00012"}, {inThirdPage + "-R"}},
        {"a relation and its inverse added", {}, {"K-00201-I", "K-00201-R"}},
        {"a relation and its inverse removed", {"K-00201-I", "K-00201-R"}, {}},
        {"a relation and its inverse added, told one at a time, their page drawn",
         {},
         {"K-00301-I", "K-00301-R"},
         true,
         {{{}, {"K-00301-I"}}, {{}, {"K-00301-R"}}},
         "K-00300"},
    };
    // Cases run in order on one file and one list, each starting from what the case before left.
    // 0-FIRST and ZZZ are added and later removed. K-00101 is added, then announced again with
    // inFile false. A rename is undone by the next case.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The rows a view held before the change; the shifts are replayed on this copy below.
        const QStringList before = allRows(*list);
        if (!c.drawn.isEmpty())
            list->text(list->find(c.drawn));
        // Empties the shifts left by earlier reads and cases, so the shifts checked below come
        // from this change alone.
        list->takeShifts();
        // With inFile false the file stays as it is, and the notice must then change nothing.
        if (c.inFile) {
            for (const QString &id : c.removed)
                remove(id);
            for (const QString &id : c.added)
                addObject(id);
        }
        if (c.told.empty()) {
            // The return is compared with inFile: a notice that finds the file as the list already
            // shows it must report no change.
            EXPECT_EQ(list->conceptsChanged(c.removed, c.added), c.inFile);
        }
        // Notices sent one at a time; their returns are not checked, only the rows and shifts they
        // leave.
        for (const Told &t : c.told)
            list->conceptsChanged(t.removed, t.added);
        const QStringList expected = rowsNow();
        ASSERT_EQ(list->rowCount(), expected.size());
        EXPECT_EQ(allRows(*list), expected);

        // The view's rows moved as told: each removal takes a removed row, each insertion
        // lands where an added row stands, and every other row keeps its text.
        const std::vector<ui::RowShift> shifts = list->takeShifts();
        // One shift per identifier named when the file changed. Renaming K-00010 to K-00101-R
        // names one removed and one added, so two shifts are expected.
        EXPECT_EQ(shifts.size(), c.inFile ? size_t(c.removed.size() + c.added.size()) : 0);
        QStringList view = before;
        // A newline can't be an identifier here, so this marker can't be mistaken for a real row.
        const QString inserted = QStringLiteral("\n");
        for (const ui::RowShift &s : shifts) {
            // Each shift moves exactly one row, +1 for an insertion and -1 for a removal.
            ASSERT_TRUE(s.count == 1 || s.count == -1) << s.count;
            // An insertion may point one past the last row, which appends.
            ASSERT_TRUE(s.row >= 0 && s.row <= view.size()) << s.row;
            if (s.count < 0) {
                ASSERT_LT(s.row, view.size());
                // The row a removal takes must be one of the removed identifiers, compared
                // regardless of case as find compares.
                EXPECT_TRUE(c.removed.contains(view.at(s.row), Qt::CaseInsensitive)) << qPrintable(view.at(s.row));
                view.removeAt(s.row);
            } else {
                view.insert(s.row, inserted);
            }
        }
        // After the replay, marker rows must stand where added identifiers are, and every other
        // row must keep its old text.
        ASSERT_EQ(view.size(), expected.size());
        for (qsizetype row = 0; row < view.size(); ++row) {
            if (view.at(row) == inserted) {
                EXPECT_TRUE(c.added.contains(expected.at(row), Qt::CaseInsensitive)) << qPrintable(expected.at(row));
            } else {
                EXPECT_EQ(view.at(row), expected.at(row));
            }
        }
    }
    // Many additions into one page, told one at a time, split it; every row stays in its
    // place. The others come at once, with removals over several pages, as an import or a
    // subset's removal tells them.
    db::Transaction many(OntologyDB);
    // Every one of these identifiers sorts between K-00200 and K-00202, so more than two pages'
    // worth lands in one page and must split it.
    for (int i = 0; i < 2 * ConceptList::PageSize + 3; ++i) {
        const QString id = QStringLiteral("K-00200-%1").arg(i, 5, 10, QLatin1Char('0'));
        addObject(id);
        // The list reads through the same connection inside the open transaction, so it sees each
        // row before the commit.
        list->conceptsChanged({}, {id});
    }
    QStringList added, removed;
    // Three pages' worth more are announced in the single notice below, all between K-00300 and
    // K-00302.
    for (int i = 0; i < 3 * ConceptList::PageSize; ++i) {
        const QString id = QStringLiteral("K-00300-%1").arg(i, 5, 10, QLatin1Char('0'));
        addObject(id);
        added << id;
    }
    // Every third even number from K-00000 is removed. Some of them, such as K-00012 renamed away
    // above, are no longer in the file, and the list must pass over them.
    for (int i = 0; i < 3 * ConceptList::PageSize; i += 3) {
        const QString id = QStringLiteral("K-%1").arg(i * 2, 5, 10, QLatin1Char('0'));
        remove(id);
        removed << id;
    }
    // The mixed notice of many removals and additions must report a change.
    EXPECT_TRUE(list->conceptsChanged(removed, added));
    many.commit();
    const QStringList expected = rowsNow();
    EXPECT_EQ(allRows(*list), expected);
    for (int row : {0, ConceptList::PageSize, 2 * ConceptList::PageSize + 1, int(expected.size()) - 1}) {
        SCOPED_TRACE(row);
        // find must land on each page's start after the page was split.
        EXPECT_EQ(list->find(expected.at(row)), row);
    }
}

// The lists that choose by type, the types merged in identifier order across pages; a
// list shorter than what a list reads at open knows every row at once.
TEST_F(ConceptStoreTest, TypeListsKnowEveryRowAtOnce)
{
    db::Transaction tx(OntologyDB);
    for (int i = 0; i < ConceptList::PageSize * 2 + 5; ++i) {
        const QString id = QStringLiteral("K-%1").arg(i, 5, 10, QLatin1Char('0'));
        // Every third one an event, every seventh a hidden relation and every eleventh of
        // a code only an imported file holds, so the types interleave.
        if (i % 3 == 0 || i % 7 == 0 || i % 11 == 0) {
            // Multiples of 3 get type 2, the rest of the multiples of 7 get 14, and the rest of
            // the multiples of 11 get 13. For example 21 gives 2, 14 gives 14 and 22 gives 13.
            OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', ?, 1)",
                               {id, i % 3 == 0 ? 2 : i % 7 == 0 ? 14 : 13});
            OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')", {id});
        } else {
            addObject(id);
        }
    }
    tx.commit();
    // Each list, opened by a different constructor, is paired with the query that gives its rows.
    struct Case {
        const char *what;
        std::shared_ptr<ConceptList> list;
        const char *sql;
    } cases[] = {
        {"parents of objects", ConceptList::parentsOfType(OntologyDB, 1),
         "SELECT Concept FROM CONCEPTS WHERE Type = 1 OR Type = 100 ORDER BY Concept"},
        {"parents of events", ConceptList::parentsOfType(OntologyDB, 2),
         "SELECT Concept FROM CONCEPTS WHERE Type = 2 OR Type = 100 ORDER BY Concept"},
        {"objects", ConceptList::ofType(OntologyDB, 1), "SELECT Concept FROM CONCEPTS WHERE Type = 1 ORDER BY Concept"},
        {"relations", ConceptList::ofType(OntologyDB, 4), "SELECT Concept FROM CONCEPTS WHERE Type = 4 ORDER BY Concept"},
        {"relatable", ConceptList::relatable(OntologyDB),
         "SELECT Concept FROM CONCEPTS WHERE Type <> 3 AND Type <> 4 ORDER BY Concept"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList expected = identifiers(c.sql);
        EXPECT_EQ(c.list->rowCount(), expected.size());
        // Nothing is left to fetch, so rowCount and the rows checked are already the whole list.
        EXPECT_FALSE(c.list->canFetchMore());
        EXPECT_EQ(allRows(*c.list), expected);
        // The last row is found at the last index without any fetching.
        EXPECT_EQ(c.list->find(expected.last()), int(expected.size()) - 1);
        // A six-character prefix of the last row must select the first row starting with it. For
        // K-00123, the prefix K-0012 expects the first of K-00120 to K-00129 that the list holds.
        EXPECT_EQ(c.list->findPrefix(expected.last().left(6)),
                  int(std::find_if(expected.begin(), expected.end(),
                                   [&](const QString &t) { return t.startsWith(expected.last().left(6)); }) -
                      expected.begin()));
    }
}

// A type list opens on its first rows and reads on from where it stopped; whatever is
// asked of it meanwhile, and whatever changes, it ends with the rows it would have read
// at once.
TEST_F(ConceptStoreTest, ATypeListReadOnAsShownEndsAsIfReadAtOnce)
{
    db::Transaction tx(OntologyDB);
    // FirstRows plus two pages and five more rows, even numbers only, so the list opens with rows
    // still unread.
    for (int i = 0; i < ConceptList::FirstRows + 2 * ConceptList::PageSize + 5; ++i)
        addObject(QStringLiteral("K-%1").arg(i * 2, 5, 10, QLatin1Char('0')));
    tx.commit();
    // The expected object rows, read from the file each time they are asked for.
    const auto objectsNow = [] { return identifiers("SELECT Concept FROM CONCEPTS WHERE Type = 1 ORDER BY Concept"); };
    const auto remove = [](const QString &id) { OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id}); };
    struct Case {
        const char *what;
        // Something done to the list between opening it and reading it to its end.
        std::function<void(ConceptList &)> meanwhile;
    } cases[] = {
        {"nothing asked", [](ConceptList &) {}},
        {"a row found beyond what was read",
         [&](ConceptList &l) { EXPECT_EQ(l.find(objectsNow().last().toLower()), objectsNow().size() - 1); }},
        {"a prefix typed beyond what was read",
         [&](ConceptList &l) { EXPECT_EQ(l.text(l.findPrefix("k-1100")), "K-11000"); }},
        {"a concept added beyond what was read",
         [&](ConceptList &l) {
             // K-99999 sorts after every row, so it lies beyond what was read. The notice must
             // report no change, give no shift and leave rowCount alone; fetchMore reads the row
             // later.
             const int read = l.rowCount();
             addObject("K-99999");
             EXPECT_FALSE(l.conceptsChanged({}, {"K-99999"}));
             EXPECT_TRUE(l.takeShifts().empty());
             EXPECT_EQ(l.rowCount(), read);
         }},
        {"a concept added among what was read",
         [&](ConceptList &l) {
             // K-00001 falls between K-00000 and K-00002, so it is inserted at row 1 as a single
             // shift.
             addObject("K-00001");
             l.conceptsChanged({}, {"K-00001"});
             EXPECT_EQ(l.takeShifts(), (std::vector<ui::RowShift>{{1, 1}}));
         }},
        {"the last row read removed",
         [&](ConceptList &l) {
             // The last row read is removed, giving one removal at that same index.
             const int last = l.rowCount() - 1;
             const QString id = l.text(last);
             remove(id);
             l.conceptsChanged({id}, {});
             EXPECT_EQ(l.takeShifts(), (std::vector<ui::RowShift>{{last, -1}}));
         }},
        {"a concept removed beyond what was read",
         [&](ConceptList &l) {
             // A row not read yet is removed; the notice reports no change and gives no shift.
             remove("K-12000");
             EXPECT_FALSE(l.conceptsChanged({"K-12000"}, {}));
             EXPECT_TRUE(l.takeShifts().empty());
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh list each case, over a file that earlier cases may have changed.
        const auto list = ConceptList::ofType(OntologyDB, 1);
        ASSERT_EQ(list->rowCount(), ConceptList::FirstRows);
        ASSERT_TRUE(list->canFetchMore());
        c.meanwhile(*list);
        // Fetches until nothing is left, after which the rows must match the file as it stands
        // now.
        while (list->canFetchMore())
            list->fetchMore();
        EXPECT_EQ(allRows(*list), objectsNow());
    }
}

// Every list read in pages reads a page by its keys: while another instance adds and
// removes concepts between the pages the list reads (at a page's end, at the next one's
// start, in pages read and pages not read yet), each list ends with the file's rows as
// they stand, none lost and none twice.
TEST_F(ConceptStoreTest, EveryPagedListEndsWithTheFileAsAnotherInstanceLeftIt)
{
    {
        db::Transaction tx(OntologyDB);
        // A second subset, so that subset-bound lists have rows to leave out.
        OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Second')");
        // Type 2 for every fifth and subset 2 for every seventh; 35 is both.
        for (int i = 0; i < 7 * ConceptList::PageSize; ++i)
            // Every fifth an event and every seventh in another subset, so that the types
            // and the subsets interleave.
            OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', ?, ?)",
                               {QStringLiteral("K-%1").arg(i, 5, 10, QLatin1Char('0')), i % 5 == 0 ? 2 : 1,
                                i % 7 == 0 ? 2 : 1});
        tx.commit();
    }
    // A second connection to the same file. Its writes reach the file with no conceptsChanged
    // notice, so each list learns of them only by reading.
    db::Database other = db::Database::open(OntologyPath);
    // The other instance adds objects of the first subset, which every list shows.
    const auto add = [&](const QString &id) {
        other.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', 1, 1)", {id});
    };
    const auto remove = [&](const QString &id) { other.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id}); };
    struct Case {
        const char *what;
        std::function<std::shared_ptr<ConceptList>()> open;
        const char *sql;
    } cases[] = {
        {"the main list, every concept", [] { return ConceptList::listView(OntologyDB, 0, 1); },
         "SELECT Concept FROM CONCEPTS ORDER BY Concept"},
        {"the main list without relations", [] { return ConceptList::listView(OntologyDB, 2, 1); },
         "SELECT Concept FROM CONCEPTS WHERE Type NOT IN (4, 14) ORDER BY Concept"},
        {"a subset, in the main list and in Transfer", [] { return ConceptList::inSubset(OntologyDB, 1); },
         "SELECT Concept FROM CONCEPTS WHERE Subset_ID = 1 ORDER BY Concept"},
        {"the add dialog's parents", [] { return ConceptList::parentsOfType(OntologyDB, 1); },
         "SELECT Concept FROM CONCEPTS WHERE Type IN (1, 100) ORDER BY Concept"},
        {"the picker by type", [] { return ConceptList::ofType(OntologyDB, 1); },
         "SELECT Concept FROM CONCEPTS WHERE Type = 1 ORDER BY Concept"},
        {"the picker of relatable concepts", [] { return ConceptList::relatable(OntologyDB); },
         "SELECT Concept FROM CONCEPTS WHERE Type NOT IN (3, 4) ORDER BY Concept"},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The mark keeps each case's additions new, "-1" in the first case, and round picks the
        // row removed further on, K-06001 in the first case.
        const QString mark = QStringLiteral("-%1").arg(++round);
        const auto list = c.open();
        // The first pages read, and a few more while the other instance writes.
        for (int row = 0; row < 2 * ConceptList::PageSize + 100; ++row)
            list->text(row);
        const QString lastOfFirst = list->text(ConceptList::PageSize - 1);
        const QString firstOfSecond = list->text(ConceptList::PageSize);
        const QString inFirst = list->text(ConceptList::PageSize / 2);
        const QString lastOfSecond = list->text(2 * ConceptList::PageSize - 1);
        // The changes fall at the end of the first page, at the start of the second, inside the
        // first and at the end of the second.
        remove(lastOfFirst);
        remove(firstOfSecond);
        add(inFirst + mark + "A");
        add(inFirst + mark + "B");
        add(lastOfSecond + mark);
        remove(QStringLiteral("K-0600%1").arg(round));  // in a page not read yet
        add(QStringLiteral("K-06100") + mark);
        // Read on, and all the pages read again once they have left the cache.
        for (int row = 2 * ConceptList::PageSize; row < list->rowCount() || list->canFetchMore(); ++row) {
            if (row >= list->rowCount())
                list->fetchMore();
            list->text(row);
        }
        const QStringList expected = identifiers(c.sql);
        EXPECT_EQ(allRows(*list), expected);
        EXPECT_EQ(list->rowCount(), expected.size());
        // find agrees with the row's place in the file, and the row removed at the second page's
        // start is gone.
        EXPECT_EQ(list->find(inFirst + mark + "B"), expected.indexOf(inFirst + mark + "B"));
        EXPECT_EQ(list->find(firstOfSecond), -1);
    }
}

TEST_F(ConceptStoreTest, ListViewOptionChoosesTheRows)
{
    // Subset 3 holds only IN-THREE, so choosing it as the active subset gives one row.
    OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (3, 'Third')");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES ('IN-THREE', 'd', 1, 3)");
    // ODD, of type 14, is counted with the type-4 rows in the relations total.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES ('ODD', 'd', 14, 1)");
    // Totals are counted after the inserts, so they include IN-THREE and ODD.
    const qint64 total = onto.count("SELECT COUNT(*) FROM CONCEPTS");
    const qint64 relations = onto.count("SELECT COUNT(*) FROM CONCEPTS WHERE Type IN (4, 14)");
    struct Case {
        int listTop;
        int activeSet;
        qint64 rows;
        const char *shown;
        const char *hidden;
    } cases[] = {
        {0, 1, total, "PART-OF", nullptr},
        {1, 3, 1, "IN-THREE", "ALL"},
        {1, 1, total - 1, "ALL", "IN-THREE"},
        {2, 1, total - relations, "OBJECT", "PART-OF"},
        {2, 1, total - relations, "IN-THREE", "ODD"},
        {1, 9, 0, nullptr, "ALL"},
    };
    // Option 0 shows everything whatever the subset. Option 1 keeps only the active subset, so
    // subset 3 gives one row and subset 9 none. Option 2 drops types 4 and 14 but keeps other
    // subsets, so IN-THREE stays.
    for (const Case &c : cases) {
        // Option and subset in one number: 13 is option 1 with subset 3.
        SCOPED_TRACE(c.listTop * 10 + c.activeSet);
        const auto list = ConceptList::listView(OntologyDB, c.listTop, c.activeSet);
        EXPECT_EQ(list->rowCount(), c.rows);
        if (c.shown) {
            EXPECT_GE(list->find(QString::fromLatin1(c.shown)), 0);
        }
        if (c.hidden) {
            EXPECT_EQ(list->find(QString::fromLatin1(c.hidden)), -1);
        }
    }
}

TEST_F(ConceptStoreTest, DeletePurgesOnlyWhatItLeftWithoutParent)
{
    // CHAIN-1 > CHAIN-2 > CHAIN-3, with SHARED under CHAIN-2 and under OBJECT, and a
    // concept that had no parent before anything was deleted.
    addObject("CHAIN-1");
    addObject("CHAIN-2", "CHAIN-1");
    addObject("CHAIN-3", "CHAIN-2");
    addObject("SHARED", "CHAIN-2");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('SHARED', 'OBJECT')");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES ('LONER', 'd', 1, 1)");
    OntologyDB.execute("INSERT INTO Names (Concept, Lang_ID, Name) VALUES ('CHAIN-3', 'en', 'three')");

    // Deleting CHAIN-1 leaves CHAIN-2 without a parent, and then CHAIN-3. SHARED keeps OBJECT as a
    // parent, and LONER had none before, so neither is purged.
    const QStringList deleted = DeleteConcept(QStringLiteral("CHAIN-1")).removed;

    EXPECT_EQ(deleted, (QStringList{"CHAIN-1", "CHAIN-2", "CHAIN-3"}));
    for (const char *gone : {"CHAIN-1", "CHAIN-2", "CHAIN-3"})
        EXPECT_FALSE(exists(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(exists("SHARED"));
    EXPECT_TRUE(exists("LONER"));
    // SHARED's link to the deleted CHAIN-2 is gone, leaving only its OBJECT row.
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM ISA WHERE Concept = 'SHARED'"), 1);
    // Names of a purged concept go with it.
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM Names WHERE Concept = 'CHAIN-3'"), 0);
}

TEST_F(ConceptStoreTest, DeletingARelationTakesItsInverse)
{
    EXPECT_EQ(InverseOf("PART-OF"), "HAS-PART");
    // The inverse is passed in, and both relations are removed, the named one first.
    const QStringList deleted = DeleteConcept("PART-OF", InverseOf("PART-OF")).removed;
    EXPECT_EQ(deleted, (QStringList{"PART-OF", "HAS-PART"}));
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM INVERSES WHERE Relation IN ('PART-OF', 'HAS-PART') OR "
                         "Inverse IN ('PART-OF', 'HAS-PART')"),
              0);
    // A relation outside the pair is left untouched.
    EXPECT_TRUE(exists("LOCATED-IN"));
}

TEST_F(ConceptStoreTest, RenameReachesEveryTableThatNamesTheConcept)
{
    addObject("WHEEL");
    addObject("CAR");
    // CAR is under both OBJECT and WHEEL, so after the rename RIM appears twice in ISA: RIM under
    // OBJECT and CAR under RIM.
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('CAR', 'WHEEL')");
    // Default is quoted because DEFAULT is an SQL keyword.
    OntologyDB.execute("INSERT INTO RELATIONS (Concept1, Rel, \"Default\", Concept2) VALUES ('CAR', 'PART-OF', 0, 'WHEEL')");
    OntologyDB.execute("INSERT INTO ATTRIBUTES (Concept, Attribute, \"Default\", Value) VALUES ('WHEEL', 'COLOR', 0, 'black')");
    OntologyDB.execute("INSERT INTO Names (Concept, Lang_ID, Name) VALUES ('WHEEL', 'en', 'wheel')");
    OntologyDB.execute("INSERT INTO Notes (Concept, Note) VALUES ('WHEEL', 'round')");

    RenameConcept("WHEEL", "RIM");

    struct Case {
        const char *sql;
        int rows;
    } cases[] = {
        {"SELECT COUNT(*) FROM CONCEPTS WHERE Concept = 'RIM'", 1},
        {"SELECT COUNT(*) FROM ISA WHERE Concept = 'RIM' OR ISA = 'RIM'", 2},
        {"SELECT COUNT(*) FROM RELATIONS WHERE Concept2 = 'RIM'", 1},
        {"SELECT COUNT(*) FROM ATTRIBUTES WHERE Concept = 'RIM'", 1},
        {"SELECT COUNT(*) FROM Names WHERE Concept = 'RIM'", 1},
        {"SELECT COUNT(*) FROM Notes WHERE Concept = 'RIM'", 1},
        {"SELECT COUNT(*) FROM ISA WHERE Concept = 'WHEEL' OR ISA = 'WHEEL'", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Each count must show the new identifier in that table and the old one nowhere.
        EXPECT_EQ(onto.count(QString::fromLatin1(c.sql)), c.rows);
    }
}

TEST_F(ConceptStoreTest, AutomaticNamingGivesNoNameTheIdentifierOrTheLabel)
{
    struct Case {
        int autoName;
        const char *name;  // nullptr: none
    } cases[] = {{0, nullptr}, {1, "FLAT-TYRE"}, {2, "flat tyre"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.autoName);
        // Names are cleared and the concept is deleted at the end of each case, so each mode
        // starts with no name.
        OntologyDB.execute("DELETE FROM Names");
        OntologyInfo.AutoName = c.autoName;
        OntologyInfo.DefLang = QStringLiteral("es");
        addObject("FLAT-TYRE");
        EXPECT_EQ(AddDefaultConceptName("FLAT-TYRE"), c.name != nullptr);
        const auto names = NamesOf("FLAT-TYRE");
        ASSERT_EQ(names.size(), c.name ? 1u : 0u);
        if (c.name) {
            EXPECT_EQ(names.front().name, QString::fromLatin1(c.name));
            // The name is written in the default language, which is set to es here.
            EXPECT_EQ(names.front().lang, "es");
        }
        DeleteConcept("FLAT-TYRE");
    }
}

TEST_F(ConceptStoreTest, ARelationPairIsWrittenWholeOrNotAtAll)
{
    AddRelationPair({"OWNS", "RELATION", ""}, {"OWNED-BY", "RELATION", "x"});
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM CONCEPTS WHERE Concept IN ('OWNS', 'OWNED-BY') AND Type = 4"), 2);
    // The empty third field of the pair leaves OWNS with the definition Undefined.
    EXPECT_EQ(ConceptDefinition("OWNS"), "Undefined");
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM ISA WHERE Concept IN ('OWNS', 'OWNED-BY') AND ISA = 'RELATION'"), 2);
    EXPECT_EQ(InverseOf("OWNS"), "OWNED-BY");
    EXPECT_EQ(InverseOf("OWNED-BY"), "OWNS");

    // The last of the six rows fails: none of them stays.
    const qint64 before = onto.count("SELECT COUNT(*) FROM CONCEPTS");
    // A temporary trigger aborts the insert of the SEES-BACK inverse row. The unchanged counts
    // after the throw show that the rows written before it were rolled back too.
    OntologyDB.execute("CREATE TEMP TRIGGER fail BEFORE INSERT ON INVERSES WHEN NEW.Relation = 'SEES-BACK' "
                       "BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    EXPECT_THROW(AddRelationPair({"SEES", "RELATION", ""}, {"SEES-BACK", "RELATION", ""}), db::DbError);
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM CONCEPTS"), before);
    EXPECT_FALSE(exists("SEES"));
    EXPECT_EQ(onto.count("SELECT COUNT(*) FROM ISA WHERE Concept = 'SEES'"), 0);
}

TEST_F(ConceptStoreTest, IdentifierLimitsAndProtectedConcepts)
{
    struct Case {
        int length;
        int type;
        bool refused;
    } lengths[] = {{255, 1, false}, {256, 1, true}, {50, 3, false}, {51, 3, true}, {256, 4, true}};
    for (const Case &c : lengths) {
        // Length and type in one number: 2551 is 255 characters of type 1.
        SCOPED_TRACE(c.length * 10 + c.type);
        EXPECT_EQ(!IdentifierLengthProblem(QString(c.length, QLatin1Char('A')), c.type).isEmpty(), c.refused);
    }
    // Protection holds regardless of letter case, as all and Range show.
    for (const char *id : {"ALL", "all", "DOMAIN", "Range"})
        EXPECT_FALSE(ProtectedConceptReason(QString::fromLatin1(id), "deleted").isEmpty()) << id;
    EXPECT_TRUE(ProtectedConceptReason("OBJECT", "deleted").isEmpty());
}

TEST_F(ConceptStoreTest, NamesAreChangedAndDeletedByTheirKey)
{
    const qint64 es = AddConceptName("OBJECT", "es", "objeto");
    const qint64 en1 = AddConceptName("OBJECT", "en", "object");
    const qint64 en2 = AddConceptName("OBJECT", "en", "thing");
    auto names = NamesOf("OBJECT");
    ASSERT_EQ(names.size(), 3u);
    // The names come back by language and then by key, so both en names precede es.
    EXPECT_EQ(names[0].id, en1);
    EXPECT_EQ(names[1].id, en2);
    EXPECT_EQ(names[2].id, es);

    EXPECT_TRUE(ChangeConceptName(en2, "es", "cosa"));
    names = NamesOf("OBJECT");
    // After the change both names are es, and the older key es comes first, so en2 sits last.
    EXPECT_EQ(names[2].id, en2);
    EXPECT_EQ(names[2].name, "cosa");
    EXPECT_TRUE(DeleteConceptName(es));
    // A second delete, or a change to a deleted key, finds no row and reports false.
    EXPECT_FALSE(DeleteConceptName(es));
    EXPECT_FALSE(ChangeConceptName(es, "en", "gone"));
    EXPECT_EQ(NamesOf("OBJECT").size(), 2u);
}
