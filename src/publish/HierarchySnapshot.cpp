#include "HierarchySnapshot.h"

#include "db/Text.h"
#include "ontology/Inheritance.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>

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

static_assert(std::endian::native == std::endian::little, "words are read first byte lowest");

// NOCASE's fold: ASCII upper case to lower, nothing else.
inline unsigned char foldByte(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (c | 0x20) : c; }

// The same fold on eight bytes at once: each byte from 'A' to 'Z' gains 0x20, and no
// byte from 0x80 up (a piece of a longer character) changes.
inline std::uint64_t foldWord(std::uint64_t w)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    const std::uint64_t low7 = w & (0x7f * ones);
    const std::uint64_t fromA = low7 + (0x80 - 'A') * ones;      // top bit: byte >= 'A'
    const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * ones;  // top bit: byte > 'Z'
    return w | ((fromA & ~pastZ & ~w & (0x80 * ones)) >> 2);
}

// Up to eight bytes from p as one word, the first byte lowest, missing ones zero.
inline std::uint64_t wordAt(const char *p, qsizetype left)
{
    std::uint64_t w = 0;
    std::memcpy(&w, p, left >= 8 ? 8 : size_t(left));
    return w;
}

}  // namespace

// A hash of the bytes as the file compares them, letter case ignored.
std::uint64_t HierarchySnapshot::foldedHash(QByteArrayView bytes)
{
    std::uint64_t h = std::uint64_t(bytes.size()) * 0x9e3779b97f4a7c15ull;
    for (qsizetype i = 0; i < bytes.size(); i += 8)
        h = std::rotl((h ^ foldWord(wordAt(bytes.data() + i, bytes.size() - i))) * 0xff51afd7ed558ccdull, 29);
    // Every bit of the words into the low bits that pick a slot: identifiers that differ
    // only in their last digits would otherwise crowd into runs of neighbouring slots.
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 33);
}

namespace {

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
inline std::uint64_t leadingBytes(QByteArrayView bytes, bool folded)
{
    const std::uint64_t w = wordAt(bytes.data(), bytes.size());
    return __builtin_bswap64(folded ? foldWord(w) : w);
}

// Slot names and values repeat over thousands of rows: one string for each, up to a
// bound, so that a file of unique values costs no more than one string a row.
class SharedTexts {
public:
    QString text(QByteArrayView bytes)
    {
        if (bytes.data() == nullptr)
            return QString();  // Null, as the row holds it
        const std::string_view key(bytes.data(), size_t(bytes.size()));
        if (const auto it = m_texts.find(key); it != m_texts.end())
            return it->second;
        QString text = QString::fromUtf8(bytes);
        if (m_texts.size() < 4096)
            m_texts.emplace(std::string(key), text);
        return text;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, QString, Hash, std::equal_to<>> m_texts;
};

}  // namespace

HierarchySnapshot::Id HierarchySnapshot::idOfStored(QByteArrayView stored, std::uint64_t hash) const
{
    if (m_index.empty())
        return NoId;
    const size_t mask = m_index.size() - 1;
    const std::uint64_t lead = foldWord(wordAt(stored.data(), stored.size()));
    for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
        const IndexSlot &at = m_index[slot];
        if (at.id == NoId)
            return NoId;
        if (at.lead == lead && at.size == stored.size() &&
            (stored.size() <= 8 || sameFolded(storedName(at.id).sliced(8), stored.sliced(8))))
            return at.id;
    }
}

HierarchySnapshot::Id HierarchySnapshot::idOf(const QString &conceptId) const
{
    if (conceptId == m_lastAsked && !m_lastAsked.isNull())
        return m_lastId;
    const QByteArray stored = conceptId.toUtf8();
    m_lastId = idOfStored(stored, foldedHash(stored));
    m_lastAsked = conceptId;
    return m_lastId;
}

void HierarchySnapshot::place(Id id, std::uint64_t hash)
{
    const size_t mask = m_index.size() - 1;
    size_t slot = size_t(hash) & mask;
    while (m_index[slot].id != NoId)
        slot = (slot + 1) & mask;
    const QByteArrayView name = storedName(id);
    m_index[slot] = {foldWord(wordAt(name.data(), name.size())), id, std::uint32_t(name.size())};
}

void HierarchySnapshot::internAll(PendingNames &names, std::vector<Id> &ids)
{
    std::array<std::uint64_t, 128> hashes;
    Q_ASSERT(names.ends.size() <= hashes.size());
    const auto nameAt = [&](size_t i) {
        const std::uint32_t begin = i == 0 ? 0 : names.ends[i - 1];
        return QByteArrayView(names.bytes.data() + begin, qsizetype(names.ends[i] - begin));
    };
    const size_t mask = m_index.size() - 1;
    for (size_t i = 0; i < names.ends.size(); ++i) {
        hashes[i] = foldedHash(nameAt(i));
        __builtin_prefetch(&m_index[size_t(hashes[i]) & mask]);
    }
    for (size_t i = 0; i < names.ends.size(); ++i)
        ids.push_back(intern(nameAt(i), hashes[i]));
    names.bytes.clear();
    names.ends.clear();
}

