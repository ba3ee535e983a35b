#pragma once
// Tables, fields, indexes and relations described as data and written in one go.
// SQLite declares foreign keys only inside CREATE TABLE, so relations are gathered
// with the tables and emitted together.

#include "Database.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

enum class FieldType { Text, Memo, Byte, Long, Boolean, Date };

struct Field {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // Text(n) only
    bool autoIncrement = false;
    bool allowZeroLength = false;
};

struct Index {
    QString name;
    QStringList fields;
    bool primary = false;
    bool unique = false;
};

struct Table {
    QString name;
    std::vector<Field> fields;
    std::vector<Index> indexes;
};

struct Relation {
    QString name;
    QString primaryTable;
    QString primaryField;
    QString foreignTable;
    QString foreignField;
    bool cascadeUpdate = true;
    bool cascadeDelete = true;
};

struct Schema {
    std::vector<Table> tables;
    std::vector<Relation> relations;
};

// The SQL name of an index: index names are per table, SQLite's are per file.
QString indexSqlName(const QString &table, const QString &index);

// The field so named in the schema's table (names without regard to case); DbError
// FieldNotFound when the schema has none.
const Field &schemaField(const Schema &schema, const QString &table, const QString &field);

// A value read from a file, taken as the field's own checks take values: a file made
// elsewhere may hold any type in any column, and checks of its own may be missing. What
// is read into memory and written back must be something the field accepts, or every
// write-back is refused. Returns the stored value when it is of the field's kind and
// within its range: a whole number within a Byte or Long, a flag (any whole number, not
// zero for true), a date, a text no longer than a Text field and not empty where the
// field refuses the empty text. Anything else, Null included, is fallback.
QVariant valueWithin(const Field &field, const QVariant &stored, const QVariant &fallback);
// Free text the user wrote (a name, a description): what is longer than the field is cut
// to its first characters, as the file counts them, rather than lost whole. A number
// reads as its text; what is no text at all (a blob), and Null, reads as the empty text.
QString textWithin(const Field &field, const QVariant &stored);

// Keys a file brings, of the type the program writes. The engine lets any column hold any
// type and orders the types apart (Null, numbers, text, binary data), while the program
// reads a key as its own type: an element number stored as text reads as 0, the next
// number after it as 1 again, and an identifier stored as binary data sorts after every
// text while the lists look it up as text. So every field that a relation joins, at
// either end, must hold only values of its own type (text for Text, whole numbers for
// Byte and Long) and, at the primary end, no Null. Throws TypeMismatch naming the first
// field and value that break this. Each field is read at its two ends along an index that
// leads with it, two look-ups whatever the file's size; a field that no index leads with
// is not read, as that would read its whole table.
void requireKeyTypes(const Database &db, const Schema &schema);

// Creates every table, index and relation inside one transaction.
void createSchema(Database &db, const Schema &schema);
// Creates the tables (with their indexes) and the plain (not unique) indexes of the
// schema that a file made without them lacks, and drops the cascade indexes they make
// redundant, in one transaction; a file that has them all is not written. Locked at
// once, with nothing changed, while another connection holds the file's write lock.
void createMissingIndexes(Database &db, const Schema &schema);
// Creates the schema's table with its indexes where the file lacks it, inside the
// caller's transaction when there is one.
void ensureSchemaTable(Database &db, const Schema &schema, const QString &table);

}  // namespace db
