#include "ConceptList.h"

#include "ConceptTypes.h"
#include "db/Schema.h"
#include "db/Text.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace {

bool below(const QString &a, const QString &b) { return db::compareText(a, b) < 0; }

}  // namespace

std::vector<QString> ConceptList::PageRows::texts() const
{
    std::vector<QString> out;
    out.reserve(size());
    for (size_t i = 0; i < size(); ++i)
        out.push_back(at(i));
    return out;
}

void ConceptList::PageRows::clear()
{
    m_bytes.clear();
    m_ends.clear();
}

void ConceptList::PageRows::reserve(size_t rows)
{
    // Identifiers are short: a guess that a page's bytes rarely outgrow.
    m_bytes.reserve(qsizetype(rows) * 16);
    m_ends.reserve(rows);
}

void ConceptList::PageRows::append(QByteArrayView identifier)
{
    const qsizetype at = m_bytes.size();
    m_bytes.resize(at + identifier.size());
    std::memcpy(m_bytes.data() + at, identifier.data(), size_t(identifier.size()));
    m_ends.push_back(int(m_bytes.size()));
}

void ConceptList::PageRows::resize(size_t rows)
{
    if (rows >= size())
        return;
    m_ends.resize(rows);
    m_bytes.truncate(rows == 0 ? 0 : m_ends.back());
}

std::shared_ptr<ConceptList> ConceptList::listView(const db::Database &db, int listTop, int activeSet)
{
    if (listTop == 1)
        return inSubset(db, activeSet);
    if (listTop == 2)
        return std::make_shared<ConceptList>(db, QStringLiteral("Type <> ? AND Type <> ?"),
                                             QVariantList{RelationType, HiddenRelationType});
    return std::make_shared<ConceptList>(db, QString(), QVariantList{});
}

