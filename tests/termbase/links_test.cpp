/*
 * Tests that link a termbase file to the working ontology, and that deliver recorded concept
 * changes to every linked termbase. A TermbaseLink compares the two concept lists when it is
 * constructed and reports progress and unmatched identifiers; only apply() writes anything, and a
 * failure partway through leaves the file as it was. Delivery returns findings that list each
 * linked termbase left unchanged, with its reason and sentence, in link order; the termbases that
 * were changed are not listed. The helpers below join recording to delivery and construction to
 * apply.
 */
#include "LinkedFiles.h"
#include "TermbaseFixture.h"
#include "support/PlainSql.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/WriterMeanwhile.h"
#include "termbase/TermbaseLinks.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using Answer = ui::Answer;

// The change recorded, then delivered as the notice delivers it.
ConceptChangeFindings deliver(const ConceptChanges &changes)
{
    // Delivery sends only what has been recorded, so recording must come first.
    recordConceptChanges(changes);
    return DeliverConceptChanges();
}

// Returns what apply() reports: the number of concepts it added. A refusal from either the
// construction or apply() reaches the caller as an exception.
qsizetype link(const QString &path)
{
    TermbaseLink l(path);
    return l.apply();
}

}  // namespace

// ---- Linking ---------------------------------------------------------------------------

TEST(LinkTermbase, AConsistentTermbaseOnlyGetsBound)
{
    WorkingOntology w;
    const QString path = w.create();
    // With the root added, the termbase's concepts match the ontology's exactly, so linking has
    // nothing to add or delete.
    onFile(path, "INSERT INTO CONCEPTS VALUES ('ALL')");  // a new termbase leaves the root out
    // A binding to another ontology and an old date, so the test shows that apply() still rebinds
    // the file and stamps today even when there is nothing else to do.
    onFile(path, "UPDATE MetaData SET Ontology = '/elsewhere/other.ont', Modified = '2001-02-03'");

    TermbaseLink l(path);
    EXPECT_TRUE(l.unmatched().isEmpty());
    // Zero concepts are added, yet the MetaData row is still rewritten.
    EXPECT_EQ(l.apply(), 0);
    EXPECT_EQ(conceptsOf(path), ontologyConcepts());
    EXPECT_EQ(valueIn(path, "SELECT Ontology FROM MetaData").toString(), OntologyPath);
    EXPECT_EQ(valueIn(path, "SELECT Modified FROM MetaData").toDate(), QDate::currentDate());
    EXPECT_EQ(valueIn(path, "SELECT Name FROM MetaData").toString(), "Test") << "the rest of the record stays";
}

