#include "AttachedFiles.h"

#include "ElementStore.h"
#include "Elements.h"
#include "Global.h"
#include "PendingFiles.h"
#include "files/FolderName.h"
#include "files/ReplacingFile.h"
#include "db/FileFailure.h"
#include "db/Keys.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <tuple>

namespace {

QByteArray digest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&f);
    return hash.result();
}

[[noreturn]] void fail(const QString &what, const QString &path, const QString &reason)
{
    throw FileFailure(what + QStringLiteral(" ") + QDir::toNativeSeparators(path), reason);
}

void announce(AttachStep step)
{
    if (AttachStepObserver)
        AttachStepObserver(step);
}

// A copy made beside its destination in one of the folders.
struct PendingCopy {
    OwnFolder folder;
    AttachStep placing;
    std::unique_ptr<ReplacingFile> file;
    QString temporaryName() const { return QFileInfo(file->temporaryPath()).fileName(); }
};

// Forgets the temporaries of copies [from, to) in a transaction of their own. When that
// fails the records stay, and the next open finds their files gone and forgets them then.
void forget(const std::vector<PendingCopy> &copies, size_t from = 0, size_t to = SIZE_MAX)
{
    for (size_t i = from; i < std::min(to, copies.size()); ++i)
        try {
            ForgetTemporary(copies[i].folder, copies[i].temporaryName());
        } catch (const db::DbError &) {
        }
}

}  // namespace

std::function<void(AttachStep)> AttachStepObserver;

qint64 FileContainer(const QString &categoryID)
{
    const QString container = categoryID == QLatin1String("x11.1") ? QStringLiteral("x11") : QStringLiteral("x2");
    return db::keyOf(TermbaseDB.scalar(QStringLiteral("SELECT elemID FROM elements WHERE categoryID = ? AND ") +
                                           db::isKey(QStringLiteral("elemID")) + QStringLiteral(" ORDER BY elemID DESC"),
                                       {container}))
        .value_or(0);
}

std::optional<FileRecord> FileRecordNamed(const QString &fileName)
{
    db::Statement st(TermbaseDB, QStringLiteral("SELECT r.elemID, e.categoryID FROM ref_values r JOIN elements e "
                                                "ON e.elemID = r.elemID WHERE r.value = ? COLLATE BINARY AND ") +
                                    db::isKey(QStringLiteral("r.elemID")) + QStringLiteral(" ORDER BY r.elemID"));
    st.bind(1, fileName);
    if (!st.step())
        return std::nullopt;
    return FileRecord{*db::keyOf(st.column(0)), st.column(1).toString()};
}

QStringList EntriesReferringTo(qint64 recordID)
{
    QStringList out;
    db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID FROM pointers WHERE targetID = ? ORDER BY elemID"));
    st.bind(1, recordID);
    while (st.step()) {
        const auto referrer = db::keyOf(st.column(0));
        const QString entry = referrer ? GetEntryElement(*referrer) : QString();
        if (!entry.isEmpty() && !out.contains(entry))
            out << entry;
    }
    return out;
}

bool IsOwnCopy(const QString &kept, const QString &source)
{
    // A link planted at the copy's name is no copy, wherever it points.
    const QFileInfo copy(kept);
    return copy.isFile() && !copy.isSymLink() && copy.canonicalFilePath() == QFileInfo(source).canonicalFilePath();
}

bool SameContents(const QString &a, const QString &b)
{
    return QFileInfo(a).size() == QFileInfo(b).size() && digest(a) == digest(b);
}

qint64 AttachFile(const QString &categoryID, qint64 containerID, const QString &source, const QString &backFolder,
                  const QString &publishFolder, qint64 &lastElemID)
{
    const QString name = QFileInfo(source).fileName();
    // Dropped with their files unless they took their places or wait, ready, for the next open.
    std::vector<PendingCopy> copies;
    for (const auto &[folder, kind, placing] : {std::tuple{backFolder, OwnFolder::Back, AttachStep::PlaceInBack},
                                                std::tuple{publishFolder, OwnFolder::Publish, AttachStep::PlaceInPublish}}) {
        if (const QString reason = MakeFolders(folder); !reason.isEmpty())
            fail(QStringLiteral("The folder could not be made:"), folder, reason);
        const QString destination = FileInFolder(folder, name);
        // The back folder's own copy picked again is left where it is.
        if (IsOwnCopy(destination, source))
            continue;
        try {
            copies.push_back({kind, placing, std::make_unique<ReplacingFile>(destination)});
        } catch (const db::DbError &e) {
            fail(QStringLiteral("The file could not be copied to"), folder, ReasonOf(e));
        }
    }
    // Named before they are filled: a stop while a large file is copied leaves nothing the
    // next open does not remove.
    {
        db::Transaction tx(TermbaseDB);
        for (const PendingCopy &c : copies)
            RecordTemporary(c.folder, c.temporaryName());
        tx.commit();
    }
    std::optional<FileRecord> known;
    qint64 record = 0;
    qint64 last = lastElemID;
    try {
        for (const PendingCopy &c : copies) {
            announce(c.folder == OwnFolder::Back ? AttachStep::CopyToBack : AttachStep::CopyToPublish);
            try {
                c.file->copyFrom(source);
                c.file->close();
            } catch (const db::DbError &e) {
                fail(QStringLiteral("The file could not be copied to"), QFileInfo(c.file->path()).absolutePath(),
                     ReasonOf(e));
            }
        }
        // Only complete copies are ever put in place, after a stop too: they are marked
        // ready with the record they serve.
        db::Transaction tx(TermbaseDB);
        announce(AttachStep::Record);
        known = FileRecordNamed(name);
        record = known ? known->elemID : StoreFileRecord(containerID, categoryID, name, last);
        for (const PendingCopy &c : copies)
            MarkTemporaryReady(c.folder, c.temporaryName(), name);
        announce(AttachStep::Commit);
        tx.commit();
    } catch (...) {
        forget(copies);
        throw;
    }
    lastElemID = last;
    size_t i = 0;
    try {
        for (; i < copies.size(); ++i) {
            announce(copies[i].placing);
            try {
                copies[i].file->place();
            } catch (const db::DbError &e) {
                fail(QStringLiteral("The file could not be put in"), QFileInfo(copies[i].file->path()).absolutePath(),
                     ReasonOf(e));
            }
        }
    } catch (...) {
        // A file recorded before keeps its row and its old copies; the new ones stay ready
        // and take their places when the termbase is opened again. A new record goes
        // again with the copies it brought, so no row is left without its file.
        if (known) {
            for (size_t j = i; j < copies.size(); ++j)
                copies[j].file->keep();
            forget(copies, 0, i);
        } else {
            // The copies already in place go as a deleted record's do: named with the row
            // they served, so that a stop before they are removed leaves them to the next
            // open, and the copies not placed are dropped while still named.
            db::Transaction undo(TermbaseDB);
            TermbaseDB.execute(QStringLiteral("DELETE FROM elements WHERE elemID = ?"), {record});
            for (size_t j = 0; j < i; ++j)
                RecordFileRemoval(copies[j].folder, name);
            undo.commit();
            FinishPendingFiles();
            forget(copies);
        }
        throw;
    }
    forget(copies);
    return record;
}
