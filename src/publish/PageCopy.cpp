#include "PageCopy.h"

#include "PageSetOut.h"
#include "ui/KeepPainting.h"

#include <QPointer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTimer>

namespace {

// A selection longer than this is made a step at a time; a shorter one takes a few
// hundredths of a second at most.
constexpr int StepwiseChars = 64 * 1024;
// The blocks of one part of a step: a part is read from the document as a fragment of its
// own, which costs less the shorter it is.
constexpr int PartBlocks = 200;

const QString PlainText = QStringLiteral("text/plain"), Html = QStringLiteral("text/html");
const QString StartMark = QStringLiteral("<!--StartFragment-->"), EndMark = QStringLiteral("<!--EndFragment-->");

// The name of what a copy sets on a document while it reads it.
const QString HoldName = QStringLiteral("lexvarin-page-copy-reads");

// Whether a part may end before the block: the text runs on to it over a paragraph's
// end outside every table and list, so the parts' text joined by line breaks and their
// HTML laid end to end are the selection's.
bool partsMeetBefore(const QTextBlock &block)
{
    const QTextBlock before = block.previous();
    const QTextDocument *document = block.document();
    const QTextFrame *root = document->rootFrame();
    return before.isValid() && document->characterAt(block.position() - 1) == QChar::ParagraphSeparator &&
           QTextCursor(block).currentFrame() == root && QTextCursor(before).currentFrame() == root &&
           !block.textList() && !before.textList();
}

// A fragment's HTML from its body's tag to its closing tag, with the marks of where the
// fragment starts and ends kept as asked.
QString htmlBody(const QString &html, bool keepStart, bool keepEnd)
{
    const qsizetype bodyTag = html.indexOf(QLatin1String("<body"));
    const qsizetype from = bodyTag < 0 ? 0 : html.indexOf(QLatin1Char('>'), bodyTag) + 1;
    const qsizetype to = html.lastIndexOf(QLatin1String("</body>"));
    QString body = html.mid(from, (to < from ? html.size() : to) - from);
    if (!keepStart)
        body.remove(StartMark);
    if (!keepEnd)
        body.remove(EndMark);
    return body;
}

}  // namespace

struct PageCopy::Making {
    QPointer<QTextDocument> document;
    QPointer<QObject> hold;  // a child of the document
    QTextCursor cells;  // a selection of cells of one table: one part
    qsizetype at = 0, end = 0;
    QString text, html;
    bool first = true;

    bool made() const { return at >= end && !hold; }

    // The selection from `at`, up to the end of the part that starts there.
    QTextCursor nextPart() const
    {
        QTextCursor part(document);
        if (!cells.isNull()) {
            part = cells;
            return part;
        }
        qsizetype partEnd = end;
        QTextBlock block = document->findBlock(int(at)).next();
        for (int blocks = 1; block.isValid() && block.position() <= end; block = block.next(), ++blocks) {
            if (blocks >= PartBlocks && partsMeetBefore(block)) {
                partEnd = block.position() - 1;
                break;
            }
        }
        part.setPosition(int(at));
        part.setPosition(int(partEnd), QTextCursor::KeepAnchor);
        return part;
    }

    // Each part as it is read: the break opportunities left out, and a paragraph the view
    // set out in parts of its own (a part ending in one) whole again.
    void add(const QTextCursor &part)
    {
        const QChar breakOpportunity(BreakOpportunity);
        const QTextDocumentFragment fragment = part.selection();
        const bool last = !cells.isNull() || part.selectionEnd() >= end;
        if (!first) {
            if (text.endsWith(breakOpportunity))
                text.chop(1);
            else
                text += QLatin1Char('\n');
        }
        QString partText = fragment.toPlainText();
        const bool runsOn = !last && partText.endsWith(breakOpportunity);
        partText.replace(QString(breakOpportunity) + QLatin1Char('\n'), QString()).remove(breakOpportunity);
        text += partText;
        if (runsOn)
            text += breakOpportunity;
        const QString partHtml = fragment.toHtml();
        if (first)
            html = partHtml.left(partHtml.indexOf(QLatin1Char('>'), partHtml.indexOf(QLatin1String("<body"))) + 1);
        html += htmlBody(partHtml, first, last).remove(breakOpportunity);
        first = false;
        at = last ? end : part.selectionEnd() + 1;
    }

    void finish()
    {
        if (text.endsWith(QChar(BreakOpportunity)))  // the view went before the part after it was read
            text.chop(1);
        html += QStringLiteral("</body></html>");
        delete hold;
    }
};

PageCopy *PageCopy::of(const QTextCursor &selection) { return new PageCopy(selection); }

PageCopy::PageCopy(const QTextCursor &selection) : m_making(std::make_unique<Making>())
{
    Making &m = *m_making;
    m.document = selection.document();
    m.at = selection.selectionStart();
    m.end = selection.selectionEnd();
    if (selection.hasComplexSelection())
        m.cells = selection;
    m.hold = new QObject(m.document);
    m.hold->setObjectName(HoldName);
    if (m.end - m.at <= StepwiseChars || !m.cells.isNull())
        makeNow();
    else
        makeLater();
}

PageCopy::~PageCopy() { delete m_making->hold; }

bool PageCopy::made() const { return m_making->made(); }

bool PageCopy::holdsDocument(const QTextDocument *document)
{
    return document->findChild<QObject *>(HoldName, Qt::FindDirectChildrenOnly) != nullptr;
}

void PageCopy::makeNow() const { makeSome(false); }

void PageCopy::makeSome(bool withinATurn) const
{
    Making &m = *m_making;
    if (m.made())
        return;
    // A document gone with its view leaves what was made so far.
    for (ui::PaintTurn turn(withinATurn); m.document && m.at < m.end && turn.roomForAnother(); turn.stepDone())
        m.add(m.nextPart());
    if (m.document && m.at < m.end)
        return;
    m.at = m.end;
    m.finish();
    emit const_cast<PageCopy *>(this)->wasMade();
}

void PageCopy::makeLater()
{
    QTimer::singleShot(0, this, [this] {
        makeSome(true);
        if (!made())
            makeLater();
    });
}

QStringList PageCopy::formats() const { return {PlainText, Html}; }

bool PageCopy::hasFormat(const QString &mimeType) const { return mimeType == PlainText || mimeType == Html; }

QVariant PageCopy::retrieveData(const QString &mimeType, QMetaType type) const
{
    makeNow();
    if (mimeType == PlainText)
        return m_making->text;
    if (mimeType == Html)
        return m_making->html;
    return QMimeData::retrieveData(mimeType, type);
}