TEST(LinkTermbase, UnmatchedIdentifiersGoOnlyWhenApplied)
{
    WorkingOntology w;
    const QString path = w.create();
    // FISH, BIRD and cat-food are not in the ontology, and CAT is taken away. Then an entry is
    // tied to FISH, and dog2 is added against the ontology's DOG2 to show that matching ignores
    // letter case.
    onFile(path, "INSERT INTO CONCEPTS VALUES ('FISH'), ('BIRD'), ('cat-food')");
    onFile(path, "DELETE FROM CONCEPTS WHERE Concept = 'CAT'");
    addEntry(path, "FISH");
    onFile(path, "INSERT INTO CONCEPTS VALUES ('dog2')");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('DOG2', 1, 1)");

    std::vector<std::pair<LinkPhase, qsizetype>> phases;
    qsizetype lastStep = 0;
    // The first callback records each phase together with its maximum; the second keeps only the
    // latest step.
    LinkProgress progress{[&](LinkPhase p, qsizetype max) { phases.push_back({p, max}); },
                          [&](qsizetype v) { lastStep = v; }};
    const QByteArray before = fileBytes(path);
    {
        // Constructing only checks; leaving this scope without apply() stands for the user
        // answering No. The unmatched list comes out in case-insensitive key order: BIRD,
        // cat-food, FISH.
        TermbaseLink declined(path, progress);
        EXPECT_EQ(declined.unmatched(), (QStringList{"BIRD", "cat-food", "FISH"}))
            << "dog2 matches DOG2: identifiers compare as the files' keys do";
    }
    EXPECT_EQ(fileBytes(path), before) << "answering No writes nothing";
    // Checking alone ran, counting up to the termbase's number of concepts and reaching that
    // number.
    ASSERT_EQ(phases.size(), 1u);
    EXPECT_EQ(phases[0].first, LinkPhase::Checking);
    EXPECT_EQ(phases[0].second, conceptsOf(path).size());
    EXPECT_EQ(lastStep, phases[0].second);

    phases.clear();
    TermbaseLink accepted(path, progress);
    // The return value counts only additions: CAT, which was taken away, and the root ALL. The
    // three deletions are not counted.
    EXPECT_EQ(accepted.apply(), 2) << "CAT and the root";
    QStringList expected = ontologyConcepts();
    // Where the termbase already held a matching concept in other letter case, it keeps its own
    // spelling.
    expected.replace(expected.indexOf("DOG2"), "dog2");
    EXPECT_EQ(conceptsOf(path), expected);
    EXPECT_EQ(valueIn(path, "SELECT count(*) FROM TE_CONCEPTS").toInt(), 0) << "the entry is untied from FISH";
    // The entry's element, 20, survives even though its tie to the deleted FISH is removed.
    EXPECT_EQ(valueIn(path, "SELECT count(*) FROM elements WHERE elemID = 20").toInt(), 1) << "and kept";
    ASSERT_EQ(phases.size(), 3u);
    EXPECT_EQ(phases[1], std::make_pair(LinkPhase::DeletingUnmatched, qsizetype(3)));
    // The new link checks again, deletes 3 (BIRD, cat-food and FISH), and reports the adding phase
    // with the size of the whole ontology list rather than the 2 it actually adds.
    EXPECT_EQ(phases[2], std::make_pair(LinkPhase::AddingConcepts, ontologyConcepts().size()));
}

TEST(LinkTermbase, RefusesEveryFileThatIsNoTermbaseBeforeWritingToIt)
{
    WorkingOntology w;
    const QString noMetaData = w.create("nometa.lxb", "NoMeta");
    onFile(noMetaData, "DELETE FROM MetaData");
    const QString text = w.ontology.dir.write("notes.lxb", "not a database");
    const QString bare = w.file("bare.lxb");
    db::Database::create(bare).execute("CREATE TABLE CONCEPTS (Concept TEXT PRIMARY KEY)");
    struct Case {
        const char *what;
        QString path;
        int expected;
    } cases[] = {
        {"the ontology itself", OntologyPath, db::err::ObjectNotFound},
        {"a text file", text, db::err::NotADatabase},
        {"a database with only a CONCEPTS table", bare, db::err::ObjectNotFound},
        {"a termbase without its properties record", noMetaData, db::err::ObjectNotFound},
    };
    const QStringList concepts = ontologyConcepts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = fileBytes(c.path);
        // got stays 0 when nothing is thrown, so a file that links without complaint fails the
        // comparison of error numbers.
        int got = 0;
        try {
            link(c.path);
        } catch (const db::DbError &e) {
            got = e.number();
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(fileBytes(c.path), bytes);
    }
    // A refused link must not have written to the ontology either.
    EXPECT_EQ(ontologyConcepts(), concepts);
}

TEST(LinkTermbase, AFailureHalfWayLeavesTheTermbaseAsItWas)
{
    WorkingOntology w;
    const QString path = w.create();
    onFile(path, "INSERT INTO CONCEPTS VALUES ('FISH')");
    const QStringList before = conceptsOf(path);
    // The path cannot be stored in the properties record, the last thing linking writes.
    const QString realPath = OntologyPath;
    // A path of over 300 characters is too long to store in the properties record, which is the
    // last thing linking writes. The deletion of FISH and the additions come before it and must be
    // undone along with it.
    OntologyPath = "/" + QString(300, 'o') + ".ont";
    TermbaseLink l(path);
    EXPECT_THROW(l.apply(), db::DbError);
    // The real path is restored before the checks, which compare against it.
    OntologyPath = realPath;
    EXPECT_EQ(conceptsOf(path), before) << "neither the deletion nor the additions stay";
    EXPECT_EQ(valueIn(path, "SELECT Ontology FROM MetaData").toString(), OntologyPath);
}

