/*
 * Stores, reads, changes and deletes the elements of TermbaseDB: term entries, language sections,
 * terms, value and pointer elements, and back-matter and file records. Every store function runs
 * its work through storing(), which adds a sentence about what was not stored to any db::DbError,
 * and a StoreCommand, which holds one transaction and hands out elemIDs. Those numbers start from
 * the higher of the caller's counter and the file's highest key, and the counter is raised only
 * after the commit. DeleteElement gathers the subtree and every element pointing into it, to any
 * depth, then deletes them deepest first and removes a language section its last term leaves
 * empty. In the same transaction it names the files of deleted records for removal, which
 * DeleteElementWithFiles then carries out through FinishPendingFiles after its commit.
 */
#include "ElementStore.h"

#include "AttachedFiles.h"
#include "DataCategories.h"
#include "ElementTree.h"
#include "Global.h"
#include "PendingFiles.h"
#include "TermbasePaths.h"
#include "db/Keys.h"
#include "files/FolderName.h"
#include "ui/Like.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// One command that stores new elements, as one transaction. Two windows, in one process
// or in two, may store into one file at once, each with the counter it read when it
// opened the file; so the numbers are taken inside the transaction, from the highest
// elemID the file then holds, and the transaction holds the write lock from its start,
// so nobody else takes the same number before it commits. The window's counter still
// only grows: a number it handed out, and deleted since, is not handed out again while
// it stays open. The caller's counter is raised only when the command has committed.
class StoreCommand {
public:
    // The transaction begins before any count or check a store function makes, so those reads and
    // the numbers taken afterwards belong to one transaction.
    explicit StoreCommand(qint64 &lastElemID) : m_tx(TermbaseDB), m_counter(lastElemID) {}

    // The starting point is read only once per command, on the first number asked for. A command
    // that returns early, such as an entry that already exists, never reads it and leaves the
    // counter alone. With a counter of 120 and a highest elemID of 135, numbering starts from 135.
    qint64 newElemID()
    {
        if (!m_numbered) {
            m_last = std::max(m_counter, db::highestKey(TermbaseDB, QStringLiteral("elements"), QStringLiteral("elemID"))
                                             .value_or(0));
            m_numbered = true;
        }
        // Past the top, each new element takes a free number below it and m_last stays at
        // the top, so that the next one looks for a free number too.
        const qint64 elem = db::newKey(TermbaseDB, QStringLiteral("elements"), QStringLiteral("elemID"), m_last,
                                       RootElementID, LastPossibleElemID);
        m_last = std::max(m_last, elem);
        return elem;
    }

    // m_tx.commit() comes first, so a commit that throws leaves the caller's counter as it was. A
    // command that returns without calling commit also leaves it unchanged.
    void commit()
    {
        m_tx.commit();
        if (m_numbered)
            m_counter = m_last;
    }

private:
    db::Transaction m_tx;
    // The caller's counter, written only in commit().
    qint64 &m_counter;
    // The highest number this command has reached, which becomes the counter's new value.
    qint64 m_last = 0;
    bool m_numbered = false;
};

// Runs one store command; a failure keeps its number and says what was not stored, since
// the engine's words (a full disk, a locked file) do not.
template <class Store>
auto storing(const QString &whatWasNotStored, Store store)
{
    // Only db::DbError is rewrapped, keeping its number; any other exception passes through
    // unchanged. The return type follows the lambda's, so StoreTermEntry gets an EntryStored and
    // the others a qint64.
    try {
        return store();
    } catch (const db::DbError &e) {
        // The engine's description comes first, then a CRLF, then a sentence such as "The term was
        // not stored."
        throw db::DbError(e.number(), e.description() + QStringLiteral("\r\n") + whatWasNotStored);
    }
}

const QString TermNotStored = QStringLiteral("The term was not stored.");
const QString EntryNotStored = QStringLiteral("The term entry was not stored.");
const QString ElementNotStored = QStringLiteral("The element was not stored.");

// elements holds the tree itself: each element's category and parent. The value, language and
// pointer rows below hang off the same elemID.
void insertElement(qint64 elemID, const QString &categoryID, qint64 parentID)
{
    TermbaseDB.execute(QStringLiteral("INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, ?, ?)"),
                       {elemID, categoryID, parentID});
}

