/*
 * Keeps the import's log in a temporary file, writing each text as UTF-8 the moment it comes,
 * while holding for the window only the fixed texts and the first shownLinesPerRun lines of each
 * run of line messages. An OxpMessageRun holds its messages in memory until 4096 are pending, then
 * appends them to its own temporary file through a QDataStream. Reading back gives the spilled
 * messages first, then those still in memory. merge repeatedly takes the live run whose head has
 * the smallest line number and writes that message to the log.
 */
#include "OxpLog.h"

#include "db/FileFailure.h"

#include <QDir>
#include <QSaveFile>

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr size_t pendingMessages = 4096;

[[noreturn]] void cannot(const QFileDevice &file)
{
    throw FileFailure(QStringLiteral("Cannot write the log file ") + QDir::toNativeSeparators(file.fileName()),
                      SystemReason(file));
}

// A log and its spilled messages are temporaries of the program's own in the system's
// temporary folder; what runs no longer running left there goes when a new log begins.
QString sweptLogFolder()
{
    const QString folder = QDir::tempPath();
    RemoveLeftoverTemporaries(folder);
    return folder;
}

}  // namespace

// The temporary folder is swept of leftovers before the log's own temporary is opened in it, so
// the new log file is not among those removed.
OxpLog::OxpLog() : m_file(sweptLogFolder(), QIODevice::ReadWrite) {}

void OxpLog::write(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (!WriteAll(m_file.file(), bytes))
        cannot(m_file.file());
}

// Ends a run of line messages: if any were withheld, one line gives their count, and both counters
// reset so the next run is shown from its start.
void OxpLog::endRun()
{
    if (m_notShown > 0)
        m_shown += QStringLiteral("- ... and %1 more lines, not shown here. Save Log writes the whole log.")
                       .arg(m_notShown) +
                   crlf;
    m_runLines = m_notShown = 0;
}

void OxpLog::text(const QString &text)
{
    endRun();
    write(text);
    m_shown += text;
}

void OxpLog::line(const QString &text)
{
    write(text);
    if (m_runLines++ < shownLinesPerRun)
        m_shown += text;
    else
        ++m_notShown;
}

QString OxpLog::takeShown()
{
    endRun();
    return std::exchange(m_shown, QString());
}

void OxpLog::clear()
{
    // Truncating does not move the write position, so the seek is needed or the next write would
    // leave a gap before it.
    if (!m_file.file().resize(0) || !m_file.file().seek(0))
        cannot(m_file.file());
    m_shown.clear();
    m_runLines = m_notShown = 0;
}

void OxpLog::saveAs(const QString &path)
{
    // Bytes still buffered in m_file must reach the disk before a second QFile reads the same
    // path.
    if (!m_file.file().flush())
        cannot(m_file.file());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw FileFailure(QStringLiteral("Cannot write the file ") + QDir::toNativeSeparators(path), SystemReason(out));
    QFile whole(m_file.path());
    if (!whole.open(QIODevice::ReadOnly))
        throw FileFailure(QStringLiteral("Cannot read the log file ") + QDir::toNativeSeparators(whole.fileName()),
                          SystemReason(whole));
    for (;;) {
        const QByteArray chunk = whole.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (!WriteAll(out, chunk))
            cannot(out);
    }
    // Flushed first: QSaveFile's commit takes no notice of a failure of the bytes it still
    // held, and would put a file short of them in place.
    if (!WriteAll(out, "\r\n") || !out.flush() || !out.commit())
        cannot(out);
}

void OxpMessageRun::add(qint64 line, const QString &text)
{
    m_pending.push_back({line, text});
    if (m_pending.size() >= pendingMessages)
        spill();
}

void OxpMessageRun::spill()
{
    if (!m_file) {
        m_file = std::make_unique<HeldTemporary>(QDir::tempPath(), QIODevice::ReadWrite);
        m_stream = std::make_unique<QDataStream>(&m_file->file());
    }
    for (const Message &m : m_pending)
        *m_stream << m.line << m.text;
    if (m_stream->status() != QDataStream::Ok)
        cannot(m_file->file());
    m_spilled += qint64(m_pending.size());
    m_pending.clear();
}

bool OxpMessageRun::next(Message &out)
{
    if (m_spilled > 0) {
        // Writing left the position at the end of the file; it is rewound only before the first
        // spilled message is read.
        if (m_read == 0 && !m_file->file().seek(0))
            cannot(m_file->file());
        --m_spilled;
        ++m_read;
        *m_stream >> out.line >> out.text;
        return true;
    }
    // Once every spilled message has been read, m_read restarts at 0 so that it indexes m_pending.
    if (m_file) {
        // Whatever was kept in memory follows what was spilled.
        m_file.reset();
        m_stream.reset();
        m_read = 0;
    }
    if (m_read >= m_pending.size()) {
        m_pending.clear();
        m_read = 0;
        return false;
    }
    out = std::move(m_pending[m_read++]);
    return true;
}

void OxpMessageRun::merge(const std::vector<OxpMessageRun *> &runs, OxpLog &log)
{
    std::vector<Message> heads(runs.size());
    std::vector<char> live(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        live[i] = runs[i]->next(heads[i]);
    for (;;) {
        size_t first = runs.size();
        for (size_t i = 0; i < runs.size(); ++i)
            if (live[i] && (first == runs.size() || heads[i].line < heads[first].line))
                first = i;
        if (first == runs.size())
            return;
        log.line(heads[first].text);
        live[first] = runs[first]->next(heads[first]);
    }
}
