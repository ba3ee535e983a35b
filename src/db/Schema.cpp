/*
 * Builds the engine's tables and indexes from the program's schema and checks stored values
 * against it. createTable turns a Table into CREATE TABLE with named CHECK constraints per field
 * and foreign keys from the relations that name it, then its indexes, plus an fk_ index for each
 * foreign field that no index leads with. createSchema, ensureSchemaTable and createMissingIndexes
 * run it inside transactions. valueWithin and textWithin fit a value read from the file to a
 * field. requireKeyTypes refuses a file whose relation keys hold a value of the wrong type at
 * either end of their index order.
 */
#include "Schema.h"

#include "Text.h"

#include <QDateTime>
#include <QHash>
#include <limits>

namespace db {

namespace {

// Builds one column definition: the type and collation, NOT NULL for a primary-key member, then
// named checks whose names are the field name with a prefix. A Text field Title of size 50, for
// example, gets a len_Title check that its length is at most 50.
QString columnSql(const Field &f, bool inPrimaryKey, bool rowidAlias)
{
    const QString q = quoteIdent(f.name);
    QString sql = q + QLatin1Char(' ');
    QStringList checks;
    const auto check = [&](const QString &prefix, const QString &expr) {
        checks << QStringLiteral("CONSTRAINT %1 CHECK (%2)").arg(quoteIdent(prefix + f.name), expr);
    };
    switch (f.type) {
    case FieldType::Text:
        // The engine does not enforce the size declared with VARCHAR, so the len_ check on the
        // next line does.
        sql += QStringLiteral("VARCHAR(%1) COLLATE NOCASE").arg(f.size);
        check(QStringLiteral("len_"), QStringLiteral("%1 IS NULL OR length(%1) <= %2").arg(q).arg(f.size));
        break;
    case FieldType::Memo:
        sql += QStringLiteral("TEXT COLLATE NOCASE");
        break;
    case FieldType::Byte:
        sql += QStringLiteral("TINYINT");
        // The typeof test refuses text or fractional values that integer affinity would otherwise
        // store as they are.
        check(QStringLiteral("range_"),
              QStringLiteral("%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN 0 AND 255)").arg(q));
        break;
    case FieldType::Long:
        sql += QStringLiteral("INTEGER");
        // The single-field auto-increment key becomes the rowid alias and returns at once, with no
        // range or NOT NULL clause. AUTOINCREMENT makes the engine record the highest number it
        // gave in sqlite_sequence.
        if (rowidAlias)
            return sql + QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        check(QStringLiteral("range_"),
              QStringLiteral("%1 IS NULL OR (typeof(%1) = 'integer' AND %1 BETWEEN -2147483648 AND 2147483647)")
                  .arg(q));
        break;
    case FieldType::Boolean:
        sql += QStringLiteral("BOOLEAN DEFAULT 0");
        check(QStringLiteral("range_"), QStringLiteral("%1 IS NULL OR %1 IN (0, 1)").arg(q));
        break;
    case FieldType::Date:
        sql += QStringLiteral("DATE");
        break;
    }
    if ((f.type == FieldType::Text || f.type == FieldType::Memo) && !f.allowZeroLength)
        check(QStringLiteral("zls_"), QStringLiteral("%1 IS NULL OR %1 <> ''").arg(q));
    // The engine lets a primary-key column that is not the rowid hold Null, so the column says NOT
    // NULL itself.
    if (inPrimaryKey)
        sql += QStringLiteral(" NOT NULL");
    if (!checks.isEmpty())
        sql += QLatin1Char(' ') + checks.join(QLatin1Char(' '));
    return sql;
}

// Gives the first index marked primary, or null when there is none. In that case no column gets
// NOT NULL, and createTable refuses any auto-increment field.
const Index *primaryIndex(const Table &t)
{
    for (const Index &i : t.indexes)
        if (i.primary)
            return &i;
    return nullptr;
}

}  // namespace

// Index names carry their table, so that two tables can each have an index of the same name: table
// Orders with index Date gives "Orders.Date".
QString indexSqlName(const QString &table, const QString &index) { return table + QLatin1Char('.') + index; }

// Matches table and field names without regard to case; throws FieldNotFound when either is
// missing.
const Field &schemaField(const Schema &schema, const QString &table, const QString &field)
{
    for (const Table &t : schema.tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            for (const Field &f : t.fields)
                if (f.name.compare(field, Qt::CaseInsensitive) == 0)
                    return f;
    throw DbError(err::FieldNotFound, QStringLiteral("Item not found in this collection: %1.%2").arg(table, field));
}

namespace {

// Characters as the file's length() counts them: a letter beyond U+FFFF is one.
qsizetype storedLength(const QString &text) { return text.toUcs4().size(); }

// Only integer types count: a Double holding 3.0 does not, so such a value is not taken as a Byte,
// Long or Boolean.
bool isWholeNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return true;
    default:
        return false;
    }
}

// Numbers count as text because toString writes them out, so 42 becomes "42". Booleans, dates and
// binary data do not count.
bool isText(const QVariant &v)
{
    return v.typeId() == QMetaType::QString || isWholeNumber(v) || v.typeId() == QMetaType::Double;
}

}  // namespace