// table is pasted into the SQL text, so it must be one of the fixed table names this file passes.
void insertRow(const QString &table, qint64 elemID, const QVariant &value)
{
    TermbaseDB.execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (elemID, value) VALUES (?, ?)"),
                       {elemID, value});
}

void insertLanguage(qint64 elemID, const QString &langID)
{
    TermbaseDB.execute(QStringLiteral("INSERT INTO elements_use_lang (elemID, langID) VALUES (?, ?)"), {elemID, langID});
}

void insertPointer(qint64 elemID, qint64 targetID)
{
    TermbaseDB.execute(QStringLiteral("INSERT INTO pointers (elemID, targetID) VALUES (?, ?)"), {elemID, targetID});
}

// Reference has no value table and gets the empty string. UpdateElementValue turns that into
// false, and StoreValueElement sends references to pointers before it would call this.
QString valueTable(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Text: return QStringLiteral("text_values");
    case ValueKind::Picklist: return QStringLiteral("picklist_values");
    case ValueKind::Date: return QStringLiteral("date_values");
    case ValueKind::Number: return QStringLiteral("number_values");
    case ValueKind::Reference: break;
    }
    return {};
}

// The query must select the key first and the text second, with one placeholder for the category.
// Rows whose first column db::keyOf does not accept are skipped.
std::vector<BackMatterRecord> records(const QString &sql, const QString &categoryID)
{
    std::vector<BackMatterRecord> out;
    db::Statement st(TermbaseDB, sql);
    st.bind(1, categoryID);
    while (st.step())
        if (const auto id = db::keyOf(st.column(0)))
            out.push_back({*id, st.column(1).toString()});
    return out;
}

// A record counts as a file record when it has at least one ref_values row.
bool isFileRecord(qint64 elemID)
{
    return TermbaseDB.scalar(QStringLiteral("SELECT count(*) FROM ref_values WHERE elemID = ?"), {elemID}).toLongLong() > 0;
}

}  // namespace

// Rows whose parent is 'all' apply to every parent. The set drops a child that both kinds of row
// name.
QSet<QString> ValidChildCategories(const QString &parentCategoryID)
{
    QSet<QString> out;
    db::Statement st(TermbaseDB, QStringLiteral("SELECT childCategoryID FROM valid_families "
                                                "WHERE parentCategoryID = ? OR parentCategoryID = 'all'"));
    st.bind(1, parentCategoryID);
    while (st.step())
        out.insert(st.column(0).toString());
    return out;
}

// The categories matched here are those whose elements point at a back-matter record;
// BackMatterCategoryOf gives that record's category.
bool IsReferringCategory(const QString &categoryID)
{
    return ui::Like(categoryID, QStringLiteral("10.2.2.*")) || categoryID == QLatin1String("10.20") ||
           categoryID == QLatin1String("4") || ui::Like(categoryID, QStringLiteral("10.21.?"));
}

QString BackMatterCategoryOf(const QString &referringCategoryID)
{
    static const struct {
        const char *referring;
        const char *record;
    } kinds[] = {{"4", "xx4"}, {"10.20", "x10.20"}, {"10.21.1", "x10.21.1"}, {"10.21.2", "x10.21.2"}};
    for (const auto &k : kinds)
        if (referringCategoryID == QLatin1String(k.referring))
            return QString::fromLatin1(k.record);
    return QStringLiteral("x10.2.2");
}

// Only records with a text_values row are listed, ordered by elemID.
std::vector<BackMatterRecord> ListBackMatterRecords(const QString &backMatterCategoryID)
{
    return records(QStringLiteral("SELECT elements.elemID, text_values.value FROM elements "
                                  "INNER JOIN text_values ON elements.elemID = text_values.elemID "
                                  "WHERE categoryID = ? ORDER BY elements.elemID"),
                   backMatterCategoryID);
}

