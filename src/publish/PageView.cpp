#include "PageView.h"

#include "PageFileNames.h"
#include "PageCopy.h"
#include "PageDisposal.h"
#include "PageNesting.h"
#include "PageSetOut.h"
#include "PageTags.h"
#include "ui/BackgroundWork.h"
#include "ui/CommandBoundary.h"
#include "ui/MsgBox.h"
#include "ui/KeepPainting.h"
#include "ui/OpenOutside.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSemaphore>
#include <QMimeData>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTimer>
#include <algorithm>
#include <deque>

namespace {

QString cleanFolder(const QString &folder)
{
    QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (f.size() > 1 && f.endsWith(QLatin1Char('/')))
        f.chop(1);
    return f;
}

// "&" to ";" of the longest entity a page is read with.
constexpr qsizetype LongestEntity = 11;

bool opensOutside(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// A page file of this size or less is read and parsed on the spot, well within a tenth of
// a second; a longer one on a thread of its own.
constexpr qint64 ReadOnTheSpotBytes = 64 * 1024;
// The parts (PageSetOut.h) of the first piece, a screen and more of a long list, and of
// each piece after it. A piece is parsed while the one before it is added, a part at a
// time in turns of the event loop no longer than the windows may go without painting:
// adding a part costs more the longer the page grows, and more on a busy machine, so
// the window's time bounds a turn, never the size of a piece.
constexpr qsizetype FirstPieceParts = 150, PieceParts = 200;
// Nor more lines than this to the first piece: a screen of the longest lines and more.
constexpr qsizetype FirstPieceLines = 2 * LongTextLines;
// Nor more of the page's HTML than this to a piece, unless one part is longer: pieces of
// long text (PageSetOut.h) come one at a time.
constexpr qsizetype PieceChars = 32 * 1024;
// The parts of a piece are added in steps of whole parts of no more than this much text,
// nor more lines than LongTextLines, unless one part is longer: a step of a few
// milliseconds. Tags cost as much again to add as text does, and each line a block of its
// own, laid out on its own, costs as much as a line of text: a step of short lines ("<p>x",
// a text file of nine-letter lines) is bounded by their count, not by its characters.
constexpr qsizetype StepChars = 4 * 1024;
// The lines of a text file to a part.
constexpr qsizetype PartLines = 50;
// How often a piece parsed waits to see whether its page was dropped.
constexpr int DropCheckMs = 50;

// Read as a browser reads a page: by the charset it names, else as UTF-8.
QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(bytes);
}

bool holdsAnchor(const QTextDocument &document, const QString &name)
{
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().anchorNames().contains(name))
                return true;
    return false;
}

}  // namespace

// What a page on its way needs: read on a thread of its own, it is set out and parsed
// there, a piece at a time, into documents that live on the window's thread once handed
// over; each is handed over once the one before it is taken, so the window's event loop
// turns between pieces and the pieces parsed ahead stay few. The pictures a piece shows
// are read there too.
struct PageView::Coming {
    enum class Kind { Page, Picture };
    Kind kind = Kind::Page;
    QString path, anchor;
    QUrl base;
    QFont font;
    QString styleSheet;
    std::shared_ptr<ui::BackgroundJob> job;  // none while read on the spot
    bool onTheSpot = false;  // read and parsed here, its hand-backs run at once
    // The pieces parsed ahead of the one the window is adding: one at most, so that what
    // waits parsed stays small however long the file.
    QSemaphore parseAhead{1};
    // On the window's thread: the pieces handed over and not yet added whole, and whether
    // a turn to add more of them is due.
    std::deque<std::shared_ptr<Piece>> waiting;
    bool turnDue = false;
    bool first = true;  // the next part added is the page's first
    bool anchorFound = false;