HierarchySnapshot::Id HierarchySnapshot::intern(QByteArrayView stored, std::uint64_t hash)
{
    const Id found = idOfStored(stored, hash);
    if (found != NoId)
        return found;
    const Id id = Id(size());
    m_bytes.insert(m_bytes.end(), stored.begin(), stored.end());
    m_offsets.push_back(std::uint32_t(m_bytes.size()));
    // At most half full, so that a probe ends soon; the read makes room for every
    // concept first, so only names the CONCEPTS table lacks can make it grow.
    if (size_t(size()) * 2 > m_index.size()) {
        m_index.assign(m_index.size() * 2, {});
        for (Id old = 0; old < id; ++old)
            place(old, foldedHash(storedName(old)));
    }
    place(id, hash);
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
    // Rows whose names are looked up together (see PendingNames): each name costs a
    // wait for memory once the table outgrows the cache, and a batch overlaps them.
    constexpr size_t BatchRows = 32;
    PendingNames pending;
    std::vector<Id> ids;
    const qsizetype concepts = rows("CONCEPTS");
    s.m_offsets.reserve(size_t(concepts) + 1);
    s.m_bytes.reserve(size_t(concepts) * 16);
    // Tens of megabytes to clear at a million concepts: longer than a paint may wait.
    painting.apart([&] { s.m_index.assign(std::bit_ceil(size_t(concepts) * 2 + 64), {}); });
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept FROM CONCEPTS ORDER BY rowid"));
        bool more = true;
        while (more) {
            while (pending.ends.size() < BatchRows * 2 && (more = st.step()))
                pending.add(st.columnUtf8(0));
            s.internAll(pending, ids);
            ids.clear();
            painting.step();
        }
        s.m_tableConcepts = s.size();
    }
    std::vector<std::pair<Id, Id>> links;
    links.reserve(size_t(rows("ISA")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept, ISA FROM ISA"));
        bool more = true;
        while (more) {
            while (pending.ends.size() < BatchRows * 2 && (more = st.step())) {
                pending.add(st.columnUtf8(0));
                pending.add(st.columnUtf8(1));
            }
            s.internAll(pending, ids);
            for (size_t i = 0; i + 1 < ids.size(); i += 2)
                links.emplace_back(ids[i], ids[i + 1]);
            ids.clear();
            painting.step();
        }
    }
    SharedTexts slotNames, values;
    std::vector<std::pair<Id, OwnSlot>> relations;
    relations.reserve(size_t(rows("RELATIONS")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept1, Rel, Concept2, \"Default\" FROM RELATIONS "
                                                  "ORDER BY Relation_ID"));
        while (st.step()) {
            relations.push_back({s.intern(st.columnUtf8(0)),
                                 {slotNames.text(st.columnUtf8(1)), values.text(st.columnUtf8(2)), st.column(3).toBool()}});
            rowDone();
        }
    }
    std::vector<std::pair<Id, OwnSlot>> attributes;
    attributes.reserve(size_t(rows("ATTRIBUTES")));
    {
        db::Statement st(ontology, QStringLiteral("SELECT Concept, Attribute, Value, \"Default\" FROM ATTRIBUTES "
                                                  "ORDER BY Property_ID"));
        while (st.step()) {
            attributes.push_back({s.intern(st.columnUtf8(0)),
                                  {slotNames.text(st.columnUtf8(1)), values.text(st.columnUtf8(2)), st.column(3).toBool()}});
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

    const size_t n = size_t(s.size());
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
        // By the leading bytes a byte at a time from the last (a pass where every name
        // has the same byte there is skipped), each pass keeping the order of the one
        // before: a million names sort in a few passes over them, without comparisons.
        std::vector<Keyed> spare(n);
        for (int shift = 0; shift < 64; shift += 8) {
            std::array<size_t, 257> starts{};
            for (const Keyed &k : keyed)
                ++starts[((k.lead >> shift) & 0xff) + 1];
            if (std::find(starts.begin() + 1, starts.end(), n) != starts.end())
                continue;
            std::partial_sum(starts.begin(), starts.end(), starts.begin());
            for (const Keyed &k : keyed)
                spare[starts[(k.lead >> shift) & 0xff]++] = k;
            keyed.swap(spare);
        }
        for (size_t i = 0; i < n;) {
            size_t j = i + 1;
            while (j < n && keyed[j].lead == keyed[i].lead)
                ++j;
            if (j - i > 1)
                std::sort(keyed.begin() + qsizetype(i), keyed.begin() + qsizetype(j),
                          [&](const Keyed &a, const Keyed &b) { return less(a.id, b.id); });
            i = j;
        }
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
    s.m_rootId = s.idOf(s.m_root);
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
    std::vector<Id> &todo = m_todo;
    todo.assign(1, start);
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
    // Each id's rank is read once, beside it, rather than at every comparison: the ranks
    // of a million names lie far apart in memory, and a list of thousands is compared
    // many times over.
    std::vector<std::uint64_t> ranked(ids.size());
    for (size_t i = 0; i < ids.size(); ++i)
        ranked[i] = std::uint64_t(m_codeRank[ids[i]]) << 32 | ids[i];
    std::sort(ranked.begin(), ranked.end());
    for (size_t i = 0; i < ids.size(); ++i)
        ids[i] = Id(ranked[i]);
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
    if (m_rootId != NoId)
        enter(m_rootId);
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
