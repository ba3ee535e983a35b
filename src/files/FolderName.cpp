#include "FolderName.h"

#include "db/Error.h"

#include <QDir>

namespace {

// A path separator on one of the common systems, a drive's or a stream's colon, or a
// control character: a name holding one may name something other than one entry of the
// folder on some system.
bool leadsElsewhere(const QString &name)
{
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:").contains(c))
            return true;
    return false;
}

// Characters the common file systems refuse in a name; a folder made from a Name must be
// possible everywhere the file goes.
bool refusedSomewhere(const QString &name)
{
    for (const QChar c : name)
        if (QStringLiteral("*?\"<>|").contains(c))
            return true;
    return false;
}

// The file systems' limit on one name.
constexpr qsizetype maxNameBytes = 255;

}  // namespace

bool IsValidFolderName(const QString &name)
{
    if (name.isEmpty() || leadsElsewhere(name) || refusedSomewhere(name))
        return false;
    for (const QChar c : name)
        if (c != QLatin1Char('.'))
            return true;
    return false;  // dots only
}

QString FolderBesideFile(const QString &folder, const QString &name, const QString &suffix)
{
    if (!IsValidFolderName(name))
        throw db::DbError(db::err::PathFileAccess,
                          QStringLiteral("Path/File access error: \"%1\" cannot be part of a folder name. "
                                         "Give it another Name in its properties.")
                              .arg(name));
    return folder + name + suffix;
}

bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !leadsElsewhere(name) &&
           name.toUtf8().size() <= maxNameBytes;
}

QString FileInFolder(const QString &folder, const QString &name)
{
    if (!IsPlainFileName(name))
        throw db::DbError(db::err::PathFileAccess,
                          QStringLiteral("Path/File access error: \"%1\" is not the name of a file in %2. "
                                         "No file is read, written or removed for it.")
                              .arg(name, QDir::toNativeSeparators(folder)));
    return QDir(folder).filePath(name);
}
