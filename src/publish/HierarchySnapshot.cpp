#include "HierarchySnapshot.h"

#include "db/Text.h"
#include "ontology/Inheritance.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace {

// The work table Inherit in memory: rows stay in the order they were added, which is
// the order of their rowids in the file.
class InheritTable {
public:
    void deleteSlot(const QString &slot)
    {
        std::erase_if(m_rows, [&](const InheritedRow &r) { return r.attr == slot; });
    }
    void deleteValue(const QString &slot, const QString &value)
    {
        std::erase_if(m_rows, [&](const InheritedRow &r) { return r.attr == slot && r.value == value; });
    }
    void deleteNotFrom(const QString &slot, const QString &ancestor)
    {
        std::erase_if(m_rows, [&](const InheritedRow &r) { return r.attr == slot && r.from != ancestor; });
    }
    // The key (Attr, Value) ignores letter case: a second such pair is not added.
    void add(const QString &slot, const QString &value, const QString &from)
    {
        if (value.isEmpty())
            return;
        for (const InheritedRow &r : m_rows)
            if (db::sameText(r.attr, slot) && db::sameText(r.value, value))
                return;
        m_rows.push_back({slot, value, from});
    }
    // The Attr index order; rows of one slot keep their order.
    std::vector<InheritedRow> rows() const
    {
        std::vector<InheritedRow> out = m_rows;
        std::stable_sort(out.begin(), out.end(),
                         [](const InheritedRow &a, const InheritedRow &b) { return db::compareText(a.attr, b.attr) < 0; });
        return out;
    }

private:
    std::vector<InheritedRow> m_rows;
};

}  // namespace

namespace {

// NOCASE's fold: ASCII upper case to lower, nothing else.
inline unsigned char foldByte(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (c | 0x20) : c; }

// A hash of the bytes as the file compares them, letter case ignored.
std::uint64_t foldedHash(QByteArrayView bytes)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : bytes)
        h = (h ^ foldByte(uchar(c))) * 0x100000001b3ull;
    return h ^ (h >> 29);
}

bool sameFolded(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    if (std::memcmp(a.data(), b.data(), size_t(a.size())) == 0)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (foldByte(uchar(a[i])) != foldByte(uchar(b[i])))
            return false;
    return true;
}

// The first eight bytes, folded or not, as a number that orders as the bytes do; a name
// shorter than eight is filled with zeros, which no byte sorts below, so equal prefixes
// are the only ties a full comparison must settle.
std::uint64_t leadingBytes(QByteArrayView bytes, bool folded)
{
    std::uint64_t key = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        const unsigned char c = i < bytes.size() ? uchar(bytes[i]) : 0;
        key = (key << 8) | (folded ? foldByte(c) : c);
    }
    return key;
}

}  // namespace

HierarchySnapshot::Id HierarchySnapshot::idOfStored(QByteArrayView stored, std::uint64_t hash) const
{
    if (m_index.empty())
        return NoId;
    const size_t mask = m_index.size() - 1;
    for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
        const Id id = m_index[slot];
        if (id == NoId)
            return NoId;
        if (m_hashes[id] == hash && sameFolded(storedName(id), stored))
            return id;
    }
}

HierarchySnapshot::Id HierarchySnapshot::idOf(const QString &conceptId) const
{
    const QByteArray stored = conceptId.toUtf8();
    return idOfStored(stored, foldedHash(stored));
}

void HierarchySnapshot::growIndex()
{
    std::vector<Id> index(std::max<size_t>(64, m_index.size() * 2), NoId);
    const size_t mask = index.size() - 1;
    for (Id id = 0; id < Id(m_hashes.size()); ++id) {
        size_t slot = size_t(m_hashes[id]) & mask;
        while (index[slot] != NoId)
            slot = (slot + 1) & mask;
        index[slot] = id;
    }
    m_index = std::move(index);
}

HierarchySnapshot::Id HierarchySnapshot::intern(QByteArrayView stored)
{
    const std::uint64_t hash = foldedHash(stored);
    const Id found = idOfStored(stored, hash);
    if (found != NoId)
        return found;
    const Id id = Id(m_hashes.size());
    m_bytes.insert(m_bytes.end(), stored.begin(), stored.end());
    m_offsets.push_back(std::uint32_t(m_bytes.size()));
    m_hashes.push_back(hash);
    // At most half full, so that a probe ends soon.
    if (m_hashes.size() * 2 > m_index.size())
        growIndex();
    else {
        const size_t mask = m_index.size() - 1;
        size_t slot = size_t(hash) & mask;
        while (m_index[slot] != NoId)
            slot = (slot + 1) & mask;
        m_index[slot] = id;
    }
    return id;
}