TEST(LinkTermbase, TheConceptListsCompareInTheFilesKeyOrderToTheirEnds)
{
    WorkingOntology w;
    const QString path = w.create();
    // "_" sorts before letters only once they are folded to lower case, and "é" after
    // every ASCII letter: an order of the comparison's own would lose step with the files'.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES "
                       "('AB', 1, 1), ('a_b', 1, 1), ('zebra', 1, 1), ('\u00e9t\u00e9', 1, 1)");
    // This list is in the files' key order: case-insensitive, with "_" before letters and "é"
    // after every ASCII letter.
    const QStringList planted{"a_b", "AB", "ALL", "CAT", "DOG", "zebra", "\u00e9t\u00e9"};
    const QStringList ontology = ontologyConcepts();
    // The ontology's own concepts stand in every termbase below, between the planted ones.
    QStringList others = ontology;
    // The assertion confirms that every planted identifier really is in the ontology, so the
    // others plus a case's own list make up a complete termbase.
    others.removeIf([&](const QString &id) { return planted.contains(id); });
    ASSERT_EQ(others.size(), ontology.size() - planted.size());

    struct Case {
        const char *what;
        QStringList termbase;  // besides the others
        QStringList missing;
        QStringList unmatched;
    };
    const Case cases[] = {
        {"in step", planted, {}, {}},
        {"in step in other letter cases", {"A_B", "ab", "all", "cat", "dog", "ZEBRA", "\u00e9t\u00e9"}, {}, {}},
        {"lacking the first, a middle and the last", {"AB", "ALL", "CAT", "zebra"}, {"a_b", "DOG", "\u00e9t\u00e9"}, {}},
        {"holding more before, between and after",
         planted + QStringList{"A", "BIRD", "\u00ff"},
         {},
         {"A", "BIRD", "\u00ff"}},
        {"both, interleaved", {"a", "ALL", "CATS", "DOG", "zz"}, {"a_b", "AB", "CAT", "zebra", "\u00e9t\u00e9"},
         {"a", "CATS", "zz"}},
    };
    // Empties CONCEPTS and refills it in the order given, then compares. Insertion order therefore
    // differs from key order, and the result must not depend on it. The ontology count is always
    // the full list.
    const auto compareWith = [&](const QStringList &termbase) {
        onFile(path, "DELETE FROM CONCEPTS");
        for (const QString &id : termbase)
            onFile(path, "INSERT INTO CONCEPTS VALUES (?)", {id});
        const ConceptListDifference d = CompareConceptLists(OntologyDB, db::Database::open(path));
        EXPECT_EQ(d.ontologyCount, ontology.size());
        return d;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The case's own identifiers are inserted before the others. Missing and unmatched must
        // still come out in key order, as the expected lists give them.
        const ConceptListDifference d = compareWith(c.termbase + others);
        EXPECT_EQ(d.missing, c.missing);
        EXPECT_EQ(d.unmatched, c.unmatched);
    }
    // An empty termbase reports the whole ontology as missing and nothing as unmatched.
    const ConceptListDifference empty = compareWith({});
    EXPECT_EQ(empty.missing, ontology);
    EXPECT_TRUE(empty.unmatched.isEmpty());
}

// ---- What the links hold, found without asking --------------------------------------

