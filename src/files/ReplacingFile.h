#pragma once
// Every file the program writes into its own folders (pages, the index and frame pages,
// person pages, copies of attached files) is made new beside its place and renamed over
// it. A link planted at the name is then replaced, never written through, and a write that
// fails leaves the old file whole.

#include "Temporaries.h"

#include <QByteArray>
#include <QString>

class ReplacingFile {
public:
    // Makes the new file: a temporary of the program's own beside path, held while this
    // object lives. Each step throws FileFailure (db/FileFailure.h), naming path and the
    // system's reason, when the system refuses it.
    explicit ReplacingFile(const QString &path);
    ReplacingFile(const ReplacingFile &) = delete;
    ReplacingFile &operator=(const ReplacingFile &) = delete;

    void write(const QByteArray &bytes);
    void copyFrom(const QString &source);
    // Written whole: flushed, still beside its place and still held.
    void close();
    // Over the place in one step, a link there replaced.
    void place();
    // Left as it is beside the place, for the caller's records to finish after a stop.
    void keep() { m_temporary.keep(); }

    const QString &path() const { return m_path; }
    QString temporaryPath() const { return m_temporary.path(); }

private:
    [[noreturn]] void fail(const QString &reason);

    QString m_path;
    HeldTemporary m_temporary;
};

// The whole file at once, so that no stop leaves it short at its name. A plain file that
// holds these bytes already is left as it is (publishing again writes only the pages that
// changed); a new file is given its name only once whole; anything else at the name, a
// link included, is replaced by a file written beside and renamed over. DbError 75 naming
// path; nothing at path changed then.
void WriteWholeFile(const QString &path, const QByteArray &bytes);