HierarchySnapshot HierarchySnapshot::read(const db::Database &ontology, const QString &rootConcept,
                                          const ui::KeepPainting &painting)
{
    HierarchySnapshot s;
    s.m_root = rootConcept;
    db::Transaction readAll(ontology, db::Transaction::Kind::Read);
    // Room for every row first: a table or a list grown row by row copies itself whole
    // at its last doubling, a step no paint between rows can split.
    const auto rows = [&](const char *table) {
        db::Statement count(ontology, QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table));
        return count.step() ? qsizetype(count.column(0).toLongLong()) : qsizetype(0);
    };
    // A row takes microseconds: the windows are let paint every so many rows, which keeps
    // the call and its clock out of the cost of a row.
    constexpr unsigned RowsBetweenPaints = 256;
    unsigned sincePaint = 0;
    const auto rowDone = [&] {
        if (++sincePaint == RowsBetweenPaints) {
            sincePaint = 0;
            painting.step();
        }
    };
    const qsizetype concepts = rows("CONCEPTS");
    s.m_hashes.reserve(size_t(concepts));
    s.m_offsets.reserve(size_t(concepts) + 1);
    s.m_bytes.reserve(size_t(concepts) * 16);
    s.m_index.assign(std::bit_ceil(size_t(concepts) * 2 + 64), NoId);
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept FROM CONCEPTS ORDER BY rowid"));
        while (st.step()) {
            s.intern(st.columnUtf8(0));
            rowDone();
        }
        s.m_tableConcepts = qsizetype(s.m_hashes.size());
    }
    std::vector<std::pair<Id, Id>> links;
    links.reserve(size_t(rows("ISA")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept, ISA FROM ISA"));
        while (st.step()) {
            const Id child = s.intern(st.columnUtf8(0));
            const Id parent = s.intern(st.columnUtf8(1));
            links.emplace_back(child, parent);
            rowDone();
        }
    }
    const auto text = [](const db::Statement &st, int column) { return QString::fromUtf8(st.columnUtf8(column)); };
    std::vector<std::pair<Id, OwnSlot>> relations;
    relations.reserve(size_t(rows("RELATIONS")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept1, Rel, Concept2, \"Default\" FROM RELATIONS "
                                                  "ORDER BY Relation_ID"));
        while (st.step()) {
            relations.push_back({s.intern(st.columnUtf8(0)), {text(st, 1), text(st, 2), st.column(3).toBool()}});
            rowDone();
        }
    }
    std::vector<std::pair<Id, OwnSlot>> attributes;
    attributes.reserve(size_t(rows("ATTRIBUTES")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept, Attribute, Value, \"Default\" FROM ATTRIBUTES "
                                                  "ORDER BY Property_ID"));
        while (st.step()) {
            attributes.push_back({s.intern(st.columnUtf8(0)), {text(st, 1), text(st, 2), st.column(3).toBool()}});
            rowDone();
        }
    }
    readAll.commit();
    painting.apart([&] { s.build(links, relations, attributes); });
    return s;
}