namespace {

// A file that could not take an index when it was opened reads its pages without it, as
// a list of a filtered field that no index orders does.
bool hasIndex(const db::Database &db, const QString &name)
{
    db::Statement st(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ?"));
    st.bind(1, db::indexSqlName(QStringLiteral("CONCEPTS"), name));
    return st.step();
}

ConceptList::Part typeIs(const db::Database &db, int type)
{
    return {QStringLiteral("Type = ?"), QVariantList{type}, hasIndex(db, QStringLiteral("Type"))};
}

}  // namespace

std::shared_ptr<ConceptList> ConceptList::inSubset(const db::Database &db, int subset)
{
    const Part part{QStringLiteral("Subset_ID = ?"), QVariantList{subset}, hasIndex(db, QStringLiteral("Subset"))};
    return std::make_shared<ConceptList>(db, std::vector<Part>{part});
}

// The add dialog is opened once for many concepts, each placed by End or a typed prefix:
// it reads its parents at open, and those keys answer at once. A picker is opened for one
// choice, so it is up at once and reads on.
std::shared_ptr<ConceptList> ConceptList::parentsOfType(const db::Database &db, int type)
{
    return std::make_shared<ConceptList>(db, std::vector<Part>{typeIs(db, type), typeIs(db, RootType)});
}

std::shared_ptr<ConceptList> ConceptList::ofType(const db::Database &db, int type)
{
    return std::make_shared<ConceptList>(db, std::vector<Part>{typeIs(db, type)}, Reading::AsShown);
}

// Every type the file's concepts are stored with but attributes and relations (an
// imported file may hold codes of its own), each read from the index by type. The types
// are found by one look-up in the index each, not by reading it through.
std::shared_ptr<ConceptList> ConceptList::relatable(const db::Database &db)
{
    std::vector<Part> parts;
    db::Statement next(db, QStringLiteral("SELECT min(Type) FROM CONCEPTS WHERE Type > ?"));
    QVariant type = -1;
    for (;;) {
        next.bind(1, type);
        next.step();
        type = next.column(0);
        next.reset();
        if (type.isNull())
            break;
        if (type.toInt() != AttributeType && type.toInt() != RelationType)
            parts.push_back(typeIs(db, type.toInt()));
    }
    return std::make_shared<ConceptList>(db, std::move(parts), Reading::AsShown);
}

ConceptList::ConceptList(const db::Database &db, std::vector<Part> parts, Reading reading)
    : m_db(db), m_parts(std::move(parts))
{
    for (Part &part : m_parts)
        part.pageFilter = part.filter;
    // Reading on goes along the parts' own order; a part without it is read whole, once.
    const bool ordered =
        std::all_of(m_parts.begin(), m_parts.end(), [](const Part &p) { return p.inIdentifierOrder; });
    readOn(reading == Reading::AsShown && ordered ? FirstRows : -1);
    // A page read along the identifier index passes over the concepts the filter leaves
    // out, about PageSize * all / m_count of them; read by an index on a filtered field
    // (the subset's), it sorts every listed row from the page's first on. The first is
    // cheaper once the list holds more than sqrt(PageSize * all) rows: a subset of most
    // concepts then reads a page in a few milliseconds instead of sorting the subset.
    if (m_parts.size() == 1 && !m_parts.front().filter.isEmpty() && !m_parts.front().inIdentifierOrder) {
        const qint64 all = m_db.scalar(QStringLiteral("SELECT count(*) FROM CONCEPTS")).toLongLong();
        if (qint64(m_count) * m_count >= qint64(PageSize) * all)
            m_parts.front().pageFilter = QStringLiteral("+(") + m_parts.front().filter + QLatin1Char(')');
    }
}

int ConceptList::readOn(int rows)
{
    if (m_complete)
        return 0;
    const bool first = m_count == 0 && m_last.isEmpty();
    int n = 0;
    QString last;
    readRows(first ? nullptr : &m_last, false, rows, false, [&](QByteArrayView identifier) {
        if (m_pages.empty() || m_pages.back().size >= PageSize)
            m_pages.push_back({QString::fromUtf8(identifier), 0});
        ++m_pages.back().size;
        if (++n == rows)
            last = QString::fromUtf8(identifier);
        return true;
    });
    m_complete = rows < 0 || n < rows;
    m_last = m_complete ? QString() : last;
    forgetPages();  // the last page read grew
    recount();
    return n;
}

bool ConceptList::beyondRead(const QString &identifier) const { return !m_complete && below(m_last, identifier); }

int ConceptList::fetchMore() { return readOn(ReadOnRows); }

void ConceptList::readRows(const QString *low, bool included, int limit, bool asPage,
                           const std::function<bool(QByteArrayView)> &row) const
{
    struct Run {
        std::unique_ptr<db::Statement> st;
        QByteArrayView next;  // the statement's own bytes until it steps again
        bool more = false;
    };
    std::vector<Run> runs;
    for (const Part &part : m_parts) {
        QString sql = QStringLiteral("SELECT Concept FROM CONCEPTS WHERE ") +
                      (!low ? QStringLiteral("1") : included ? QStringLiteral("Concept >= ?") : QStringLiteral("Concept > ?"));
        const QString &filter = asPage ? part.pageFilter : part.filter;
        if (!filter.isEmpty())
            sql += QStringLiteral(" AND ") + filter;
        sql += QStringLiteral(" ORDER BY Concept");
        if (limit >= 0)
            sql += QStringLiteral(" LIMIT %1").arg(limit);
        Run run{std::make_unique<db::Statement>(m_db, sql), {}, false};
        int at = 1;
        if (low)
            run.st->bind(at++, *low);
        for (const QVariant &p : part.params)
            run.st->bind(at++, p);
        run.more = run.st->step();
        if (run.more)
            run.next = run.st->columnUtf8(0);
        runs.push_back(std::move(run));
    }
    for (int n = 0; limit < 0 || n < limit; ++n) {
        Run *least = nullptr;
        for (Run &r : runs)
            if (r.more && (!least || db::compareStored(r.next, least->next) < 0))
                least = &r;
        if (!least || !row(least->next))
            return;
        least->more = least->st->step();
        if (least->more)
            least->next = least->st->columnUtf8(0);
    }
}

int ConceptList::rowCount() const { return m_count; }

void ConceptList::recount()
{
    m_offsets.resize(m_pages.size());
    int n = 0;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        m_offsets[i] = n;
        n += m_pages[i].size;
    }
    m_count = n;
}

void ConceptList::forgetPages()
{
    for (CachedPage &c : m_cache)
        c = {};
}

