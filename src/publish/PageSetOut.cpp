#include "PageSetOut.h"

#include "PageNesting.h"
#include "PageTags.h"

#include <algorithm>
#include <vector>

namespace {

// The next tag at or after `from` that opens or closes an element.
bool nextTag(const QString &html, qsizetype from, PageTag &tag)
{
    while (NextPageTag(html, from, tag)) {
        if (tag.kind != PageTag::Other)
            return true;
        from = tag.end;
    }
    return false;
}

struct LongCell {
    qsizetype start, end;  // the cell's content
    QString label;         // the content of the first cell of its row, if it is not that cell
    QStringList lines;     // each a block of its own
};

// The lines of a cell's content, parted at its line breaks (where each starts and ends),
// each a block of its own; blank lines are left out.
QStringList cellLines(const QString &html, qsizetype start, qsizetype end,
                      const std::vector<std::pair<qsizetype, qsizetype>> &breaks)
{
    QStringList lines;
    lines.reserve(qsizetype(breaks.size()) + 1);
    qsizetype lineStart = start;
    const auto addLine = [&](qsizetype lineEnd) {
        const QStringView line = QStringView(html).mid(lineStart, lineEnd - lineStart).trimmed();
        if (line.isEmpty())
            return;
        QString block;
        block.reserve(line.size() + 11);
        block += QLatin1String("<div>");
        block += line;
        block += QLatin1String("</div>");
        lines << block;
    };
    for (const auto &[breakStart, breakEnd] : breaks) {
        addLine(breakStart);
        lineStart = breakEnd;
    }
    addLine(end);
    return lines;
}

// Elements a run of text can go on in, opened again at the start of a part of its own:
// those that hold text and no rows, cells or items; and the lists whose look does not
// count their items, so that a part may end before an item of theirs (a numbered list
// opened again would number from one).
bool goesOnInAnotherPart(const OpenElements::Element &e)
{
    static const char *const names[] = {"html", "body", "div", "p", "center", "blockquote", "pre", "address", "ul", "dl", "h1",
                                        "h2", "h3", "h4", "h5", "h6", "a", "b", "big", "cite", "code", "dfn", "em",
                                        "font", "i", "kbd", "nobr", "s", "samp", "small", "span", "strong", "sub",
                                        "sup", "tt", "u", "var"};
    if (e.tag.isEmpty())
        return false;
    for (const char *n : names)
        if (e.name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Tags that start a line, where a part may end as well as at a blank: an item, a term, a
// table start one too, so that a page of nothing else ("<li>x", "<dt>x<dd>y", one small
// table after another) parts as a page of paragraphs does.
bool startsALine(const PageTag &tag)
{
    static const char *const names[] = {"br", "p", "div", "hr", "h1", "h2", "h3", "h4", "h5", "h6", "li", "dt",
                                        "dd", "table", "ul", "ol", "dl", "blockquote", "pre", "center", "address"};
    if (tag.kind != PageTag::Open)
        return false;
    for (const char *n : names)
        if (tag.is(n))
            return true;
    return false;
}

// The part cut after every LongTextChars characters of its text or LongTextLines lines
// that tags start, where the text can go on in a part of its own: at a blank or a
// break opportunity, or before a tag that starts a line (a "<br>" there is the step to
// the next part itself). Each part after the first opens again the elements the text
// stood in.
QStringList cutLongText(const QString &part)
{
    if (part.size() <= LongTextChars)
        return {part};
    QStringList parts;
    QString reopen;         // the opening tags the part being made starts with
    qsizetype cut = 0;      // where in `part` it starts
    qsizetype text = 0;     // characters of text in it
    qsizetype lines = 0;    // lines tags start in it
    OpenElements open;
    PageTag tag;
    const auto full = [&] { return text >= LongTextChars || lines >= LongTextLines; };
    const auto goOn = [](const std::vector<OpenElements::Element> &elements) {
        return std::all_of(elements.begin(), elements.end(), goesOnInAnotherPart);
    };
    // `stay`: the elements open where the next part starts, opened again there.
    const auto cutAt = [&](qsizetype end, qsizetype next, const QString &mark, const std::vector<OpenElements::Element> &stay) {
        parts << reopen + part.mid(cut, end - cut) + mark;
        reopen.clear();
        for (const OpenElements::Element &e : stay)
            reopen += e.tag;
        cut = next;
        text = 0;
        lines = 0;
    };
    const auto cutIn = [&](qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i) {
            ++text;
            const QChar c = part.at(i);
            if ((c != QLatin1Char(' ') && c != QChar(BreakOpportunity)) || !full() || !goOn(open.elements()))
                continue;
            cutAt(i + 1, i + 1, c == QChar(BreakOpportunity) ? QString() : QString(QChar(BreakOpportunity)), open.elements());
        }
    };
    qsizetype at = 0;
    for (; NextPageTag(part, at, tag); at = tag.end) {
        cutIn(at, tag.start);
        if (startsALine(tag)) {
            if (full() && tag.start > cut) {
                // The part ends where the tag has closed what it closes (an item the one
                // before it, a paragraph the one it stands in); what it opens, the next
                // part opens with it.
                OpenElements after = open;
                after.take(tag, part);
                std::vector<OpenElements::Element> stay = after.elements();
                if (!stay.empty() && stay.back().tag.data() == part.constData() + tag.start)
                    stay.pop_back();
                if (goOn(stay))
                    cutAt(tag.start, tag.is("br") ? tag.end : tag.start, QString(), stay);
            }
            // A table is a frame of its own, with a row and a cell: laid out, it costs as
            // much as several lines.
            lines += tag.is("table") ? 5 : 1;
        }
        open.take(tag, part);
    }
    cutIn(at, part.size());
    parts << reopen + part.mid(cut);
    return parts;
}

QString whereTheLinesWent(qsizetype count)
{
    return QStringLiteral("<small>(%1 lines, set out below the table)</small>").arg(count);
}

}  // namespace

QStringList SetOutLongLists(const QString &html)
{
    QStringList parts;
    QString shown;           // the page up to where it was cut, with the long cells replaced
    qsizetype copied = 0;    // how much of `html` is in `parts` or `shown`
    int depth = 0;           // of tables
    std::vector<LongCell> cells;  // in the outermost table now open
    qsizetype cellStart = -1;     // the content of the cell open now
    int cellOfRow = 0;            // which cell of its row it is, from 1
    QString rowLabel;
    std::vector<std::pair<qsizetype, qsizetype>> breaks;  // the line breaks of the cell open now
    const auto endCell = [&](qsizetype end) {
        if (cellStart < 0)
            return;
        if (cellOfRow == 1)
            rowLabel = QStringView(html).mid(cellStart, end - cellStart).trimmed().toString();
        else if (qsizetype(breaks.size()) >= LongListLines)
            cells.push_back({cellStart, end, rowLabel, cellLines(html, cellStart, end, breaks)});
        cellStart = -1;
        breaks.clear();
    };
    PageTag tag;
    for (qsizetype at = 0; nextTag(html, at, tag); at = tag.end) {
        if (cellStart >= 0 && tag.is("br")) {
            breaks.emplace_back(tag.start, tag.end);
        } else if (tag.is("table")) {
            if (tag.kind != PageTag::Close) {
                ++depth;
                continue;
            }
            if (depth == 0)
                continue;
            if (--depth > 0 || cells.empty())
                continue;
            endCell(tag.start);
            for (const LongCell &c : cells) {
                shown += QStringView(html).mid(copied, c.start - copied);
                shown += whereTheLinesWent(c.lines.size());
                copied = c.end;
            }
            shown += QStringView(html).mid(copied, tag.end - copied);
            copied = tag.end;
            parts << shown;
            shown.clear();
            for (LongCell &c : cells) {
                if (!c.label.isEmpty())
                    parts << QStringLiteral("<p>") + c.label + QStringLiteral("</p>");
                parts += c.lines;
            }
            cells.clear();
        } else if (depth > 0 && (tag.is("td") || tag.is("th"))) {
            // The cells of nested tables are measured too; their lines go below the outermost one.
            endCell(tag.start);
            if (tag.kind != PageTag::Close) {
                ++cellOfRow;
                cellStart = tag.end;
            }
        } else if (depth > 0 && tag.is("tr")) {
            endCell(tag.start);
            cellOfRow = 0;
            rowLabel.clear();
        }
    }
    parts << shown + html.mid(copied);
    QStringList cut;
    for (const QString &part : parts)
        cut += cutLongText(part);
    return cut;
}