    // A piece's parts as documents to be added one after another; the first piece as one
    // document, the page's first screen and more.
    struct Parsed {
        std::vector<std::unique_ptr<QTextDocument>> documents;
        Pictures pictures;
    };
    std::unique_ptr<QTextDocument> parsed(const QString &part, QHash<QString, QVariant> &read, Pictures &pictures) const
    {
        auto p = std::make_unique<QTextDocument>();
        QTextDocument &document = *p;
        document.setUndoRedoEnabled(false);
        document.setDefaultFont(font);
        document.setDefaultStyleSheet(styleSheet);
        document.setBaseUrl(base);
        document.setHtml(part);
        // Asked for here, a picture is read by the document itself, off the window's
        // thread; one shown again is read once.
        for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat())
                    continue;
                const QString name = format.toImageFormat().name();
                if (!read.contains(name))
                    read.insert(name, document.resource(QTextDocument::ImageResource, QUrl(name)));
                if (!read.value(name).isNull())
                    pictures.emplace_back(QUrl(name), read.value(name));
            }
        return p;
    }
    QStringList parts() const
    {
        if (kind == Kind::Picture)
            return {QStringLiteral("<img src=\"") + QUrl::fromLocalFile(path).toString().toHtmlEscaped() +
                    QStringLiteral("\">")};
        return PagePartsOf(path);
    }
    // Hands each piece to `deliver` in order, the last one marked; ends early when dropped.
    void produce(const ui::BackgroundJob &job,
                 const std::function<void(Parsed, bool last)> &deliver)
    {
        const QStringList parts = this->parts();
        QHash<QString, QVariant> read;
        qsizetype at = 0;
        qsizetype take = FirstPieceParts;
        // A page's lines start at tags, so the tags a part holds bound its lines.
        const auto linesOf = [&](qsizetype i) { return parts.at(i).count(QLatin1Char('<')) + 1; };
        while (!job.dropped()) {
            const qsizetype from = at, end = std::min(parts.size(), at + take);
            // The first piece is one document; the others one of each step.
            const qsizetype stepChars = from == 0 ? PieceChars : StepChars;
            const qsizetype stepLines = from == 0 ? FirstPieceLines : LongTextLines;
            Parsed piece;
            for (qsizetype chars = 0, lines = 0;
                 at < end && (at == from || (chars + parts.at(at).size() <= PieceChars &&
                                             (from > 0 || lines + linesOf(at) <= stepLines)));
                 ++at) {
                chars += parts.at(at).size();
                lines += linesOf(at);
            }
            for (qsizetype step = from; step < at;) {
                qsizetype stepEnd = step + 1, size = parts.at(step).size(), lines = linesOf(step);
                for (; stepEnd < at && size + parts.at(stepEnd).size() <= stepChars && lines + linesOf(stepEnd) <= stepLines;
                     ++stepEnd) {
                    size += parts.at(stepEnd).size();
                    lines += linesOf(stepEnd);
                }
                piece.documents.push_back(parsed(parts.mid(step, stepEnd - step).join(QString()), read, piece.pictures));
                step = stepEnd;
            }
            if (piece.documents.empty())  // a file of nothing shows as an empty page
                piece.documents.push_back(parsed({}, read, piece.pictures));
            deliver(std::move(piece), at >= parts.size());
            if (at >= parts.size())
                return;
            take = PieceParts;
            while (!onTheSpot && !parseAhead.tryAcquire(1, DropCheckMs))
                if (job.dropped())
                    return;
        }
    }
};

// A piece handed over: the documents the view has not yet added are deleted with it.
struct PageView::Piece {
    std::vector<QTextDocument *> documents;
    size_t added = 0;  // of the documents
    Pictures pictures;
    bool last = false;
    ~Piece()
    {
        for (size_t i = added; i < documents.size(); ++i)
            delete documents[i];
    }
};

QStringList PagePartsOf(const QString &path)
{
    return SetOutLongLists(WithBreakOpportunities(WithNestingBounded(readPage(path))));
}