// The three patterns are tried before the exact table. For example, "5.5.1" gives "x5.5", "10.3.4"
// gives "x10.3" and "5.3x" gives "x11.1"; an id that fits nothing gives an empty string.
QString ReferenceKindOf(const QString &categoryID)
{
    const auto like = [&](const char *pattern) { return ui::Like(categoryID, QString::fromLatin1(pattern)); };
    if (like("5.5.?"))
        return QStringLiteral("x5.5");
    if (like("10.3.*"))
        return QStringLiteral("x10.3");
    if (like("10.2.*"))
        return QStringLiteral("x10.2.2");
    static const struct {
        const char *referring;
        const char *record;
    } exact[] = {{"4", "xx4"},           {"4.2", "x4.2"},           {"9.2", "x9.2"},  {"10.20", "x10.20"},
                 {"10.21.1", "x10.21.1"}, {"10.21.2", "x10.21.2"}, {"5.3x", "x11.1"}};
    for (const auto &e : exact)
        if (categoryID == QLatin1String(e.referring))
            return QString::fromLatin1(e.record);
    return {};
}

// Lists the records of the kind ReferenceKindOf gives that have a ref_values row, with that row's
// value as text.
std::vector<BackMatterRecord> FillReferenceList(const QString &categoryID)
{
    return records(QStringLiteral("SELECT elements.elemID, ref_values.value FROM elements "
                                  "INNER JOIN ref_values ON elements.elemID = ref_values.elemID "
                                  "WHERE categoryID = ? ORDER BY elements.elemID"),
                   ReferenceKindOf(categoryID));
}

