/*
 * Describes a termbase's tables, keys and relations as one schema, and builds a new termbase file
 * from it. CreateTermbaseSchema runs the steps in one transaction: the empty tables, then rows
 * copied from the resource database, then the ontology's concept identifiers without the root,
 * then the termbase's mark of the ontology's last recorded concept change. A failure at any step
 * closes and deletes the half-made file. The same schema is used elsewhere to add a missing
 * ConceptChangesTaken table and to check key types before a link compares concept lists.
 */
#include "TermbaseSchema.h"

#include "TermbaseLinks.h"
#include "ontology/ConceptChangeRecord.h"
#include "ontology/Global.h"
#include "ontology/OntologySchema.h"
#include "ontology/SchemaFields.h"
#include "db/Cursor.h"

#include <QFile>
#include <algorithm>

using db::Field;
using db::FieldType;
using db::Index;
using namespace schema;

namespace {

// Every element value table keys on elemID through a primary index of that same name; the
// relations below tie each of these tables to elements by that field.
Field elemID() { return of(QStringLiteral("elemID"), FieldType::Long); }
Index elemIDKey() { return primary(QStringLiteral("elemID"), {QStringLiteral("elemID")}); }

}  // namespace

QStringList termbaseTables()
{
    // These are the tables a file must hold to be opened as a termbase. ConceptChangesTaken is
    // left out, so a file that lacks it still opens: MarkConceptChangesTaken creates it on first
    // use, and takenMark reads a missing table as mark 0.
    return {"CONCEPTS", "datcats", "datcats_names", "elements", "charsets", "date_values",
            "number_values", "picklist_values", "ref_values", "text_values", "elements_use_lang", "langs",
            "MetaData", "picklists", "pointers", "TE_CONCEPTS", "TERMS", "valid_families"};
}

db::Schema termbaseSchema()
{
    db::Schema s;
    // CONCEPTS is keyed on its text identifier, and CompareConceptLists walks two files side by
    // side in this key's order; requireKeyTypes checks stored keys against these field types
    // before that walk.
    s.tables = {
        {"CONCEPTS", {text("Concept", 255)}, {primary("Concept", {"Concept"})}},
        {"datcats",
         {text("categoryID", 10), text("GI_name", 15), text("type", 32), text("value_type", 9),
          of("needs_lang", FieldType::Boolean), of("forms_link", FieldType::Boolean), text("parentCatID", 10)},
         {primary("categoryID", {"categoryID"}), plain("parentCatID", {"parentCatID"})}},
        {"datcats_names",
         {text("categoryID", 10), text("langID", 3), text("name", 255)},
         {primary("cat-lang", {"categoryID", "langID"})}},
        // The element tree reads a page of a node's children in elemID order, by category,
        // and the term entries without a concept, from the index by parent alone; the
        // index a file made before it holds by parent only stays beside it.
        {"elements",
         {elemID(), text("categoryID", 10), of("parentID", FieldType::Long)},
         {elemIDKey(), plain("categoryID", {"categoryID"}), plain("ParentCategory", {"parentID", "categoryID", "elemID"})}},
        {"charsets", {text("charsetID", 20), memo("description"), memo("wsd")}, {primary("charsetID", {"charsetID"})}},
        {"date_values", {elemID(), of("value", FieldType::Date)}, {elemIDKey()}},
        {"number_values", {elemID(), of("value", FieldType::Long)}, {elemIDKey()}},
        {"picklist_values", {elemID(), text("value", 255)}, {elemIDKey()}},
        {"ref_values", {elemID(), text("value", 255)}, {elemIDKey(), plain("value", {"value"})}},
        {"text_values", {elemID(), memo("value")}, {elemIDKey()}},
        {"elements_use_lang", {elemID(), text("langID", 3)}, {elemIDKey(), plain("langID", {"langID"})}},
        {"langs",
         {text("langID", 3), memo("description"), text("charsetID", 20), memo("wsd"), memo("collating_sequence"),
          memo("noise_list"), of("order", FieldType::Byte)},
         {primary("langID", {"langID"}), plain("charsetID", {"charsetID"})}},
        // The primary index keeps the name it has always had, langID, though it is on MetaID.
        {"MetaData",
         {counter("MetaID"), text("Name", 25), of("Created", FieldType::Date), of("Modified", FieldType::Date),
          text("Owner", 150, true), text("Author", 200, true), text("Contact", 150, true),
          text("Description", 255, true), text("Ontology", 255), text("DCLang", 3), text("DCList", 50),
          of("CSBrowser", FieldType::Boolean)},
         {primary("langID", {"MetaID"})}},
        {"picklists", {text("categoryID", 10), text("value", 255)}, {primary("elemID", {"categoryID", "value"})}},
        {"pointers",
         {elemID(), of("targetID", FieldType::Long)},
         {primary("elem-target", {"elemID", "targetID"}), plain("elemID", {"elemID"}), plain("targetID", {"targetID"})}},
        {"TE_CONCEPTS", {elemID(), text("Concept", 255)}, {elemIDKey()}},
        {"TERMS", {elemID(), memo("term"), text("langID", 3)}, {elemIDKey(), plain("langID", {"langID"})}},
        {"valid_families",
         {text("parentCategoryID", 10), text("childCategoryID", 10), text("occurrence", 1)},
         {primary("parent-child", {"parentCategoryID", "childCategoryID"})}},
        // The last of the ontology's recorded changes of concepts this termbase took.
        {"ConceptChangesTaken", {of("Change_ID", FieldType::Long)}, {}},
    };
    // Concepts-TE_CONCEPTS is the relation that TermbaseLinks relies on when a CONCEPTS row it
    // deletes or renames is to reach that concept's term entries.
    s.relations = {
        {"elements-TERMS", "elements", "elemID", "TERMS", "elemID"},
        {"elements_TE_CONCEPTS", "elements", "elemID", "TE_CONCEPTS", "elemID"},
        {"Concepts-TE_CONCEPTS", "CONCEPTS", "Concept", "TE_CONCEPTS", "Concept"},
        {"elements-elements", "elements", "elemID", "elements", "parentID"},
        {"elements-pointers1", "elements", "elemID", "pointers", "elemID"},
        {"elements-pointers2", "elements", "elemID", "pointers", "targetID"},
        {"elements-numbers", "elements", "elemID", "number_values", "elemID"},
        {"elements-refs", "elements", "elemID", "ref_values", "elemID"},
        {"elements-texts", "elements", "elemID", "text_values", "elemID"},
        {"elements-dates", "elements", "elemID", "date_values", "elemID"},
        {"elements-picklists", "elements", "elemID", "picklist_values", "elemID"},
        {"elements-elements_use_lang", "elements", "elemID", "elements_use_lang", "elemID"},
        {"langs-elements_use_lang", "langs", "langID", "elements_use_lang", "langID"},
        {"langs-datcats_names", "langs", "langID", "datcats_names", "langID"},
        {"charsets-langs", "charsets", "charsetID", "langs", "charsetID"},
        {"datcats-elements", "datcats", "categoryID", "elements", "categoryID"},
        {"datcats-datcats_names", "datcats", "categoryID", "datcats_names", "categoryID"},
        {"datcats-datcats", "datcats", "categoryID", "datcats", "parentCatID"},
        {"datcats-valid_families1", "datcats", "categoryID", "valid_families", "parentCategoryID"},
        {"datcats-valid_families2", "datcats", "categoryID", "valid_families", "childCategoryID"},
        {"datcats-picklists", "datcats", "categoryID", "picklists", "categoryID"},
    };
    return s;
}

