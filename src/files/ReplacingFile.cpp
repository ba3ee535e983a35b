#include "ReplacingFile.h"

#include "db/Error.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void failWrite(const QString &path)
{
    throw db::DbError(db::err::PathFileAccess, QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(path));
}

bool writeAll(QFile &file, const QByteArray &bytes) { return file.write(bytes) == bytes.size(); }

// The temporary beside path; DbError 75 naming path, not its folder, when it cannot be made.
QString folderOf(const QString &path) { return QFileInfo(path).absolutePath(); }

// Whether a plain file at path holds exactly these bytes. It is opened without following
// a link, so a link at the name, whatever it points at, never counts as the file.
bool holdsAlready(const QString &path, const QByteArray &bytes)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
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
    return same;
#else
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.size() != bytes.size())
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll() == bytes;
#endif
}

}  // namespace

ReplacingFile::ReplacingFile(const QString &path) try : m_path(path), m_temporary(folderOf(path)) {
} catch (const db::DbError &) {
    failWrite(path);
}

void ReplacingFile::fail()
{
    m_temporary.file().close();
    QFile::remove(m_temporary.path());
    m_temporary.keep();  // gone already
    failWrite(m_path);
}

void ReplacingFile::write(const QByteArray &bytes)
{
    if (!writeAll(m_temporary.file(), bytes))
        fail();
}

void ReplacingFile::copyFrom(const QString &source)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        fail();
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        write(chunk);
    }
    if (in.error() != QFileDevice::NoError)
        fail();
}

void ReplacingFile::close()
{
    QFile &file = m_temporary.file();
    if (!file.isOpen())
        return;
    if (!file.flush() || file.error() != QFileDevice::NoError)
        fail();
}

void ReplacingFile::place()
{
    close();
    if (!m_temporary.renameOver(m_path))
        fail();
}

void WriteFileInPlace(const QString &path, const QByteArray &bytes)
{
    {
        // Opening it only if new also tells whether it was there; a link at the name is
        // "there" and goes the careful way below.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = writeAll(file, bytes) && file.flush();
            file.close();
            if (!written) {
                file.remove();
                failWrite(path);
            }
            return;
        }
        if (!QFileInfo(path).absoluteDir().exists())
            failWrite(path);
    }
    // A page published again is mostly as it was: a plain file that holds these bytes
    // already is left as it is, which costs a read instead of a file made and renamed
    // over. Anything else at the name, a link above all, is replaced.
    if (holdsAlready(path, bytes))
        return;
    // No flush to the disk per file: a page is made again from the database at any time,
    // and publishing writes a great many.
    ReplacingFile file(path);
    file.write(bytes);
    file.place();
}
