/*
 * Chooses the base folder that must hold both the Ontologies and the TermBases folders. The
 * program's folder is used when both can be made there and written; otherwise the user's
 * application-data location is tried. If neither works, a FileFailure is thrown that carries both
 * reasons. Each call to DataFolder runs these checks again, and so does each folder getter that is
 * built on it.
 */
#include "DataFolders.h"

#include "db/FileFailure.h"
#include "ui/App.h"

#include <QDir>
#include <cerrno>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString Ontologies = QStringLiteral("Ontologies");
const QString TermBases = QStringLiteral("TermBases");

// Empty when base holds both folders, made if need be, and they take new files; otherwise
// why not, in the system's words.
QString whyNotBothFolders(const QString &base)
{
    // QStandardPaths gives an empty string when it cannot determine a location; that case is
    // reported as a missing folder.
    if (base.isEmpty())
        return SystemReason(ENOENT);
    QDir dir(base);
    for (const QString &sub : {Ontologies, TermBases}) {
        if (const QString reason = MakeFolders(dir.filePath(sub)); !reason.isEmpty())
            return reason;
        // A folder that already existed is accepted only if new files can be written into it.
        if (!QFileInfo(dir.filePath(sub)).isWritable())
            return SystemReason(EACCES);
    }
    return {};
}

QString nativeFolder(const QString &sub)
{
    return QDir::toNativeSeparators(QDir(DataFolder()).filePath(sub)) + QDir::separator();
}

}  // namespace

QString DataFolder()
{
    const QString program = ui::appPath();
    const QString inProgram = whyNotBothFolders(program);
    if (inProgram.isEmpty())
        return program;
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString inUser = whyNotBothFolders(user);
    if (inUser.isEmpty())
        return user;
    // The message gives the reason for the program folder, and the user folder's reason goes in as
    // the second argument.
    throw FileFailure(QStringLiteral("Path/File access error: the folders %1 and %2 can be made neither in %3 (%4) nor in %5.")
                          .arg(Ontologies, TermBases, QDir::toNativeSeparators(program), inProgram,
                               QDir::toNativeSeparators(user)),
                      inUser);
}

QString OntologiesFolder() { return nativeFolder(Ontologies); }
QString TermBasesFolder() { return nativeFolder(TermBases); }

QString FolderOf(const QString &path)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    if (!folder.endsWith(QDir::separator()))  // a root ends in one already
        folder += QDir::separator();
    return folder;
}
