/*
 * Carries out the commands on the open ontology's concepts and their names, each opening its own
 * transaction, except SetConceptSubset, which opens none. Add, rename and delete build a
 * ConceptChanges, pass it to RecordConceptChanges before the commit so the pending record shares
 * that commit, and return it for the caller to pass on. When ConceptReferences returns references
 * and the ForeignKeysOff made for them is active, rename and delete rewrite or delete the
 * referring rows themselves, RunLength rows at a time with painting between, instead of leaving it
 * to the cascades. Delete walks down from the deleted concepts and also deletes what loses its
 * last parent.
 */
#include "ConceptCommands.h"

#include "ConceptChangeRecord.h"
#include "ConceptReferences.h"
#include "ConceptTree.h"
#include "Global.h"
#include "Hierarchy.h"
#include "db/Keys.h"
#include "db/Text.h"

#include <QHash>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

const QString Undefined = QStringLiteral("Undefined");

// An added concept's definition is never empty: an empty one is stored as the word Undefined.
QString storedDefinition(const QString &definition) { return definition.isEmpty() ? Undefined : definition; }

void insertConcept(const QString &identifier, const QString &definition, int type)
{
    // A new concept goes into the subset that OntologyInfo.ActiveSet names.
    OntologyDB.execute(QStringLiteral("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, ?, ?, ?)"),
                       {identifier, storedDefinition(definition), type, OntologyInfo.ActiveSet});
}

void insertIsa(const QString &id, const QString &parent)
{
    OntologyDB.execute(QStringLiteral("INSERT INTO ISA (Concept, ISA) VALUES (?, ?)"), {id, parent});
}

// How many concepts one statement of a bulk command takes, and how many nodes the walk
// below a deleted concept expands at a time: each a few milliseconds of the window's
// thread, which paints between them.
constexpr qsizetype RunLength = 1000;
constexpr qsizetype WalkStep = 1000;

// The concepts below that the deletion of `gone` leaves, pass after pass, with no parent
// at all, in the order of below; the root is never among them. Their parents are read
// once, a run at a time: a concept goes when the last of its parents has gone, so a
// cycle below the deleted concepts that also hangs from nothing else stays, as it did
// when the delete went pass after pass over the file.
QStringList leftWithoutParent(const QStringList &gone, const QStringList &below, const ui::KeepPainting &painting)
{
    // place is the concept's index in below, used to give the result back in that order;
    // parentsLeft counts the ISA rows read for it; gone marks a deleted or purged concept.
    struct Node {
        qsizetype place = 0;
        qsizetype parentsLeft = 0;
        bool root = false;
        bool gone = false;
    };
    QHash<QString, Node> nodes;
    QHash<QString, QStringList> childrenBelow;  // by the parent's key
    nodes.reserve(below.size());
    for (qsizetype i = 0; i < below.size(); ++i)
        nodes.insert(ConceptKey(below.at(i)), {i});
    // The LEFT JOIN gives one row per parent, or a single row with a null ISA for a concept
    // without one; a name not in CONCEPTS gives no row and its node stays with no parents and not
    // root.
    db::Statement parents(OntologyDB, QStringLiteral("SELECT b.value, c.Type, i.ISA FROM json_each(?1) b "
                                                     "JOIN CONCEPTS c ON c.Concept = b.value "
                                                     "LEFT JOIN ISA i ON i.Concept = b.value"));
    for (qsizetype first = 0; first < below.size(); first += RunLength) {
        parents.bind(1, db::jsonTextArray(below, first, RunLength));
        while (parents.step()) {
            const QString key = ConceptKey(parents.column(0).toString());
            Node &node = nodes[key];
            node.root = parents.column(1).toInt() == RootType;
            const QVariant parent = parents.column(2);
            if (parent.isNull())
                continue;
            // Every parent row counts, parents outside below included; such a parent is never
            // popped, so its child never reaches 0 and stays.
            ++node.parentsLeft;
            childrenBelow[ConceptKey(parent.toString())] << key;
        }
        parents.reset();
        painting.step();
    }
    // The queue starts with the deleted concepts and is taken from its end, depth first; the order
    // does not matter, since the result is sorted afterwards.
    QStringList queue;
    for (const QString &c : gone) {
        const QString key = ConceptKey(c);
        queue << key;
        if (auto it = nodes.find(key); it != nodes.end())
            it->gone = true;
    }
    std::vector<qsizetype> purged;
    while (!queue.isEmpty()) {
        const QString parent = queue.takeLast();
        for (const QString &child : childrenBelow.value(parent)) {
            Node &node = nodes[child];
            // Example: C has parents A (deleted) and B, both below, so parentsLeft is 2. Popping A
            // brings it to 1 and C stays; only if B is purged does it reach 0. X under D (deleted)
            // and Y, with Y under X only: X falls to 1, Y is never reached, and both stay.
            if (node.gone || node.root || --node.parentsLeft > 0)
                continue;
            node.gone = true;
            purged.push_back(node.place);
            queue << child;
        }
    }
    // Sorting the places gives the purged concepts back in the order of below.
    std::sort(purged.begin(), purged.end());
    QStringList out;
    out.reserve(qsizetype(purged.size()));
    for (const qsizetype place : purged)
        out << below.at(place);
    return out;
}

}  // namespace

