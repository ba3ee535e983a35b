/*
 * Turns the system's refusals of files and folders into words for FileFailure's sentence, writes a
 * buffer to its end, and makes folders. Each SystemReason gives an empty string when there was no
 * error, and WithReason then leaves the sentence as it is, so a caller can pass a reason without
 * checking it first.
 */
#include "FileFailure.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <filesystem>

QString SystemReason(int error)
{
    return error == 0 ? QString() : QString::fromLocal8Bit(std::generic_category().message(error));
}

QString SystemReason(const QFileDevice &file)
{
    return file.error() == QFileDevice::NoError ? QString() : file.errorString();
}

QString SystemReason(const std::error_code &error)
{
    return error ? QString::fromLocal8Bit(error.message()) : QString();
}

bool WriteAll(QFileDevice &file, QByteArrayView bytes)
{
    for (qsizetype done = 0; done < bytes.size();) {
        // Asks only for the bytes not yet taken: when 6 of 10 bytes are written, done becomes 6
        // and the next call asks for the last 4.
        const qint64 written = file.write(bytes.data() + done, bytes.size() - done);
        // Zero counts as a refusal as well as -1, so a device that keeps taking nothing cannot
        // hold the loop forever.
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

QString WithReason(const QString &sentence, const QString &reason)
{
    if (reason.isEmpty())
        return sentence;
    // For example, "Cannot write the file." with "Permission denied" becomes "Cannot write the
    // file: Permission denied."
    if (sentence.endsWith(QLatin1Char('.')))
        return sentence.chopped(1) + QStringLiteral(": ") + reason + QLatin1Char('.');
    return sentence + QStringLiteral(": ") + reason;
}

FileFailure::FileFailure(const QString &sentence, const QString &reason)
    : db::DbError(db::err::PathFileAccess, WithReason(sentence, reason)), m_reason(reason)
{
}

QString ReasonOf(const db::DbError &error)
{
    const auto *failure = dynamic_cast<const FileFailure *>(&error);
    return failure ? failure->reason() : QString();
}

QString MakeFolders(const QString &path)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    // Success is judged by a folder standing there afterwards, not by the error code, so a folder
    // that was already there counts as made.
    if (QFileInfo(path).isDir())
        return {};
    // Made as far as a file standing where a folder should be.
    return error ? SystemReason(error) : SystemReason(ENOTDIR);
}

void RequireFolder(const QString &path)
{
    // An empty reason means the folder is there, so nothing is thrown.
    if (const QString reason = MakeFolders(path); !reason.isEmpty())
        throw FileFailure(
            QStringLiteral("Path/File access error: the folder %1 cannot be made.").arg(QDir::toNativeSeparators(path)),
            reason);
}