namespace {

// Counts the letters of a run and adds a break opportunity after every LongRunLength
// of them.
class RunBreaker {
public:
    void take(QChar c, QString &out)
    {
        if (c.isSpace()) {
            m_run = 0;
        } else if (++m_run > LongRunLength) {
            out += QChar(BreakOpportunity);
            m_run = 1;
        }
    }

private:
    qsizetype m_run = 0;
};

bool endsALine(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

}  // namespace

QStringList TextPartsOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QString()};
    const QString stored = QString::fromUtf8(file.readAll());
    QString text;
    text.reserve(stored.size() + stored.size() / LongRunLength);
    RunBreaker breaker;
    for (const QChar c : stored) {
        breaker.take(c, text);
        text += c;
    }
    // Whole lines to a part, no more than PartLines of them in no more than LongTextChars
    // characters: the part ends where its last line ends, the line break itself being the
    // step to the next part.
    QStringList parts;
    qsizetype start = 0;
    for (;;) {
        const qsizetype limit = std::min(text.size(), start + LongTextChars);
        qsizetype lines = 0, lastEnd = -1, next = -1;  // the last line's end, and where the next line starts
        for (qsizetype i = start; i < limit && lines < PartLines; ++i) {
            if (!endsALine(text.at(i)))
                continue;
            lastEnd = i;
            next = i + 1;
            if (text.at(i) == QLatin1Char('\r') && next < text.size() && text.at(next) == QLatin1Char('\n'))
                i = next++;  // CR LF ends one line
            ++lines;
        }
        if (limit == text.size() && lines < PartLines)
            break;
        if (lastEnd >= 0) {
            parts << text.mid(start, lastEnd - start);
            start = next;
            continue;
        }
        // A line longer than a part goes on in the next one, at a blank or a break
        // opportunity, which then marks that it goes on.
        qsizetype cut = limit;
        while (cut < text.size() && !endsALine(text.at(cut)) && text.at(cut) != QLatin1Char(' ') &&
               text.at(cut) != QChar(BreakOpportunity))
            ++cut;
        if (cut == text.size() || endsALine(text.at(cut)))
            break;
        parts << text.mid(start, cut + 1 - start) +
                     (text.at(cut) == QChar(BreakOpportunity) ? QString() : QString(QChar(BreakOpportunity)));
        start = cut + 1;
    }
    parts << text.mid(start);
    return parts;
}

QString WithBreakOpportunities(const QString &html)
{
    QString out;
    out.reserve(html.size() + html.size() / LongRunLength);
    // A page that opens many titles and closes none (no writer of ours makes one, a file
    // from elsewhere may) would have the rest of the page searched at each of them: the
    // close found last serves every opening before it, and once none is found there is
    // none after any of them.
    qsizetype titleClose = -2;  // not looked for yet
    RunBreaker breaker;
    for (qsizetype i = 0; i < html.size(); ++i) {
        const QChar c = html.at(i);
        if (c == QLatin1Char('<')) {
            // A tag is copied whole; the title's text with it, since it is not laid out.
            PageTag tag;
            NextPageTag(html, i, tag);
            qsizetype end = tag.end;
            if (tag.kind == PageTag::Open && tag.is("title")) {
                if (titleClose == -2 || (titleClose >= 0 && titleClose < end))
                    titleClose = html.indexOf(QLatin1String("</title"), end, Qt::CaseInsensitive);
                PageTag close;
                if (titleClose >= 0 && NextPageTag(html, titleClose, close))
                    end = close.end;
            }
            out += QStringView(html).mid(i, end - i);
            i = end - 1;
            continue;
        }
        breaker.take(c, out);
        if (c == QLatin1Char('&')) {
            // An entity is one character of the run, and is never cut. It is no longer
            // than ten characters, so no further is looked at for its end.
            const qsizetype end = QStringView(html).mid(i, LongestEntity).indexOf(QLatin1Char(';'));
            if (end > 0) {
                out += QStringView(html).mid(i, end + 1);
                i += end;
                continue;
            }
        }
        out += c;
    }
    return out;
}

PageView::PageView(QWidget *parent) : QTextBrowser(parent)
{
    // A page's layout is the costly part of showing it (a top concept's table holds a
    // link per descendant): with the scroll bar always there, the layout is done once,
    // not once more when a long page makes the bar appear and the text narrower.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Every link goes through followLink: the browser itself neither follows nor opens one.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, ui::command(this, [this](const QUrl &url) { followLink(url); }));
}

void PageView::setPageFolder(const QString &folder) { m_folder = folder.isEmpty() ? QString() : cleanFolder(folder); }

PageView::Target PageView::targetFor(const QString &path, const QString &anchor) const
{
    Target t;
    t.path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    t.anchor = anchor;
    const QString name = QFileInfo(t.path).fileName();
    t.identifier = m_resolver ? m_resolver(name) : IdentifierFromPageFileName(name);
    return t;
}

bool PageView::isFolderPage(const QString &path) const
{
    const QFileInfo info(path);
    if (info.suffix() != QLatin1String("html"))
        return false;
    const QString folder = m_folder.isEmpty() ? cleanFolder(QFileInfo(currentPage().path).absolutePath()) : m_folder;
    return cleanFolder(info.absolutePath()) == folder;
}

PageView::~PageView()
{
    dropComing();
    // The pages go with the view: what the copies read of them is read now.
    for (const QPointer<PageCopy> &copy : m_copies)
        if (copy)
            copy->makeNow();
}

bool PageView::load(const Target &target, bool /*force: every page is read anew*/)
{
    if (m_beforeNavigate && !m_beforeNavigate(target))
        return false;
    startLoading(target);
    emit pageShown(target);
    return true;
}