// Values come back in rowid order, not sorted by text.
QStringList PicklistValues(const QString &categoryID)
{
    QStringList out;
    db::Statement st(TermbaseDB, QStringLiteral("SELECT value FROM picklists WHERE categoryID = ? ORDER BY rowid"));
    st.bind(1, categoryID);
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// Both checks run before any number is taken, so an existing entry (Exists) or a concept missing
// from CONCEPTS (UnknownConcept) returns 0 without storing anything and without moving the
// counter. A new entry is an element of category "0.3" with its TE_CONCEPTS row.
EntryStored StoreTermEntry(qint64 parentID, const QString &conceptID, qint64 &lastElemID)
{
    return storing(EntryNotStored, [&]() -> EntryStored {
        StoreCommand store(lastElemID);
        const auto rows = [&](const char *table) {
            return TermbaseDB
                .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE Concept = ?").arg(QLatin1String(table)), {conceptID})
                .toLongLong();
        };
        // Counted inside the command's transaction, so the check and the insert below see the same
        // rows.
        if (rows("TE_CONCEPTS") > 0)
            return {EntryOutcome::Exists, 0};
        if (rows("CONCEPTS") == 0)
            return {EntryOutcome::UnknownConcept, 0};
        const qint64 entry = store.newElemID();
        insertElement(entry, QStringLiteral("0.3"), parentID);
        TermbaseDB.execute(QStringLiteral("INSERT INTO TE_CONCEPTS (elemID, Concept) VALUES (?, ?)"), {entry, conceptID});
        store.commit();
        return {EntryOutcome::Stored, entry};
    });
}

// Looks through the entry's "0.4" sections in elemID order and uses the first whose language is
// langID. When none matches, it makes a new section with that language. The term is then a "1"
// element under the section, with its TERMS row.
TermStored StoreTerm(qint64 entryID, const QString &term, const QString &langID, qint64 &lastElemID)
{
    return storing(TermNotStored, [&] {
        StoreCommand store(lastElemID);
        TermStored stored;
        db::Statement sections(TermbaseDB, QStringLiteral("SELECT e.elemID, ul.langID FROM elements e "
                                                          "LEFT JOIN elements_use_lang ul ON ul.elemID = e.elemID "
                                                          "WHERE e.categoryID = '0.4' AND e.parentID = ? ORDER BY e.elemID"));
        sections.bind(1, entryID);
        while (sections.step()) {
            const auto section = db::keyOf(sections.column(0));
            // A row db::keyOf does not accept is not a section the tree shows.
            if (!section)
                continue;
            const QVariant sectionLang = sections.column(1);
            // Sections without a language are reported to the caller, but only those met before a
            // match, because the loop stops there.
            if (sectionLang.isNull()) {
                stored.sectionsWithoutLanguage.push_back(*section);
                continue;
            }
            if (sectionLang.toString() == langID) {
                stored.sectionID = *section;
                break;
            }
        }
        // Still 0 means no section of this language was found.
        if (stored.sectionID == 0) {
            stored.sectionID = store.newElemID();
            stored.sectionMade = true;
            insertElement(stored.sectionID, QStringLiteral("0.4"), entryID);
            insertLanguage(stored.sectionID, langID);
        }
        stored.termID = store.newElemID();
        insertElement(stored.termID, QStringLiteral("1"), stored.sectionID);
        TermbaseDB.execute(QStringLiteral("INSERT INTO TERMS (elemID, term, langID) VALUES (?, ?, ?)"),
                           {stored.termID, term, langID});
        store.commit();
        return stored;
    });
}

// The target must be an element of backMatterCategoryID with a text_values row. Otherwise the
// function returns 0, with nothing stored and no number taken.
qint64 StoreReferringElement(qint64 parentID, const QString &categoryID, qint64 targetID,
                             const QString &backMatterCategoryID, qint64 &lastElemID)
{
    return storing(ElementNotStored, [&]() -> qint64 {
        StoreCommand store(lastElemID);
        const qint64 records = TermbaseDB
                                   .scalar(QStringLiteral("SELECT count(*) FROM elements INNER JOIN text_values "
                                                          "ON elements.elemID = text_values.elemID "
                                                          "WHERE elements.elemID = ? AND categoryID = ?"),
                                           {targetID, backMatterCategoryID})
                                   .toLongLong();
        if (records == 0)
            return 0;
        const qint64 elem = store.newElemID();
        insertElement(elem, categoryID, parentID);
        insertPointer(elem, targetID);
        store.commit();
        return elem;
    });
}

// For Reference, value is the elemID of a file record and is stored as a pointer; any other kind
// becomes a row in its value table. A language row is added only for a non-empty langID.
qint64 StoreValueElement(qint64 parentID, const QString &categoryID, ValueKind kind, const QVariant &value,
                         const QString &langID, qint64 &lastElemID)
{
    return storing(ElementNotStored, [&]() -> qint64 {
        StoreCommand store(lastElemID);
        if (kind == ValueKind::Reference && !isFileRecord(value.toLongLong()))
            return 0;
        const qint64 elem = store.newElemID();
        insertElement(elem, categoryID, parentID);
        if (kind == ValueKind::Reference)
            insertPointer(elem, value.toLongLong());
        else
            insertRow(valueTable(kind), elem, value);
        if (!langID.isEmpty())
            insertLanguage(elem, langID);
        store.commit();
        return elem;
    });
}

// One element under sourceID carries both the text and the pointer to targetID, stored together in
// one transaction.
qint64 StoreCrossReference(qint64 sourceID, const QString &pointerCategoryID, qint64 targetID, const QString &text,
                           qint64 &lastElemID)
{
    return storing(ElementNotStored, [&] {
        StoreCommand store(lastElemID);
        const qint64 elem = store.newElemID();
        insertElement(elem, pointerCategoryID, sourceID);
        insertRow(QStringLiteral("text_values"), elem, text);
        insertPointer(elem, targetID);
        store.commit();
        return elem;
    });
}

// Returns false for a Reference, or when elemID has no row in the kind's table. The language is
// changed only when one is given and differs from the stored one, and an element without a
// language row gets none.
bool UpdateElementValue(qint64 elemID, ValueKind kind, const QVariant &value, const std::optional<QString> &langID)
{
    const QString table = valueTable(kind);
    if (table.isEmpty())
        return false;
    db::Transaction tx(TermbaseDB);
    TermbaseDB.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET value = ? WHERE elemID = ?"),
                       {value, elemID});
    // Nothing matched, so the function returns without committing the transaction.
    if (TermbaseDB.changes() == 0)
        return false;
    if (langID)
        TermbaseDB.execute(QStringLiteral("UPDATE elements_use_lang SET langID = ? WHERE elemID = ? AND langID <> ?"),
                           {*langID, elemID, *langID});
    tx.commit();
    return true;
}

// changes() counts the rows this UPDATE touched, so false means elemID has no TERMS row.
bool RenameTerm(qint64 elemID, const QString &text)
{
    TermbaseDB.execute(QStringLiteral("UPDATE TERMS SET term = ? WHERE elemID = ?"), {text, elemID});
    return TermbaseDB.changes() > 0;
}

// False when elemID has no text_values row; an unchanged text still counts as a change.
bool RenameTextValue(qint64 elemID, const QString &text)
{
    TermbaseDB.execute(QStringLiteral("UPDATE text_values SET value = ? WHERE elemID = ?"), {text, elemID});
    return TermbaseDB.changes() > 0;
}

