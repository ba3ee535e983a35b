#include "TermbaseFile.h"

#include "AttachedFiles.h"
#include "DataCategories.h"
#include "MetaData.h"
#include "PendingFiles.h"
#include "TermbasePaths.h"
#include "TermbaseSchema.h"
#include "db/Keys.h"
#include "db/Schema.h"
#include "files/FolderName.h"
#include "files/Temporaries.h"
#include "ontology/Global.h"
#include "ui/KeepPainting.h"

#include <QTimer>

namespace {

const QString elemIDIndex = QStringLiteral("elemID");

db::TableCursor onElemID(const QString &table) { return db::TableCursor(TermbaseDB, table, elemIDIndex); }

}  // namespace

qint64 OpenElementsTable()
{
    RSElements.emplace(onElemID(QStringLiteral("elements")));
    return db::highestKey(TermbaseDB, QStringLiteral("elements"), QStringLiteral("elemID")).value_or(0);
}

db::TableCursor OpenConceptTables()
{
    db::TableCursor concepts(TermbaseDB, QStringLiteral("CONCEPTS"), QStringLiteral("Concept"));
    RSTEConcepts.emplace(onElemID(QStringLiteral("TE_CONCEPTS")));
    return concepts;
}

db::TableCursor OpenTermsTable() { return onElemID(QStringLiteral("TERMS")); }
void OpenElementsUseLangTable() { RSElementsUseLang.emplace(onElemID(QStringLiteral("elements_use_lang"))); }
void OpenRefValuesTable() { RSRefValues.emplace(onElemID(QStringLiteral("ref_values"))); }
void OpenPointersTable() { RSPointers.emplace(onElemID(QStringLiteral("pointers"))); }
void OpenTextValuesTable() { RSTextValues.emplace(onElemID(QStringLiteral("text_values"))); }

qint64 CountElements(const QString &categoryID)
{
    return TermbaseDB.scalar(QStringLiteral("SELECT count(*) FROM elements WHERE categoryID = ?"), {categoryID})
        .toLongLong();
}

db::QueryCursor OpenLanguagesCursor()
{
    return db::QueryCursor::dynaset(TermbaseDB, QStringLiteral("SELECT * FROM langs ORDER BY langs.\"order\""));
}

OpenedTermbase OpenTermbaseFile(QString path)
{
    if (TermbaseDB.isOpen())
        throw db::DbError(db::err::Engine, QStringLiteral("Another termbase is open: close it first."));
    OpenedTermbase opened;
    try {
        TermbaseDB = db::Database::open(path, {false, false, {}, termbaseTables()});
        ReadTermbaseMetaData(TermbaseInfo);
        static const db::Schema schema = termbaseSchema();
        db::requireKeyTypes(TermbaseDB, schema);
        if (!IsWorkingOntology(TermbaseInfo.Ontology)) {
            opened.refused = true;
            opened.workingOntology = TermbaseInfo.Ontology;
            ReleaseTermbase();
            return opened;
        }
        try {
            db::createMissingIndexes(TermbaseDB, schema);
        } catch (const db::DbError &) {
            // A file that cannot take them now (another instance writing it, a full disk)
            // is used without the indexes it lacks: its long branches take longer to read.
        }
        TermbasePath = path;
        TermbaseFolder = TermbaseFolderOf(path);
        TermbaseInfo.Modified = QDate::currentDate();
        // What a stop left: finished from what the file records, so that an open costs the
        // same however many pages are published. The back folder holds no pages, only
        // person pages and copies, and is swept of the temporaries of runs no longer
        // running. A Name that names no folder of the file's own leaves nothing to finish:
        // nothing outside the file's folder is scanned or deleted.
        if (IsValidFolderName(TermbaseInfo.Name)) {
            FinishPendingFiles();
            RemoveLeftoverTemporaries(TermbaseBackFolder());
        }
        opened.LastElemID = OpenElementsTable();
        opened.RSConcepts.emplace(OpenConceptTables());
        opened.RSTerms.emplace(OpenTermsTable());
        OpenElementsUseLangTable();
        opened.dataCategoriesNamed = LoadDataCategoryTable();
        OpenRefValuesTable();
        OpenPointersTable();
        OpenTextValuesTable();
        opened.EntryCount = CountElements(QStringLiteral("0.3"));
        opened.TermCount = CountElements(QStringLiteral("1"));
    } catch (...) {
        ReleaseTermbase();
        throw;
    }
    return opened;
}

void TermbaseStepCheck::start(std::function<void()> outOfStep)
{
    drop();
    m_job = m_works.start([ontology = OntologyPath, path = TermbasePath,
                           outOfStep = std::move(outOfStep), this](ui::BackgroundJob &job) {
        bool inStep = false;
        try {
            inStep = TermbaseNeedsNoRepair(ontology, path);
        } catch (...) {
            // Nothing may leave the thread; the repair compares again on the window's
            // thread and reports what stops it.
        }
        // Handed back in step too, so that running() ends when the check does.
        job.handBack([this, inStep, path, outOfStep, self = job.shared_from_this()] {
            finish(self, inStep, path, outOfStep);
        });
    });
}

void TermbaseStepCheck::finish(const std::shared_ptr<ui::BackgroundJob> &job, bool inStep, const QString &path,
                               const std::function<void()> &outOfStep)
{
    if (job->dropped())
        return;
    // A command under way may have changed the ontology and not yet the termbase: the
    // check's finding waits for its end, when both files are in step again.
    if (ui::runsGoing() > 0) {
        QTimer::singleShot(ui::PaintIntervalMs, &m_handBacks,
                           [this, job, inStep, path, outOfStep] { finish(job, inStep, path, outOfStep); });
        return;
    }
    m_job.reset();
    // A check that outlived its termbase (released without a drop) acts on no other.
    if (!inStep && TermbaseDB.isOpen() && TermbasePath == path)
        outOfStep();
}

void TermbaseStepCheck::drop()
{
    if (m_job)
        m_job->drop();
    m_job.reset();
}

void ReleaseTermbase()
{
    RSElements.reset();
    RSTEConcepts.reset();
    RSElementsUseLang.reset();
    RSRefValues.reset();
    RSPointers.reset();
    RSTextValues.reset();
    RSDatCats.reset();
    DCTable.clear();
    TermbaseDB.close();
    TermbasePath.clear();
    TermbaseFolder.clear();
    TermbaseInfo = TermbaseInfoRecord();
}

void CloseTermbaseFile()
{
    try {
        WriteTermbaseMetaData();
    } catch (...) {
        ReleaseTermbase();
        throw;
    }
    ReleaseTermbase();
}