void PageView::startLoading(const Target &target)
{
    m_source = QUrl::fromLocalFile(target.path);
    if (!target.anchor.isEmpty())
        m_source.setFragment(target.anchor);
    auto coming = std::make_shared<Coming>();
    coming->path = target.path;
    coming->anchor = target.anchor;
    coming->base = m_source.adjusted(QUrl::RemoveFragment);
    startComing(coming);
}

void PageView::showPicture(const QString &path)
{
    m_source.clear();
    auto coming = std::make_shared<Coming>();
    coming->kind = Coming::Kind::Picture;
    coming->path = QFileInfo(path).absoluteFilePath();
    startComing(coming);
}

void PageView::startComing(const std::shared_ptr<Coming> &coming)
{
    dropComing();
    // The hook may have asked something, so the pointer changes only now; it stays until
    // the first screen of the page is painted.
    m_hourglass.emplace(ui::MousePointer::Hourglass);
    coming->font = font();
    coming->styleSheet = document()->defaultStyleSheet();
    m_coming = coming;
    const auto work = [this, coming](ui::BackgroundJob &job) {
        coming->produce(job, [&](Coming::Parsed parsed, bool last) {
            auto piece = std::make_shared<Piece>();
            for (auto &document : parsed.documents) {
                document->moveToThread(QCoreApplication::instance()->thread());
                piece->documents.push_back(document.release());
            }
            piece->pictures = std::move(parsed.pictures);
            piece->last = last;
            job.handBack([this, coming, piece] { takePiece(coming, piece); });
        });
    };
    // A picture is read off the window's thread whatever its size: it is decoded too.
    coming->onTheSpot = coming->kind != Coming::Kind::Picture && QFileInfo(coming->path).size() <= ReadOnTheSpotBytes;
    if (coming->onTheSpot)
        ui::BackgroundWork::runHere(work);
    else
        coming->job = m_works.start(work);
}

void PageView::takePiece(const std::shared_ptr<Coming> &coming, const std::shared_ptr<Piece> &piece)
{
    if (coming != m_coming)
        return;  // a page asked for later dropped it
    coming->waiting.push_back(piece);
    if (!coming->turnDue)
        addParts(coming);
}

void PageView::addParts(const std::shared_ptr<Coming> &coming)
{
    coming->turnDue = false;
    if (coming != m_coming)
        return;
    // A small file read on the spot is added whole at once.
    for (ui::PaintTurn turn(!coming->onTheSpot); !coming->waiting.empty() && turn.roomForAnother(); turn.stepDone()) {
        Piece &piece = *coming->waiting.front();
        addPart(*coming, piece);
        if (piece.added < piece.documents.size())
            continue;
        const bool last = piece.last;
        coming->waiting.pop_front();
        coming->parseAhead.release();
        if (last) {
            m_coming.reset();
            emit pageComplete();
            return;
        }
    }
    if (!coming->waiting.empty()) {
        coming->turnDue = true;
        QTimer::singleShot(0, this, [this, coming] { addParts(coming); });
    }
}

void PageView::addPart(Coming &coming, Piece &piece)
{
    QTextDocument *document = piece.documents.at(piece.added++);
    const bool holdsTheAnchor = !coming.anchor.isEmpty() && !coming.anchorFound && holdsAnchor(*document, coming.anchor);
    if (coming.first) {
        coming.first = false;
        document->setParent(this);  // images and the background are loaded through the view
        setPageDocument(document);
    } else {
        if (piece.added == 1)
            for (const auto &[name, picture] : piece.pictures)
                this->document()->addResource(QTextDocument::ImageResource, name, picture);
        QTextCursor end(this->document());
        end.movePosition(QTextCursor::End);
        // One change of the document, laid out once.
        end.beginEditBlock();
        if (end.block().length() > 1)
            end.insertBlock();
        end.insertFragment(QTextDocumentFragment(document));
        end.endEditBlock();
        delete document;
    }
    if (holdsTheAnchor) {
        coming.anchorFound = true;
        scrollToAnchor(coming.anchor);
    }
    if (m_hourglass) {
        if (isVisible())
            viewport()->repaint();
        m_hourglass.reset();
    }
}

void PageView::dropComing()
{
    if (m_coming) {
        if (m_coming->job)
            m_coming->job->drop();
        m_coming.reset();
    }
    m_hourglass.reset();
}

