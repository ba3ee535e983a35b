// Rows the engine numbers itself (names, notes, relations, attributes), in a file whose
// counter a file made elsewhere took to the top of the engine's numbers: every command
// that adds such a row still adds it, at a free number below the top.

#include "exchange/OxpImport.h"
#include "exchange/OxpLog.h"
#include "ontology/BatchNames.h"
#include "ontology/ConceptCommands.h"
#include "ontology/ConceptNotes.h"
#include "ontology/LocalSlots.h"
#include "ontology/MetaData.h"
#include "support/OntologyFixture.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr qint64 Top = std::numeric_limits<qint64>::max();

}  // namespace

TEST(Counters, EveryCommandAddsItsRowBelowACounterAtTheTop)
{
    struct Case {
        const char *what;
        const char *table;
        const char *field;
        const char *columns, *values;  // of the row planted at the top, besides its number
        std::function<void(const QString &folder)> add;
        const char *added;  // the row added, found
    } cases[] = {
        {"a name", "Names", "Name_ID", "Concept, Lang_ID, Name", "'WHEEL', 'en', 'wheel'",
         [](const QString &) { AddConceptName("CAR", "en", "car"); }, "Concept = 'CAR' AND Name = 'car'"},
        {"names in a batch", "Names", "Name_ID", "Concept, Lang_ID, Name", "'WHEEL', 'en', 'wheel'",
         [](const QString &) { EXPECT_EQ(AddBatchNames({"CAR"}, "en", BatchNameForm::SameAsIdentifier), 1); },
         "Concept = 'CAR' AND Name = 'CAR'"},
        {"a note", "Notes", "Note_ID", "Concept, Note", "'WHEEL', 'round'",
         [](const QString &) { ApplyNoteAnswer("CAR", NoteButton::OK, "fast"); }, "Concept = 'CAR'"},
        {"a relation and its inverse", "RELATIONS", "Relation_ID",
         "Concept1, Rel, Concept2", "'WHEEL', 'DOMAIN', 'OBJECT'",
         [](const QString &) { EXPECT_EQ(AddRelationPair("CAR", "HAS-PART", "WHEEL", false), AddOutcome::Added); },
         "Concept1 = 'CAR' AND Rel = 'HAS-PART'"},
        {"an attribute", "ATTRIBUTES", "Property_ID", "Concept, Attribute, Value",
         "'WHEEL', 'COLOR', 'black'",
         [](const QString &) { EXPECT_EQ(AddAttributeValue("CAR", "COLOR", "red", false), AddOutcome::Added); },
         "Concept = 'CAR' AND Value = 'red'"},
        {"a domain imported", "RELATIONS", "Relation_ID", "Concept1, Rel, Concept2", "'WHEEL', 'DOMAIN', 'OBJECT'",
         [](const QString &folder) {
             const QString path = folder + "/domain.oxp";
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("(CAR DOMAIN SEM OBJECT)\r\n");
             f.close();
             OxpLog checkLog, log;
             const OxpCheckResult check = CheckOxpFile(path, {}, checkLog);
             EXPECT_EQ(ImportOxpFile(check, {}, log).domainsAdded, 1);
         },
         "Concept1 = 'CAR' AND Rel = 'DOMAIN' AND Concept2 = 'OBJECT'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        NewOntology o;
        for (const char *id : {"CAR", "WHEEL", "COLOR"})
            OntologyDB.execute("INSERT OR IGNORE INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)", {QString(id)});
        const QString table = c.table, field = c.field;
        const qint64 highestBelow = OntologyDB.scalar("SELECT max(" + field + ") FROM " + table).toLongLong();
        OntologyDB.execute(QString("INSERT INTO %1 (%2, %3) VALUES (?, %4)").arg(table, field, c.columns, c.values), {Top});
        EXPECT_NO_THROW(c.add(o.dir.path()));
        EXPECT_EQ(OntologyDB.scalar("SELECT " + field + " FROM " + table + " WHERE " + c.added).toLongLong(),
                  highestBelow + 1);
    }
}

// The engine's counter stays at the top once it gave the top number, the row gone or not.
TEST(Counters, ThePropertiesAreWrittenWhereTheFileLostTheirRowAtTheTop)
{
    NewOntology o;
    OntologyInfoRecord info;
    OntologyDB.execute("DELETE FROM MetaData");
    OntologyDB.execute("DELETE FROM sqlite_sequence WHERE name = 'MetaData'");
    OntologyDB.execute("INSERT INTO sqlite_sequence (name, seq) VALUES ('MetaData', ?)", {Top});
    info.Author = "me";
    EXPECT_NO_THROW(WriteOntologyMetaData(info));
    EXPECT_EQ(OntologyDB.scalar("SELECT MetaData_ID FROM MetaData WHERE Author = 'me'").toLongLong(), 1);
}
