#include "Hierarchy.h"

#include "Global.h"


namespace {

const QString ChildrenSql = QStringLiteral("SELECT Concept FROM ISA WHERE ISA = ? ORDER BY Concept");
const QString ParentsSql = QStringLiteral("SELECT ISA FROM ISA WHERE Concept = ? ORDER BY ISA");
// Every link, grouped by the node whose neighbours it gives, each group in the order the
// queries above give it: read from the index that serves them, which holds both columns.
const QString AllChildrenSql = QStringLiteral("SELECT ISA, Concept FROM ISA ORDER BY ISA, Concept");
const QString AllParentsSql = QStringLiteral("SELECT Concept, ISA FROM ISA ORDER BY Concept, ISA");

// A walk reads every link at once when it has expanded this share of them (one in
// FullReadShare) and at least MinExpansions nodes: a read of every link costs about what
// that many queries by node cost, so a walk that reaches far takes about half its time,
// and a small one never pays for the whole file.
constexpr qsizetype FullReadShare = 8;
constexpr qsizetype MinExpansions = 4096;

char foldedChar(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// An identifier as the file compares it: ASCII letters without regard to case.
QByteArray folded(QByteArrayView utf8)
{
    QByteArray bytes = utf8.toByteArray();
    for (char &c : bytes)
        c = foldedChar(c);
    return bytes;
}

bool sameFolded(QByteArrayView utf8, const QByteArray &foldedKey)
{
    if (utf8.size() != foldedKey.size())
        return false;
    for (qsizetype i = 0; i < utf8.size(); ++i)
        if (foldedChar(utf8[i]) != foldedKey[i])
            return false;
    return true;
}

QStringList column(db::Statement &st, const QString &key)
{
    st.bind(1, key);
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

}  // namespace

QStringList GetChildren(const QString &identifier)
{
    db::Statement st(OntologyDB, ChildrenSql);
    return column(st, identifier);
}

QStringList GetParents(const QString &identifier)
{
    db::Statement st(OntologyDB, ParentsSql);
    return column(st, identifier);
}

bool IsLeafConcept(const QString &identifier, qsizetype *count)
{
    const qsizetype n =
        OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM ISA WHERE ISA = ?"), {identifier}).toLongLong();
    if (count)
        *count = n;
    return n == 0;
}

QStringList GetDescendants(const QString &identifier)
{
    return HierarchyWalk(identifier, HierarchyWalk::Direction::Down).next(-1);
}

QStringList GetAncestors(const QString &identifier)
{
    return HierarchyWalk(identifier, HierarchyWalk::Direction::Up).next(-1);
}

// The order both walks keep: a node's neighbours are listed before any of them is
// expanded, then each neighbour is expanded in turn, depth first. Expanding a node a
// second time could only repeat entries already listed, so each node is expanded once;
// that is also what makes a cycle harmless.
HierarchyWalk::HierarchyWalk(const QString &start, Direction direction) : m_start(start), m_direction(direction) {}

namespace {

char16_t foldedUnit(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u - u'A' + u'a') : u;
}

}  // namespace

bool HierarchyWalk::FoldedKey::operator==(const FoldedKey &other) const
{
    if (identifier.size() != other.identifier.size())
        return false;
    for (qsizetype i = 0; i < identifier.size(); ++i)
        if (foldedUnit(identifier[i]) != foldedUnit(other.identifier[i]))
            return false;
    return true;
}

size_t qHash(const HierarchyWalk::FoldedKey &key, size_t seed)
{
    size_t h = seed ^ size_t(key.identifier.size());
    for (const QChar c : key.identifier)
        h = h * 1099511628211u ^ foldedUnit(c);
    return h;
}

QStringList HierarchyWalk::neighbours(db::Statement &query, const QString &node)
{
    if (!m_allNeighbours)
        return column(query, node);
    return m_allNeighbours->value(FoldedKey{node});
}

void HierarchyWalk::expand(db::Statement &query, const QString &node)
{
    Frame frame{neighbours(query, node), {}, 0};
    // A hash grows by doubling, placing every entry again at once: at 65,536 concepts a
    // tenth of a second in one turn of a window's walk. A walk that gets this far is a long
    // one, and its hash is made at once as large as the links could ever make it.
    if (!m_sized && m_met.size() + frame.neighbours.size() > GrowsAtOnceUpTo) {
        m_sized = true;
        const qsizetype links = OntologyDB.scalar(QStringLiteral("SELECT count(*) FROM ISA")).toLongLong() + 1;
        m_met.reserve(links);
        m_expandedAt.reserve(size_t(links));
    }
    frame.numbers.reserve(size_t(frame.neighbours.size()));
    for (const QString &n : frame.neighbours) {
        const qsizetype before = m_met.size();
        qsizetype &number = m_met[n];  // one hash look-up both tests and records the node
        if (m_met.size() != before) {
            number = qsizetype(m_expandedAt.size());
            m_expandedAt.push_back(0);
            m_ready << n;
        }
        frame.numbers.push_back(number);
    }
    m_stack.push_back(std::move(frame));
}

QStringList HierarchyWalk::next(qsizetype max)
{
    if (done())
        return {};
    // One read transaction for the steps taken now: the file is locked and checked once,
    // not once for every node.
    db::Transaction read(OntologyDB, db::Transaction::Kind::Read);
    db::Statement st(OntologyDB, m_direction == Direction::Down ? ChildrenSql : ParentsSql);
    if (!m_started) {
        m_started = true;
        m_met.insert(m_start, 0);
        m_expandedAt.push_back(1);
        expand(st, m_start);
    }
    while (!m_stack.empty() && (max < 0 || m_ready.size() < max)) {
        Frame &top = m_stack.back();
        if (top.next == top.neighbours.size()) {
            m_stack.pop_back();
            continue;
        }
        const qsizetype at = top.next++;
        char &expanded = m_expandedAt[size_t(top.numbers[size_t(at)])];
        if (expanded)
            continue;
        expanded = 1;
        const QString node = top.neighbours.at(at);
        if (max < 0 && !m_allNeighbours && ++m_expanded >= MinExpansions) {
            if (m_links < 0)
                m_links = OntologyDB.scalar(QStringLiteral("SELECT COALESCE(max(rowid), 0) FROM ISA")).toLongLong();
            if (m_expanded * FullReadShare >= m_links) {
                readAllNeighbours();
                // The rest of the walk lists about as many nodes as there are links.
                m_met.reserve(m_links);
                m_expandedAt.reserve(size_t(m_links));
            }
        }
        expand(st, node);
    }
    read.commit();
    QStringList out;
    if (max < 0 || m_ready.size() <= max) {
        out.swap(m_ready);
    } else {
        out = m_ready.mid(0, max);
        m_ready.remove(0, max);
    }
    return out;
}

void HierarchyWalk::readAllNeighbours()
{
    QHash<FoldedKey, QStringList> all;
    db::Statement st(OntologyDB, m_direction == Direction::Down ? AllChildrenSql : AllParentsSql);
    QByteArray group;
    QStringList *list = nullptr;
    while (st.step()) {
        const QByteArrayView node = st.columnUtf8(0);
        if (node.isNull())
            continue;  // a link to no node, which no query by node meets
        // The rows come grouped by the node: only a new group looks its list up.
        if (!list || !sameFolded(node, group)) {
            group = folded(node);
            list = &all[FoldedKey{QString::fromUtf8(node.data(), node.size())}];
        }
        const QByteArrayView neighbour = st.columnUtf8(1);
        list->append(QString::fromUtf8(neighbour.data(), neighbour.size()));
    }
    m_allNeighbours = std::move(all);
}
