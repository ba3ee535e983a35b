#include "TextFileView.h"

#include "PageCopy.h"
#include "PageDisposal.h"
#include "PageView.h"
#include "ui/KeepPainting.h"

#include <QKeyEvent>
#include <QPlainTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

namespace {

// The text handed over at once: read ahead of the view by one such hand-over at most,
// however long the file.
constexpr qsizetype HandOverChars = 256 * 1024;
// The text added at each step of a turn, in whole parts of the file (TextPartsOf): a few
// milliseconds of short lines, unless one part is longer.
constexpr qsizetype StepChars = 16 * 1024;

}  // namespace

struct TextFileView::Coming {
    std::shared_ptr<ui::BackgroundJob> job;
    std::deque<QString> steps;  // handed over, not yet added: whole lines each
    bool lastHandedOver = false;
    bool turnDue = false;
    bool first = true;  // the next step added is the file's first
};

TextFileView::TextFileView(QWidget *parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    newDocument();
}

TextFileView::~TextFileView()
{
    dropComing();
    // The text goes with the view: what the copies read of it is read now.
    for (const QPointer<PageCopy> &copy : m_copies)
        if (copy)
            copy->makeNow();
}

void TextFileView::newDocument()
{
    // The document the view made is deleted with the change; the texts are ours.
    QTextDocument *shown = this->document();
    const bool ours = shown && shown->parent() == this;
    auto *document = new QTextDocument(this);
    document->setDocumentLayout(new QPlainTextDocumentLayout(document));
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    setDocument(document);
    if (ours)
        DisposeDocument(shown, m_works);
}

void TextFileView::clear()
{
    dropComing();
    newDocument();
}

void TextFileView::dropComing()
{
    if (m_coming) {
        m_coming->job->drop();
        m_coming.reset();
    }
    m_hourglass.reset();
}

void TextFileView::showTextFile(const QString &path)
{
    clear();
    m_hourglass.emplace(ui::MousePointer::Hourglass);
    auto coming = std::make_shared<Coming>();
    m_coming = coming;
    coming->job = m_works.start([this, coming, path](ui::BackgroundJob &job) {
        const QStringList parts = TextPartsOf(path);
        std::vector<QString> steps;
        QString step;
        qsizetype handedOver = 0;
        for (qsizetype i = 0; i < parts.size() && !job.dropped(); ++i) {
            // The parts meet at a line break; a part of a long line ends with the mark
            // that it runs on, which copies join again.
            if (!step.isEmpty() && step.size() + parts.at(i).size() > StepChars) {
                handedOver += step.size();
                steps.push_back(std::move(step));
                step.clear();
            } else if (i > 0) {
                step += QLatin1Char('\n');
            }
            step += parts.at(i);
            const bool last = i + 1 == parts.size();
            if (last || handedOver >= HandOverChars) {
                if (last)
                    steps.push_back(std::move(step));
                job.handBack([this, coming, steps = std::move(steps), last]() mutable { take(coming, std::move(steps), last); });
                steps.clear();
                handedOver = 0;
            }
        }
        if (parts.isEmpty())
            job.handBack([this, coming] { take(coming, {}, true); });
    });
}

void TextFileView::take(const std::shared_ptr<Coming> &coming, std::vector<QString> steps, bool last)
{
    if (coming != m_coming)
        return;
    for (QString &step : steps)
        coming->steps.push_back(std::move(step));
    coming->lastHandedOver = last;
    if (!coming->turnDue)
        addSome(coming);
}

void TextFileView::addSome(const std::shared_ptr<Coming> &coming)
{
    coming->turnDue = false;
    if (coming != m_coming)
        return;
    for (ui::PaintTurn turn; !coming->steps.empty() && turn.roomForAnother(); turn.stepDone()) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        if (!coming->first)
            end.insertBlock();  // the line break between two steps
        end.insertText(coming->steps.front());
        coming->steps.pop_front();
        coming->first = false;
        if (m_hourglass) {
            if (isVisible())
                viewport()->repaint();
            m_hourglass.reset();
        }
    }
    if (coming->steps.empty()) {
        if (coming->lastHandedOver) {
            m_coming.reset();
            emit textComplete();
        }
        return;
    }
    coming->turnDue = true;
    QTimer::singleShot(0, this, [this, coming] { addSome(coming); });
}

void TextFileView::keyPressEvent(QKeyEvent *event)
{
    if (!GoToTopOrEnd(*this, event))
        QPlainTextEdit::keyPressEvent(event);
}

QMimeData *TextFileView::createMimeDataFromSelection() const
{
    PageCopy *copy = PageCopy::of(textCursor());
    if (!copy->made()) {
        std::erase_if(m_copies, [](const QPointer<PageCopy> &c) { return !c || c->made(); });
        m_copies.emplace_back(copy);
    }
    return copy;
}