// Gives the stored value when it fits the field's type and range, otherwise the fallback; Null and
// invalid values also give the fallback. A Byte field holding 300 gives the fallback, and a Long
// holding 7 gives int 7.
QVariant valueWithin(const Field &field, const QVariant &stored, const QVariant &fallback)
{
    if (stored.isNull() || !stored.isValid())
        return fallback;
    switch (field.type) {
    case FieldType::Byte:
    case FieldType::Long: {
        if (!isWholeNumber(stored))
            return fallback;
        const qlonglong n = stored.toLongLong();
        const bool byte = field.type == FieldType::Byte;
        const qlonglong low = byte ? 0 : std::numeric_limits<qint32>::min();
        const qlonglong high = byte ? 255 : std::numeric_limits<qint32>::max();
        // Both ranges fit in 32 bits, so the value comes back as an int.
        return n >= low && n <= high ? QVariant(int(n)) : fallback;
    }
    case FieldType::Boolean:
        if (stored.typeId() == QMetaType::Bool)
            return stored;
        // Any nonzero whole number is true, so 2 gives true.
        return isWholeNumber(stored) ? QVariant(stored.toLongLong() != 0) : fallback;
    case FieldType::Date:
        if (stored.typeId() == QMetaType::QDate)
            return stored.toDate().isValid() ? stored : fallback;
        if (stored.typeId() == QMetaType::QDateTime)
            return stored.toDateTime().isValid() ? QVariant(stored.toDateTime().date()) : fallback;
        return fallback;
    case FieldType::Text:
    case FieldType::Memo: {
        if (!isText(stored))
            return fallback;
        const QString text = stored.toString();
        // An empty text is refused where the field refuses zero length, as its zls_ check does in
        // the file.
        if (text.isEmpty() && !field.allowZeroLength)
            return fallback;
        // The length is counted in characters, as the file's length() counts them, so 50
        // characters with one beyond U+FFFF (51 UTF-16 units) still fit a size of 50.
        if (field.type == FieldType::Text && storedLength(text) > field.size)
            return fallback;
        return text;
    }
    }
    return fallback;
}

// Unlike valueWithin, this cuts a Text value to the field's size instead of refusing it: with size
// 5, "abcdefg" gives "abcde". A Memo field is never cut, and a value that is not text gives an
// empty string.
QString textWithin(const Field &field, const QVariant &stored)
{
    if (!isText(stored))
        return {};
    const QString text = stored.toString();
    if (field.type != FieldType::Text || storedLength(text) <= field.size)
        return text;
    // The text is cut by code points, so a character beyond U+FFFF is never split in half.
    const QList<uint> characters = text.toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(characters.constData()), field.size);
}

