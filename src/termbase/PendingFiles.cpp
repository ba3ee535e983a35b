#include "PendingFiles.h"

#include "AttachedFiles.h"
#include "Global.h"
#include "TermbasePaths.h"
#include "files/FolderName.h"
#include "files/Temporaries.h"

#include <QFileInfo>
#include <vector>

std::function<void()> PendingFilesObserver;

namespace {

// Made by the first command that records a file: a termbase made before it, or one only
// read, never needs it otherwise.
void makeTable()
{
    TermbaseDB.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS pending_files "
                                      "(folder TEXT NOT NULL, name TEXT NOT NULL, place_as TEXT)"));
}

bool hasTable()
{
    return TermbaseDB
        .scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'pending_files'"))
        .toLongLong() > 0;
}

QString folderWord(OwnFolder folder) { return folder == OwnFolder::Back ? QStringLiteral("back") : QStringLiteral("publish"); }

void record(OwnFolder folder, const QString &name, const QVariant &placeAs)
{
    makeTable();
    TermbaseDB.execute(QStringLiteral("INSERT INTO pending_files (folder, name, place_as) VALUES (?, ?, ?)"),
                       {folderWord(folder), name, placeAs});
}

struct Pending {
    qint64 rowid = 0;
    QString folder, name;
    QVariant placeAs;
};

// What one record calls for; true when it is done with (or can never be done).
bool finish(const Pending &p, const QString &back, const QString &publish)
{
    const QString folder = p.folder == QLatin1String("back")      ? back
                           : p.folder == QLatin1String("publish") ? publish
                                                                  : QString();
    if (folder.isEmpty() || !IsPlainFileName(p.name))
        return true;  // written elsewhere: it names no file of the termbase's own
    const QString path = FileInFolder(folder, p.name);
    if (p.placeAs.isNull()) {
        if (IsTemporaryName(p.name))
            return RemoveUnheldTemporary(path) || !QFileInfo::exists(path);
        // The name may have been attached again since; the copy is then that file's.
        if (!FileRecordNamed(p.name))
            QFile::remove(path);
        return !QFileInfo::exists(path) || FileRecordNamed(p.name).has_value();
    }
    const QString name = p.placeAs.toString();
    if (!IsTemporaryName(p.name) || !QFileInfo::exists(path))
        return true;
    // A copy whose record never was committed, or has gone since, takes no place.
    if (!IsPlainFileName(name) || !FileRecordNamed(name))
        return RemoveUnheldTemporary(path);
    // Held: the run that made it is still placing it.
    return PlaceUnheldTemporary(path, FileInFolder(folder, name));
}

}  // namespace

void RecordFileRemoval(OwnFolder folder, const QString &name)
{
    // The callers refuse such a name with its reason first; it would name no file anyway.
    if (IsPlainFileName(name))
        record(folder, name, QVariant());
}

void RecordTemporary(OwnFolder folder, const QString &temporaryName) { record(folder, temporaryName, QVariant()); }

void MarkTemporaryReady(OwnFolder folder, const QString &temporaryName, const QString &name)
{
    makeTable();
    TermbaseDB.execute(QStringLiteral("UPDATE pending_files SET place_as = ? WHERE folder = ? AND name = ?"),
                       {name, folderWord(folder), temporaryName});
}

void ForgetTemporary(OwnFolder folder, const QString &temporaryName)
{
    if (!hasTable())
        return;
    db::Transaction tx(TermbaseDB);
    TermbaseDB.execute(QStringLiteral("DELETE FROM pending_files WHERE folder = ? AND name = ?"),
                       {folderWord(folder), temporaryName});
    tx.commit();
}

void FinishPendingFiles()
{
    if (PendingFilesObserver)
        PendingFilesObserver();
    if (!IsValidFolderName(TermbaseInfo.Name) || !hasTable())
        return;
    std::vector<Pending> pending;
    {
        db::Statement st(TermbaseDB, QStringLiteral("SELECT rowid, folder, name, place_as FROM pending_files"));
        while (st.step())
            pending.push_back({st.column(0).toLongLong(), st.column(1).toString(), st.column(2).toString(), st.column(3)});
    }
    if (pending.empty())
        return;
    const QString back = TermbaseBackFolder(), publish = TermbasePublishFolder();
    std::vector<qint64> done;
    for (const Pending &p : pending)
        if (finish(p, back, publish))
            done.push_back(p.rowid);
    // Nothing to forget takes no lock: an open does not wait for another instance's write.
    if (done.empty())
        return;
    try {
        db::Transaction tx(TermbaseDB);
        for (const qint64 rowid : done)
            TermbaseDB.execute(QStringLiteral("DELETE FROM pending_files WHERE rowid = ?"), {rowid});
        tx.commit();
    } catch (const db::DbError &) {
        // A termbase that takes no writes (a read-only file, a full disk) keeps the records;
        // the next open finds their files done and forgets them then.
    }
}
