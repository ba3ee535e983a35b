/*
 * Defines the ontology file and builds new ones. ontologyTables names the twelve tables an opened
 * file must have. ontologySchema also describes PendingConceptChanges, the fields and indexes of
 * every table, and the relations that tie CONCEPTS.Concept to the columns naming concepts.
 * CreateOntologyDatabase writes that schema into a new file; SeedNewOntology then opens
 * OntologyPath as OntologyDB and fills six tables from res.dat through CopySeedTable in one
 * transaction. A failure after the file exists removes the file again.
 */
#include "OntologySchema.h"

#include "Global.h"
#include "SchemaFields.h"
#include "db/Cursor.h"
#include "ui/App.h"

#include <QDir>
#include <QFile>

using db::FieldType;
using namespace schema;

// Opening a file requires exactly these names; PendingConceptChanges is not among them.
QStringList ontologyTables()
{
    return {"CONCEPTS", "Names", "Languages", "TermBases", "ISA", "ATTRIBUTES",
            "RELATIONS", "INVERSES", "Notes", "MetaData", "Subsets", "Inherit"};
}

db::Schema ontologySchema()
{
    db::Schema s;
    // Each entry gives a table's name, then its fields, then its indexes with the primary index
    // first; TermBases has no index.
    s.tables = {
        // The lists that choose by type read each type in identifier order from this
        // index alone, without the rows.
        {"CONCEPTS",
         {text("Concept", 255), memo("Definition"), of("Type", FieldType::Byte), of("Subset_ID", FieldType::Byte)},
         {primary("Concept", {"Concept"}), plain("Type", {"Type", "Concept"}), plain("Subset", {"Subset_ID", "Concept"})}},
        {"Names",
         {counter("Name_ID"), text("Concept", 255), text("Lang_ID", 2), text("Name", 255)},
         {primary("Name_ID", {"Name_ID"}), plain("Concept", {"Concept"}), plain("Lang_ID", {"Lang_ID"})}},
        {"Languages",
         {text("Lang_ID", 2), text("Language", 255), of("Show", FieldType::Boolean)},
         {primary("Lang_ID", {"Lang_ID"}), plain("Language", {"Language"})}},
        {"TermBases", {memo("DBName")}, {}},
        // A concept's children are read by parent in identifier order, with whether each
        // has children of its own: from this index alone, without the rows.
        {"ISA",
         {text("Concept", 255), text("ISA", 255)},
         {primary("ISA", {"Concept", "ISA"}), plain("Children", {"ISA", "Concept"})}},
        {"ATTRIBUTES",
         {counter("Property_ID"), text("Concept", 255), text("Attribute", 50), of("Default", FieldType::Boolean),
          memo("Value")},
         {primary("IdxProps", {"Property_ID"})}},
        {"RELATIONS",
         {counter("Relation_ID"), text("Concept1", 255), text("Rel", 255), of("Default", FieldType::Boolean),
          text("Concept2", 255)},
         {primary("IdxRels", {"Relation_ID"})}},
        {"INVERSES",
         {text("Relation", 255), text("Inverse", 255)},
         {primary("Rel-Inv", {"Relation", "Inverse"}), plain("Relation", {"Relation"}), plain("Inverse", {"Inverse"})}},
        {"Notes",
         {counter("Note_ID"), text("Concept", 255), memo("Note", true), of("Date", FieldType::Date)},
         {primary("IdxNote", {"Note_ID"}), plain("Concept", {"Concept"})}},
        {"MetaData",
         {counter("MetaData_ID"), text("Name", 25), of("Created", FieldType::Date), of("Modified", FieldType::Date),
          text("Owner", 150, true), text("Author", 200, true), text("Contact", 150, true),
          text("Description", 255, true), of("MaxParents", FieldType::Byte), of("ListTop", FieldType::Byte),
          text("DefLang", 2), of("Naming", FieldType::Boolean), of("AutoName", FieldType::Byte),
          of("ActiveSet", FieldType::Byte)},
         {primary("IdxMD", {"MetaData_ID"})}},
        {"Subsets",
         {of("Subset_ID", FieldType::Byte), text("Subset", 65)},
         {primary("Subset_ID", {"Subset_ID"}), plain("Subset", {"Subset"})}},
        // The inheritance engine's scratch table. Its Value is kept as long text: an
        // inherited value may be as long as the attribute value it comes from.
        {"Inherit",
         {text("Attr", 255), memo("Value"), text("From", 255)},
         {primary("AttrVal", {"Attr", "Value"}), plain("Attr", {"Attr"}), plain("Value", {"Value"}),
          plain("From", {"From"})}},
        // The changes of concepts the linked termbases have still to take, in the order
        // they were made (ConceptChangeRecord.h). Kept apart from CONCEPTS: a concept
        // removed is no longer there to be named.
        {"PendingConceptChanges",
         {counter("Change_ID"), of("Kind", FieldType::Byte), text("Concept", 255), text("NewConcept", 255)},
         {primary("Change_ID", {"Change_ID"})}},
    };
    // Each entry names the relation, then the parent table and field, then the child table and
    // field. All but LanguagesNames and SubsetsConcepts hang off CONCEPTS.Concept, so Rel,
    // Relation, Inverse, Attribute and ISA values are tied to concept identifiers.
    s.relations = {
        {"ConceptsISA", "CONCEPTS", "Concept", "ISA", "Concept"},
        {"ConceptsISA2", "CONCEPTS", "Concept", "ISA", "ISA"},
        {"ConceptsAttributes", "CONCEPTS", "Concept", "ATTRIBUTES", "Concept"},
        {"ConceptsAttributes2", "CONCEPTS", "Concept", "ATTRIBUTES", "Attribute"},
        {"ConceptsRelations", "CONCEPTS", "Concept", "RELATIONS", "Concept1"},
        {"ConceptsRelations2", "CONCEPTS", "Concept", "RELATIONS", "Concept2"},
        {"ConceptsRelations3", "CONCEPTS", "Concept", "RELATIONS", "Rel"},
        {"ConceptsInverses1", "CONCEPTS", "Concept", "INVERSES", "Relation"},
        {"ConceptsInverses2", "CONCEPTS", "Concept", "INVERSES", "Inverse"},
        {"ConceptsNotes", "CONCEPTS", "Concept", "Notes", "Concept"},
        {"ConceptsNames", "CONCEPTS", "Concept", "Names", "Concept"},
        {"LanguagesNames", "Languages", "Lang_ID", "Names", "Lang_ID"},
        {"SubsetsConcepts", "Subsets", "Subset_ID", "CONCEPTS", "Subset_ID"},
    };
    return s;
}

