/*
 * Writes and keeps up the HTML page of each responsible person, who is stored as a back-matter
 * record of category "x10.2.2", in the termbase's back folder. Each page is first written out
 * beside its place through a ReplacingFile (pageBeside) and is put in place (placed) only after
 * the record's transaction has committed, so a page that cannot be written stops the store or
 * rename before anything is stored. A rename names the old page for removal inside its transaction
 * and then runs FinishPendingFiles before the new page is placed. Page file names are compared
 * without regard to letter case, so two aliases can share one page.
 */
#include "PersonPage.h"

#include "PageFileNames.h"
#include "PageText.h"
#include "db/FileFailure.h"
#include "files/FolderName.h"
#include "files/ReplacingFile.h"
#include "termbase/ElementStore.h"
#include "termbase/Global.h"
#include "termbase/PendingFiles.h"
#include "termbase/TermbasePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

// IsPersonPageFileName and personWithPageFile both rely on this exact form: "per-" followed by
// PageFileName's name for the alias.
QString PersonPageFileName(const QString &alias) { return QStringLiteral("per-") + PageFileName(alias); }

bool IsPersonPageFileName(const QString &fileName)
{
    // Only the prefix and suffix are checked, so "PER-anything.HTML" counts as well; the part
    // between them is not checked against PageFileName's mapping.
    return fileName.startsWith(QLatin1String("per-"), Qt::CaseInsensitive) &&
           fileName.endsWith(QLatin1String(".html"), Qt::CaseInsensitive);
}

QByteArray PersonPageText(const PersonFields &p)
{
    const QString crlf = QStringLiteral("\r\n");
    QString page = QStringLiteral("<HTML>") + crlf + QStringLiteral("<HEAD>") + CharsetDeclaration +
                   QStringLiteral("<TITLE>") + htmlEscape(p.alias) + QStringLiteral("</TITLE></HEAD>") + crlf +
                   QStringLiteral("<BODY>") + crlf;
    page += QStringLiteral("<strong>Alias:</strong> ") + htmlEscape(p.alias) + crlf + crlf + QStringLiteral("<br>") + crlf;
    // The fields appear in this order, with Role before Name. A field that is empty is left out
    // entirely, so a person with only an alias gets a page that holds just the Alias line.
    const std::pair<const char *, const QString *> fields[] = {{"Role: ", &p.role},
                                                               {"Name: ", &p.name},
                                                               {"E-mail: ", &p.email},
                                                               {"Phone: ", &p.phone},
                                                               {"Remarks: ", &p.remarks}};
    for (const auto &[label, text] : fields)
        if (!text->isEmpty())
            page += QStringLiteral("<strong>") + QString::fromLatin1(label) + QStringLiteral("</strong>") +
                    htmlEscape(*text) + crlf + crlf + QStringLiteral("<br>") + crlf;
    page += QStringLiteral("</BODY>") + crlf + QStringLiteral("</HTML>") + crlf;
    return page.toUtf8();
}

namespace {

// The person record's own category; its fields are stored as children in the "x10.2.2.N"
// categories listed in StorePersonWithPage and ReadPersonFields.
const QString PersonCategory = QStringLiteral("x10.2.2");

// The page file of the alias, made new beside its place with the page's text.
std::unique_ptr<ReplacingFile> pageBeside(const PersonFields &p, const QString &backFolder)
{
    // Only a db::DbError is caught, and it is thrown again as PathFileAccess with its description
    // kept. The file that is returned is closed but not yet in its place.
    try {
        RequireFolder(backFolder);
        auto page = std::make_unique<ReplacingFile>(QDir(backFolder).filePath(PersonPageFileName(p.alias)));
        page->write(PersonPageText(p));
        page->close();
        return page;
    } catch (const db::DbError &e) {
        throw db::DbError(db::err::PathFileAccess, QStringLiteral("The person page could not be written: ") + e.description());
    }
}

// The description of a failure to put the page in place; empty when it took its place.
QString placed(ReplacingFile &page)
{
    // The failure is returned as text instead of being thrown because the record is already
    // committed by then, and the caller reports it through pageError.
    try {
        page.place();
        return {};
    } catch (const db::DbError &e) {
        return e.description();
    }
}

// The person other than exceptID whose page has the file name, as a disk that ignores
// letter case takes it.
std::optional<BackMatterRecord> personWithPageFile(const QString &fileName, qint64 exceptID)
{
    // Scans every person record and compares whole page file names without regard to case.
    for (const BackMatterRecord &r : ListBackMatterRecords(PersonCategory))
        if (r.elemID != exceptID && PersonPageFileName(r.text).compare(fileName, Qt::CaseInsensitive) == 0)
            return r;
    return std::nullopt;
}

}  // namespace