void HierarchySnapshot::build(const std::vector<std::pair<Id, Id>> &links,
                              std::vector<std::pair<Id, OwnSlot>> &relations,
                              std::vector<std::pair<Id, OwnSlot>> &attributes)
{
    HierarchySnapshot &s = *this;

    const size_t n = s.m_hashes.size();
    s.m_names.resize(n);
    s.m_relations.resize(n);
    s.m_attributes.resize(n);
    s.m_seen.assign(n, 0);
    s.m_work.assign(n, NotInWork);
    s.m_onPath.assign(n, 0);
    const auto gather = [&](Links &out, auto from, auto to) {
        out.starts.assign(n + 1, 0);
        for (const auto &link : links)
            ++out.starts[from(link) + 1];
        std::partial_sum(out.starts.begin(), out.starts.end(), out.starts.begin());
        out.ids.resize(links.size());
        std::vector<std::uint32_t> next(out.starts.begin(), out.starts.end() - 1);
        for (const auto &link : links)
            out.ids[next[from(link)]++] = to(link);
    };
    gather(s.m_parents, [](const auto &l) { return l.first; }, [](const auto &l) { return l.second; });
    gather(s.m_children, [](const auto &l) { return l.second; }, [](const auto &l) { return l.first; });
    for (auto &[id, slot] : relations)
        s.m_relations[id].push_back(std::move(slot));
    for (auto &[id, slot] : attributes)
        s.m_attributes[id].push_back(std::move(slot));

    // Both orders sort numbers made of each name's leading bytes, and compare names only
    // where those are equal. UTF-8 bytes in order sort as code points, the identifier
    // order, and as UTF-16 code units, the character-code order, as long as no name holds
    // a character from U+D800 up (nor bytes that are no UTF-8, which become U+FFFD); a
    // file with such a name is sorted by its strings.
    struct Keyed {
        std::uint64_t lead;
        Id id;
    };
    const auto sortedIds = [&](bool folded, auto &&less) {
        std::vector<Keyed> keyed(n);
        for (Id id = 0; id < Id(n); ++id)
            keyed[id] = {leadingBytes(s.storedName(id), folded), id};
        std::sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
            return a.lead != b.lead ? a.lead < b.lead : less(a.id, b.id);
        });
        std::vector<std::uint32_t> rank(n);
        for (size_t i = 0; i < n; ++i)
            rank[keyed[i].id] = std::uint32_t(i);
        return rank;
    };
    const auto sortedNames = [&](auto &&less) {
        std::vector<Id> ids(n);
        std::iota(ids.begin(), ids.end(), Id(0));
        std::sort(ids.begin(), ids.end(), [&](Id a, Id b) { return less(s.nameOf(a), s.nameOf(b)); });
        std::vector<std::uint32_t> rank(n);
        for (size_t i = 0; i < n; ++i)
            rank[ids[i]] = std::uint32_t(i);
        return rank;
    };
    bool plainNames = true;
    for (Id id = 0; id < Id(n) && plainNames; ++id) {
        const QByteArrayView bytes = s.storedName(id);
        if (std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; }))
            plainNames = std::none_of(s.nameOf(id).begin(), s.nameOf(id).end(),
                                      [](QChar c) { return c.unicode() >= 0xD800; });
    }
    if (plainNames) {
        s.m_codeRank = sortedIds(false, [&](Id a, Id b) {
            const QByteArrayView x = s.storedName(a), y = s.storedName(b);
            const int c = std::memcmp(x.data(), y.data(), size_t(std::min(x.size(), y.size())));
            return c != 0 ? c < 0 : x.size() < y.size();
        });
    } else {
        s.m_codeRank = sortedNames([](const QString &a, const QString &b) { return a < b; });
    }
    // Lists in identifier order as the file sorts them: letter case ignored. No two names
    // are equal so (they would have been one id), so no tie is left to the sort.
    const std::vector<std::uint32_t> caseRank =
        plainNames ? sortedIds(true, [&](Id a, Id b) { return db::compareStored(s.storedName(a), s.storedName(b)) < 0; })
                   : sortedNames([](const QString &a, const QString &b) { return db::compareText(a, b) < 0; });
    const auto byCaseRank = [&](Id a, Id b) { return caseRank[a] < caseRank[b]; };
    for (size_t i = 0; i < n; ++i) {
        const auto sortRange = [&](Links &l) {
            std::sort(l.ids.begin() + l.starts[i], l.ids.begin() + l.starts[i + 1], byCaseRank);
        };
        sortRange(s.m_parents);
        sortRange(s.m_children);
    }
}

QStringList HierarchySnapshot::concepts() const
{
    QStringList out;
    out.reserve(m_tableConcepts);
    for (qsizetype i = 0; i < m_tableConcepts; ++i)
        out << nameOf(Id(i));
    return out;
}

QStringList HierarchySnapshot::namesOf(std::span<const Id> ids) const
{
    QStringList out;
    out.reserve(qsizetype(ids.size()));
    for (const Id id : ids)
        out << nameOf(id);
    return out;
}

QStringList HierarchySnapshot::parents(const QString &conceptId) const
{
    const Id id = idOf(conceptId);
    return id == NoId ? QStringList() : namesOf(m_parents.of(id));
}

QStringList HierarchySnapshot::children(const QString &conceptId) const
{
    const Id id = idOf(conceptId);
    return id == NoId ? QStringList() : namesOf(m_children.of(id));
}

// Everything reachable from start along `next`, start itself not included (even on a
// cycle back to it), each once.
std::vector<HierarchySnapshot::Id> HierarchySnapshot::closure(Id start, const Links &next) const
{
    if (++m_walk == 0) {  // the marks wrapped round: start them afresh
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_walk = 1;
    }
    std::vector<Id> out;
    m_seen[start] = m_walk;
    std::vector<Id> todo{start};
    while (!todo.empty()) {
        const Id node = todo.back();
        todo.pop_back();
        for (const Id n : next.of(node)) {
            if (m_seen[n] == m_walk)
                continue;
            m_seen[n] = m_walk;
            out.push_back(n);
            todo.push_back(n);
        }
    }
    return out;
}

QStringList HierarchySnapshot::sortedByCode(std::vector<Id> ids) const
{
    std::sort(ids.begin(), ids.end(), [&](Id a, Id b) { return m_codeRank[a] < m_codeRank[b]; });
    return namesOf(ids);
}

QStringList HierarchySnapshot::sortedDescendants(const QString &conceptId) const
{
    const Id id = idOf(conceptId);
    return id == NoId ? QStringList() : sortedByCode(closure(id, m_children));
}

