#pragma once
// A read-only box that shows a stored text of any length (a concept's definition, which
// a file made elsewhere may hold at 20 MB). A plain-text box lays a paragraph out whole as
// soon as it shows any of it, and a paragraph of many megabytes takes seconds; so a
// paragraph longer than ReadingParagraphChars goes on in a paragraph of its own at the
// first blank after each ReadingParagraphChars characters (or there, where no blank comes
// soon), and the box lays out only the paragraphs in view. The text is edited and copied
// whole from what is stored, not from the box.
//
//   ui::showReading(*txtDef, definition);

#include <QString>

class QPlainTextEdit;

namespace ui {

constexpr qsizetype ReadingParagraphChars = 32 * 1024;

// The text with a line break where a paragraph runs on, as the box shows it.
QString inReadingParagraphs(const QString &text);
void showReading(QPlainTextEdit &box, const QString &text);

}  // namespace ui
