#pragma once
// A document the views no longer show, taken apart without holding the window: a page of
// a hundred thousand blocks, or a text file of a million lines, deleted at once holds the
// thread for a second. It loses its blocks a step at a time in turns of the event loop
// no longer than the windows may go without painting, and what is left (the formats of
// its text, one for each link of a long page) is freed on a thread of its own. A copy
// still reading it (PageCopy) is waited for.
//
//   DisposeDocument(oldDocument, m_works);  // the owner's BackgroundWork waits for the freeing

class QTextDocument;

namespace ui {
class BackgroundWork;
}

void DisposeDocument(QTextDocument *document, ui::BackgroundWork &works);