namespace {

QString indexSql(const Table &t, const Index &i, const QString &create)
{
    QStringList cols;
    for (const QString &f : i.fields)
        cols << quoteIdent(f);
    return QStringLiteral("%1 %2 ON %3 (%4)")
        .arg(create, quoteIdent(indexSqlName(t.name, i.name)), quoteIdent(t.name), cols.join(QStringLiteral(", ")));
}

}  // namespace

namespace {

// One field that a relation joins, with its schema type; requireKeyTypes expects text for Text and
// Memo and a whole number for the rest.
struct KeyField {
    QString table;
    QString field;
    FieldType type;
    bool primary;  // the key a relation refers to: never Null
};

// Every field a relation joins, once, in the order the relations name them.
std::vector<KeyField> keyFields(const Schema &schema)
{
    std::vector<KeyField> keys;
    const auto add = [&](const QString &table, const QString &field, bool primary) {
        for (KeyField &k : keys)
            if (k.table.compare(table, Qt::CaseInsensitive) == 0 && k.field.compare(field, Qt::CaseInsensitive) == 0) {
                // A field named on both sides of relations stays primary, so its Null values are
                // not filtered out and a Null at its low end is reported.
                k.primary = k.primary || primary;
                return;
            }
        // schemaField throws FieldNotFound when a relation names a field the schema lacks.
        keys.push_back({table, field, schemaField(schema, table, field).type, primary});
    };
    for (const Relation &r : schema.relations) {
        add(r.primaryTable, r.primaryField, true);
        add(r.foreignTable, r.foreignField, false);
    }
    return keys;
}

QString typeWords(const QString &type)
{
    if (type == QLatin1String("integer"))
        return QStringLiteral("a whole number");
    if (type == QLatin1String("real"))
        return QStringLiteral("a number with a fraction");
    if (type == QLatin1String("text"))
        return QStringLiteral("text");
    return QStringLiteral("binary data");
}

}  // namespace