TEST(TermbaseLinkFindings, GoneFilesAndTermbasesNotChangedAreReportedInLinkOrder)
{
    WorkingOntology w;
    const QString gone = w.create("gone.lxb", "Gone");
    // The file is removed after being made, so its link row remains but points nowhere.
    QFile::remove(gone);
    const QString foreign = w.create("foreign.lxb", "Foreign");
    onFile(foreign, "UPDATE MetaData SET Ontology = '/elsewhere/other.ont'");
    const QString sound = w.create("sound.lxb", "Sound");
    const QByteArray foreignBytes = fileBytes(foreign);

    // The boxes are scripted with no answers, so neither finding nor delivering may ask the user
    // anything.
    ScriptedMessageBoxes none;  // finding asks nothing
    const auto missing = MissingTermbaseLinks();
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing.front().path, gone);

    // Renaming DOG to HOUND reaches sound. gone fails and foreign is bound elsewhere; both are
    // listed, in link order.
    const ConceptChangeFindings findings = deliver(ConceptChanges::renaming("DOG", "HOUND"));
    EXPECT_TRUE(findings.linked);
    struct Expected {
        QString path;
        TermbaseFinding finding;
        QString sentence;
    } expected[] = {
        {gone, TermbaseFinding::Failed, "TermBase " + gone + " could not be updated: "},
        {foreign, TermbaseFinding::BoundElsewhere,
         "TermBase " + foreign + " belongs to the ontology /elsewhere/other.ont, not to " + OntologyPath +
             ". It was not changed."},
    };
    ASSERT_EQ(findings.notChanged.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].path.toStdString());
        EXPECT_EQ(findings.notChanged[i].link.path, expected[i].path);
        EXPECT_EQ(findings.notChanged[i].finding, expected[i].finding);
        // Only the start is compared, because the reason for the failure follows it.
        EXPECT_TRUE(findings.notChanged[i].sentence.startsWith(expected[i].sentence))
            << findings.notChanged[i].sentence.toStdString();
    }
    EXPECT_EQ(fileBytes(foreign), foreignBytes);
    EXPECT_TRUE(conceptsOf(sound).contains("HOUND"));
    EXPECT_EQ(linkedPaths(), (QStringList{gone, foreign, sound})) << "finding unlinks nothing";

    // Unlinking the missing row and relinking foreign's row to sound leaves sound linked twice.
    UnlinkTermbase(missing.front().row);
    RelinkTermbase(findings.notChanged[1].link.row, sound);
    EXPECT_EQ(linkedPaths(), (QStringList{sound, sound}));
}

TEST(SyncConcepts, ManyAdditionsReachEveryTermbaseInOneWriteEach)
{
    WorkingOntology w;
    const QString holding = w.create("holding.lxb", "Holding");
    onFile(holding, "INSERT INTO CONCEPTS VALUES ('Puppy')");
    // A termbase whose CONCEPTS refuses one of them, after the other went in: none of
    // the additions stay in it. A colleague's tool made it take only the concepts of a
    // list of its own, which has PUPPY and not KITTEN.
    const QString refusing = w.create("refusing.lxb", "Refusing");
    // CONCEPTS is rebuilt with a foreign key to a list holding the existing concepts plus PUPPY.
    // Adding PUPPY succeeds, but KITTEN is refused, so the whole addition to this termbase must be
    // rolled back.
    plainSql(refusing, "PRAGMA legacy_alter_table = ON;"
                       "CREATE TABLE allowed (Concept VARCHAR(255) COLLATE NOCASE PRIMARY KEY);"
                       "INSERT INTO allowed SELECT Concept FROM CONCEPTS;"
                       "INSERT INTO allowed VALUES ('PUPPY');"
                       "CREATE TABLE listed (Concept VARCHAR(255) COLLATE NOCASE NOT NULL PRIMARY KEY "
                       "REFERENCES allowed (Concept));"
                       "INSERT INTO listed SELECT Concept FROM CONCEPTS;"
                       "DROP TABLE CONCEPTS;"
                       "ALTER TABLE listed RENAME TO CONCEPTS;");
    const QString sound = w.create("sound.lxb", "Sound");

    const ConceptChangeFindings findings = deliver(ConceptChanges::adding({"PUPPY", "KITTEN"}));
    EXPECT_TRUE(findings.linked);
    ASSERT_EQ(findings.notChanged.size(), 1u);
    EXPECT_EQ(findings.notChanged[0].link.path, refusing);
    EXPECT_EQ(findings.notChanged[0].finding, TermbaseFinding::Failed);
    // The sentence gives the database's reason and says that the change is kept for this termbase.
    EXPECT_TRUE(findings.notChanged[0].sentence.startsWith(
        "TermBase " + refusing +
        " could not be updated: You cannot add or change a record because a related record is required.\r\nThe "
        "change is kept for it"))
        << findings.notChanged[0].sentence.toStdString();
    // holding already had Puppy. Matching ignores letter case, so PUPPY is not inserted again
    // while KITTEN is.
    EXPECT_EQ(conceptsOf(holding).filter("PUPPY", Qt::CaseInsensitive), QStringList{"Puppy"})
        << "one it had already is not added again";
    EXPECT_TRUE(conceptsOf(holding).contains("KITTEN"));
    EXPECT_FALSE(conceptsOf(refusing).contains("PUPPY")) << "the failing termbase is left as it was";
    EXPECT_TRUE(conceptsOf(sound).contains("PUPPY"));
    EXPECT_TRUE(conceptsOf(sound).contains("KITTEN"));

    // With no termbase linked, findings.linked is false.
    OntologyDB.execute("DELETE FROM TermBases");
    EXPECT_FALSE(deliver(ConceptChanges::adding({"FOAL"})).linked) << "without links nobody needs telling";
}

