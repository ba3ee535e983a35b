// Every command that writes, run while another instance of the program holds the file's
// write lock: it waits for the lock as long as any other wait, and then does its work,
// rather than giving up at once because it read before it wrote.

#include "TermbaseFixture.h"
#include "exchange/OxpImport.h"
#include "ontology/BatchNames.h"
#include "ontology/ConceptNotes.h"
#include "ontology/IsaLinks.h"
#include "ontology/LocalSlots.h"
#include "ontology/Subsets.h"
#include "publish/PersonPage.h"
#include "support/WriterMeanwhile.h"
#include "termbase/AttachedFiles.h"
#include "termbase/ElementStore.h"
#include "termbase/ElementTree.h"
#include "termbase/TermbasePaths.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Long enough that a command which does not wait meets the lock still held.
constexpr std::chrono::milliseconds OtherHolds(1000);

// Gives the elemID of the first element with this category, or 0 if there is none, since a null
// result converts to 0.
qint64 elementOf(const char *categoryID)
{
    return TermbaseDB.scalar("SELECT elemID FROM elements WHERE categoryID = ?", {QString::fromLatin1(categoryID)})
        .toLongLong();
}

}  // namespace

TEST(WriteLock, EveryCommandWaitsForAnotherInstancesWriteAndSucceeds)
{
    OpenTermbase termbase;
    // A reference, so every store call below that is given it advances the opened termbase's
    // element counter.
    qint64 &last = termbase.opened.LastElemID;
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT'), ('CAT', 'OBJECT')");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('PUPPY', 1, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('PUPPY', 'OBJECT')");
    // HAMSTER goes into subset 2 so that removing subset 2 has exactly one concept to remove.
    // Subset 3 is Transfer's target.
    AddSubset(2, "Pets");
    AddSubset(3, "Wild");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('HAMSTER', 1, 2)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('HAMSTER', 'OBJECT')");
    OntologyDB.execute("INSERT INTO RELATIONS (Concept1, Rel, \"Default\", Concept2) VALUES "
                       "('CAT', 'LOCATED-IN', 0, 'DOG'), ('DOG', 'LOCATION-OF', 0, 'CAT')");
    // lastInsertId is the row of the last pair inserted, DOG LOCATION-OF CAT. One less is CAT
    // LOCATED-IN DOG, assuming the two rows got consecutive ids.
    const qint64 catInDog = OntologyDB.lastInsertId() - 1;
    const QString oxp = termbase.ontology.dir.file("more.oxp");
    {
        QFile f(oxp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("(KITTEN IS-A VALUE OBJECT 1)\r\n");
    }
    OxpLog checkLog;
    // The check runs here, before any lock is held, so only the import itself runs while the other
    // instance writes.
    const OxpCheckResult checked = CheckOxpFile(oxp, {}, checkLog);
    const qint64 entry = StoreTermEntry(EntriesContainerID, "DOG", last).elemID;
    // The note is made now so the delete case has an element to remove. The final check looks for
    // it by this id.
    const qint64 note = StoreValueElement(entry, "8", ValueKind::Text, "a note", {}, last);
    const QString picture = termbase.ontology.dir.file("dog.png");
    {
        QFile f(picture);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not quite a picture");
    }

    const QString ontology = OntologyPath;
    const QString termbaseFile = termbase.path;
    const QString othersWrite = "INSERT INTO OtherInstance VALUES (1)";
    OntologyDB.execute("CREATE TABLE OtherInstance (n INTEGER)");
    // The same table in both files lets the other instance write to whichever file a case names.
    TermbaseDB.execute("CREATE TABLE OtherInstance (n INTEGER)");
    struct Case {
        const char *what;
        // A reference to the local paths above, which outlive every case.
        const QString &file;  // the file the other instance holds
        std::function<bool()> command;  // whether it did its work
    } cases[] = {
        {"removing a subset", ontology, [] { return RemoveSubset(2).removed == QStringList{"HAMSTER"}; }},
        {"adding an IS-A link", ontology, [] { return AddIsaLink("PUPPY", "DOG") == LinkOutcome::Done; }},
        {"replacing an IS-A link", ontology, [] { return ReplaceIsaLink("PUPPY", "OBJECT", "CAT") == LinkOutcome::Done; }},
        {"batch naming", ontology, [] { return AddBatchNames({"DOG", "CAT"}, "en", BatchNameForm::Label) == 2; }},
        {"the note answer", ontology, [] { return ApplyNoteAnswer("DOG", NoteButton::OK, "woof") == NoteChange::Created; }},
        {"adding a relation pair", ontology, [] { return AddRelationPair("DOG", "PART-OF", "CAT", false) == AddOutcome::Added; }},
        {"deleting a relation pair", ontology, [&] { return DeleteRelationPair(catInDog); }},
        {"adding an attribute", ontology, [] { return AddAttributeValue("DOG", "COLOR", "brown", false) == AddOutcome::Added; }},
        {"adding a slot concept", ontology, [] { return AddSlotConcept("COLOR", "DOMAIN", "DOG") == AddOutcome::Added; }},
        {"the import", ontology,
         [&] {
             OxpLog log;
             return ImportOxpFile(checked, {}, log).conceptsAdded == 1;
         }},
        {"Transfer", ontology, [] { return TransferConcepts({"CAT"}, 1, 3) == 1; }},
        {"deleting an element", termbaseFile, [&] { return DeleteElement(note).deleted; }},
        {"storing a person", termbaseFile,
         [&] {
             return StorePersonWithPage(elementOf("x3"), {"jdoe", "J. Doe", {}, {}, {}, {}}, TermbaseBackFolder(), last)
                        .elemID > 0;
         }},
        {"storing a file record", termbaseFile,
         [&] {
             return AttachFile("x5.5", elementOf("x2"), picture, TermbaseBackFolder(), TermbasePublishFolder(), last) > 0;
         }},
        {"storing a term", termbaseFile, [&] { return StoreTerm(entry, "hound", "en", last).termID > 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The other instance holds the named file's write lock for OtherHolds while it writes. The
        // command must wait it out rather than fail.
        WriterMeanwhile other(c.file, {othersWrite}, OtherHolds);
        // A database error becomes a test failure for this case only, so the remaining cases still
        // run.
        try {
            EXPECT_TRUE(c.command());
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.description().toStdString();
        }
        EXPECT_TRUE(other.finish()) << "the other instance's write stands too";
    }
    // HAMSTER is gone with subset 2 and KITTEN came in with the import, which leaves one of the
    // two.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Concept IN ('HAMSTER', 'KITTEN')").toInt(), 1);
    // PUPPY started under OBJECT. Adding DOG and then replacing OBJECT with CAT leaves CAT and
    // DOG.
    EXPECT_EQ(OntologyDB.scalar("SELECT group_concat(ISA) FROM (SELECT ISA FROM ISA WHERE Concept = 'PUPPY' ORDER BY ISA)")
                  .toString(),
              "CAT,DOG");
    EXPECT_EQ(OntologyDB.scalar("SELECT Subset_ID FROM CONCEPTS WHERE Concept = 'CAT'").toInt(), 3);
    // Batch naming gave DOG and CAT one English name each.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM Names WHERE Lang_ID = 'en'").toInt(), 2);
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM RELATIONS WHERE Rel IN ('LOCATED-IN', 'LOCATION-OF')").toInt(), 0);
    EXPECT_EQ(termbase.count("SELECT count(*) FROM elements WHERE elemID = ?", {note}), 0);
    EXPECT_EQ(termbase.count("SELECT count(*) FROM TERMS WHERE term = 'hound'"), 1);
}
