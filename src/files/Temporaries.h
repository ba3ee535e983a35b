#pragma once
// The program's temporaries: the new version of a page, a person page or a copy while it
// is written beside its place, and the import's logs. Each is made new under a name of one
// exact form, ".~lexvarin-<16 hex digits>.tmp", which no page takes and no attached file
// may take, and it is held (a lock on the open file) by the run that writes it for as
// long as that run keeps it. A run that stops lets go of its locks however it stops, so a
// temporary no one holds is a leftover, while one held is another run's work in progress,
// of this program or of another instance of it.

#include <QFile>
#include <QString>
#include <system_error>

// Whether the file name has the one form of the program's temporaries.
bool IsTemporaryName(const QString &fileName);

class HeldTemporary {
public:
    // Made new in the folder, never through a link, and held. DbError 75 naming the folder
    // when it cannot be made, with the system's reason (db/FileFailure.h).
    explicit HeldTemporary(const QString &folder, QIODevice::OpenMode mode = QIODevice::WriteOnly);
    // Removed unless it was renamed or kept; let go either way.
    ~HeldTemporary();
    HeldTemporary(const HeldTemporary &) = delete;
    HeldTemporary &operator=(const HeldTemporary &) = delete;

    QFile &file() { return m_file; }
    QString path() const { return m_path; }
    // Renamed over to in one step, whatever to is (a link there included); the system's
    // error when it could not be, none when it is no temporary any more.
    std::error_code renameOver(const QString &to);
    // Left where it is when this object goes, for a later run to finish or sweep.
    void keep() { m_kept = true; }

private:
    QString m_path;
    QFile m_file;
    bool m_kept = false;
};

// Renames from over to in one step, whatever to is (a link included); the system's error
// on failure, none when renamed.
std::error_code RenameOver(const QString &from, const QString &to);

// Removes the temporaries in the folder that no running program holds: plain files of
// the one form only, never a link or what it points at. One made in the last minute may
// not be held yet, and is left for a later sweep.
void RemoveLeftoverTemporaries(const QString &folder);

// A temporary a record names: removed, or renamed over to, when no running program holds
// it. False when it is held, is not there, or the step failed.
bool RemoveUnheldTemporary(const QString &path);
bool PlaceUnheldTemporary(const QString &path, const QString &to);
