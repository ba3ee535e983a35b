#include "Temporaries.h"

#include "db/FileFailure.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <filesystem>

#ifdef Q_OS_UNIX
#include <sys/file.h>
#endif

namespace {

// Held while the file is open here; false when someone else holds it, or when the file
// system keeps no such locks (some network shares), where no one can tell. Where the
// system has no such locks at all, a file another run holds open cannot be removed or
// renamed either, and that is what keeps it.
bool hold(QFile &file)
{
#ifdef Q_OS_UNIX
    return flock(file.handle(), LOCK_EX | LOCK_NB) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

// The file at path opened and held here, when no one else holds it.
bool holdUnheld(QFile &file)
{
    const QFileInfo info(file.fileName());
    if (info.isSymLink() || !info.isFile())
        return false;
    return file.open(QIODevice::ReadOnly) && hold(file);
}

QString newTemporaryName()
{
    return QStringLiteral(".~lexvarin-%1.tmp")
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

}  // namespace

bool IsTemporaryName(const QString &fileName)
{
    static const QRegularExpression form(QStringLiteral("^\\.~lexvarin-[0-9a-f]{16}\\.tmp$"));
    return form.match(fileName).hasMatch();
}

HeldTemporary::HeldTemporary(const QString &folder, QIODevice::OpenMode mode)
    : m_path(QDir(folder).filePath(newTemporaryName())), m_file(m_path)
{
    // Made new: whatever lies at the name, a link above all, is not followed. It is held
    // before anyone could take it for a leftover: a sweep leaves the young ones alone. On
    // a file system without locks it is written all the same; a sweep there cannot tell
    // it from a leftover, and leaves it.
    if (!m_file.open(mode | QIODevice::NewOnly)) {
        m_kept = true;  // nothing of ours to remove
        const QString reason = SystemReason(m_file);
        m_file.close();
        throw FileFailure(QStringLiteral("Path/File access error: ") + QDir::toNativeSeparators(folder), reason);
    }
    hold(m_file);
}

HeldTemporary::~HeldTemporary()
{
    m_file.close();
    if (!m_kept)
        QFile::remove(m_path);
}

std::error_code HeldTemporary::renameOver(const QString &to)
{
#ifndef Q_OS_UNIX
    m_file.close();  // an open file takes no new name there
#endif
    const std::error_code error = RenameOver(m_path, to);
    if (!error)
        m_kept = true;
    return error;
}

std::error_code RenameOver(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return error;
}

void RemoveLeftoverTemporaries(const QString &folder)
{
    const QDir dir(folder);
    const QDateTime young = QDateTime::currentDateTimeUtc().addSecs(-60);
    for (const QFileInfo &f : dir.entryInfoList({QStringLiteral(".~lexvarin-*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!IsTemporaryName(f.fileName()) || f.lastModified().toUTC() > young)
            continue;
        RemoveUnheldTemporary(f.filePath());
    }
}

bool RemoveUnheldTemporary(const QString &path)
{
    QFile file(path);
    // Removed while it is held here, so that no run takes it up meanwhile.
    return holdUnheld(file) && QFile::remove(path);
}

bool PlaceUnheldTemporary(const QString &path, const QString &to)
{
    QFile file(path);
    if (!holdUnheld(file))
        return false;
#ifndef Q_OS_UNIX
    file.close();
#endif
    return !RenameOver(path, to);
}
