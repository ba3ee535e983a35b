#include "ReadingBox.h"

#include <QPlainTextEdit>

namespace ui {

namespace {

// How far past a stretch a paragraph may run to end at a blank.
constexpr qsizetype BlankWithin = 1024;

bool endsALine(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

}  // namespace

QString inReadingParagraphs(const QString &text)
{
    QString out;
    qsizetype since = 0;  // characters since the paragraph began
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (endsALine(c)) {
            since = 0;
        } else if (++since > ReadingParagraphChars &&
                   (c == QLatin1Char(' ') || since > ReadingParagraphChars + BlankWithin) &&
                   !(c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())) {
            if (out.isNull()) {  // the first break: the text so far is copied once
                out.reserve(text.size() + text.size() / ReadingParagraphChars + 1);
                out += QStringView(text).left(i);
            }
            out += QLatin1Char('\n');
            since = 0;
            if (c == QLatin1Char(' '))
                continue;  // the blank becomes the break
            since = 1;
        }
        if (!out.isNull())
            out += c;
    }
    return out.isNull() ? text : out;
}

void showReading(QPlainTextEdit &box, const QString &text) { box.setPlainText(inReadingParagraphs(text)); }

}  // namespace ui
