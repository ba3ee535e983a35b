#include "ReplacingFile.h"

#include "db/FileFailure.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void failWrite(const QString &path, const QString &reason)
{
    throw FileFailure(QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path), reason);
}

// The temporary beside path; DbError 75 naming path, not its folder, when it cannot be made.
QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

enum class AtName { Nothing, TheseBytes, Other };

// What lies at path against these bytes: nothing, a plain file that holds exactly them, or
// anything else. It is opened without following a link, so a link at the name, whatever it
// points at, is never the file.
AtName whatIsAt(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? AtName::Nothing : AtName::Other;
    struct stat st {};
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size();
    qsizetype done = 0;
    char buffer[1 << 16];
    while (same && done < bytes.size()) {
        const ssize_t n = ::read(fd, buffer, size_t(std::min<qsizetype>(sizeof buffer, bytes.size() - done)));
        same = n > 0 && std::memcmp(buffer, bytes.constData() + done, size_t(n)) == 0;
        done += n > 0 ? n : 0;
    }
    ::close(fd);
    return same ? AtName::TheseBytes : AtName::Other;
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return AtName::Nothing;
    if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
        return AtName::Other;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes ? AtName::TheseBytes : AtName::Other;
#endif
}

#ifdef Q_OS_LINUX
// A new file made without a name in the folder of path, and given that name once it holds
// every byte: a stop at any point leaves either nothing or the whole file there, and no
// temporary to sweep. It costs the file system less than a temporary renamed over (no
// name made and taken away again), which counts when a whole folder of pages is
// published. False, nothing written at path, when the system makes no such files there
// (an older kernel, a file system without them, /proc not mounted), when the write fails,
// or when the name was taken meanwhile: the caller then goes the way of a temporary
// beside the place.
bool linkWhole(const QString &path, const QByteArray &bytes)
{
    const int fd = ::open(QFile::encodeName(folderOf(path)).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool whole = true;
    for (qsizetype done = 0; whole && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0)
            done += n;
        else
            whole = n < 0 && errno == EINTR;
    }
    // Linked through its descriptor's entry in /proc: linkat by the descriptor itself
    // (AT_EMPTY_PATH) asks for a privilege users lack. No link at path is followed: the
    // link is made new, and fails when anything is there.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    const bool linked = whole && ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(path).constData(),
                                          AT_SYMLINK_FOLLOW) == 0;
    ::close(fd);
    return linked;
}
#endif

}  // namespace

ReplacingFile::ReplacingFile(const QString &path) try : m_path(path), m_temporary(folderOf(path)) {
} catch (const db::DbError &e) {
    failWrite(path, ReasonOf(e));
}

void ReplacingFile::fail(const QString &reason)
{
    m_temporary.file().close();
    QFile::remove(m_temporary.path());
    m_temporary.keep();  // gone already
    failWrite(m_path, reason);
}

void ReplacingFile::write(const QByteArray &bytes)
{
    if (!WriteAll(m_temporary.file(), bytes))
        fail(SystemReason(m_temporary.file()));
}

void ReplacingFile::copyFrom(const QString &source)
{
    QFile in(source);
    // What the source refused is told with its name: the reason is not the copy's.
    const auto sourceFailed = [&] { fail(WithReason(QDir::toNativeSeparators(source), SystemReason(in))); };
    if (!in.open(QIODevice::ReadOnly))
        sourceFailed();
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        write(chunk);
    }
    if (in.error() != QFileDevice::NoError)
        sourceFailed();
}

void ReplacingFile::close()
{
    QFile &file = m_temporary.file();
    if (!file.isOpen())
        return;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        fail(SystemReason(file));
}

void ReplacingFile::place()
{
    close();
    if (const std::error_code error = m_temporary.renameOver(m_path))
        fail(SystemReason(error));
}

void WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    switch (whatIsAt(path, bytes)) {
    case AtName::TheseBytes:
        // A page published again is mostly as it was: it is left as it is, which costs a
        // read instead of a file made and renamed over.
        return;
    case AtName::Nothing:
#ifdef Q_OS_LINUX
        if (linkWhole(path, bytes))
            return;
#endif
        break;
    case AtName::Other:
        break;
    }
    // Anything else at the name, a link above all, is replaced. No flush to the disk per
    // file: a page is made again from the database at any time, and publishing writes a
    // great many.
    ReplacingFile file(path);
    file.write(bytes);
    file.place();
}
