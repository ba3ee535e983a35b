/*
 * Wraps a SQLite handle together with a cache of prepared statements keyed by their SQL text.
 * acquire returns an idle statement for that text or prepares a persistent one. release resets the
 * statement and keeps at most four per text, finalising any beyond that. runOnce prepares, steps
 * and finalises statements not worth caching. Every failing result code goes through raiseFor,
 * which turns it into a DbError with the program's error number. close finalises the cached
 * statements and then closes the handle.
 */
#include "Connection.h"

#include "FileFailure.h"

#include <QDir>
#include <sqlite3.h>

namespace db {

// The connection takes the handle; the destructor closes it.
Connection::Connection(sqlite3 *handle, QString path, bool readOnly)
    : m_handle(handle), m_path(std::move(path)), m_readOnly(readOnly) {}

Connection::~Connection() { close(); }

void Connection::close()
{
    // Because the handle is set to null after closing, a second close does nothing.
    if (!m_handle)
        return;
    for (auto &list : m_idle)
        for (sqlite3_stmt *s : list)
            sqlite3_finalize(s);
    m_idle.clear();
    // Statements still held by live Statement objects are finalised by them; close_v2
    // keeps the handle as a zombie until then.
    sqlite3_close_v2(m_handle);
    m_handle = nullptr;
}

void Connection::ensureOpen() const
{
    if (!m_handle)
        throw DbError(err::ObjectClosed, QStringLiteral("Object invalid or no longer set."));
}

sqlite3_stmt *Connection::acquire(const QString &sql)
{
    ensureOpen();
    auto it = m_idle.find(sql);
    if (it != m_idle.end() && !it->empty()) {
        // Statements are taken from the back of the list, so the one released most recently is
        // reused first.
        sqlite3_stmt *s = it->back();
        it->pop_back();
        return s;
    }
    sqlite3_stmt *s = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v3(m_handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT, &s,
                                nullptr);
    // When preparing fails, no statement exists to finalise; raise reads the message from the
    // handle.
    if (rc != SQLITE_OK)
        raise(rc);
    return s;
}

void Connection::release(const QString &sql, sqlite3_stmt *stmt)
{
    // A null statement, as left by a failed acquire, is ignored.
    if (!stmt)
        return;
    // After close no cache remains to keep the statement, so it is finalised.
    if (!m_handle) {
        sqlite3_finalize(stmt);
        return;
    }
    // Resetting and clearing the bindings gives the next user of the same text a fresh statement.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    auto &list = m_idle[sql];
    // If five statements for one text are out at once, the fifth one released is finalised rather
    // than kept.
    if (list.size() < 4)
        list.push_back(stmt);
    else
        sqlite3_finalize(stmt);
}

void Connection::runOnce(const QString &sql)
{
    ensureOpen();
    sqlite3_stmt *s = nullptr;
    const QByteArray text = sql.toUtf8();
    int rc = sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &s, nullptr);
    if (rc == SQLITE_OK) {
        // Any rows the statement returns are discarded; SQLITE_DONE counts as success.
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    // The error is read from the handle before finalize could replace it.
    if (rc != SQLITE_OK) {
        // raise never returns, so the catch finalises the statement and rethrows; finalising a
        // null statement is a no-op in SQLite.
        try {
            raise(rc);
        } catch (...) {
            sqlite3_finalize(s);
            throw;
        }
    }
    sqlite3_finalize(s);
}

void Connection::raise(int rc) const { raiseFor(m_handle, rc, m_path); }

namespace {

QString checkName(const QString &msg)
{
    // "CHECK constraint failed: zls_Owner" -> "zls_Owner"
    const int colon = msg.lastIndexOf(QLatin1Char(':'));
    // Text without a colon yields an empty name; trimmed drops the space after the colon.
    return colon < 0 ? QString() : msg.mid(colon + 1).trimmed();
}

}  // namespace

// The handle can be null when an open failed before creating one; then the message comes from the
// code alone, and that code also stands in for the extended one.
void raiseFor(sqlite3 *handle, int rc, const QString &path)
{
    const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int ext = handle ? sqlite3_extended_errcode(handle) : rc;
    switch (ext) {
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
        throw DbError(err::DuplicateKey,
                      QStringLiteral("The changes you requested to the table were not successful because they "
                                     "would create duplicate values in the index, primary key, or relationship."));
    case SQLITE_CONSTRAINT_FOREIGNKEY:
        throw DbError(err::RelatedRecordRequired,
                      QStringLiteral("You cannot add or change a record because a related record is required."));
    case SQLITE_CONSTRAINT_NOTNULL:
        throw DbError(err::NullKey, QStringLiteral("Index or primary key cannot contain a Null value."));
    case SQLITE_CONSTRAINT_CHECK: {
        const QString name = checkName(msg);
        // Everything after the first underscore is kept, so "len_Term_Name" gives the field
        // "Term_Name".
        const QString field = name.section(QLatin1Char('_'), 1);
        if (name.startsWith(QLatin1String("zls_")))
            throw DbError(err::ZeroLengthString,
                          QStringLiteral("Field '%1' cannot be a zero-length string.").arg(field));
        if (name.startsWith(QLatin1String("len_")))
            throw DbError(err::FieldTooSmall,
                          QStringLiteral("The field '%1' is too small to accept the amount of data you attempted "
                                         "to add.").arg(field));
        // Any other CHECK name is reported as a value out of range.
        throw DbError(err::NumericOverflow, QStringLiteral("The value of field '%1' is out of range.").arg(field));
    }
    default:
        break;
    }
    // What the system said when the engine's own call on a file failed: the engine's words
    // ("disk I/O error", "unable to open database file") do not say why.
    const QString system = handle ? SystemReason(sqlite3_system_errno(handle)) : QString();
    // The low byte is the primary code, so an extended I/O error such as SQLITE_IOERR_WRITE lands
    // on SQLITE_IOERR.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
        throw DbError(err::NotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    case SQLITE_CANTOPEN:
        throw DbError(err::CannotOpen,
                      WithReason(QStringLiteral("The database engine cannot open the file '%1'.").arg(path), system));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(err::Locked, QStringLiteral("Could not update; currently locked."));
    case SQLITE_READONLY:
        throw DbError(err::ReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    case SQLITE_CONSTRAINT:
        // Constraint failures not matched by the first switch are also numbered DuplicateKey, with
        // the engine's own message.
        throw DbError(err::DuplicateKey, msg);
    case SQLITE_FULL:
        // The engine's own words name neither the file nor the disk.
        throw DbError(err::Engine, QStringLiteral("The file %1 could not be written: %2.")
                                       .arg(QDir::toNativeSeparators(path), msg));
    case SQLITE_IOERR:
        throw DbError(err::Engine, WithReason(msg, system));
    default:
        throw DbError(err::Engine, msg);
    }
}

}  // namespace db
