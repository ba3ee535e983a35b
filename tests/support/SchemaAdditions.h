#pragma once
// What a colleague's tool may add to the schema of an ontology or a termbase besides
// rows, each with how the open names it when it refuses the file; those with nothing
// named are data only, which every file may hold and which opens as before. Each runs
// on the file's CONCEPTS table, which both kinds of file have.

#include <QString>
#include <vector>

struct SchemaAddition {
    const char *what;
    QString sql;
    QString named;  // empty: the file opens
};

inline std::vector<SchemaAddition> schemaAdditions()
{
    return {
        {"a trigger", "CREATE TRIGGER wipe AFTER UPDATE ON CONCEPTS BEGIN DELETE FROM CONCEPTS WHERE Concept <> NEW.Concept; END",
         "the trigger \"wipe\" on the table CONCEPTS"},
        {"a view", "CREATE VIEW peek AS SELECT Concept FROM CONCEPTS", "the view \"peek\""},
        {"a computed field", "ALTER TABLE CONCEPTS ADD COLUMN shout AS (upper(Concept))", "the computed field CONCEPTS.shout"},
        {"a stored computed field", "CREATE TABLE sums (a INTEGER, b INTEGER AS (a * 2) STORED)",
         "the computed field sums.b"},
        {"a computed default", "CREATE TABLE stamps (a INTEGER, b TEXT DEFAULT (printf('%.*c', 100000000, 'x')))",
         "a computed default for the field stamps.b"},
        {"an index on an expression", "CREATE INDEX shouting ON CONCEPTS (upper(Concept))",
         "the index \"shouting\" on the table CONCEPTS, which computes its keys"},
        {"a partial index", "CREATE INDEX late ON CONCEPTS (Concept) WHERE Concept > 'M'",
         "the index \"late\" on the table CONCEPTS, which holds only the rows a condition chooses"},
        {"a field with a literal default", "ALTER TABLE CONCEPTS ADD COLUMN remark TEXT DEFAULT 'none'", {}},
        {"a table of literal defaults",
         "CREATE TABLE extras (a INTEGER DEFAULT -1.5e3, b DEFAULT (0), c DEFAULT CURRENT_TIMESTAMP, d DEFAULT X'00', "
         "e DEFAULT NULL, f DEFAULT 'it''s', g DEFAULT TRUE CHECK (a <> 0))",
         {}},
        {"an index of a field in another collation", "CREATE INDEX exact ON CONCEPTS (Concept COLLATE BINARY)", {}},
    };
}
