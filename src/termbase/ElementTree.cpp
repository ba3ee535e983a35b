#include "ElementTree.h"

#include "DataCategories.h"
#include "Global.h"
#include "ui/Like.h"
#include "db/Keys.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace {

QString dcName(const QString &categoryID) { return GetDataCategoryName(categoryID); }

// The value when its row is there, else the category's name.
QString valueOr(const QVariant &value, const QString &categoryID)
{
    return value.isNull() ? dcName(categoryID) : value.toString();
}

bool between(const QString &id, const char *low, const char *high)
{
    return id >= QLatin1String(low) && id <= QLatin1String(high);
}

bool isOneOf(const QString &id, std::initializer_list<const char *> ids)
{
    for (const char *one : ids)
        if (id == QLatin1String(one))
            return true;
    return false;
}

ElementLook languageSectionLook(const QVariant &langID)
{
    if (langID.isNull())
        return {QStringLiteral("world"), dcName(QStringLiteral("0.4"))};
    static const struct {
        const char *langID;
        const char *label;
        const char *picture;
    } known[] = {{"en", "English", "lsen"}, {"es", "Spanish", "lses"},   {"de", "German", "lsde"},
                 {"fr", "French", "lsfr"},  {"ca", "Catalan", "lsca"},   {"it", "Italian", "lsit"},
                 {"sv", "Swedish", "lssv"}, {"no", "Norwegian", "lsno"}, {"nl", "Dutch", "lsnl"},
                 {"da", "Danish", "lsda"}};
    const QString id = langID.toString();
    for (const auto &k : known)
        if (id == QLatin1String(k.langID))
            return {QString::fromLatin1(k.picture), QString::fromLatin1(k.label)};
    return {QStringLiteral("lsgen"), id};
}

// The columns every read of child rows returns, from the element e and its rows; the
// pointer's target is the first pointer row of the element, as its index orders them.
const QString labelColumns = QStringLiteral(
    "e.elemID, e.categoryID, tc.Concept, ul.langID, t.term, rv.value, tv.value, "
    "(SELECT r2.value FROM pointers p LEFT JOIN ref_values r2 ON r2.elemID = p.targetID "
    " WHERE p.elemID = e.elemID ORDER BY p.targetID LIMIT 1), "
    "(SELECT t2.value FROM pointers p LEFT JOIN text_values t2 ON t2.elemID = p.targetID "
    " WHERE p.elemID = e.elemID ORDER BY p.targetID LIMIT 1), "
    "EXISTS (SELECT 1 FROM elements c WHERE c.parentID = e.elemID) ");
const QString labelJoins = QStringLiteral(
    "LEFT JOIN TE_CONCEPTS tc ON tc.elemID = e.elemID "
    "LEFT JOIN elements_use_lang ul ON ul.elemID = e.elemID "
    "LEFT JOIN TERMS t ON t.elemID = e.elemID "
    "LEFT JOIN ref_values rv ON rv.elemID = e.elemID "
    "LEFT JOIN text_values tv ON tv.elemID = e.elemID ");

// The label of the children sorted by label, as far as it lies in the element's own
// rows; only term entries are found under the entries' container in practice. Each row
// is looked up only for the categories that need it.
const QString sortLabel = QStringLiteral(
    "(CASE WHEN e.categoryID = '0.3' THEN (SELECT Concept FROM TE_CONCEPTS WHERE elemID = e.elemID) "
    " WHEN e.categoryID = '1' THEN (SELECT term FROM TERMS WHERE elemID = e.elemID) "
    " WHEN e.categoryID IN ('x5.5', 'x11.1') THEN (SELECT value FROM ref_values WHERE elemID = e.elemID) "
    " WHEN e.categoryID IN ('10.18', 'xx4', 'x10.2.2', 'x10.20', 'x10.21.1', 'x10.21.2') "
    "  THEN (SELECT value FROM text_values WHERE elemID = e.elemID) END)");
const QString sortKey = QStringLiteral("COALESCE(") + sortLabel +
                        QStringLiteral(", (SELECT name FROM datcats_names WHERE categoryID = e.categoryID AND langID = ?3), '')");