PersonStored StorePersonWithPage(qint64 containerID, const PersonFields &p, const QString &backFolder, qint64 &lastElemID)
{
    // The page is written before the transaction begins, so a page that cannot be written throws
    // before anything is stored.
    const std::unique_ptr<ReplacingFile> page = pageBeside(p, backFolder);
    // The store works on a copy, and the caller's lastElemID changes only after the commit; a
    // failed store leaves the caller's value as it was.
    qint64 last = lastElemID;
    db::Transaction tx(TermbaseDB);
    const qint64 record = StoreBackMatterRecord(containerID, PersonCategory, p.alias,
                                                {{QStringLiteral("x10.2.2.2"), p.name},
                                                 {QStringLiteral("x10.2.2.3"), p.role},
                                                 {QStringLiteral("x10.2.2.4"), p.email},
                                                 {QStringLiteral("x10.2.2.5"), p.phone},
                                                 {QStringLiteral("x10.2.2.6"), p.remarks}},
                                                last);
    tx.commit();
    lastElemID = last;
    return {record, placed(*page)};
}

PersonFields ReadPersonFields(qint64 recordID)
{
    PersonFields p;
    p.alias = TermbaseDB.scalar(QStringLiteral("SELECT value FROM text_values WHERE elemID = ?"), {recordID}).toString();
    const std::pair<const char *, QString *> fields[] = {{"x10.2.2.2", &p.name},
                                                         {"x10.2.2.3", &p.role},
                                                         {"x10.2.2.4", &p.email},
                                                         {"x10.2.2.5", &p.phone},
                                                         {"x10.2.2.6", &p.remarks}};
    // Rows come in elemID order. A field takes the first row of its category whose field is still
    // empty, so the earliest non-empty value of each category wins.
    db::Statement st(TermbaseDB, QStringLiteral("SELECT e.categoryID, t.value FROM elements e JOIN text_values t "
                                                "ON t.elemID = e.elemID WHERE e.parentID = ? ORDER BY e.elemID"));
    st.bind(1, recordID);
    while (st.step())
        for (const auto &[category, text] : fields)
            if (st.column(0).toString() == QLatin1String(category) && text->isEmpty())
                *text = st.column(1).toString();
    return p;
}

std::optional<BackMatterRecord> PersonWithPageOf(const QString &alias, qint64 exceptID)
{
    return personWithPageFile(PersonPageFileName(alias), exceptID);
}

PersonRenamed RenamePersonWithPage(qint64 recordID, const QString &alias, const QString &backFolder)
{
    // The stored details are read first so that the page for the new alias shows the same fields.
    PersonFields p = ReadPersonFields(recordID);
    const QString oldName = PersonPageFileName(p.alias);
    p.alias = alias;
    const std::unique_ptr<ReplacingFile> page = pageBeside(p, backFolder);
    {
        db::Transaction tx(TermbaseDB);
        if (!RenameTextValue(recordID, alias))
            return {};
        // The old page is named for removal only when the file name really changes and no other
        // person still has a page of that name.
        if (oldName != PersonPageFileName(alias) && !personWithPageFile(oldName, recordID))
            RecordFileRemoval(OwnFolder::Back, oldName);
        tx.commit();
    }
    // The old page goes first: on a disk that ignores letter case it is the new one's file
    // when the aliases differ only so. A person left without a page by a stop in between
    // has it written again when the termbase is opened.
    FinishPendingFiles();
    return {true, placed(*page)};
}

void WriteMissingPersonPages(const QString &backFolder)
{
    for (const BackMatterRecord &r : ListBackMatterRecords(PersonCategory)) {
        // A link planted at the page's name is no page: it is replaced.
        const QFileInfo page(QDir(backFolder).filePath(PersonPageFileName(r.text)));
        // Only a regular file that is not a link counts as the page. A missing file, a folder or a
        // link is written anew.
        if (page.isFile() && !page.isSymLink())
            continue;
        const std::unique_ptr<ReplacingFile> written = pageBeside(ReadPersonFields(r.elemID), backFolder);
        // place() throws here, unlike placed(), so the first person whose page fails ends the
        // loop.
        written->place();
    }
}

void RecordRemovalOfPersonPages(const ElementDeleted &deleted)
{
    if (!IsValidFolderName(TermbaseInfo.Name))
        return;
    // A page is kept when any stored person still has a page of the same file name.
    for (const QString &alias : std::as_const(deleted.personAliases))
        if (!PersonWithPageOf(alias))
            RecordFileRemoval(OwnFolder::Back, PersonPageFileName(alias));
}