// The element's category is looked up in DCTable. An unknown category, or one that forms a link,
// returns an empty ElementValue. Otherwise the value is read from the table "<value_type>_values",
// plus the language when the category needs one.
ElementValue ReadElementValue(qint64 elemID)
{
    ElementValue out;
    const QString category =
        TermbaseDB.scalar(QStringLiteral("SELECT categoryID FROM elements WHERE elemID = ?"), {elemID}).toString();
    const auto row = std::find_if(DCTable.begin(), DCTable.end(),
                                  [&](const DataCategoryRow &r) { return r.categoryID == category; });
    if (row == DCTable.end())
        return out;
    // A category that links to another element shows its target, not a value of its own.
    if (row->forms_link == QLatin1String("True"))
        return out;
    static const QStringList valueTypes = {QStringLiteral("text"), QStringLiteral("picklist"), QStringLiteral("date"),
                                           QStringLiteral("number")};
    // The list limits the table name pasted into the query to the four value tables.
    if (valueTypes.contains(row->value_type)) {
        out.valueType = row->value_type;
        out.value = TermbaseDB.scalar(QStringLiteral("SELECT value FROM ") + row->value_type +
                                          QStringLiteral("_values WHERE elemID = ?"),
                                      {elemID});
    }
    if (row->needs_lang == QLatin1String("True"))
        out.langID = TermbaseDB.scalar(QStringLiteral("SELECT langID FROM elements_use_lang WHERE elemID = ?"), {elemID})
                         .toString();
    return out;
}

// When an element has several targets, the lowest key db::isKey accepts is returned.
std::optional<qint64> PointerTarget(qint64 elemID)
{
    return db::keyOf(TermbaseDB.scalar(QStringLiteral("SELECT targetID FROM pointers WHERE elemID = ? AND ") +
                                           db::isKey(QStringLiteral("targetID")) + QStringLiteral(" ORDER BY targetID"),
                                       {elemID}));
}

// No row, or a NULL value, gives nullopt, as distinct from an empty name.
std::optional<QString> RefValueOf(qint64 elemID)
{
    const QVariant value = TermbaseDB.scalar(QStringLiteral("SELECT value FROM ref_values WHERE elemID = ?"), {elemID});
    if (value.isNull())
        return std::nullopt;
    return value.toString();
}

// elemID 1 and any elemID without an elements row count as skeleton, so DeleteElement leaves them
// alone. For example, "0.2" and "x2" are skeleton, while "0.3" and "0.4" are not.
bool IsSkeletonElement(qint64 elemID)
{
    const QVariant category = TermbaseDB.scalar(QStringLiteral("SELECT categoryID FROM elements WHERE elemID = ?"), {elemID});
    if (elemID == 1 || category.isNull())
        return true;
    const QString id = category.toString();
    // Folders of the skeleton are of category "0" and its kin; entries and sections are not.
    if (ui::Like(id, QStringLiteral("0*")) && id != QLatin1String("0.3") && id != QLatin1String("0.4"))
        return true;
    static const QStringList containers = {"x1", "x2", "x3", "x4", "x5", "x6", "x7", "x8", "x9", "x10", "x11"};
    return containers.contains(id);
}

namespace {

// 0 when the element has no row or its parent is not a key.
qint64 parentOfElement(qint64 elemID)
{
    return db::keyOf(TermbaseDB.scalar(QStringLiteral("SELECT parentID FROM elements WHERE elemID = ?"), {elemID}))
        .value_or(0);
}

// The elements, by their parents, in an order that puts each one after every element
// below it. Parents that run in a circle (a damaged file) come last, in any order.
std::vector<qint64> deepestFirst(const QHash<qint64, qint64> &parents)
{
    // A top is an element whose parent is not itself in the map. For example, with parents {5→2,
    // 7→5, 8→7}, 5 is the only top; the stack visits 5, 7, 8, and the reversal gives 8, 7, 5.
    QHash<qint64, std::vector<qint64>> below;
    std::vector<qint64> tops;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        if (parents.contains(it.value()))
            below[it.value()].push_back(it.key());
        else
            tops.push_back(it.key());
    }
    // Each element before those below it, on a stack of our own, then the whole turned round.
    std::vector<qint64> order;
    order.reserve(size_t(parents.size()));
    QSet<qint64> placed;
    // Each element has one parent in the map, so it is reached at most once from the tops.
    for (std::vector<qint64> stack = tops; !stack.empty();) {
        const qint64 id = stack.back();
        stack.pop_back();
        placed.insert(id);
        order.push_back(id);
        for (const qint64 child : below.value(id))
            stack.push_back(child);
    }
    std::reverse(order.begin(), order.end());
    // Only elements on a parent cycle are never reached from a top.
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        if (!placed.contains(it.key()))
            order.push_back(it.key());
    return order;
}

}  // namespace

