#pragma once
// A page's tags as the page view's HTML parser reads them, for the passes that prepare a
// page for it (PageView.h, PageSetOut.h): every "<" opens a tag; a quoted attribute value
// may hold ">"; a tag without its ">" runs to the end of the page; a comment runs to its
// "-->". A pass that reads tags any other way sees a page the parser does not.
//
//   PageTag tag;
//   for (qsizetype at = 0; NextPageTag(html, at, tag); at = tag.end)
//       if (tag.kind == PageTag::Open && tag.is("td")) ...

#include <QString>
#include <QStringView>

struct PageTag {
    enum Kind { Open, Close, Other };  // Other: a comment or a declaration ("<!DOCTYPE ...>")
    Kind kind = Other;
    qsizetype start = 0, end = 0;  // end: one past its ">"
    QStringView name;              // as written; the parser compares names in lower case
    bool selfClosed = false;       // "<br/>", "<a name=x />": it holds nothing
    bool is(const char *n) const { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; }
};

// The next tag at or after `from`; false when the page holds no more. Each character is
// looked at a bounded number of times, so reading every tag of a page costs its length.
bool NextPageTag(QStringView html, qsizetype from, PageTag &tag);
