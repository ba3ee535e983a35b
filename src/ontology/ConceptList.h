#pragma once
// The rows of the concept lists: identifiers of the open ontology in identifier order.
//
// The main list (listView) knows all its rows at once: however many concepts there are,
// only the first identifier of every page of about 1024 rows stays in memory, read in one
// pass over the index; the rows in between are fetched a page at a time when they are
// drawn or searched, and only a few pages are kept. A concept added, renamed or deleted
// changes one page, so the list follows a change without being read again.
//
// A page is read by its keys, never by its position: its rows are those from its first
// identifier up to the next page's, as the file holds them when it is read. Another
// instance that adds or removes concepts moves no row into a neighbour's page; a page
// read again with more or fewer rows than it had is counted again, and the list tells its
// view (ui::RowSource::takeShifts).
//
// The lists of the add dialog and the pickers (parentsOfType, ofType, relatable) choose
// by Type. Each type is read in identifier order from the index by type and identifier,
// and the types are merged; these lists never read a concept's row. The pickers open on
// their first rows and read on from where they stopped, as the list asks (ui::DataList
// does so in the turns of the event loop, and at once for End or a typed prefix further
// on): a picker of a million concepts is up at once, with its whole scroll bar a moment
// later.

#include "db/Database.h"
#include "ui/RowSource.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class ConceptList : public ui::RowSource {
public:
    static constexpr int PageSize = 1024;
    // What a list read as it is shown reads at open, and then at each step on.
    static constexpr int FirstRows = 4 * PageSize;
    static constexpr int ReadOnRows = 8 * PageSize;

    // The concept list under the list-view option. listTop 1: only the concepts of the
    // subset activeSet; 2: relations (Type 4 and 14) hidden; any other value: every concept.
    static std::shared_ptr<ConceptList> listView(const db::Database &db, int listTop, int activeSet);
    // The concepts of one subset.
    static std::shared_ptr<ConceptList> inSubset(const db::Database &db, int subset);
    // The concepts a new concept of this type may be placed under: its own type and the root.
    static std::shared_ptr<ConceptList> parentsOfType(const db::Database &db, int type);
    // The concepts of one type.
    static std::shared_ptr<ConceptList> ofType(const db::Database &db, int type);
    // The concepts a relation or a domain or range may point to: neither attributes nor relations.
    static std::shared_ptr<ConceptList> relatable(const db::Database &db);

    // Conditions joined to the others with AND (bound values in params), or "" for every
    // concept. A list's rows are the union of its parts; no concept meets two of them.
    struct Part {
        QString filter;
        QVariantList params;
        // True when an index gives the part's rows in identifier order (the indexes by type
        // and by subset, each with the identifier); otherwise a page may be read along the
        // identifier index.
        bool inIdentifierOrder = false;
        // The filter for reading a page: its fields kept from any index ("+(...)") when
        // the identifier index reads a page quicker.
        QString pageFilter = {};
    };
    // Whether a list must know its count at open (the main list's and the Transfer
    // window's figures) or may read on as it is shown. A list read on needs every part
    // in identifier order; one that has not is read at once.
    enum class Reading { AtOnce, AsShown };
    ConceptList(const db::Database &db, std::vector<Part> parts, Reading reading = Reading::AtOnce);
    ConceptList(const db::Database &db, const QString &filter, const QVariantList &params)
        : ConceptList(db, std::vector<Part>{{filter, params}})
    {
    }

    // The rows read so far; all of them once canFetchMore() is false.
    int rowCount() const override;
    QString text(int row) override;
    bool canFetchMore() const override { return !m_complete; }
    int fetchMore() override;

    // The first row whose identifier begins with prefix, letters compared without regard
    // to case as the file compares them and every other character taken as itself; -1
    // when no identifier begins so, or the prefix is empty. Both read on as far as the
    // answer lies.
    int findPrefix(const QString &prefix) override;
    // The row of this identifier (any letter case, as the key compares), -1 when the
    // list does not show it.
    int find(const QString &identifier) override;

    // After one change of the file (a command's transaction, or a notice of one): the
    // concepts under the identifiers removed left it, and concepts were stored under those
    // added; a rename is both. The list reads again each page the change touched, once.
    // A change of a few concepts is told to the view row by row, each row that came or
    // went at its own row, in order: a rename moves two rows. A page still held from its
    // last reading is compared with what it held, so that rows another instance wrote, or
    // a concept of the same change told later, are placed exactly too; otherwise what the
    // identifiers do not account for is counted at the page's end. A change of many is
    // counted page by page, at each page's end: the view pays for every row it is told
    // of with a pass over all its rows. Identifiers beyond the rows read so far move
    // nothing: the list meets them in their place when it reads on. True when the list's
    // rows changed.
    bool conceptsChanged(const QStringList &removed, const QStringList &added);
    // True when the list-view option lets the list show the concept stored under this identifier.
    bool shows(const QString &identifier) const;