void ConceptList::readPage(int index, PageRows &rows) const
{
    const Page &p = m_pages[size_t(index)];
    // The page ends before the next page's first key, or with the last row read so far.
    QString end;
    bool endIncluded = false;
    if (index + 1 < int(m_pages.size())) {
        end = m_pages[size_t(index) + 1].firstKey;
    } else if (!m_complete) {
        end = m_last;
        endIncluded = true;
    }
    const bool bounded = !end.isEmpty();
    const QByteArray endStored = end.toUtf8();
    const auto pastEnd = [&](int compared) { return endIncluded ? compared > 0 : compared >= 0; };
    rows.clear();
    rows.reserve(size_t(p.size));
    // As many rows as the page held are taken as they come; only past them is each row
    // compared with the page's end, and the rows taken are cut back if the page shrank.
    // A row compared with the end costs more than reading it.
    readRows(index > 0 ? &p.firstKey : nullptr, true, -1, true, [&](QByteArrayView identifier) {
        if (bounded && int(rows.size()) >= p.size && pastEnd(db::compareStored(identifier, endStored)))
            return false;
        rows.append(identifier);
        return true;
    });
    const size_t unchecked = std::min(rows.size(), size_t(p.size));
    if (bounded && unchecked > 0 && pastEnd(db::compareStored(rows.stored(unchecked - 1), endStored))) {
        // The first row past the end, among those taken unchecked (they are in order).
        size_t low = 0, high = unchecked - 1;
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (pastEnd(db::compareStored(rows.stored(mid), endStored)))
                high = mid;
            else
                low = mid + 1;
        }
        rows.resize(low);
    }
}

void ConceptList::settle(int index, int size)
{
    Page &p = m_pages[size_t(index)];
    if (p.size == size)
        return;
    const int was = std::exchange(p.size, size);
    recount();
    shifted(m_offsets[size_t(index)] + std::min(was, size), size - was);
}

void ConceptList::cache(int index, PageRows rows)
{
    for (CachedPage &c : m_cache)
        if (c.index == index) {
            c.rows = std::move(rows);
            return;
        }
    CachedPage &slot = m_cache[m_nextSlot];
    m_nextSlot = (m_nextSlot + 1) % m_cache.size();
    slot.index = index;
    slot.rows = std::move(rows);
}

const ConceptList::PageRows *ConceptList::cached(int index) const
{
    for (const CachedPage &c : m_cache)
        if (c.index == index && int(c.rows.size()) == m_pages[size_t(index)].size)
            return &c.rows;
    return nullptr;
}

const ConceptList::PageRows &ConceptList::page(int index)
{
    if (const PageRows *rows = cached(index))
        return *rows;
    // The page read takes the place, and the memory, of the one read longest ago.
    CachedPage &slot = m_cache[m_nextSlot];
    m_nextSlot = (m_nextSlot + 1) % m_cache.size();
    slot.index = -1;
    readPage(index, slot.rows);
    settle(index, int(slot.rows.size()));
    slot.index = index;
    return slot.rows;
}

int ConceptList::pageHolding(int row) const
{
    return int(std::upper_bound(m_offsets.begin(), m_offsets.end(), row) - m_offsets.begin()) - 1;
}

QString ConceptList::text(int row)
{
    for (;;) {
        if (row < 0 || row >= m_count)
            return {};
        const int index = pageHolding(row);
        const int first = m_offsets[size_t(index)];
        const PageRows &rows = page(index);
        const size_t at = size_t(row - first);
        if (at < rows.size())
            return rows.at(at);
        // The page holds fewer rows than it had: the row lies further on now.
    }
}

int ConceptList::pageOf(const QString &key) const
{
    const auto after = std::upper_bound(m_pages.begin(), m_pages.end(), key,
                                        [](const QString &k, const Page &p) { return below(k, p.firstKey); });
    return std::max(0, int(after - m_pages.begin()) - 1);
}

int ConceptList::lowerBound(const QString &text)
{
    for (;;) {
        const int row = lowerBoundRead(text);
        if (row < m_count || m_complete)
            return row;
        readOn(ReadOnRows);
    }
}

