/*
 * Reads and edits a concept's slots in OntologyDB: RELATIONS rows (concept, relation, related
 * concept) and ATTRIBUTES rows (concept, attribute, value), each carrying a Default flag. The
 * anonymous helpers map fixed column lists into row vectors, test triples for duplicates, insert
 * rows and delete rows by key. The exported readers add a WHERE and ORDER BY to those column
 * lists, and the writers wrap their steps in a transaction. AddRelationPair and DeleteRelationPair
 * keep a relation and its inverse from INVERSES together, while AddSlotConcept and
 * DeleteRelationRow touch a single row. The ItemText functions turn rows into list text of the
 * form "name : target", marked when the row is default.
 */
#include "LocalSlots.h"

#include "Global.h"
#include "db/Keys.h"

namespace {

// Steps a prepared statement over sql with params bound in order, and maps columns 0 to 4 of
// RelationColumns (ID, Concept1, Rel, Concept2, Default) into rows; a query with no match gives an
// empty vector.
std::vector<RelationRow> relationRows(const QString &sql, const QVariantList &params)
{
    db::Statement st(OntologyDB, sql);
    st.bindAll(params);
    std::vector<RelationRow> rows;
    while (st.step())
        rows.push_back({st.column(0).toLongLong(), st.column(1).toString(), st.column(2).toString(),
                        st.column(3).toString(), st.column(4).toBool()});
    return rows;
}

// Works like relationRows for AttributeColumns; that SELECT lists Default (column 3) before Value
// (column 4), so the two are read crosswise to reach their own AttributeRow members.
std::vector<AttributeRow> attributeRows(const QString &sql, const QVariantList &params)
{
    db::Statement st(OntologyDB, sql);
    st.bindAll(params);
    std::vector<AttributeRow> rows;
    while (st.step())
        rows.push_back({st.column(0).toLongLong(), st.column(1).toString(), st.column(2).toString(),
                        st.column(4).toString(), st.column(3).toBool()});
    return rows;
}

// Both strings end in a space so that a WHERE clause can be appended directly.
const QString RelationColumns = QStringLiteral("SELECT Relation_ID, Concept1, Rel, Concept2, \"Default\" FROM RELATIONS ");
const QString AttributeColumns =
    QStringLiteral("SELECT Property_ID, Concept, Attribute, \"Default\", Value FROM ATTRIBUTES ");

// Tests the full triple only; Default is not compared, so a default row and a non-default row with
// the same triple count as one.
bool relationExists(const QString &c1, const QString &rel, const QString &c2)
{
    return !OntologyDB
                .scalar(QStringLiteral("SELECT 1 FROM RELATIONS WHERE Concept1 = ? AND Rel = ? AND Concept2 = ?"),
                        {c1, rel, c2})
                .isNull();
}

db::CounterKeys relationIds() { return {OntologyDB, QStringLiteral("RELATIONS"), QStringLiteral("Relation_ID")}; }

// The key comes from ids.next(); the column list names Default before Concept2, and the values
// follow that same order.
void insertRelation(db::CounterKeys &ids, const QString &c1, const QString &rel, const QString &c2, bool isDefault)
{
    OntologyDB.execute(
        QStringLiteral("INSERT INTO RELATIONS (Relation_ID, Concept1, Rel, \"Default\", Concept2) VALUES (?, ?, ?, ?, ?)"),
        {ids.next(), c1, rel, isDefault, c2});
}

// Tests concept, attribute and value together, ignoring Default.
bool attributeExists(const QString &conceptId, const QString &attribute, const QString &value)
{
    return !OntologyDB
                .scalar(QStringLiteral("SELECT 1 FROM ATTRIBUTES WHERE Concept = ? AND Attribute = ? AND Value = ?"),
                        {conceptId, attribute, value})
                .isNull();
}

// changes() after the DELETE tells whether the key matched a row: an unknown key gives false and
// removes nothing.
bool deleteByKey(const QString &sql, qint64 key)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(sql, {key});
    const bool deleted = OntologyDB.changes() > 0;
    tx.commit();
    return deleted;
}

}  // namespace

std::vector<RelationRow> GetRelationRows(const QString &conceptId)
{
    // Returns every relation of the concept, sorted by relation name and then by target.
    return relationRows(RelationColumns + QStringLiteral("WHERE Concept1 = ? ORDER BY Rel, Concept2"), {conceptId});
}

std::vector<RelationRow> GetSlotRelationRows(const QString &conceptId, const QString &slot)
{
    return relationRows(RelationColumns + QStringLiteral("WHERE Concept1 = ? AND Rel = ? ORDER BY Concept2"),
                        {conceptId, slot});
}

std::vector<AttributeRow> GetAttributeRows(const QString &conceptId)
{
    return attributeRows(AttributeColumns + QStringLiteral("WHERE Concept = ? ORDER BY Attribute, Value"), {conceptId});
}

std::vector<AttributeRow> GetSlotAttributeRows(const QString &conceptId, const QString &slot)
{
    return attributeRows(AttributeColumns + QStringLiteral("WHERE Concept = ? AND Attribute = ? ORDER BY Value"),
                         {conceptId, slot});
}

