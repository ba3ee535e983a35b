#include "PageNesting.h"

#include "PageTags.h"


namespace {

bool isOneOf(QStringView name, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Elements the parser hangs nothing on: what follows goes on their parent.
bool holdsNothing(QStringView name) { return isOneOf(name, {"br", "hr", "img", "meta"}); }

// Elements the parser surely sets inline: a new paragraph looks past them for the paragraph
// it closes. Any other element stops the look, so an element the parser sets inline and
// this list misses only makes the count deeper than the parser's, never shallower.
bool surelyInline(QStringView name)
{
    return isOneOf(name, {"a", "b", "big", "cite", "code", "dfn", "em", "font", "i", "kbd", "nobr", "s", "samp",
                          "small", "span", "strong", "sub", "sup", "tt", "u", "var"});
}

// Whether the parser lets an element stand in the one it would go in; where it does not,
// it goes further up.
bool allowedIn(QStringView name, QStringView parent)
{
    const auto parentIs = [&](std::initializer_list<const char *> names) { return isOneOf(parent, names); };
    if (isOneOf(name, {"dd"}))
        return parentIs({"dt", "dl"});
    if (isOneOf(name, {"dt"}))
        return parentIs({"dl"});
    if (isOneOf(name, {"tr"}))
        return parentIs({"table", "thead", "tbody", "tfoot"});
    if (isOneOf(name, {"th", "td"}))
        return parentIs({"tr"});
    if (isOneOf(name, {"thead", "tbody", "tfoot", "caption"}))
        return parentIs({"table"});
    if (isOneOf(name, {"body"}))
        return !parentIs({"head"});
    return true;
}

}  // namespace

bool OpenElements::take(const PageTag &tag, QStringView html)
{
    if (tag.name.isEmpty())
        return true;  // the parser hangs nothing on a tag without a name, nor closes one
    if (tag.kind == PageTag::Close)
        close(tag.name);
    else if (tag.kind == PageTag::Open)
        return open({tag.name, html.mid(tag.start, tag.end - tag.start)}, !tag.selfClosed && !holdsNothing(tag.name));
    return true;
}

// Opens the element where the parser hangs it, closing what the parser closes there and
// opening the table or row it makes around a lone cell or row; an element that holds
// nothing is not left open.
bool OpenElements::open(const Element &element, bool holds)
{
    const QStringView name = element.name;
    std::vector<Element> around;  // the table and row the parser makes for a lone cell or row
    qsizetype keep = qsizetype(m_open.size());  // of the open elements, those that stay
    if (isOneOf(name, {"td"}) && nearest(keep, {"tr"}) < 0)
        around = {{u"table", {}}, {u"tr", {}}};
    if (isOneOf(name, {"tr"}) && nearest(keep, {"table"}) < 0)
        around = {{u"table", {}}};
    if (isOneOf(name, {"p"})) {
        // A paragraph closes the one it stands in, past the inline elements between.
        qsizetype block = keep;
        while (block > 0 && surelyInline(m_open[size_t(block - 1)].name))
            --block;
        if (block > 0 && isOneOf(m_open[size_t(block - 1)].name, {"p"}))
            keep = block - 1;
    }
    if (isOneOf(name, {"li"}) && keep > 0 && isOneOf(m_open[size_t(keep - 1)].name, {"li"}))
        --keep;
    if (around.empty())
        while (keep > 0 && !allowedIn(name, m_open[size_t(keep - 1)].name))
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

// The innermost of the first `within` open elements that has one of the names; -1: none.
qsizetype OpenElements::nearest(qsizetype within, std::initializer_list<const char *> names) const
{
    for (qsizetype i = within - 1; i >= 0; --i)
        if (isOneOf(m_open[size_t(i)].name, names))
            return i;
    return -1;
}

QString WithNestingBounded(const QString &html)
{
    OpenElements open;
    QString out;
    qsizetype copied = 0;  // how much of `html` is in `out`, or left out
    PageTag tag;
    for (qsizetype at = 0; NextPageTag(html, at, tag); at = tag.end) {
        if (!open.take(tag, html)) {
            out += QStringView(html).mid(copied, tag.start - copied);
            copied = tag.end;
        }
    }
    if (copied == 0)
        return html;
    out += QStringView(html).mid(copied);
    return out;
}