ElementNodeRow rowOf(db::Statement &st)
{
    ElementLabelRows rows;
    rows.categoryID = st.column(1).toString();
    rows.entryConcept = st.column(2);
    rows.langID = st.column(3);
    rows.term = st.column(4);
    rows.ownRef = st.column(5);
    rows.ownText = st.column(6);
    rows.targetRef = st.column(7);
    rows.targetText = st.column(8);
    const ElementLook look = LookOfElement(rows);
    ElementNodeRow node;
    node.elemID = st.column(0).toLongLong();
    node.categoryID = rows.categoryID;
    node.picture = look.picture;
    node.label = look.label;
    node.hasChildren = st.column(9).toLongLong() != 0;
    return node;
}

}  // namespace

QString ElementKey(qint64 elemID)
{
    return elemID == RootElementID ? QStringLiteral("n1") : QStringLiteral("n ") + QString::number(elemID);
}

qint64 ElementIdOfKey(const QString &key) { return key.mid(1).trimmed().toLongLong(); }

ElementLook LookOfElement(const ElementLabelRows &r)
{
    const QString &id = r.categoryID;
    const auto like = [&id](const char *pattern) { return ui::Like(id, QString::fromLatin1(pattern)); };
    const auto dc = [&id] { return dcName(id); };

    if (id == QLatin1String("2.1") || like("2.2.?") || like("2.3.?") || like("2.4.?") || like("2.8.?") ||
        like("2.9.?") || like("3.?"))
        return {QStringLiteral("attribute"), dc()};
    if (id == QLatin1String("0.3"))
        return {QStringLiteral("concept"), valueOr(r.entryConcept, id)};
    if (id == QLatin1String("0.4"))
        return languageSectionLook(r.langID);
    if (id == QLatin1String("1"))
        return {QStringLiteral("term"), valueOr(r.term, id)};
    if (id == QLatin1String("8"))
        return {QStringLiteral("note"), dc()};
    if (id == QLatin1String("x3"))
        return {QStringLiteral("responsibles"), dc()};
    if (id == QLatin1String("x5.5"))
        return {QStringLiteral("binary"), valueOr(r.ownRef, id)};
    if (between(id, "5.5.1", "5.5.5") || id == QLatin1String("5.3x")) {
        static const struct {
            const char *id;
            const char *picture;
        } files[] = {{"5.3x", "context"}, {"5.5.1", "figure"}, {"5.5.2", "audio"},
                     {"5.5.3", "video"},  {"5.5.4", "table"},  {"5.5.5", "binary"}};
        QString picture = QStringLiteral("binary");  // a file category of the range without a picture of its own
        for (const auto &f : files)
            if (id == QLatin1String(f.id))
                picture = QString::fromLatin1(f.picture);
        return {picture, valueOr(r.targetRef, id)};
    }
    if (between(id, "10.2.2.1", "10.2.2.9") || isOneOf(id, {"10.20", "4", "10.21.1", "10.21.2"})) {
        if (like("10.2.2.*"))
            return {QStringLiteral("responsible"),
                    r.targetText.isNull() ? dc() : dc() + QStringLiteral(": ") + r.targetText.toString()};
        const QString picture = id == QLatin1String("10.20") ? QStringLiteral("pub")
                                : id == QLatin1String("4")   ? QStringLiteral("subjectfield")
                                                             : QStringLiteral("url");
        return {picture, valueOr(r.targetText, id)};
    }
    if (between(id, "9.2.1", "9.2.4") || isOneOf(id, {"3.5x", "3.2x", "10.6.1", "10.18.5", "10.18.6"}))
        return {QStringLiteral("xref"), dc()};
    if (id == QLatin1String("10.18"))
        return {QStringLiteral("xref"), valueOr(r.ownText, id)};
    if (id == QLatin1String("x10.3"))
        return {QStringLiteral("subset"), dc()};
    if (isOneOf(id, {"xx4", "x10.2.2", "x10.20", "x10.21.1", "x10.21.2"})) {
        const QString picture = id == QLatin1String("xx4")       ? QStringLiteral("subjectfield")
                                : id == QLatin1String("x10.2.2") ? QStringLiteral("responsible")
                                : id == QLatin1String("x10.20")  ? QStringLiteral("pub")
                                                                 : QStringLiteral("url");
        return {picture, valueOr(r.ownText, id)};
    }
    if (id == QLatin1String("x4.2"))
        return {QStringLiteral("classifsystem"), dc()};
    if (isOneOf(id, {"x7.2", "x9.1"}))
        return {QStringLiteral("conceptsystem"), dc()};
    if (id == QLatin1String("x11.1"))
        return {QStringLiteral("context"), valueOr(r.ownRef, id)};
    if (isOneOf(id, {"x1", "x2", "x4", "x5", "x6", "x7", "x8", "x9", "x10", "x11"}))
        return {QStringLiteral("container"), dc()};
    if (like("0*"))
        return {QStringLiteral("folder"), dc()};
    return {QStringLiteral("attribute"), dc()};
}