// Example: with isDefault true, "red" becomes "red" followed by DefaultSuffix; with false it stays
// "red".
QString SlotItemText(const QString &conceptOrValue, bool isDefault)
{
    return isDefault ? conceptOrValue + DefaultSuffix : conceptOrValue;
}

QString RelationItemText(const RelationRow &row)
{
    // Example: Rel "part of" and Concept2 "car" give "part of : car", plus DefaultSuffix when the
    // row is default.
    return SlotItemText(row.rel + QStringLiteral(" : ") + row.concept2, row.isDefault);
}

QString AttributeItemText(const AttributeRow &row)
{
    return SlotItemText(row.attribute + QStringLiteral(" : ") + row.value, row.isDefault);
}

QString GetInverseRelation(const QString &relation)
{
    // Gives empty text when the relation has no INVERSES row; AddRelationPair treats that as
    // NoInverse.
    return OntologyDB.scalar(QStringLiteral("SELECT Inverse FROM INVERSES WHERE Relation = ?"), {relation}).toString();
}

// The duplicate test comes first, so an existing triple reports Exists even when the relation has
// no inverse, and NoInverse leaves nothing written. The inverse row (related, inverse, conceptId)
// is added only when absent: adding "A has-part B" while "B part-of A" already exists writes one
// row. Both rows carry the same Default flag, and one ids object supplies both keys. Early returns
// leave without commit.
AddOutcome AddRelationPair(const QString &conceptId, const QString &relation, const QString &related, bool isDefault)
{
    db::Transaction tx(OntologyDB);
    if (relationExists(conceptId, relation, related))
        return AddOutcome::Exists;
    const QString inverse = GetInverseRelation(relation);
    if (inverse.isEmpty())
        return AddOutcome::NoInverse;
    db::CounterKeys ids = relationIds();
    insertRelation(ids, conceptId, relation, related, isDefault);
    if (!relationExists(related, inverse, conceptId))
        insertRelation(ids, related, inverse, conceptId, isDefault);
    tx.commit();
    return AddOutcome::Added;
}

// Reads the row first to learn its relation and its ends. The inverse removed is the lowest-ID row
// matching (Concept2, inverse, Concept1), so only one of several duplicates goes. When no inverse
// is defined, only the given row is removed. An unknown ID returns false and deletes nothing.
bool DeleteRelationPair(qint64 relationId)
{
    db::Transaction tx(OntologyDB);
    const std::vector<RelationRow> rows = relationRows(RelationColumns + QStringLiteral("WHERE Relation_ID = ?"), {relationId});
    if (rows.empty())
        return false;
    const RelationRow &row = rows.front();
    OntologyDB.execute(QStringLiteral("DELETE FROM RELATIONS WHERE Relation_ID = ?"), {relationId});
    const QString inverse = GetInverseRelation(row.rel);
    if (!inverse.isEmpty())
        OntologyDB.execute(QStringLiteral("DELETE FROM RELATIONS WHERE Relation_ID = (SELECT MIN(Relation_ID) FROM "
                                          "RELATIONS WHERE Concept1 = ? AND Rel = ? AND Concept2 = ?)"),
                           {row.concept2, inverse, row.concept1});
    tx.commit();
    return true;
}

// The name length is checked before any transaction opens; size() counts UTF-16 units. The new key
// comes from db::counterKey on ATTRIBUTES.Property_ID inside the transaction.
AddOutcome AddAttributeValue(const QString &conceptId, const QString &attribute, const QString &value, bool isDefault)
{
    if (attribute.size() > AttributeNameMax)
        return AddOutcome::TooLong;
    db::Transaction tx(OntologyDB);
    if (attributeExists(conceptId, attribute, value))
        return AddOutcome::Exists;
    OntologyDB.execute(
        QStringLiteral("INSERT INTO ATTRIBUTES (Property_ID, Concept, Attribute, \"Default\", Value) VALUES (?, ?, ?, ?, ?)"),
        {db::counterKey(OntologyDB, QStringLiteral("ATTRIBUTES"), QStringLiteral("Property_ID")), conceptId, attribute,
         isDefault, value});
    tx.commit();
    return AddOutcome::Added;
}

bool DeleteAttributeRow(qint64 propertyId)
{
    return deleteByKey(QStringLiteral("DELETE FROM ATTRIBUTES WHERE Property_ID = ?"), propertyId);
}

// Unlike AddRelationPair, this needs no INVERSES entry, writes only the one row and never marks it
// default.
AddOutcome AddSlotConcept(const QString &conceptId, const QString &slot, const QString &target)
{
    db::Transaction tx(OntologyDB);
    if (relationExists(conceptId, slot, target))
        return AddOutcome::Exists;
    db::CounterKeys ids = relationIds();
    insertRelation(ids, conceptId, slot, target, false);
    tx.commit();
    return AddOutcome::Added;
}

// Stores a slot value as an attribute row that is never default, with the same length and
// duplicate checks as AddAttributeValue.
AddOutcome AddSlotValue(const QString &conceptId, const QString &slot, const QString &value)
{
    return AddAttributeValue(conceptId, slot, value, false);
}

// Removes only this row; any inverse row stays, unlike with DeleteRelationPair.
bool DeleteRelationRow(qint64 relationId)
{
    return deleteByKey(QStringLiteral("DELETE FROM RELATIONS WHERE Relation_ID = ?"), relationId);
}
