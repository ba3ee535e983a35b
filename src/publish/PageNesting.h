#pragma once
// A page's HTML with its elements nested no deeper than MaxNesting where the page view's
// parser would nest them. The parser gives each element the styles of all its ancestors
// and closes a tag by looking up through them, so a page that opens tag after tag and
// closes none ("<b>x<b>x", "<title>x<title>x": no writer of ours makes one, a file from
// elsewhere may hold one) costs it the square of its length, minutes for a megabyte.
// Past MaxNesting an opening tag is left out and its text kept; a page nested less deep
// is left as it is.
//
// In the same way the layout sets a table out whole, each cell once more for every table
// around it, twice as often for each: a row of 200,000 cells ("<td>x" over and over), a
// table of as many rows, or tables nested forty deep hold the window for seconds to hours.
// So a table's cells and rows are counted, each as often as the layout sets it out, and
// past MaxTableWork, or past MaxRowCells cells in a row, the table ends there: the rest of it goes on below it, each cell and
// row it opens a line, its tags left out. No page of ours comes near the bound.
//
//   parts = SetOutLongLists(WithBreakOpportunities(WithNestingBounded(html)));

#include "PageTags.h"

#include <QString>
#include <initializer_list>
#include <vector>

constexpr qsizetype MaxNesting = 100;
constexpr qsizetype MaxTableWork = 1000;
// The cells of one row: the layout shares a table's width among its columns at a cost that
// grows faster than their count, so a row of a thousand cells alone holds the window.
// Every table of ours has two columns.
constexpr qsizetype MaxRowCells = 100;
// The tables of a page, one after another: each is a frame of the document, and adding one
// costs more the more the page holds, so a page of thousands of small tables is set out
// as lines past this many.
constexpr qsizetype MaxPageTables = 200;

QString WithNestingBounded(const QString &html);

// The elements open at a point of a page, outermost first, as the parser nests them.
class OpenElements {
public:
    // What the parser does with an element, by its name.
    enum class Kind { Other, Inline, HoldsNothing, P, Li, Td, Th, Tr, Table, TableSection, Caption, Dl, Dt, Dd, Head, Body };
    static Kind kindOf(QStringView name);
    struct Element {
        QStringView name;
        QStringView tag;  // its opening tag as written; empty for one the parser makes itself
        Kind kind = Kind::Other;
    };
    // Opens or closes, for the tag read, what the parser opens or closes there. False,
    // and nothing changed, for an opening tag that would stand deeper than MaxNesting.
    bool take(const PageTag &tag, QStringView html);
    const std::vector<Element> &elements() const { return m_open; }

private:
    bool open(const Element &element, bool holds);
    void close(QStringView name);
    qsizetype nearest(qsizetype within, std::initializer_list<Kind> kinds) const;

    std::vector<Element> m_open;
};
