#pragma once
// A page's HTML cut into the parts the page view lays out one after another. The text
// layout lays a table out whole, and a table cell of a hundred thousand lines (the
// descendants of a top concept) takes seconds; blocks of their own after the table it
// lays out a step at a time. So a cell of more than LongListLines lines is set out below
// the outermost table that holds it: a paragraph with the label of its row, then each
// line a block of its own; the cell itself says where its lines went. In the same way a
// paragraph is laid out whole, and one of a megabyte holds the window for a second: so
// text runs on in a part of its own after every LongTextChars characters, or some hundred
// lines that tags start ("<br>" over and over), at a blank, a break opportunity or a
// line's start outside tables and lists, inside the elements it stood in (opened again
// there). Each part parses on its own, and the parts in order are the page as the view
// shows it.
//
//   const QStringList parts = SetOutLongLists(html);

#include <QString>
#include <QStringList>

constexpr qsizetype LongListLines = 500;
// Laid out in one, a paragraph of this much text, or as many lines as LongTextLines, is a
// step of a few milliseconds.
constexpr qsizetype LongTextChars = 8 * 1024;
constexpr qsizetype LongTextLines = 200;
// The zero-width break opportunity the view adds to long runs of letters. Ending a part
// of long text, it marks that the text runs on in the next part: copies leave it out and
// join the two.
constexpr char16_t BreakOpportunity = 0x200B;

QStringList SetOutLongLists(const QString &html);