void PageView::setPageDocument(QTextDocument *document)
{
    // The document the browser made is deleted with the change; the pages are ours.
    QTextDocument *shown = this->document();
    const bool ours = shown && shown != document && shown->parent() == this;
    setDocument(document);
    if (ours)
        DisposeDocument(shown, m_works);
}

void PageView::setHtml(const QString &html)
{
    dropComing();
    auto *document = new QTextDocument(this);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    setPageDocument(document);
    QTextBrowser::setHtml(html);
}

void PageView::setPlainText(const QString &text)
{
    setHtml({});
    QTextBrowser::setPlainText(text);
}

void PageView::clear() { setHtml({}); }

QMimeData *PageView::createMimeDataFromSelection() const
{
    PageCopy *copy = PageCopy::of(textCursor());
    if (!copy->made()) {
        std::erase_if(m_copies, [](const QPointer<PageCopy> &c) { return !c || c->made(); });
        m_copies.emplace_back(copy);
    }
    return copy;
}

void PageView::showPage(const QString &path, const QString &anchor)
{
    const Target target = targetFor(path, anchor);
    if (!load(target, true))
        return;
    m_history.resize(size_t(m_position + 1));
    m_history.push_back(target);
    m_position = qsizetype(m_history.size()) - 1;
    emit historyChanged(canGoBack(), canGoForward());
}

void PageView::showIdentifier(const QString &identifier)
{
    showPage(QDir(m_folder).filePath(PageFileName(identifier)));
}

void PageView::followLink(const QUrl &link)
{
    QUrl url = link;
    if (url.isRelative() && !m_source.isEmpty())
        url = m_source.resolved(url);
    const QString scheme = url.scheme().toLower();
    if (opensOutside(scheme)) {
        ui::openOutside(url);
        return;
    }
    if (scheme == QLatin1String("file") || scheme.isEmpty()) {
        const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
        if (path.isEmpty() || path == currentPage().path) {
            if (url.hasFragment())
                scrollToAnchor(url.fragment());
            return;
        }
        if (isFolderPage(path)) {
            showPage(path, url.fragment());
            return;
        }
    }
    tellLinkNotOpened(url);
}

void PageView::tellLinkNotOpened(const QUrl &url)
{
    // Named only: a file that is not a page may be a program, and nothing on a page runs.
    if (url.isLocalFile() || url.scheme().isEmpty()) {
        const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : url.path());
        ui::msgBox(QStringLiteral("This link is not opened here. It leads to the file\r\n") + file.fileName() +
                       QStringLiteral("\r\nin the folder\r\n") + QDir::toNativeSeparators(file.absolutePath()),
                   ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    ui::msgBox(QStringLiteral("This link is not opened here:\r\n") + url.toDisplayString(), ui::Buttons::Ok,
               ui::Icon::Information);
}

void PageView::goBack()
{
    if (!canGoBack())
        return;
    if (load(m_history[size_t(m_position - 1)], true)) {
        --m_position;
        emit historyChanged(canGoBack(), canGoForward());
    }
}

void PageView::goForward()
{
    if (!canGoForward())
        return;
    if (load(m_history[size_t(m_position + 1)], true)) {
        ++m_position;
        emit historyChanged(canGoBack(), canGoForward());
    }
}

void PageView::reloadPage()
{
    if (m_position >= 0)
        load(m_history[size_t(m_position)], true);
}

bool GoToTopOrEnd(QAbstractScrollArea &view, QKeyEvent *event)
{
    // A reader goes to the top and the end of the page with Home and End, with Ctrl held
    // or not, from the keypad too; the text browser takes only the plain keys of the main
    // block, since without a caret there is no line to go to the start of.
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((key != Qt::Key_Home && key != Qt::Key_End) || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier))
        return false;
    view.verticalScrollBar()->triggerAction(key == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                                                : QAbstractSlider::SliderToMaximum);
    event->accept();
    return true;
}

void PageView::keyPressEvent(QKeyEvent *event)
{
    if (!GoToTopOrEnd(*this, event))
        QTextBrowser::keyPressEvent(event);
}

QVariant PageView::loadResource(int type, const QUrl &name)
{
    // The browser's own idea of the page shown stays empty: the page's images resolve here.
    return QTextBrowser::loadResource(type, name.isRelative() && !m_source.isEmpty() ? m_source.resolved(name) : name);
}

PageView::Target PageView::currentPage() const
{
    return m_position >= 0 ? m_history[size_t(m_position)] : Target{};
}
