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

QStringList HierarchyWalk::neighbours(db::Statement &query, const QString &node)
{
    if (!m_allNeighbours)
        return column(query, node);
    return m_allNeighbours->value(folded(node.toUtf8()));
}

void HierarchyWalk::expand(db::Statement &query, const QString &node)
{
    QStringList found = neighbours(query, node);
    for (const QString &n : found) {
        const qsizetype before = m_met.size();
        m_met[n];  // one hash look-up both tests and records the node
        if (m_met.size() != before)
            m_ready << n;
    }
    m_stack.push_back({std::move(found)});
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
        m_met.insert(m_start, true);
        expand(st, m_start);
    }
    while (!m_stack.empty() && (max < 0 || m_ready.size() < max)) {
        Frame &top = m_stack.back();
        if (top.next == top.neighbours.size()) {
            m_stack.pop_back();
            continue;
        }
        const QString node = top.neighbours.at(top.next++);
        bool &expanded = m_met[node];
        if (expanded)
            continue;
        expanded = true;
        if (max < 0 && !m_allNeighbours && ++m_expanded >= MinExpansions) {
            if (m_links < 0)
                m_links = OntologyDB.scalar(QStringLiteral("SELECT COALESCE(max(rowid), 0) FROM ISA")).toLongLong();
            if (m_expanded * FullReadShare >= m_links)
                readAllNeighbours();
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
    QHash<QByteArray, QStringList> all;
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
            list = &all[group];
        }
        const QByteArrayView neighbour = st.columnUtf8(1);
        list->append(QString::fromUtf8(neighbour.data(), neighbour.size()));
    }
    m_allNeighbours = std::move(all);
}