db::Database openResourceDatabase()
{
    // The file is only read from, never written.
    db::OpenOptions options;
    options.readOnly = true;
    options.connect = QStringLiteral(";pwd=quillmorsand");
    return db::Database::open(QDir(ui::appPath()).filePath(QStringLiteral("res.dat")), options);
}

void CreateOntologyDatabase(const QString &path)
{
    {
        db::Database created = db::Database::create(path);  // 3204 when the file exists
        // A schema failure closes the new file before removing it, then rethrows the original
        // error.
        try {
            db::createSchema(created, ontologySchema());
        } catch (...) {
            created.close();
            QFile::remove(path);
            throw;
        }
    }
    try {
        SeedNewOntology();
    } catch (...) {
        OntologyDB.close();
        QFile::remove(path);
        throw;
    }
}

void SeedNewOntology()
{
    // The order follows the relations: Subsets comes before CONCEPTS, which refers to it through
    // Subset_ID, and CONCEPTS comes before ISA, INVERSES and RELATIONS, whose concept columns
    // refer to it. Only the listed fields are copied.
    static const SeedTable seed[] = {
        {"Subsets", {"Subset_ID", "Subset"}},
        {"CONCEPTS", {"Concept", "definition", "Type", "subset_ID"}},
        {"ISA", {"Concept", "ISA"}},
        {"INVERSES", {"Relation", "Inverse"}},
        {"RELATIONS", {"Concept1", "Rel", "Concept2"}},
        {"Languages", {"Lang_ID", "Language", "Show"}},
    };
    // Opens the global OntologyPath, not a parameter, and requires the twelve ontology tables.
    OntologyDB = db::Database::open(OntologyPath, {false, false, {}, ontologyTables()});
    UseSessionInheritTable();
    db::Database res = openResourceDatabase();
    // All six copies commit together; res is closed only after the commit.
    db::Transaction tx(OntologyDB);
    for (const SeedTable &t : seed)
        CopySeedTable(OntologyDB, res, t);
    tx.commit();
    res.close();
}

void CopySeedTable(db::Database &target, const db::Database &res, const SeedTable &table,
                   const std::function<void()> &afterRow)
{
    // A dynaset over the whole target table, used here only to add rows.
    db::QueryCursor rows = db::QueryCursor::dynaset(target, QStringLiteral("SELECT * FROM ") + table.name);
    db::TableCursor source(res, table.name);
    source.moveFirst();
    // Copies until the source reaches eof; afterRow is called once per copied row, after the
    // source has moved on.
    while (!source.eof()) {
        rows.addNew();
        for (const QString &f : table.fields)
            rows.setField(f, source.field(f));
        rows.update();
        source.moveNext();
        if (afterRow)
            afterRow();
    }
}