TEST(SyncConcepts, AdditionsLookAtTheTermbaseUnderItsWriteLock)
{
    WorkingOntology w;
    const QString path = w.create("shared.lxb", "Shared");
    // Another instance adds one of them meanwhile: read before the lock, it would be
    // added twice and none of the additions would stay.
    WriterMeanwhile other(path, {"INSERT INTO CONCEPTS VALUES ('PUPPY')"});
    const ConceptChangeFindings findings = deliver(ConceptChanges::adding({"PUPPY", "KITTEN"}));
    // finish() reports whether the other writer's change went in.
    EXPECT_TRUE(other.finish());
    // The message is built only on failure, that is, when the list is not empty, so front() is
    // safe there.
    EXPECT_TRUE(findings.notChanged.empty()) << findings.notChanged.front().sentence.toStdString();
    // Read under the lock, PUPPY is seen as present and skipped, leaving exactly one copy.
    EXPECT_EQ(conceptsOf(path).filter("PUPPY"), QStringList{"PUPPY"});
    EXPECT_TRUE(conceptsOf(path).contains("KITTEN"));
}

TEST(TermbaseLinkFindings, ManyDeletionsReachEachTermbaseWhollyOrNotAtAll)
{
    WorkingOntology w;
    const QString sound = w.create("sound.lxb", "Sound");
    const QString foreign = w.create("foreign.lxb", "Foreign");
    onFile(foreign, "UPDATE MetaData SET Ontology = '/elsewhere/other.ont'");
    const QString stubborn = w.create("stubborn.lxb", "Stubborn");
    // A row of another table holds on to CAT, which cannot go without it.
    onFile(stubborn, "CREATE TABLE kept (Concept VARCHAR(255) REFERENCES CONCEPTS (Concept))");
    // The kept row refers to CAT, so deleting CAT from stubborn fails; DOG's deletion in the same
    // write must be undone with it.
    onFile(stubborn, "INSERT INTO kept VALUES ('CAT')");

    ScriptedMessageBoxes none;  // finding asks nothing
    // NEVER-THERE is in no termbase and causes no finding; sound takes the other two deletions.
    const ConceptChangeFindings findings = deliver(ConceptChanges::removing({"DOG", "CAT", "NEVER-THERE"}));
    EXPECT_TRUE(findings.linked);
    ASSERT_EQ(findings.notChanged.size(), 2u);
    EXPECT_EQ(findings.notChanged[0].link.path, foreign);
    EXPECT_EQ(findings.notChanged[0].finding, TermbaseFinding::BoundElsewhere);
    EXPECT_EQ(findings.notChanged[1].link.path, stubborn);
    EXPECT_EQ(findings.notChanged[1].finding, TermbaseFinding::Failed);
    EXPECT_TRUE(findings.notChanged[1].sentence.contains("a related record is required"))
        << findings.notChanged[1].sentence.toStdString();

    EXPECT_FALSE(conceptsOf(sound).contains("DOG"));
    EXPECT_FALSE(conceptsOf(sound).contains("CAT"));
    // A concept that was not named stays.
    EXPECT_TRUE(conceptsOf(sound).contains("OBJECT"));
    for (const QString &kept : {foreign, stubborn}) {
        SCOPED_TRACE(kept.toStdString());
        EXPECT_TRUE(conceptsOf(kept).contains("DOG")) << "a termbase not changed keeps every concept";
        EXPECT_TRUE(conceptsOf(kept).contains("CAT"));
    }
}
