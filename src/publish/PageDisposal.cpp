#include "PageDisposal.h"

#include "PageCopy.h"
#include "ui/BackgroundWork.h"
#include "ui/KeepPainting.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace {

// The blocks and text a document loses at each step, and how long it waits to be taken
// apart while a copy reads it.
constexpr int DisposalStepBlocks = 500, DisposalStepChars = 8 * 1024, DisposalWaitMs = 100;

// What is left of a document once its text is gone: the formats of its text, one for
// each link (82,000 on a top concept's page), which it frees only all at once, a tenth of
// a second and more. Its layout, which lays out on timers of the window's thread, is
// replaced by one without any first.
void freeApart(QTextDocument *document, ui::BackgroundWork &works)
{
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setParent(nullptr);
    document->moveToThread(nullptr);  // taken by the thread that frees it
    works.start([document](ui::BackgroundJob &) {
        document->moveToThread(QThread::currentThread());
        delete document;
    });
}

}  // namespace

// The blocks go from the end, from the next turn of the event loop on, with nothing laid
// out as they go: a block of a long list costs more to take out than a paragraph does.
// Their layouts go on the window's thread, whose fonts they use.
void DisposeDocument(QTextDocument *document, ui::BackgroundWork &works)
{
    QTimer::singleShot(0, document, [document, &works] {
        if (PageCopy::holdsDocument(document)) {  // a copy still reads it
            QTimer::singleShot(DisposalWaitMs, document, [document, &works] { DisposeDocument(document, works); });
            return;
        }
        document->setPageSize(QSizeF(0, 0));  // null: the layout does nothing as blocks go
        for (ui::PaintTurn turn; turn.roomForAnother(); turn.stepDone()) {
            const int blocks = document->blockCount();
            const int chars = document->characterCount();
            if (chars <= 1) {  // only the empty last block is left
                freeApart(document, works);
                return;
            }
            // Whole blocks, no more of them than DisposalStepBlocks nor more text than
            // DisposalStepChars unless one block holds more: a block of many lines
            // (a line break over and over) costs as much as that many blocks.
            QTextCursor cursor(document);
            cursor.setPosition(std::max(document->findBlockByNumber(std::max(0, blocks - DisposalStepBlocks)).position(),
                                        document->findBlock(std::max(0, chars - DisposalStepChars)).position()));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            if (document->characterCount() >= chars) {  // the blocks of one table: they go at once
                freeApart(document, works);
                return;
            }
        }
        DisposeDocument(document, works);
    });
}