private:
    // Up to this many identifiers, a change is told row by row.
    static constexpr qsizetype FewChanges = 32;

    struct Page {
        // No row of the page is below it, and every row of the next page is at or above
        // the next page's; the first page also holds any row below its own.
        QString firstKey;
        int size = 0;  // the rows it held when it was last read
    };
    // A page's identifiers as the file stores them, one after another: a page is read
    // without making a string of each of its thousand rows, and a row becomes one only
    // when it is asked for (a list checked here and there reads a page for each row).
    class PageRows {
    public:
        size_t size() const { return m_ends.size(); }
        QByteArrayView stored(size_t i) const
        {
            const int from = i == 0 ? 0 : m_ends[i - 1];
            return QByteArrayView(m_bytes).sliced(from, m_ends[i] - from);
        }
        QString at(size_t i) const { return QString::fromUtf8(stored(i)); }
        std::vector<QString> texts() const;
        void clear();
        void reserve(size_t rows);
        void append(QByteArrayView identifier);
        void resize(size_t rows);

    private:
        QByteArray m_bytes;
        std::vector<int> m_ends;  // where each row's bytes end
    };
    // The rows of the page, read from the file by its keys when the cache lacks them; a
    // page that holds more or fewer rows than it had is counted again.
    const PageRows &page(int index);
    // The page's rows as the file holds them now, into rows.
    void readPage(int index, PageRows &rows) const;
    // The page now holds this many rows: the difference is a shift at the page's end
    // (which of its rows came or went is not known).
    void settle(int index, int size);
    // The page's rows as the list last counted them, when the cache still holds them.
    const PageRows *cached(int index) const;
    // Keeps the rows read for the page in the cache.
    void cache(int index, PageRows rows);
    // The page held the rows was and holds those now: each row that came or went is a
    // shift at its own row, in order. True when any did.
    bool shiftRows(int index, const std::vector<QString> &was, const std::vector<QString> &now);
    // The page that holds the row, one of the rows there are.
    int pageHolding(int row) const;
    // The page whose rows a key belongs between.
    int pageOf(const QString &key) const;
    // Drops pages left empty and splits pages grown to twice their size.
    void tidyPages();
    // The first row whose identifier is not below text, or rowCount() once every row is read.
    int lowerBound(const QString &text);
    // Among the rows read so far.
    int lowerBoundRead(const QString &text);
    // True when the list has rows left to read and the identifier would come after them.
    bool beyondRead(const QString &identifier) const;
    // Up to rows more rows after the last one read, or all that are left when rows is
    // negative; how many came.
    int readOn(int rows);
    void recount();
    void forgetPages();
    // Every part's rows from low on (from the first row when low is null; low itself only
    // when included), in identifier order, merged; at most limit of them, or all when
    // limit is negative, until row returns false (a page: each part read by its page
    // filter). Calls row with each identifier's stored bytes, which the call may convert:
    // a pass over every row converts only the few it keeps.
    void readRows(const QString *low, bool included, int limit, bool asPage,
                  const std::function<bool(QByteArrayView)> &row) const;

    db::Database m_db;
    std::vector<Part> m_parts;

    std::vector<Page> m_pages;
    std::vector<int> m_offsets;  // the first row of every page
    int m_count = 0;
    bool m_complete = false;
    QString m_last;  // the last row read while some are left: the reading goes on after it
    struct CachedPage {
        int index = -1;
        PageRows rows;
    };
    std::array<CachedPage, 4> m_cache;
    size_t m_nextSlot = 0;
};