void CreateTermbaseSchema(const QString &path, const CopyProgress &progress)
{
    // The file is created before the try block, so a create that fails because the file already
    // exists never reaches the cleanup that would delete that file.
    db::Database termbase = db::Database::create(path);  // 3204 when the file exists
    try {
        // Nothing is committed until every step has succeeded, so a failed copy leaves no partly
        // filled tables behind.
        db::Transaction tx(termbase);
        db::createSchema(termbase, termbaseSchema());
        // Resource rows are copied before the concepts, and progress is reported only during this
        // step.
        CopyResourceData(termbase, progress);
        // Read before the concepts: a change recorded meanwhile is taken again, which
        // leaves the concepts as they are.
        const qint64 lastChange = LastConceptChange(OntologyDB);
        CopyOntologyConcepts(termbase);
        MarkConceptChangesTaken(termbase, lastChange);
        tx.commit();
        // The file is closed on success as well as on failure, so the caller never holds an open
        // connection to the new termbase.
        termbase.close();
    } catch (...) {
        termbase.close();
        // The connection is closed first, so the file is no longer held open by it when it is
        // removed.
        QFile::remove(path);
        // The original exception is rethrown, so the caller sees the real cause rather than the
        // cleanup.
        throw;
    }
}

// The order of the tables matters: each table comes after the tables it refers to through the
// schema's relations.
void CopyResourceData(db::Database &termbase, const CopyProgress &progress)
{
    // Character sets before languages, languages and categories before category
    // names, categories before elements, picklists and category pairs. The writing
    // system, collating sequence and noise list of a language are not copied.
    static const SeedTable tables[] = {
        {"charsets", {"charsetID", "description", "wsd"}},
        {"langs", {"langID", "description", "charsetID", "order"}},
        {"datcats", {"categoryID", "GI_name", "type", "value_type", "needs_lang", "forms_link", "parentCatID"}},
        {"datcats_names", {"categoryID", "langID", "name"}},
        {"elements", {"elemID", "categoryID", "parentID"}},
        {"picklists", {"categoryID", "value"}},
        {"valid_families", {"parentCategoryID", "childCategoryID", "occurrence"}},
    };
    // The resource database is opened for this one copy and is closed again once every table has
    // been copied.
    db::Database res = openResourceDatabase();
    int counter = 0;
    for (const SeedTable &t : tables)
        CopySeedTable(termbase, res, t, [&] {
            // The count is capped, so the progress value never passes ResourceCopyMaximum. For
            // example, with a maximum of 100 and 130 callbacks, the last 30 callbacks all report
            // 100.
            counter = std::min(counter + 1, ResourceCopyMaximum);
            if (progress)
                progress(counter);
        });
    res.close();
}

void CopyOntologyConcepts(db::Database &termbase)
{
    // A plain statement pair rather than cursors: an ontology may hold a million
    // concepts, and the termbase needs only their identifiers.
    db::Statement read(OntologyDB, QStringLiteral("SELECT Concept FROM CONCEPTS WHERE Concept <> ?"));
    // The root concept is skipped, because a termbase is made without it; only linking adds it.
    read.bind(1, RootConcept);
    db::Statement insert(termbase, QStringLiteral("INSERT INTO CONCEPTS (Concept) VALUES (?)"));
    // Each row is read and written one at a time, so no list of identifiers is built in memory,
    // however many the ontology holds.
    while (read.step()) {
        insert.bind(1, read.column(0));
        insert.run();
    }
}