int ConceptList::lowerBoundRead(const QString &text)
{
    // The page the text belongs in holds the answer, or the answer is the first row of
    // a page after it.
    for (int p = m_pages.empty() ? 0 : pageOf(text); p < int(m_pages.size()); ++p) {
        const PageRows &rows = page(p);
        const QByteArray stored = text.toUtf8();
        size_t low = 0, high = rows.size();
        while (low < high) {
            const size_t mid = low + (high - low) / 2;
            if (db::compareStored(rows.stored(mid), stored) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        if (low < rows.size())
            return m_offsets[size_t(p)] + int(low);
    }
    return m_count;
}

int ConceptList::findPrefix(const QString &prefix)
{
    if (prefix.isEmpty())
        return -1;
    const int row = lowerBound(prefix);
    if (row >= rowCount())
        return -1;
    return db::sameText(text(row).left(prefix.size()), prefix) ? row : -1;
}

int ConceptList::find(const QString &identifier)
{
    if (identifier.isEmpty())
        return -1;
    const int row = lowerBound(identifier);
    return row < rowCount() && db::sameText(text(row), identifier) ? row : -1;
}

bool ConceptList::shows(const QString &identifier) const
{
    for (const Part &part : m_parts) {
        db::Statement st(m_db, QStringLiteral("SELECT 1 FROM CONCEPTS WHERE Concept = ?") +
                                   (part.filter.isEmpty() ? QString() : QStringLiteral(" AND ") + part.filter));
        st.bind(1, identifier);
        for (int i = 0; i < part.params.size(); ++i)
            st.bind(i + 2, part.params.at(i));
        if (st.step())
            return true;
    }
    return false;
}

bool ConceptList::conceptsChanged(const QStringList &removed, const QStringList &added)
{
    const bool few = removed.size() + added.size() <= FewChanges;
    std::vector<QString> gone, came;
    for (const QString &id : removed)
        if (!m_pages.empty() && !beyondRead(id))
            gone.push_back(id);
    // Looking each one up costs a query; a concept the list does not show is in none of
    // its pages, which many changes read anyway.
    for (const QString &id : added)
        if (!beyondRead(id) && (!few || shows(id)))
            came.push_back(id);
    if (gone.empty() && came.empty())
        return false;
    std::sort(came.begin(), came.end(), below);
    if (m_pages.empty()) {
        m_pages.push_back({came.front(), 0});
        recount();
    }
    std::vector<int> touched;
    for (const std::vector<QString> *ids : {&gone, &came})
        for (const QString &id : *ids)
            touched.push_back(pageOf(id));
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());

    const auto among = [](const std::vector<QString> &rows, const QString &id) {
        const auto it = std::lower_bound(rows.begin(), rows.end(), id, below);
        return it != rows.end() && db::sameText(*it, id);
    };
    bool changed = false;
    // In page order, so that each shift is numbered as the rows stand after the ones before.
    for (const int p : touched) {
        PageRows read;
        readPage(p, read);
        const int counted = int(read.size());
        if (few) {
            const std::vector<QString> now = read.texts();
            std::vector<QString> was;
            if (const PageRows *held = cached(p)) {
                was = held->texts();
            } else {
                // The page as it stood before the change, had nothing else changed it;
                // when the list counted the page as it stands already (a notice of a
                // concept it showed already, or never showed), nothing moved there.
                for (const QString &row : now)
                    if (!among(came, row))
                        was.push_back(row);
                for (const QString &id : gone)
                    if (pageOf(id) == p && !among(now, id) && !among(was, id))
                        was.insert(std::lower_bound(was.begin(), was.end(), id, below), id);
                if (int(was.size()) != m_pages[size_t(p)].size && int(now.size()) == m_pages[size_t(p)].size)
                    was = now;
            }
            changed = shiftRows(p, was, now) || changed;
        }
        changed = changed || counted != m_pages[size_t(p)].size;
        settle(p, counted);  // what the change does not account for
        cache(p, std::move(read));
    }
    tidyPages();
    return changed;
}

bool ConceptList::shiftRows(int index, const std::vector<QString> &was, const std::vector<QString> &now)
{
    Page &page = m_pages[size_t(index)];
    int row = m_offsets[size_t(index)];
    bool moved = false;
    size_t i = 0, j = 0;
    while (i < was.size() || j < now.size()) {
        const int order = i == was.size() ? 1 : j == now.size() ? -1 : db::compareText(was[i], now[j]);
        if (order < 0) {
            ++i;
            if (page.size == 0)
                continue;  // a row the list never counted
            --page.size;
            shifted(row, -1);
            moved = true;
        } else if (order > 0) {
            ++j;
            ++page.size;
            shifted(row++, 1);
            moved = true;
        } else {
            ++i;
            ++j;
            ++row;
        }
    }
    recount();
    return moved;
}

void ConceptList::tidyPages()
{
    for (size_t i = 0; i < m_pages.size();) {
        if (m_pages[i].size == 0) {
            // Its keys go to the page before it (or, for the first page, the one after).
            m_pages.erase(m_pages.begin() + qsizetype(i));
            forgetPages();
            recount();
            continue;
        }
        // A page that grew to twice its size is split, so a page stays quick to read.
        if (m_pages[i].size >= 2 * PageSize) {
            const PageRows &rows = page(int(i));
            if (int(rows.size()) >= 2 * PageSize) {
                const int half = int(rows.size()) / 2;
                // Taken before the pages change: forgetting them clears the rows read.
                Page second{rows.at(size_t(half)), int(rows.size()) - half};
                m_pages.insert(m_pages.begin() + qsizetype(i) + 1, std::move(second));
                m_pages[i].size = half;
                forgetPages();
                recount();
                continue;
            }
        }
        ++i;
    }
}