namespace {

// Labels compare as the file compares them: ASCII letters without regard to case.
QByteArray foldedKey(const QString &key)
{
    QByteArray bytes = key.toUtf8();
    for (char &c : bytes)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return bytes;
}

// A page's keys with each label folded once, not at every comparison of the merge.
struct Folded {
    QByteArray key;
    SortedChild child;
};

// The keys read by st (elemID, label) as Folded.
void readFolded(db::Statement &st, std::vector<Folded> &out)
{
    while (st.step())
        if (const auto id = db::keyOf(st.column(0))) {
            SortedChild child{*id, st.column(1).toString()};
            out.push_back({foldedKey(child.key), std::move(child)});
        }
}

// The keys of a page of children sorted by label, merged from three reads, each by the
// keys of `after` and each of at most a page: the term entries with a concept in the
// order of the concepts' index; those without one, which all share the category's name
// as their label and so come in elemID order at its place; and the node's other
// children, read whole (only notes and cross-references go under the entries' container).
std::vector<SortedChild> labelPage(qint64 parentID, const ElementNodeRow *after, int limit, bool backwards)
{
    const auto less = [backwards](const Folded &a, const Folded &b) {
        const int c = a.key.compare(b.key);
        const bool before = c != 0 ? c < 0 : a.child.elemID < b.child.elemID;
        const bool later = c != 0 ? c > 0 : a.child.elemID > b.child.elemID;
        return backwards ? later : before;
    };
    const Folded from{after ? foldedKey(after->sortKey) : QByteArray(), {after ? after->elemID : 0, QString()}};
    const auto beyondFrom = [&](const Folded &f) { return !after || less(from, f); };

    std::vector<Folded> page;
    {
        QString sql = QStringLiteral("SELECT tc.elemID, tc.Concept FROM TE_CONCEPTS tc CROSS JOIN elements e "
                                     "ON e.elemID = tc.elemID AND e.parentID = ?1 AND e.categoryID = '0.3' AND ") +
                      db::isKey(QStringLiteral("tc.elemID")) + QLatin1Char(' ');
        if (after)
            sql += backwards ? QStringLiteral("WHERE tc.Concept <= ?5 AND NOT (tc.Concept = ?5 AND tc.elemID >= ?4) ")
                             : QStringLiteral("WHERE tc.Concept >= ?5 AND NOT (tc.Concept = ?5 AND tc.elemID <= ?4) ");
        sql += backwards ? QStringLiteral("ORDER BY tc.Concept DESC, tc.elemID DESC LIMIT ?2")
                         : QStringLiteral("ORDER BY tc.Concept, tc.elemID LIMIT ?2");
        db::Statement st(TermbaseDB, sql);
        st.bind(1, parentID);
        st.bind(2, limit);
        if (after) {
            st.bind(4, after->elemID);
            st.bind(5, after->sortKey);
        }
        readFolded(st, page);
    }

    // The entries without a concept lie at their label's place. Reading them walks the
    // entries from there in elemID order, past those with a concept: only when the page
    // of entries with a concept is not full short of that place.
    const QString shared =
        TermbaseDB
            .scalar(QStringLiteral("SELECT COALESCE((SELECT name FROM datcats_names WHERE categoryID = '0.3' AND langID = ?), '')"),
                    {TermbaseInfo.DCLang})
            .toString();
    const Folded place{foldedKey(shared), {backwards ? std::numeric_limits<qint64>::max() : 0, shared}};
    const bool reached = int(page.size()) < limit || !less(page.back(), place);
    const int order = from.key.compare(place.key);
    const bool passed = after && (backwards ? order < 0 : order > 0);
    if (reached && !passed) {
        QString sql = QStringLiteral("SELECT e.elemID, ?3 FROM elements e WHERE e.parentID = ?1 AND e.categoryID = '0.3' AND ") +
                      db::isKey(QStringLiteral("e.elemID")) +
                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM TE_CONCEPTS t WHERE t.elemID = e.elemID)");
        const bool within = after && order == 0;
        if (within)
            sql += backwards ? QStringLiteral(" AND e.elemID < ?4") : QStringLiteral(" AND e.elemID > ?4");
        sql += backwards ? QStringLiteral(" ORDER BY e.elemID DESC LIMIT ?2") : QStringLiteral(" ORDER BY e.elemID LIMIT ?2");
        db::Statement st(TermbaseDB, sql);
        st.bind(1, parentID);
        st.bind(2, limit);
        st.bind(3, shared);
        if (within)
            st.bind(4, after->elemID);
        readFolded(st, page);
    }