// Reads, in one statement, the lowest and highest value of each relation field that leads an index
// that is not partial, in that index's collation. It throws TypeMismatch when either end has the
// wrong type. The engine sorts Null below numbers, numbers below text and text below binary data,
// so a value of another such class sits at one of the ends.
void requireKeyTypes(const Database &db, const Schema &schema)
{
    // The collation of every index's first field, by table and field: ordered by it, the
    // field is read at its ends from the index alone.
    QHash<QString, QString> collationOf;
    {
        // Column seqno 0 is each index's first column; a Null name marks an expression there, and
        // partial indexes need not hold every row, so both are left out. A later index leading
        // with the same field replaces the earlier one's collation.
        Statement st(db, QStringLiteral("SELECT m.name, x.name, x.coll FROM sqlite_schema m, pragma_index_list(m.name) l, "
                                        "pragma_index_xinfo(l.name) x "
                                        "WHERE m.type = 'table' AND l.partial = 0 AND x.seqno = 0 AND x.name IS NOT NULL"));
        while (st.step())
            collationOf.insert((st.column(0).toString() + QLatin1Char('.') + st.column(1).toString()).toLower(),
                               st.column(2).toString());
    }
    struct Read {
        KeyField key;
        QString sql;
    };
    std::vector<Read> reads;
    for (const KeyField &k : keyFields(schema)) {
        const auto collation = collationOf.constFind((k.table + QLatin1Char('.') + k.field).toLower());
        // A field that no index leads with is not checked.
        if (collation == collationOf.cend())
            continue;
        const QString field = quoteIdent(k.field);
        // Null sorts first: the lowest value of a field that may hold none is its lowest
        // value that is not Null.
        const QString end = QStringLiteral("(SELECT typeof(%1) || ' ' || substr(quote(%1), 1, 60) FROM %2%3 "
                                           "ORDER BY %1 COLLATE %4%5 LIMIT 1)")
                                .arg(field, quoteIdent(k.table),
                                     k.primary ? QString() : QStringLiteral(" WHERE %1 IS NOT NULL").arg(field),
                                     quoteIdent(*collation));
        // An empty argument gives the ascending end and " DESC" the descending one, so read i
        // fills columns 2i and 2i+1.
        reads.push_back({k, end.arg(QString()) + QStringLiteral(", ") + end.arg(QStringLiteral(" DESC"))});
    }
    if (reads.empty())
        return;
    QStringList columns;
    for (const Read &r : reads)
        columns << r.sql;
    // Every subquery is a column of one row, so a single step reads every end.
    Statement ends(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")));
    ends.step();
    for (size_t i = 0; i < reads.size(); ++i) {
        const KeyField &k = reads[i].key;
        const QString expected = k.type == FieldType::Text || k.type == FieldType::Memo ? QStringLiteral("text")
                                                                                         : QStringLiteral("integer");
        for (int end = 0; end < 2; ++end) {
            const QVariant found = ends.column(int(2 * i) + end);
            // A Null column means that the subquery found no row: the table is empty or, for a
            // field that is not primary, holds only Null.
            if (found.isNull())
                continue;  // no rows
            const QString text = found.toString();
            const QString type = text.section(QLatin1Char(' '), 0, 0);
            if (type == expected)
                continue;
            // From "text 'abc'" the type is "text" and the value is shown as "'abc' (text)".
            const QString value = type == QLatin1String("null") ? QStringLiteral("no value (Null)")
                                                                : text.section(QLatin1Char(' '), 1) + QStringLiteral(" (") +
                                                                      typeWords(type) + QLatin1Char(')');
            ends.reset();
            throw DbError(err::TypeMismatch,
                          QStringLiteral("Table %1 holds %2 in its field %3, a key whose values are all %4. A key of "
                                         "another type cannot be ordered and found among the others, so the file "
                                         "is not opened.")
                              .arg(k.table, value, k.field, typeWords(expected)));
        }
    }
    ends.reset();
}

namespace {

// Runs CREATE TABLE, then the table's indexes, then an fk_ index for each foreign field that none
// of those leads with.
void createTable(Database &db, const Schema &schema, const Table &t)
{
    const Index *pk = primaryIndex(t);
    QStringList parts;
    for (const Field &f : t.fields) {
        const bool inPk = pk && pk->fields.contains(f.name, Qt::CaseInsensitive);
        // Auto-increment is accepted only on the primary key's sole field, which becomes the rowid
        // alias; otherwise an Engine error is thrown before this table's CREATE TABLE runs.
        const bool rowidAlias = f.autoIncrement && inPk && pk->fields.size() == 1;
        if (f.autoIncrement && !rowidAlias)
            throw DbError(err::Engine,
                          QStringLiteral("Auto-increment field %1.%2 must be the primary key").arg(t.name, f.name));
        parts << columnSql(f, inPk, rowidAlias);
    }
    for (const Relation &r : schema.relations) {
        if (r.foreignTable.compare(t.name, Qt::CaseInsensitive) != 0)
            continue;
        // The foreign key takes the relation's name. Cascades are added only when the relation
        // asks for them.
        QString fk = QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4)")
                         .arg(quoteIdent(r.name), quoteIdent(r.foreignField), quoteIdent(r.primaryTable),
                              quoteIdent(r.primaryField));
        if (r.cascadeUpdate)
            fk += QStringLiteral(" ON UPDATE CASCADE");
        if (r.cascadeDelete)
            fk += QStringLiteral(" ON DELETE CASCADE");
        parts << fk;
    }
    db.execute(QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoteIdent(t.name), parts.join(QStringLiteral(",\n  "))));

    QStringList leading;  // first field of every index, to see which keys lack one
    for (const Index &i : t.indexes) {
        leading << i.fields.value(0).toLower();
        // The primary index is created unique, since no column except the rowid alias is declared
        // PRIMARY KEY; this index is what keeps the key unique.
        db.execute(indexSql(t, i, (i.primary || i.unique) ? QStringLiteral("CREATE UNIQUE INDEX")
                                                           : QStringLiteral("CREATE INDEX")));
    }
    // A cascade looks up the child rows by the foreign field; without an index that
    // is a scan of the whole child table for every parent row changed.
    for (const Relation &r : schema.relations) {
        if (r.foreignTable.compare(t.name, Qt::CaseInsensitive) != 0 || leading.contains(r.foreignField.toLower()))
            continue;
        // Recording the field stops two relations on the same foreign field from creating the same
        // index twice.
        leading << r.foreignField.toLower();
        db.execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                       .arg(quoteIdent(indexSqlName(t.name, QStringLiteral("fk_") + r.foreignField)),
                            quoteIdent(t.name), quoteIdent(r.foreignField)));
    }
}

}  // namespace