// Returns an ElementDeleted whose deleted stays false for a skeleton element, or when the
// element's row is already gone.
ElementDeleted DeleteElement(qint64 elemID)
{
    ElementDeleted out;
    if (IsSkeletonElement(elemID))
        return out;
    db::Transaction tx(TermbaseDB);
    const QString category =
        TermbaseDB.scalar(QStringLiteral("SELECT categoryID FROM elements WHERE elemID = ?"), {elemID}).toString();
    out.parentID = parentOfElement(elemID);
    // Elements outside the subtree that point into it would be left without their target,
    // and so would those pointing into the subtree of such an element, to any depth: they
    // are all found before anything is deleted, while their pointers are still there.
    QHash<qint64, QString> doomed{{elemID, category}};  // with their categories
    QHash<qint64, qint64> parents{{elemID, out.parentID}};  // of every element doomed
    QSet<qint64> subtree{elemID};
    // Children come from ReadSubtree with their categories and parents, so the deletion order can
    // be worked out without further queries.
    for (const SubtreeElement &e : ReadSubtree(elemID)) {
        doomed.insert(e.elemID, e.categoryID);
        parents.insert(e.elemID, e.parentID);
        subtree.insert(e.elemID);
    }
    // referrers keeps each element outside the first subtree that points into the doomed set,
    // once, in the order found; its size is what referencesDeleted reports.
    std::vector<qint64> referrers;
    std::vector<qint64> unasked(subtree.cbegin(), subtree.cend());
    QSet<qint64> referring;
    db::Statement pointing(TermbaseDB, QStringLiteral("SELECT elemID FROM pointers WHERE targetID = ?"));
    while (!unasked.empty()) {
        const qint64 target = unasked.back();
        unasked.pop_back();
        pointing.reset();
        pointing.bind(1, target);
        while (pointing.step()) {
            const auto key = db::keyOf(pointing.column(0));
            if (!key)
                continue;  // no element the tree shows; the engine deletes its pointer with the target
            const qint64 referrer = *key;
            if (!subtree.contains(referrer) && !referring.contains(referrer)) {
                referring.insert(referrer);
                referrers.push_back(referrer);
            }
            // An element already doomed has already been asked about, so this search ends even on
            // pointer cycles.
            if (doomed.contains(referrer))
                continue;
            doomed.insert(referrer, QString());
            parents.insert(referrer, parentOfElement(referrer));
            unasked.push_back(referrer);
            for (const SubtreeElement &e : ReadSubtree(referrer)) {
                parents.insert(e.elemID, e.parentID);
                if (doomed.contains(e.elemID))
                    continue;
                doomed.insert(e.elemID, e.categoryID);
                unasked.push_back(e.elemID);
            }
        }
    }
    // The files kept for records that go: their copies may have to go too.
    QSet<QString> fileNames;
    // Only file records (x5.5, x11.1) give names to remove, and each person record (x10.2.2) gives
    // its text to personAliases.
    for (auto it = doomed.cbegin(); it != doomed.cend(); ++it) {
        if (it.value() == QLatin1String("x5.5") || it.value() == QLatin1String("x11.1")) {
            if (const auto name = RefValueOf(it.key()))
                fileNames.insert(*name);
        } else if (it.value() == QLatin1String("x10.2.2")) {
            out.personAliases << TermbaseDB.scalar(QStringLiteral("SELECT value FROM text_values WHERE elemID = ?"),
                                                   {it.key()}).toString();
        }
    }
    // Every element read goes by its own key, each after all below it: a branch left below
    // a row deleted would be the engine's to cascade into, one trigger level per tree
    // level, and it gives up a thousand levels down.
    db::Statement remove(TermbaseDB, QStringLiteral("DELETE FROM elements WHERE elemID = ?"));
    // out.deleted is read from the DELETE of elemID itself, since that is the row the caller asked
    // for.
    for (const qint64 id : deepestFirst(parents)) {
        remove.reset();
        remove.bind(1, id);
        remove.run();
        if (id == elemID)
            out.deleted = TermbaseDB.changes() > 0;
    }
    // Counts only the outside elements that pointed in, not what lay below them.
    out.referencesDeleted = qint64(referrers.size());
    // Deleting the last term of a section also deletes the section. For example, deleting term 50
    // under section 40 under entry 30 leaves 40 with no children, so 40 goes, parentID becomes 30
    // and sectionDeleted is 40.
    if (category == QLatin1String("1") &&
        TermbaseDB.scalar(QStringLiteral("SELECT categoryID FROM elements WHERE elemID = ?"), {out.parentID}).toString() ==
            QLatin1String("0.4") &&
        TermbaseDB.scalar(QStringLiteral("SELECT count(*) FROM elements WHERE parentID = ?"), {out.parentID}).toLongLong() ==
            0) {
        const qint64 section = out.parentID;
        out.parentID = parentOfElement(section);
        TermbaseDB.execute(QStringLiteral("DELETE FROM elements WHERE elemID = ?"), {section});
        out.sectionDeleted = section;
    }
    // Named in this transaction, so that a stop after the commit leaves them for the next
    // open. A Name that names no folder of the termbase's own has no copies to remove.
    if (IsValidFolderName(TermbaseInfo.Name)) {
        const QString back = TermbaseBackFolder();
        for (const QString &name : std::as_const(fileNames)) {
            // Another record still holds the name, so its copies stay.
            if (FileRecordNamed(name))
                continue;
            try {
                // FileInFolder is called only to check the name; a name it throws on is reported
                // in filesRefused and left alone.
                FileInFolder(back, name);
            } catch (const db::DbError &e) {
                out.filesRefused << e.description();
                continue;
            }
            RecordFileRemoval(OwnFolder::Back, name);
            RecordFileRemoval(OwnFolder::Publish, name);
        }
    }
    tx.commit();
    return out;
}

