/*
 * Cuts a value at its first line break or at RowTextChars characters, whichever comes first, and
 * marks any cut with an ellipsis.
 */
#include "RowText.h"

#include <algorithm>

namespace ui {

QString rowText(const QString &value)
{
    const qsizetype bound = std::min(value.size(), RowTextChars);
    qsizetype end = 0;
    while (end < bound && value.at(end) != QLatin1Char('\n') && value.at(end) != QLatin1Char('\r') &&
           value.at(end) != QChar::LineSeparator && value.at(end) != QChar::ParagraphSeparator)
        ++end;
    if (end == value.size())
        return value;
    // E.g. a 600-letter line stops at 500; if letter 499 is a high surrogate, at 499.
    if (end > 0 && value.at(end - 1).isHighSurrogate())  // a letter is cut whole or not at all
        --end;
    return value.left(end) + QChar(0x2026);
}

}  // namespace ui
