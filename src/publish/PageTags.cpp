/*
 * Finds a page's tags one at a time, in the way the page view's parser reads them. NextPageTag
 * finds the next "<" and sorts it into a comment or declaration, a closing tag or an opening tag.
 * An opening tag with no quote before its first ">" ends there. Only one that holds a quote, or
 * has no ">" at all, is walked by a Reader through its name and attributes, so that a quoted ">"
 * does not end it. Reader keeps a view of the page and a position that only moves forward.
 */
#include "PageTags.h"

#include <algorithm>

namespace {

class Reader {
public:
    Reader(QStringView html, qsizetype at) : m_html(html), m_at(at) {}
    qsizetype at() const { return m_at; }
    bool atEnd() const { return m_at >= m_html.size(); }
    bool startsWith(char c, qsizetype ahead = 0) const
    {
        return m_at + ahead < m_html.size() && m_html.at(m_at + ahead) == QLatin1Char(c);
    }
    void skipBlanks()
    {
        while (!atEnd() && m_html.at(m_at).isSpace())
            ++m_at;
    }
    // A name or a value: quoted to its closing quote, else up to a blank, "=", "<", ">"
    // or "/>".
    QStringView word()
    {
        const qsizetype start = m_at;
        // A quoted value gives what stands between its quotes: for "ab" at 0, the close is at 3,
        // the position moves to 4, and the value is the two characters from 1. Without a closing
        // quote, the value runs to the end of the page.
        if (startsWith('"') || startsWith('\'')) {
            const QChar quote = m_html.at(m_at);
            const qsizetype close = m_html.indexOf(quote, m_at + 1);
            m_at = close < 0 ? m_html.size() : close + 1;
            return m_html.mid(start + 1, std::max<qsizetype>(0, m_at - start - 2));
        }
        while (!atEnd()) {
            const QChar c = m_html.at(m_at);
            // A "/" ends a word only before ">", so "<br/>" gives the name "br", while a "/"
            // elsewhere stays in the word.
            if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('=') || c.isSpace() ||
                (c == QLatin1Char('/') && startsWith('>', 1)))
                break;
            ++m_at;
        }
        return m_html.mid(start, m_at - start);
    }
    // Past the next ">", or to the end.
    void pastClose()
    {
        const qsizetype close = m_html.indexOf(QLatin1Char('>'), m_at);
        m_at = close < 0 ? m_html.size() : close + 1;
    }
    void attributes()
    {
        while (!atEnd()) {
            skipBlanks();
            // An empty word (at "<", "=" or the end) ends the attributes, so the loop always moves
            // forward or stops.
            if (startsWith('>') || startsWith('/') || word().isEmpty())
                return;
            skipBlanks();
            if (startsWith('=')) {
                ++m_at;
                skipBlanks();
                word();
            }
        }
    }
    // The rest of an opening tag: whether a "/" stands before its ">".
    bool finishOpening()
    {
        bool closed = false;
        while (!atEnd() && !startsWith('>')) {
            // Any "/" met on the way to the ">" marks the tag self-closed.
            closed = closed || startsWith('/');
            ++m_at;
        }
        if (!atEnd())
            ++m_at;
        return closed;
    }

private:
    QStringView m_html;
    qsizetype m_at;
};

bool holdsQuote(QStringView html, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (html.at(i) == QLatin1Char('"') || html.at(i) == QLatin1Char('\''))
            return true;
    return false;
}

}  // namespace

bool NextPageTag(QStringView html, qsizetype from, PageTag &tag)
{
    const qsizetype start = html.indexOf(QLatin1Char('<'), from);
    if (start < 0)
        return false;
    tag = PageTag{};
    tag.start = start;
    Reader r(html, start + 1);
    r.skipBlanks();
    if (r.startsWith('!')) {
        // A comment ends only at "-->", so a ">" inside it does not end it. Any other "<!" runs to
        // its first ">". Both keep the kind Other.
        if (r.startsWith('-', 1) && r.startsWith('-', 2)) {
            const qsizetype close = html.indexOf(QLatin1String("-->"), r.at() + 3);
            tag.end = close < 0 ? html.size() : close + 3;
        } else {
            r.pastClose();
            tag.end = r.at();
        }
        return true;
    }
    if (r.startsWith('/')) {
        tag.kind = PageTag::Close;
        r = Reader(html, r.at() + 1);
        tag.name = r.word().trimmed();
        r.pastClose();
        tag.end = r.at();
        return true;
    }
    tag.kind = PageTag::Open;
    // Most tags hold no quote: they end at the first ">", and the parser reads them so.
    const qsizetype close = html.indexOf(QLatin1Char('>'), r.at());
    // With no quote before the first ">", no quoted value can hold a ">", so the tag ends there
    // without its attributes being read.
    if (close >= 0 && !holdsQuote(html, r.at(), close)) {
        tag.name = r.word();
        tag.end = close + 1;
        // close lies past start, so close - 1 is within the tag: in "<br/>" the ">" is at 4 and
        // the "/" at 3.
        tag.selfClosed = html.at(close - 1) == QLatin1Char('/');
        return true;
    }
    // With a quote, or no ">" left, the attributes are read one by one, so a ">" inside quotes is
    // stepped over. A tag with no ">" runs to the end of the page.
    tag.name = r.word();
    if (!r.atEnd() && html.at(r.at()).isSpace())
        r.attributes();
    tag.selfClosed = r.finishOpening();
    tag.end = r.at();
    return true;
}