// The callback runs inside the outer transaction, so whatever it names commits with the deletion.
// It is skipped when nothing was deleted. FinishPendingFiles runs only after the commit, so files
// are removed only once their rows are gone.
ElementDeleted DeleteElementWithFiles(qint64 elemID, const std::function<void(const ElementDeleted &)> &nameFilesOfDeleted)
{
    ElementDeleted deleted;
    {
        db::Transaction tx(TermbaseDB);
        deleted = DeleteElement(elemID);
        if (deleted.deleted && nameFilesOfDeleted)
            nameFilesOfDeleted(deleted);
        tx.commit();
    }
    FinishPendingFiles();
    return deleted;
}

// The record's text and every non-empty field become elements, numbered in the same command: the
// record first, then one child per field, each with a text_values row.
qint64 StoreBackMatterRecord(qint64 containerID, const QString &categoryID, const QString &text,
                             const std::vector<RecordField> &fields, qint64 &lastElemID)
{
    return storing(ElementNotStored, [&] {
        StoreCommand store(lastElemID);
        const qint64 record = store.newElemID();
        insertElement(record, categoryID, containerID);
        insertRow(QStringLiteral("text_values"), record, text);
        for (const RecordField &f : fields) {
            if (f.text.isEmpty())
                continue;
            const qint64 field = store.newElemID();
            insertElement(field, f.categoryID, record);
            insertRow(QStringLiteral("text_values"), field, f.text);
        }
        store.commit();
        return record;
    });
}

// The file name goes into ref_values, where FileRecordNamed and isFileRecord find it.
qint64 StoreFileRecord(qint64 containerID, const QString &categoryID, const QString &fileName, qint64 &lastElemID)
{
    return storing(ElementNotStored, [&] {
        StoreCommand store(lastElemID);
        const qint64 record = store.newElemID();
        insertElement(record, categoryID, containerID);
        insertRow(QStringLiteral("ref_values"), record, fileName);
        store.commit();
        return record;
    });
}