QStringList HierarchySnapshot::sortedAncestors(const QString &conceptId) const
{
    const Id id = idOf(conceptId);
    return id == NoId ? QStringList() : sortedByCode(closure(id, m_parents));
}

std::vector<RelationRow> HierarchySnapshot::relations(const QString &conceptId) const
{
    std::vector<RelationRow> out;
    const Id id = idOf(conceptId);
    if (id == NoId)
        return out;
    for (const OwnSlot &s : m_relations[id])
        out.push_back({0, nameOf(id), s.slot, s.value, s.isDefault});
    std::stable_sort(out.begin(), out.end(), [](const RelationRow &a, const RelationRow &b) {
        const int c = db::compareText(a.rel, b.rel);
        return c != 0 ? c < 0 : db::compareText(a.concept2, b.concept2) < 0;
    });
    return out;
}

std::vector<AttributeRow> HierarchySnapshot::attributes(const QString &conceptId) const
{
    std::vector<AttributeRow> out;
    const Id id = idOf(conceptId);
    if (id == NoId)
        return out;
    for (const OwnSlot &s : m_attributes[id])
        out.push_back({0, nameOf(id), s.slot, s.value, s.isDefault});
    std::stable_sort(out.begin(), out.end(), [](const AttributeRow &a, const AttributeRow &b) {
        const int c = db::compareText(a.attribute, b.attribute);
        return c != 0 ? c < 0 : db::compareText(a.value, b.value) < 0;
    });
    return out;
}

// The engine's walk, step for step: from the root down through the conceptId's ancestors
// in identifier order, merging each ancestor's slots when the walk meets it (again each
// time it is met along another path), then the conceptId's own slots cancel theirs.
std::vector<InheritedRow> HierarchySnapshot::inherited(const QString &conceptId, const QString &inheritanceType,
                                                       const QString &include) const
{
    const Id self = idOf(conceptId);
    if (self == NoId)
        return {};
    const bool exclusive = inheritanceType != QLatin1String("c");
    const bool withRelations = include == QLatin1String("all") || include == QLatin1String("rels");
    const bool withAttributes = include == QLatin1String("all") || include == QLatin1String("attrs");

    // The ancestors to merge (the root's own slots are never inherited), each marked
    // while the walk runs and unmarked at its end.
    const std::vector<Id> ancestors = closure(self, m_parents);
    qsizetype workSize = 0;
    for (const Id a : ancestors)
        if (nameOf(a) != m_root) {
            m_work[a] = InWork;
            ++workSize;
        }
    if (workSize == 0)
        return {};
    qsizetype visited = 0;

    InheritTable table;
    const auto value = [](const OwnSlot &s) { return s.isDefault ? s.value + DefaultSuffix : s.value; };
    const auto merge = [&](const OwnSlot &s, const QString &from) {
        const QString v = value(s);
        if (v == NothingValue) {
            table.deleteSlot(s.slot);
            return;
        }
        if (exclusive)
            table.deleteNotFrom(s.slot, from);
        else
            table.deleteValue(s.slot, v);
        table.add(s.slot, v, from);
    };

    struct Frame {
        Id node;
        qsizetype next = 0;
    };
    std::vector<Frame> stack;
    const auto enter = [&](Id n) {
        if (visited == workSize)
            return;
        stack.push_back({n});
        m_onPath[n] = 1;
    };
    const Id root = idOf(m_root);
    if (root != NoId)
        enter(root);
    while (!stack.empty()) {
        Frame &top = stack.back();
        const std::span<const Id> kids = m_children.of(top.node);
        if (top.next == qsizetype(kids.size())) {
            m_onPath[top.node] = 0;
            stack.pop_back();
            continue;
        }
        const Id child = kids[size_t(top.next++)];
        if (m_work[child] == NotInWork)
            continue;
        const QString &name = nameOf(child);
        if (withRelations)
            for (const OwnSlot &s : m_relations[child])
                merge(s, name);
        if (withAttributes)
            for (const OwnSlot &s : m_attributes[child])
                merge(s, name);
        if (m_work[child] == InWork) {
            m_work[child] = Visited;
            ++visited;
        }
        if (!m_onPath[child])
            enter(child);
    }
    for (const Id a : ancestors)
        m_work[a] = NotInWork;
    const auto cancelOwn = [&](const OwnSlot &s) {
        const QString v = value(s);
        if (v == NothingValue)
            table.deleteSlot(s.slot);
        else if (exclusive)
            table.deleteNotFrom(s.slot, conceptId);
        else
            table.deleteValue(s.slot, v);
    };
    for (const OwnSlot &s : m_relations[self])
        cancelOwn(s);
    for (const OwnSlot &s : m_attributes[self])
        cancelOwn(s);
    return table.rows();
}