// Brings an existing file up to the schema. It creates absent tables whole, adds absent plain
// indexes (never unique or primary ones), and drops an fk_ index once a schema index leads with
// its field. Everything is looked up first, and a transaction begins only when there is work to
// do.
void createMissingIndexes(Database &db, const Schema &schema)
{
    Statement present(db, QStringLiteral("SELECT 1 FROM sqlite_schema WHERE type = 'index' AND name = ? COLLATE NOCASE"));
    const auto has = [&](const QString &name) {
        // Binding and stepping, then resetting, lets the one prepared lookup serve every name.
        const bool found = present.bind(1, name).step();
        present.reset();
        return found;
    };
    QStringList changes;
    std::vector<const Table *> missingTables;
    for (const Table &t : schema.tables) {
        if (!db.hasTable(t.name)) {
            missingTables.push_back(&t);
            continue;
        }
        QStringList leading;
        for (const Index &i : t.indexes) {
            leading << i.fields.value(0).toLower();
            // The IF NOT EXISTS form matches regardless of case, as the lookup does.
            if (!i.primary && !i.unique && !has(indexSqlName(t.name, i.name)))
                changes << indexSql(t, i, QStringLiteral("CREATE INDEX IF NOT EXISTS"));
        }
        // The index a cascade was given for want of one that leads with its field is
        // kept up to date by every write of the field for nothing once such an index is there.
        for (const Relation &r : schema.relations) {
            const QString cascade = indexSqlName(t.name, QStringLiteral("fk_") + r.foreignField);
            if (r.foreignTable.compare(t.name, Qt::CaseInsensitive) == 0 && leading.contains(r.foreignField.toLower()) &&
                has(cascade))
                changes << QStringLiteral("DROP INDEX IF EXISTS %1").arg(quoteIdent(cascade));
        }
    }
    if (changes.isEmpty() && missingTables.empty())
        return;
    // While another instance writes the file, the indexes are left for another time
    // rather than keep the file from opening until that write ends.
    Transaction tx(db, Transaction::Kind::WriteIfFree);
    for (const Table *t : missingTables)
        createTable(db, schema, *t);
    for (const QString &sql : changes)
        db.execute(sql);
    tx.commit();
}

void createSchema(Database &db, const Schema &schema)
{
    // All tables are created in one transaction, so a failure part way leaves none of them.
    Transaction tx(db);
    for (const Table &t : schema.tables)
        createTable(db, schema, t);
    tx.commit();
}

// Creates the named table when it is absent and leaves it as it is when it is there; the name is
// matched against the schema regardless of case, and a name not in the schema throws
// ObjectNotFound.
void ensureSchemaTable(Database &db, const Schema &schema, const QString &table)
{
    if (db.hasTable(table))
        return;
    for (const Table &t : schema.tables)
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            Transaction tx(db);
            createTable(db, schema, t);
            tx.commit();
            return;
        }
    throw DbError(err::ObjectNotFound, QStringLiteral("The schema has no table %1.").arg(table));
}

}  // namespace db