QString IdentifierLengthProblem(const QString &identifier, int type)
{
    // An attribute over its own limit gets that message; any type over ConceptIdMaxLength gets the
    // general one; an empty result means the length is acceptable.
    if (type == AttributeType && identifier.size() > AttributeIdMaxLength)
        return QStringLiteral("The identifier of an attribute can have at most %1 characters.").arg(AttributeIdMaxLength);
    if (identifier.size() > ConceptIdMaxLength)
        return QStringLiteral("A concept identifier can have at most %1 characters.").arg(ConceptIdMaxLength);
    return {};
}

QString ProtectedConceptReason(const QString &identifier, const QString &action)
{
    // Compared without letter case, so "root", "domain" or "Range" in any case are refused too.
    if (identifier.compare(RootConcept, Qt::CaseInsensitive) == 0)
        return QStringLiteral("This is the top-level concept.\r\nIt cannot be %1.").arg(action);
    for (const char *slot : {"DOMAIN", "RANGE"})
        if (identifier.compare(QLatin1String(slot), Qt::CaseInsensitive) == 0)
            return QStringLiteral("This concept holds the domains and ranges of the ontology.\r\nIt cannot be %1.")
                .arg(action);
    return {};
}

ConceptChanges AddConcept(const QString &identifier, const QString &definition, int type, const QString &parent)
{
    db::Transaction tx(OntologyDB);
    insertConcept(identifier, definition, type);
    insertIsa(identifier, parent);
    const ConceptChanges changes = ConceptChanges::adding({identifier});
    RecordConceptChanges(changes);
    tx.commit();
    return changes;
}

ConceptChanges AddRelationPair(const NewRelation &relation, const NewRelation &inverse)
{
    db::Transaction tx(OntologyDB);
    insertConcept(relation.identifier, relation.definition, RelationType);
    insertConcept(inverse.identifier, inverse.definition, RelationType);
    insertIsa(relation.identifier, relation.parent);
    insertIsa(inverse.identifier, inverse.parent);
    const QString sql = QStringLiteral("INSERT INTO INVERSES (Relation, Inverse) VALUES (?, ?)");
    OntologyDB.execute(sql, {relation.identifier, inverse.identifier});
    OntologyDB.execute(sql, {inverse.identifier, relation.identifier});
    // One adding change carries both identifiers, the inverse first.
    const ConceptChanges changes = ConceptChanges::adding({inverse.identifier, relation.identifier});
    RecordConceptChanges(changes);
    tx.commit();
    return changes;
}

bool AddDefaultConceptName(const QString &identifier)
{
    QString name;
    // AutoName 1 names the concept by its identifier, 2 by ConceptNameToLabel of it; any other
    // value adds no name and returns false.
    switch (OntologyInfo.AutoName) {
    case 1:
        name = identifier;
        break;
    case 2:
        name = ConceptNameToLabel(identifier);
        break;
    default:
        return false;
    }
    AddConceptName(identifier, OntologyInfo.DefLang, name);
    return true;
}

ConceptChanges RenameConcept(const QString &from, const QString &to, const ui::KeepPainting &painting)
{
    const db::BulkCache cache(OntologyDB);
    const auto references = ConceptReferences();
    std::optional<db::ForeignKeysOff> unchecked;
    if (references)
        unchecked.emplace(OntologyDB);
    db::Transaction tx(OntologyDB);
    if (unchecked && unchecked->active()) {
        // What the cascade would do in one statement, a run of rows at a time: a concept
        // with a hundred thousand children has as many IS-A rows to rewrite. The row of
        // the concept itself keeps its place in the file's stored order.
        for (const ConceptReference &r : *references) {
            // Each statement rewrites at most RunLength rows through the rowid subquery. With 2500
            // rows that is 1000, 1000 and then 500, and since 500 < RunLength the loop stops; with
            // exactly 2000 rows a third statement changes 0 and ends it.
            const QString sql = QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE rowid IN "
                                               "(SELECT rowid FROM %1 WHERE %2 = ?2 LIMIT %3)")
                                    .arg(db::quoteIdent(r.table), db::quoteIdent(r.column))
                                    .arg(RunLength);
            for (bool more = true; more;) {
                OntologyDB.execute(sql, {to, from});
                more = OntologyDB.changes() == RunLength;
                painting.step();
            }
        }
    }
    // The row is updated in place, keeping its rowid. When from does not exist, nothing changes,
    // changes stays empty, and RecordConceptChanges returns without writing.
    OntologyDB.execute(QStringLiteral("UPDATE CONCEPTS SET Concept = ? WHERE Concept = ?"), {to, from});
    ConceptChanges changes;
    if (OntologyDB.changes() > 0)
        changes = ConceptChanges::renaming(from, to);
    RecordConceptChanges(changes);
    tx.commit();
    return changes;
}