    // The other children: two reads on each side of the entries' category, so that the
    // index by parent and category walks them alone.
    for (const char *side : {"<", ">"}) {
        db::Statement st(TermbaseDB, QStringLiteral("SELECT e.elemID, ") + sortKey +
                                         QStringLiteral(" FROM elements e WHERE e.parentID = ?1 AND e.categoryID %1 '0.3' AND ")
                                             .arg(QLatin1String(side)) +
                                         db::isKey(QStringLiteral("e.elemID")));
        st.bind(1, parentID);
        st.bind(3, TermbaseInfo.DCLang);
        std::vector<Folded> others;
        readFolded(st, others);
        for (Folded &other : others)
            if (beyondFrom(other))
                page.push_back(std::move(other));
    }

    std::sort(page.begin(), page.end(), less);
    if (int(page.size()) > limit)
        page.resize(size_t(limit));
    std::vector<SortedChild> out;
    out.reserve(page.size());
    for (Folded &f : page)
        out.push_back(std::move(f.child));
    return out;
}

}  // namespace

bool LabelOrderLess(const SortedChild &a, const SortedChild &b)
{
    const int c = foldedKey(a.key).compare(foldedKey(b.key));
    return c != 0 ? c < 0 : a.elemID < b.elemID;
}

std::vector<qint64> EntriesWithConcepts(qint64 parentID, const QStringList &conceptIDs)
{
    // The concept's few rows first: walked from the container, the join would probe every
    // one of its children, a hundred thousand for each concept.
    db::Statement st(TermbaseDB, QStringLiteral("SELECT tc.elemID FROM TE_CONCEPTS tc CROSS JOIN elements e ON e.elemID = tc.elemID "
                                                "WHERE tc.Concept = ? AND e.parentID = ?"));
    std::vector<qint64> out;
    for (const QString &conceptID : conceptIDs) {
        st.reset();
        st.bind(1, conceptID);
        st.bind(2, parentID);
        while (st.step())
            if (const auto id = db::keyOf(st.column(0)))
                out.push_back(*id);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

namespace {

// The keys of the children sql reads with the values bound in order.
void readKeys(const QString &sql, const QVariantList &values, std::vector<SortedChild> &out)
{
    db::Statement st(TermbaseDB, sql);
    st.bindAll(values);
    while (st.step())
        if (const auto id = db::keyOf(st.column(0)))
            out.push_back({*id, QString()});
}

}  // namespace

std::vector<ElementNodeRow> ReadChildElements(qint64 parentID, ChildOrder order, const ElementNodeRow *after,
                                              int limit, bool backwards)
{
    // The page is chosen on the element and its order key alone; the label columns are
    // read for the rows of the page only.
    std::vector<SortedChild> keys;
    const QString direction = backwards ? QStringLiteral(" DESC") : QString();
    const QString beyond = backwards ? QStringLiteral("<") : QStringLiteral(">");
    const QString children = QStringLiteral("SELECT e.elemID FROM elements e WHERE ") + db::isKey(QStringLiteral("e.elemID")) +
                             QStringLiteral(" AND e.parentID = ?");
    if (order == ChildOrder::ByLabel) {
        keys = labelPage(parentID, after, limit, backwards);
    } else if (order == ChildOrder::ByCategory) {
        // Those of after's category beyond it, then those of the categories beyond, each
        // walked in the index by parent from where the page starts: a page costs a page,
        // however many records a container of the back matter holds.
        if (after)
            readKeys(children + QStringLiteral(" AND e.categoryID = ? AND e.elemID %1 ? ORDER BY e.elemID%2 LIMIT ?")
                                    .arg(beyond, direction),
                     {parentID, after->categoryID, after->elemID, limit}, keys);
        const int rest = limit - int(keys.size());
        if (rest > 0 && after)
            readKeys(children + QStringLiteral(" AND e.categoryID %1 ? ORDER BY e.categoryID%2, e.elemID%2 LIMIT ?")
                                    .arg(beyond, direction),
                     {parentID, after->categoryID, rest}, keys);
        else if (rest > 0)
            readKeys(children + QStringLiteral(" ORDER BY e.categoryID%1, e.elemID%1 LIMIT ?").arg(direction),
                     {parentID, rest}, keys);
    } else if (after) {
        readKeys(children + QStringLiteral(" AND e.elemID %1 ? ORDER BY e.elemID%2 LIMIT ?").arg(beyond, direction),
                 {parentID, after->elemID, limit}, keys);
    } else {
        readKeys(children + QStringLiteral(" ORDER BY e.elemID%1 LIMIT ?").arg(direction), {parentID, limit}, keys);
    }

    std::vector<ElementNodeRow> rows;
    rows.reserve(keys.size());
    db::Statement one(TermbaseDB, QStringLiteral("SELECT ") + labelColumns + QStringLiteral("FROM elements e ") + labelJoins +
                                      QStringLiteral("WHERE e.elemID = ?"));
    for (const SortedChild &key : keys) {
        one.reset();
        one.bind(1, key.elemID);
        if (!one.step())
            continue;  // gone between the two reads: nothing to draw
        ElementNodeRow row = rowOf(one);
        row.sortKey = key.key;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<ElementNodeRow> ReadElementNode(qint64 elemID)
{
    db::Statement one(TermbaseDB,
                      QStringLiteral("SELECT ") + labelColumns + QStringLiteral(", ") + sortKey +
                          QStringLiteral(" FROM elements e ") + labelJoins + QStringLiteral("WHERE e.elemID = ?1"));
    one.bind(1, elemID);
    one.bind(3, TermbaseInfo.DCLang);
    if (!one.step())
        return std::nullopt;
    ElementNodeRow row = rowOf(one);
    row.sortKey = one.column(10).toString();
    return row;
}

std::vector<SubtreeElement> ReadSubtree(qint64 root)
{
    std::vector<SubtreeElement> out;
    // UNION drops rows met again, so parents that run in a circle end the climb down.
    db::Statement st(TermbaseDB, QStringLiteral("WITH RECURSIVE t(elemID, categoryID, parentID) AS ("
                                                "SELECT elemID, categoryID, parentID FROM elements WHERE parentID = ? UNION "
                                                "SELECT e.elemID, e.categoryID, e.parentID FROM elements e "
                                                "JOIN t ON e.parentID = t.elemID) "
                                                "SELECT elemID, categoryID, parentID FROM t ORDER BY elemID"));
    st.bind(1, root);
    while (st.step())
        if (const auto id = db::keyOf(st.column(0)))
            out.push_back({*id, st.column(1).toString(), db::keyOf(st.column(2)).value_or(0)});
    return out;
}

QSet<qint64> MissingElements(const std::vector<qint64> &elemIDs)
{
    QSet<qint64> missing;
    db::Statement stored(TermbaseDB, QStringLiteral("SELECT 1 FROM elements WHERE elemID = ?"));
    for (const qint64 id : elemIDs) {
        stored.reset();
        stored.bind(1, id);
        if (!stored.step())
            missing.insert(id);
    }
    return missing;
}

QSet<qint64> ElementsPointingAt(qint64 elemID)
{
    QSet<qint64> out;
    db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID FROM pointers WHERE targetID = ?"));
    st.bind(1, elemID);
    while (st.step())
        if (const auto id = db::keyOf(st.column(0)))
            out.insert(*id);
    return out;
}

ElementChain ElementChainOf(qint64 elemID)
{
    ElementChain chain;
    QSet<qint64> seen;
    db::Statement parentOf(TermbaseDB, QStringLiteral("SELECT parentID FROM elements WHERE elemID = ?"));
    qint64 current = elemID;
    while (current != RootElementID) {
        if (seen.contains(current)) {
            chain.damaged = true;
            break;
        }
        seen.insert(current);
        parentOf.reset();
        parentOf.bind(1, current);
        if (!parentOf.step()) {
            chain.damaged = true;
            break;
        }
        chain.ids.push_back(current);
        const auto parent = db::keyOf(parentOf.column(0));
        if (!parent) {
            chain.damaged = true;
            break;
        }
        current = *parent;
    }
    return chain;
}
