#pragma once
// The files a command changes in the termbase's back and publish folders beside the rows
// it writes: each is named in the termbase, in a transaction of the command, before the
// file is touched, and done with once the rows that call for it are committed. A stop at
// any moment leaves the names behind, and the next open finishes from them what the stop
// left, reading only what the file records: no folder is listed, however many pages it
// holds.

#include <QString>
#include <functional>

enum class OwnFolder { Back, Publish };

// In the caller's transaction. A file of the folder to remove once that transaction is
// committed (a copy of a deleted file record, the page of a deleted or renamed person).
// Only a plain name is recorded: the caller tells the user why any other is not.
void RecordFileRemoval(OwnFolder folder, const QString &name);
// A temporary the command is filling: removed by the next open unless it is marked ready.
void RecordTemporary(OwnFolder folder, const QString &temporaryName);
// The temporary, complete, is to take name's place once the caller's transaction is
// committed: the next open puts it there while name is still recorded as a file.
void MarkTemporaryReady(OwnFolder folder, const QString &temporaryName, const QString &name);
// Done with, in a transaction of its own: a temporary put in place or removed.
void ForgetTemporary(OwnFolder folder, const QString &temporaryName);

// Does what the termbase records and no other run is doing: removes the files to remove
// unless a file record names them again, puts ready temporaries in place, removes the
// others, and forgets what is done. Run after a command's commit, and when a termbase is
// opened. A termbase whose Name names no folder of its own keeps its records for a later
// open; a record that names no file of the folders (a file made elsewhere) is dropped.
void FinishPendingFiles();

// Told just before the pending files are finished, after the command's commit: a test
// takes there a picture of the disk as a stop at that moment would leave it.
extern std::function<void()> PendingFilesObserver;
