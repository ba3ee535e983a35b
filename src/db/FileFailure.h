#pragma once
// The one way the program tells that the system refused it a file or a folder: its own
// sentence, naming the file, then the reason as the system gave it ("No space left on
// device", "Permission denied", "Read-only file system"), so that the user learns that
// the disk is full or the folder read-only, as the database's own commands tell it.
//
//   if (!file.open(QIODevice::WriteOnly))
//       throw FileFailure(QStringLiteral("Cannot write the file ") + path, SystemReason(file));

#include "db/Error.h"

#include <QString>
#include <system_error>

#include <QByteArrayView>

class QFileDevice;

// The system's words for an errno value, for the last failure of a file device, and for
// an error code of the standard library's file system calls.
QString SystemReason(int error);
QString SystemReason(const QFileDevice &file);
QString SystemReason(const std::error_code &error);

// Writes every byte, or returns false with the device's error set to the system's reason.
// The system may take part of a write and refuse the rest only when asked for it again (a
// disk filling up midway); Qt reports that first short write with no error at all, so the
// rest is asked for until it is taken or refused with a reason.
bool WriteAll(QFileDevice &file, QByteArrayView bytes);

// The sentence with the reason after it: "sentence: reason", a sentence's closing full
// stop moved after the reason. The sentence alone when the system gave no reason.
QString WithReason(const QString &sentence, const QString &reason);

// DbError 75 (Path/File access) whose description is WithReason(sentence, reason). A
// caller that tells the failure in a sentence of its own takes the reason from it.
class FileFailure : public db::DbError {
public:
    FileFailure(const QString &sentence, const QString &reason);
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// The reason carried by a failure: a FileFailure's own, or empty for another error.
QString ReasonOf(const db::DbError &error);

// Makes the folder and the folders above it that are missing; empty when it is there as
// a folder afterwards, otherwise the system's reason.
QString MakeFolders(const QString &path);
// The same for a folder the program writes into next: FileFailure ("Path/File access
// error: the folder ... cannot be made: reason.") when it cannot be made.
void RequireFolder(const QString &path);