void SetConceptDefinition(const QString &identifier, const QString &definition)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("UPDATE CONCEPTS SET Definition = ? WHERE Concept = ?"), {definition, identifier});
    tx.commit();
}

void SetConceptSubset(const QString &identifier, int subset)
{
    // Opens no transaction here, unlike the other setters.
    OntologyDB.execute(QStringLiteral("UPDATE CONCEPTS SET Subset_ID = ? WHERE Concept = ?"), {subset, identifier});
}

QString ConceptDefinition(const QString &identifier)
{
    // A missing concept gives a null scalar, and so an empty string; the same holds for InverseOf.
    return OntologyDB.scalar(QStringLiteral("SELECT Definition FROM CONCEPTS WHERE Concept = ?"), {identifier}).toString();
}

QString InverseOf(const QString &relation)
{
    return OntologyDB.scalar(QStringLiteral("SELECT Inverse FROM INVERSES WHERE Relation = ?"), {relation}).toString();
}

ConceptChanges DeleteConcept(const QString &identifier, const QString &inverse, const ui::KeepPainting &painting)
{
    const db::BulkCache cache(OntologyDB);
    const auto references = ConceptReferences();
    std::optional<db::ForeignKeysOff> unchecked;
    if (references)
        unchecked.emplace(OntologyDB);
    db::Transaction tx(OntologyDB);
    // The inverse is skipped when empty or when db::sameText finds it equal to the identifier, so
    // a self-inverse relation is walked and deleted once.
    QStringList tops;  // a relation that is its own inverse is deleted once
    for (const QString &c : {identifier, inverse})
        if (!c.isEmpty() && (tops.isEmpty() || !db::sameText(c, tops.front())))
            tops << c;
    QStringList deleted;
    // Only tops that exist are in deleted, but every top is still walked below.
    for (const QString &c : tops)
        if (!OntologyDB.scalar(QStringLiteral("SELECT 1 FROM CONCEPTS WHERE Concept = ?"), {c}).isNull())
            deleted << c;
    // Only what lies below the deleted concepts can lose its last way up by this delete.
    QStringList below;
    QHash<QString, bool> met;
    // With one top, every walked concept is kept; with two, met lets a concept reached from both
    // in only once, since std::exchange returns false the first time only.
    for (const QString &top : tops) {
        HierarchyWalk walk(top, HierarchyWalk::Direction::Down);
        while (!walk.done()) {
            for (const QString &c : walk.next(WalkStep))
                if (tops.size() == 1 || !std::exchange(met[ConceptKey(c)], true))
                    below << c;
            painting.step();
        }
    }
    // What loses its last parent is appended after the tops, in walk order.
    deleted += leftWithoutParent(deleted, below, painting);

    // Runs the statement once per run of deleted, passed as a JSON array for json_each, and paints
    // after each run.
    const auto sweep = [&](const QString &sql) {
        for (qsizetype first = 0; first < deleted.size(); first += RunLength) {
            OntologyDB.execute(sql, {db::jsonTextArray(deleted, first, RunLength)});
            painting.step();
        }
    };
    // Referring rows are removed before the CONCEPTS rows they name.
    if (unchecked && unchecked->active()) {
        for (const ConceptReference &r : *references)
            sweep(QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT value FROM json_each(?1))")
                      .arg(db::quoteIdent(r.table), db::quoteIdent(r.column)));
    }
    // Without the sweeps, the cascades take every row elsewhere that names a concept.
    sweep(QStringLiteral("DELETE FROM CONCEPTS WHERE Concept IN (SELECT value FROM json_each(?1))"));
    ConceptChanges changes = ConceptChanges::removing(deleted);
    RecordConceptChanges(changes, painting);
    tx.commit();
    return changes;
}

std::vector<ConceptName> NamesOf(const QString &id)
{
    std::vector<ConceptName> out;
    db::Statement st(OntologyDB,
                     QStringLiteral("SELECT Name_ID, Lang_ID, Name FROM Names WHERE Concept = ? ORDER BY Lang_ID, Name_ID"));
    st.bind(1, id);
    while (st.step())
        out.push_back({st.column(0).toLongLong(), st.column(1).toString(), st.column(2).toString()});
    return out;
}

qint64 AddConceptName(const QString &id, const QString &lang, const QString &name)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("INSERT INTO Names (Name_ID, Concept, Lang_ID, Name) VALUES (?, ?, ?, ?)"),
                       {db::counterKey(OntologyDB, QStringLiteral("Names"), QStringLiteral("Name_ID")), id, lang, name});
    const qint64 nameId = OntologyDB.lastInsertId();
    tx.commit();
    return nameId;
}

bool ChangeConceptName(qint64 id, const QString &lang, const QString &name)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("UPDATE Names SET Lang_ID = ?, Name = ? WHERE Name_ID = ?"), {lang, name, id});
    // False when no name has that id.
    const bool changed = OntologyDB.changes() > 0;
    tx.commit();
    return changed;
}

bool DeleteConceptName(qint64 id)
{
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("DELETE FROM Names WHERE Name_ID = ?"), {id});
    const bool changed = OntologyDB.changes() > 0;
    tx.commit();
    return changed;
}
