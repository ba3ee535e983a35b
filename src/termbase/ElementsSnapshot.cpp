/*
 * Builds the element tree in memory in one read transaction. read scans elements and then
 * TE_CONCEPTS, painting every 256 rows, and afterwards sorts two vectors. m_byID, sorted by
 * elemID, serves entryOf, which passes each row to ClimbToEntry so its climb ends as
 * GetEntryElement's does. m_byParent, sorted by parentID and then elemID, gives each parent's
 * children as one contiguous run. Category texts are stored once, and children refer to them by
 * index.
 */
#include "ElementsSnapshot.h"

#include "Elements.h"
#include "Global.h"
#include "db/Keys.h"

#include <algorithm>

namespace {

const QString TermEntryCategory = QStringLiteral("0.3");

}  // namespace

ElementsSnapshot ElementsSnapshot::read(const ui::KeepPainting &painting)
{
    ElementsSnapshot s;
    db::Transaction reading(TermbaseDB, db::Transaction::Kind::Read);
    // Room for every row first: a list grown row by row copies itself whole at its last
    // doubling, a step no paint between rows can split.
    const qsizetype rows = TermbaseDB.scalar(QStringLiteral("SELECT count(*) FROM elements")).toLongLong();
    // Rows skipped below, for an elemID that is no key or a parent that is no key, only leave
    // reserved room unused.
    s.m_byID.reserve(size_t(rows));
    s.m_byParent.reserve(size_t(rows));
    // A handful of categories stand in half a million rows: each is kept once.
    QHash<QByteArray, quint32> categories;
    constexpr unsigned RowsBetweenPaints = 256;
    unsigned sincePaint = 0;
    {
        db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID, categoryID, parentID FROM elements"));
        while (st.step()) {
            // sincePaint carries on from this scan into the TE_CONCEPTS scan, so paints fall after
            // rows 256, 512, and so on, counted across both.
            if (++sincePaint == RowsBetweenPaints) {
                sincePaint = 0;
                painting.step();
            }
            // A row whose number is no key is no element a page can name (db/Keys.h).
            const auto id = db::keyOf(st.column(0));
            if (!id)
                continue;
            const QByteArrayView utf8 = st.columnUtf8(1);
            // The lookup uses the raw UTF-8 bytes, so a category seen before costs no QString
            // conversion. A new one takes the next index, so the third distinct category gets 2.
            auto category = categories.constFind(utf8.toByteArray());
            if (category == categories.cend()) {
                category = categories.insert(utf8.toByteArray(), quint32(s.m_categories.size()));
                s.m_categories.push_back(QString::fromUtf8(utf8));
            }
            const auto parent = db::keyOf(st.column(2));
            // A Null parent, or one that is no key, is stored as parentID 0 with parentIsKey
            // false. Such an element is left out of m_byParent, so it is no element's child.
            s.m_byID.push_back({*id, parent.value_or(0), parent.has_value(),
                                s.m_categories[*category] == TermEntryCategory});
            if (parent)
                s.m_byParent.push_back({*parent, *id, *category});
        }
    }
    {
        db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID, Concept FROM TE_CONCEPTS"));
        while (st.step()) {
            if (++sincePaint == RowsBetweenPaints) {
                sincePaint = 0;
                painting.step();
            }
            // A second row for the same elemID replaces the first in the hash. A Null Concept is
            // kept as the empty text.
            if (const auto id = db::keyOf(st.column(0)))
                s.m_entryConcepts.insert(*id, st.column(1).isNull() ? QString() : st.column(1).toString());
        }
    }
    reading.commit();
    // These orders are what the lower_bound searches in children and entryOf require.
    painting.apart([&s] {
        std::sort(s.m_byID.begin(), s.m_byID.end(),
                  [](const Element &a, const Element &b) { return a.elemID < b.elemID; });
        std::sort(s.m_byParent.begin(), s.m_byParent.end(), [](const Child &a, const Child &b) {
            return a.parentID != b.parentID ? a.parentID < b.parentID : a.elemID < b.elemID;
        });
    });
    return s;
}

std::span<const ElementsSnapshot::Child> ElementsSnapshot::children(qint64 parent) const
{
    // A binary search finds the first child, then a linear walk reaches the end of its run. A
    // parent without children gives an empty span.
    const auto first = std::lower_bound(m_byParent.begin(), m_byParent.end(), parent,
                                        [](const Child &c, qint64 p) { return c.parentID < p; });
    auto last = first;
    while (last != m_byParent.end() && last->parentID == parent)
        ++last;
    return {first, last};
}

QString ElementsSnapshot::entryOf(qint64 elemID) const
{
    return ClimbToEntry(elemID, [this](qint64 id, ClimbedElement &row) {
        const auto it = std::lower_bound(m_byID.begin(), m_byID.end(), id,
                                         [](const Element &e, qint64 key) { return e.elemID < key; });
        // An elemID absent from the snapshot counts as not stored, so ClimbToEntry shows GL001.
        if (it == m_byID.end() || it->elemID != id)
            return false;
        row.isEntry = it->isEntry;
        row.parentID = it->parentIsKey ? std::optional<qint64>(it->parentID) : std::nullopt;
        // An entry without a TE_CONCEPTS row gets the empty text from value().
        row.entryConcept = row.isEntry ? m_entryConcepts.value(id) : QString();
        return true;
    });
}
