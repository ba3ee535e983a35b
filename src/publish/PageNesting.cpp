#include "PageNesting.h"

#include "PageTags.h"

#include <algorithm>

namespace {

using Kind = OpenElements::Kind;

bool is(Kind kind, std::initializer_list<Kind> kinds) { return std::find(kinds.begin(), kinds.end(), kind) != kinds.end(); }

// Whether the parser lets an element stand in the one it would go in; where it does not,
// it goes further up.
bool allowedIn(Kind element, Kind parent)
{
    switch (element) {
    case Kind::Dd:
        return is(parent, {Kind::Dt, Kind::Dl});
    case Kind::Dt:
        return parent == Kind::Dl;
    case Kind::Tr:
        return is(parent, {Kind::Table, Kind::TableSection});
    case Kind::Th:
    case Kind::Td:
        return parent == Kind::Tr;
    case Kind::TableSection:
    case Kind::Caption:
        return parent == Kind::Table;
    case Kind::Body:
        return parent != Kind::Head;
    default:
        return true;
    }
}

}  // namespace

OpenElements::Kind OpenElements::kindOf(QStringView name)
{
    struct Named {
        const char *name;
        Kind kind;
    };
    // Inline: the elements the parser surely sets inline, which a new paragraph looks past
    // for the paragraph it closes. Any other element stops the look, so an inline element
    // this list misses only makes the count deeper than the parser's, never shallower.
    // HoldsNothing: what follows goes on their parent.
    static const Named named[] = {
        {"p", Kind::P}, {"li", Kind::Li}, {"td", Kind::Td}, {"th", Kind::Th}, {"tr", Kind::Tr},
        {"table", Kind::Table}, {"thead", Kind::TableSection}, {"tbody", Kind::TableSection},
        {"tfoot", Kind::TableSection}, {"caption", Kind::Caption}, {"dl", Kind::Dl}, {"dt", Kind::Dt},
        {"dd", Kind::Dd}, {"head", Kind::Head}, {"body", Kind::Body}, {"br", Kind::HoldsNothing},
        {"hr", Kind::HoldsNothing}, {"img", Kind::HoldsNothing}, {"meta", Kind::HoldsNothing},
        {"a", Kind::Inline}, {"b", Kind::Inline}, {"big", Kind::Inline}, {"cite", Kind::Inline},
        {"code", Kind::Inline}, {"dfn", Kind::Inline}, {"em", Kind::Inline}, {"font", Kind::Inline},
        {"i", Kind::Inline}, {"kbd", Kind::Inline}, {"nobr", Kind::Inline}, {"s", Kind::Inline},
        {"samp", Kind::Inline}, {"small", Kind::Inline}, {"span", Kind::Inline}, {"strong", Kind::Inline},
        {"sub", Kind::Inline}, {"sup", Kind::Inline}, {"tt", Kind::Inline}, {"u", Kind::Inline},
        {"var", Kind::Inline},
    };
    if (name.size() > 7)
        return Kind::Other;
    for (const Named &n : named)
        if (qsizetype(qstrlen(n.name)) == name.size() && name.compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
            return n.kind;
    return Kind::Other;
}

bool OpenElements::take(const PageTag &tag, QStringView html)
{
    if (tag.name.isEmpty())
        return true;  // the parser hangs nothing on a tag without a name, nor closes one
    if (tag.kind == PageTag::Close) {
        close(tag.name);
        return true;
    }
    if (tag.kind != PageTag::Open)
        return true;
    const Kind kind = kindOf(tag.name);
    return open({tag.name, html.mid(tag.start, tag.end - tag.start), kind}, !tag.selfClosed && kind != Kind::HoldsNothing);
}

// Opens the element where the parser hangs it, closing what the parser closes there and
// opening the table or row it makes around a lone cell or row; an element that holds
// nothing is not left open.
bool OpenElements::open(const Element &element, bool holds)
{
    std::vector<Element> around;  // the table and row the parser makes for a lone cell or row
    qsizetype keep = qsizetype(m_open.size());  // of the open elements, those that stay
    const auto below = [&](qsizetype i) { return m_open[size_t(i - 1)].kind; };
    if (element.kind == Kind::Td && nearest(keep, {Kind::Tr}) < 0)
        around = {{u"table", {}, Kind::Table}, {u"tr", {}, Kind::Tr}};
    if (element.kind == Kind::Tr && nearest(keep, {Kind::Table}) < 0)
        around = {{u"table", {}, Kind::Table}};
    if (element.kind == Kind::P) {
        // A paragraph closes the one it stands in, past the inline elements between.
        qsizetype block = keep;
        while (block > 0 && below(block) == Kind::Inline)
            --block;
        if (block > 0 && below(block) == Kind::P)
            keep = block - 1;
    }
    if (element.kind == Kind::Li && keep > 0 && below(keep) == Kind::Li)
        --keep;
    if (around.empty())
        while (keep > 0 && !allowedIn(element.kind, below(keep)))
            --keep;
    if (keep + qsizetype(around.size()) + 1 > MaxNesting)
        return false;
    m_open.resize(size_t(keep));
    m_open.insert(m_open.end(), around.begin(), around.end());
    if (holds)
        m_open.push_back(element);
    return true;
}

// Closes the innermost open element of the name and those inside it; a close tag with
// nothing of its name open is passed over.
void OpenElements::close(QStringView name)
{
    for (qsizetype i = qsizetype(m_open.size()) - 1; i >= 0; --i)
        if (m_open[size_t(i)].name.compare(name, Qt::CaseInsensitive) == 0) {
            m_open.resize(size_t(i));
            return;
        }
}

// The innermost of the first `within` open elements of one of the kinds; -1: none.
qsizetype OpenElements::nearest(qsizetype within, std::initializer_list<Kind> kinds) const
{
    for (qsizetype i = within - 1; i >= 0; --i)
        if (is(m_open[size_t(i)].kind, kinds))
            return i;
    return -1;
}

namespace {

bool isTablePart(Kind kind) { return is(kind, {Kind::Td, Kind::Th, Kind::Tr, Kind::Table, Kind::TableSection, Kind::Caption}); }

qsizetype tablesIn(const std::vector<OpenElements::Element> &elements)
{
    return std::count_if(elements.begin(), elements.end(), [](const OpenElements::Element &e) { return e.kind == Kind::Table; });
}

}  // namespace

QString WithNestingBounded(const QString &html)
{
    OpenElements open;
    QString out;
    qsizetype copied = 0;  // how much of `html` is in `out`, or left out
    const auto replace = [&](const PageTag &tag, QStringView by) {
        out += QStringView(html).mid(copied, tag.start - copied);
        out += by;
        copied = tag.end;
    };
    qsizetype work = 0;          // of the outermost table open
    qsizetype rowCells = 0;      // of the row open last
    qsizetype pageTables = 0;    // outermost tables so far
    bool settingOut = false;     // the rest of a table past the bound, as lines after it
    qsizetype tablesLeftOut = 0;  // opened in that rest, whose closes are left out too
    qsizetype tableLevel = 0;    // the open elements around the table set out
    PageTag tag;
    for (qsizetype at = 0; NextPageTag(html, at, tag); at = tag.end) {
        const Kind kind = tag.kind == PageTag::Other ? Kind::Other : OpenElements::kindOf(tag.name);
        if (settingOut && qsizetype(open.elements().size()) < tableLevel)
            settingOut = false;  // what held the table is closed, and the table with it
        if (settingOut && isTablePart(kind)) {
            if (kind == Kind::Table && tag.kind == PageTag::Open && !tag.selfClosed)
                ++tablesLeftOut;
            if (kind == Kind::Table && tag.kind == PageTag::Close && tablesLeftOut-- == 0) {
                settingOut = false;
                tablesLeftOut = 0;
            }
            replace(tag, tag.kind == PageTag::Open && is(kind, {Kind::Td, Kind::Th, Kind::Tr}) ? u"<br>" : u"");
            continue;
        }
        if (tag.kind == PageTag::Open && is(kind, {Kind::Td, Kind::Th, Kind::Tr})) {
            // The layout sets a cell out again for each table around it, twice as often
            // for each; a lone cell or row stands in a table the parser opens for it.
            const auto &elements = open.elements();
            const qsizetype tables = tablesIn(elements);
            const bool lone = std::none_of(elements.begin(), elements.end(), [&](const OpenElements::Element &e) {
                return e.kind == (kind == Kind::Tr ? Kind::Table : Kind::Tr);
            });
            if (tables == 0)
                work = 0;
            work += qsizetype(1) << std::min<qsizetype>(tables + (lone ? 1 : 0) - 1, 30);
            // A lone cell opens a row of its own, as the parser does for it.
            if (kind == Kind::Tr || lone)
                rowCells = 0;
            if (kind != Kind::Tr)
                ++rowCells;
            if (work > MaxTableWork || rowCells > MaxRowCells) {
                // The table ends here; the rest of it goes on as lines below it.
                QString closes;
                for (qsizetype i = 0; i < tables; ++i) {
                    open.take(PageTag{PageTag::Close, 0, 0, u"table"}, html);
                    closes += QLatin1String("</table>");
                }
                tableLevel = qsizetype(open.elements().size());
                settingOut = true;
                tablesLeftOut = 0;
                work = 0;
                rowCells = 0;
                replace(tag, closes + QLatin1String("<br>"));
                continue;
            }
        }
        if (tag.kind == PageTag::Open && kind == Kind::Table && tablesIn(open.elements()) == 0) {
            work = 0;
            if (!tag.selfClosed && ++pageTables > MaxPageTables) {
                // The table goes on as lines where it stands, as the rest of a long one does.
                tableLevel = qsizetype(open.elements().size());
                settingOut = true;
                tablesLeftOut = 0;
                replace(tag, u"<br>");
                continue;
            }
        }
        if (!open.take(tag, html))
            replace(tag, {});
    }
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}
