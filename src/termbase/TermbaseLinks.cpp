#include "TermbaseLinks.h"

#include "MetaData.h"
#include "TermbasePaths.h"
#include "TermbaseSchema.h"
#include "db/Cursor.h"
#include "db/Schema.h"
#include "db/Text.h"
#include "ontology/ConceptChangeRecord.h"
#include "ontology/DataFolders.h"
#include "ontology/Global.h"
#include "ui/MsgBox.h"

#include <QFileInfo>
#include <algorithm>

namespace {

// One file's identifiers in its key order, which compareStored follows, read as the
// stored bytes: a list of a million is walked without making a string of each.
class IdentifierWalk {
public:
    explicit IdentifierWalk(const db::Database &file)
        : m_st(file, QStringLiteral("SELECT Concept FROM CONCEPTS ORDER BY Concept"))
    {
        next();
    }
    bool atEnd() const { return m_atEnd; }
    QByteArrayView current() const { return m_st.columnUtf8(0); }
    QString currentText() const { return QString::fromUtf8(current()); }
    void next() { m_atEnd = !m_st.step(); }

private:
    db::Statement m_st;
    bool m_atEnd = false;
};

void begin(const LinkProgress &p, LinkPhase phase, qsizetype maximum)
{
    if (p.begin)
        p.begin(phase, maximum);
}

void step(const LinkProgress &p, qsizetype value)
{
    if (p.step)
        p.step(value);
}

std::vector<TermbaseLinkRow> linkRows(const db::Database &ontology = OntologyDB)
{
    std::vector<TermbaseLinkRow> rows;
    db::Statement st(ontology, QStringLiteral("SELECT rowid, DBName FROM TermBases ORDER BY rowid"));
    while (st.step())
        rows.push_back({st.column(0).toLongLong(), st.column(1).toString()});
    return rows;
}

}  // namespace

db::QueryCursor OpenTermbaseLinkRows()
{
    return db::QueryCursor::dynaset(OntologyDB, QStringLiteral("SELECT * FROM TermBases"));
}

db::Database OpenTermbaseForLink(const QString &path)
{
    db::Database termbase = db::Database::open(path, {false, false, {}, termbaseTables()});
    ReadTermbaseOntology(termbase);  // a file without its properties record is no termbase
    return termbase;
}

void ShowNotATermbase(const QString &path)
{
    ui::errorBox(QStringLiteral("Not a Lexvarin Termbase - ") + path);
}

// --------------------------------------------------------------------------------

namespace {

const QString TakenTable = QStringLiteral("ConceptChangesTaken");

qint64 takenMark(const db::Database &termbase)
{
    if (!termbase.hasTable(TakenTable))
        return 0;
    db::Statement st(termbase, QStringLiteral("SELECT max(Change_ID) FROM ConceptChangesTaken"));
    return st.step() ? st.column(0).toLongLong() : 0;
}

bool termbaseHas(const db::Database &termbase, const QString &id)
{
    db::Statement st(termbase, QStringLiteral("SELECT 1 FROM CONCEPTS WHERE Concept = ?"));
    return st.bind(1, id).step();
}

// A rename whose new identifier the termbase holds already (a file out of step before
// changes were recorded): the old concept's entries are tied to the new one, as the
// rename ties them in the ontology, and the old identifier goes.
void renameIn(db::Database &termbase, const QString &from, const QString &to)
{
    if (!db::sameText(from, to) && termbaseHas(termbase, to)) {
        if (!termbaseHas(termbase, from))
            return;
        termbase.execute(QStringLiteral("UPDATE TE_CONCEPTS SET Concept = ? WHERE Concept = ?"), {to, from});
        termbase.execute(QStringLiteral("DELETE FROM CONCEPTS WHERE Concept = ?"), {from});
        return;
    }
    termbase.execute(QStringLiteral("UPDATE CONCEPTS SET Concept = ? WHERE Concept = ?"), {to, from});
}

}  // namespace

void MarkConceptChangesTaken(db::Database &termbase, qint64 taken)
{
    static const db::Schema schema = termbaseSchema();
    db::Transaction tx(termbase);
    db::ensureSchemaTable(termbase, schema, TakenTable);
    termbase.execute(QStringLiteral("DELETE FROM ConceptChangesTaken"));
    termbase.execute(QStringLiteral("INSERT INTO ConceptChangesTaken (Change_ID) VALUES (?)"), {taken});
    tx.commit();
}

bool HasConceptChangesToTake(const db::Database &ontology, const db::Database &termbase)
{
    return HasConceptChangesAfter(ontology, takenMark(termbase));
}

TakenConceptChanges TakeRecordedConceptChanges(db::Database &termbase, const ui::KeepPainting &painting)
{
    TakenConceptChanges taken{takenMark(termbase), {ConceptChanges::Of::TermbaseConcepts, {}, {}, {}}};
    // A termbase that has them all, as nearly every one has, is not written: it does not
    // wait for another instance's write.
    if (!HasConceptChangesAfter(OntologyDB, taken.taken))
        return taken;
    const db::BulkCache cache(termbase);
    db::Transaction tx(termbase);
    // Read again under the write lock: another instance may have delivered them meanwhile.
    taken.taken = takenMark(termbase);
    const std::vector<RecordedConceptChange> records = RecordedConceptChangesAfter(OntologyDB, taken.taken, painting);
    if (records.empty())
        return taken;
    // Removals and additions in a row go a run of identifiers to a statement, the windows
    // painting between runs; the order of the changes stays.
    constexpr qsizetype RunLength = 1000;
    db::Statement remove(termbase, QStringLiteral("DELETE FROM CONCEPTS WHERE Concept IN (SELECT value FROM json_each(?1))"));
    // One the termbase has already, in any letter case, is not added again.
    db::Statement add(termbase, QStringLiteral("INSERT OR IGNORE INTO CONCEPTS (Concept) SELECT value FROM json_each(?1)"));
    QStringList run;
    auto runKind = RecordedConceptChange::Kind::Added;
    const auto endRun = [&] {
        if (run.isEmpty())
            return;
        (runKind == RecordedConceptChange::Kind::Removed ? remove : add).bind(1, db::jsonTextArray(run)).run();
        run.clear();
        painting.step();
    };
    for (const RecordedConceptChange &r : records) {
        if (r.kind != runKind || run.size() == RunLength)
            endRun();
        runKind = r.kind;
        switch (r.kind) {
        case RecordedConceptChange::Kind::Removed:
            run << r.identifier;
            taken.changes.removed << r.identifier;
            break;
        case RecordedConceptChange::Kind::Renamed:
            renameIn(termbase, r.identifier, r.newIdentifier);
            taken.changes.renamed.push_back({r.identifier, r.newIdentifier});
            break;
        case RecordedConceptChange::Kind::Added:
            run << r.identifier;
            taken.changes.added << r.identifier;
            break;
        }
    }
    endRun();
    taken.taken = records.back().id;
    MarkConceptChangesTaken(termbase, taken.taken);
    tx.commit();
    return taken;
}

// --------------------------------------------------------------------------------

ConceptListDifference CompareConceptLists(const db::Database &ontologyFile, const db::Database &termbase,
                                          const LinkProgress &progress)
{
    // Both lists in the files' key order, walked side by side: one read of each file
    // however many concepts they hold, and a string made only of an identifier that
    // differs, so that a termbase in step is compared at the speed of the reads.
    ConceptListDifference difference;
    qsizetype checked = 0;
    if (progress.begin) {
        db::Statement count(termbase, QStringLiteral("SELECT count(*) FROM CONCEPTS"));
        count.step();
        if (const qsizetype own = count.column(0).toLongLong(); own > 0)
            begin(progress, LinkPhase::Checking, own);
    }
    IdentifierWalk ontology(ontologyFile);
    IdentifierWalk own(termbase);
    for (; !own.atEnd(); own.next()) {
        step(progress, ++checked);
        int order = 1;
        for (; !ontology.atEnd() && (order = db::compareStored(ontology.current(), own.current())) < 0; ontology.next()) {
            difference.missing << ontology.currentText();
            ++difference.ontologyCount;
        }
        if (ontology.atEnd() || order > 0) {
            difference.unmatched << own.currentText();
        } else {
            ontology.next();
            ++difference.ontologyCount;
        }
    }
    for (; !ontology.atEnd(); ontology.next()) {
        difference.missing << ontology.currentText();
        ++difference.ontologyCount;
    }
    return difference;
}

namespace {

// Deletes the unmatched identifiers (the cascade unties their term entries, which stay)
// and adds the missing ones, inside the caller's transaction.
void writeDifference(db::Database &termbase, const ConceptListDifference &difference, const LinkProgress &progress)
{
    if (!difference.unmatched.isEmpty()) {
        begin(progress, LinkPhase::DeletingUnmatched, difference.unmatched.size());
        db::Statement remove(termbase, QStringLiteral("DELETE FROM CONCEPTS WHERE Concept = ?"));
        for (qsizetype i = 0; i < difference.unmatched.size(); ++i) {
            step(progress, i + 1);
            remove.bind(1, difference.unmatched.at(i));
            remove.run();
        }
    }
    begin(progress, LinkPhase::AddingConcepts, difference.ontologyCount);
    db::Statement add(termbase, QStringLiteral("INSERT INTO CONCEPTS (Concept) VALUES (?)"));
    for (qsizetype i = 0; i < difference.missing.size(); ++i) {
        step(progress, i + 1);
        add.bind(1, difference.missing.at(i));
        add.run();
    }
    if (difference.ontologyCount > 0)
        step(progress, difference.ontologyCount);
}

}  // namespace

namespace {

// Linking walks the two concept lists side by side in their key order, which keys of
// another type would break. Every other command on a linked termbase finds its concepts
// one by one, where a key of another type is never found, and works on the rest.
db::Database openTermbaseToCompare(const QString &path)
{
    db::Database termbase = OpenTermbaseForLink(path);
    static const db::Schema schema = termbaseSchema();
    db::requireKeyTypes(termbase, schema);
    return termbase;
}

}  // namespace

TermbaseLink::TermbaseLink(const QString &path, LinkProgress progress)
    : m_termbase(openTermbaseToCompare(path)), m_progress(std::move(progress)),
      m_lastChange(LastConceptChange(OntologyDB)),
      m_difference(CompareConceptLists(OntologyDB, m_termbase, m_progress))
{
}

qsizetype TermbaseLink::apply()
{
    db::Transaction tx(m_termbase);
    writeDifference(m_termbase, m_difference, m_progress);
    BindTermbaseToOntology(m_termbase);
    // The comparison made it match the ontology as it stood after that change, so it
    // takes none of the changes recorded up to it (they are another termbase's to take).
    MarkConceptChangesTaken(m_termbase, m_lastChange);
    tx.commit();
    m_termbase.close();
    return m_difference.missing.size();
}

// --------------------------------------------------------------------------------

namespace {

bool isLinkedIn(const db::Database &ontology, const QString &path)
{
    const std::vector<TermbaseLinkRow> links = linkRows(ontology);
    return std::any_of(links.begin(), links.end(), [&](const TermbaseLinkRow &link) { return SameFile(link.path, path); });
}

ConceptListDifference repairDifference(const db::Database &ontology, const db::Database &termbase)
{
    ConceptListDifference d = CompareConceptLists(ontology, termbase);
    // A termbase is made without the root; only linking adds it.
    d.missing.removeIf([](const QString &id) { return db::sameText(id, RootConcept); });
    return d;
}

bool inStep(const ConceptListDifference &d) { return d.unmatched.isEmpty() && d.missing.isEmpty(); }

}  // namespace

bool IsLinkedTermbase(const QString &path) { return isLinkedIn(OntologyDB, path); }

bool TermbaseNeedsNoRepair(const QString &ontologyPath, const QString &termbasePath)
{
    const db::OpenOptions reading{false, true, {}, {}};
    db::Database ontology = db::Database::open(ontologyPath, reading);
    db::Database termbase = db::Database::open(termbasePath, reading);
    // A lock is not waited for here: the repair compares again and waits as long as any
    // command does, and says why when it cannot.
    for (db::Database *file : {&ontology, &termbase})
        file->execute(QStringLiteral("PRAGMA busy_timeout = 0"));
    return !isLinkedIn(ontology, termbasePath) ||
           (!HasConceptChangesToTake(ontology, termbase) && inStep(repairDifference(ontology, termbase)));
}

TermbaseRepair BringTermbaseInStep(db::Database &termbase, const QString &path)
{
    const auto difference = [&] { return repairDifference(OntologyDB, termbase); };
    bool linked = false;
    try {
        linked = IsLinkedTermbase(path);
        if (!linked)
            return {};
        // A termbase in step, as most are, opens without waiting for another instance's write.
        if (!HasConceptChangesToTake(OntologyDB, termbase) && inStep(difference()))
            return {};
        // Compared again under the write lock: another instance writing between the
        // comparison and the repair would make the repair add what is there already. The
        // changes the ontology recorded come first: a rename among them is one that the
        // lists cannot tell from a removal and an addition.
        db::Transaction tx(termbase);
        const TakenConceptChanges taken = TakeRecordedConceptChanges(termbase);
        const ConceptListDifference d = difference();
        if (taken.changes.isEmpty() && inStep(d))
            return {};
        writeDifference(termbase, d, {});
        tx.commit();
        return {taken.changes.added + d.missing, taken.changes.removed + d.unmatched, taken.changes.renamed, {}};
    } catch (const db::DbError &e) {
        // The termbase is sound as it is: it opens, and the user is told what is not in step.
        TermbaseRepair notMade{{}, {}, {}, e.description()};
        if (!linked)
            return notMade;
        try {
            const ConceptListDifference d = difference();
            if (inStep(d))
                return {};
            notMade.added = d.missing;
            notMade.deleted = d.unmatched;
        } catch (const db::DbError &) {
            // The lists cannot be read at all: the sentence says they were not compared.
        }
        return notMade;
    }
}

QString TermbaseRepairSentence(const TermbaseRepair &repair, const QString &path)
{
    // Enough names to recognise the concepts by, not a page of them.
    const auto named = [](const QStringList &ids) {
        constexpr qsizetype shown = 10;
        QString names = ids.mid(0, shown).join(QStringLiteral(", "));
        if (ids.size() > shown)
            names += QStringLiteral(" ...");
        return names;
    };
    const auto concepts = [](const QStringList &ids) {
        return QString::number(ids.size()) +
               (ids.size() == 1 ? QStringLiteral(" concept") : QStringLiteral(" concepts"));
    };
    const QString termbase = QStringLiteral("TermBase ") + path;
    if (!repair.failure.isEmpty() && repair.added.isEmpty() && repair.deleted.isEmpty() && repair.renamed.empty())
        return termbase + QStringLiteral(" could not be compared with the concepts of ") + OntologyPath +
               QStringLiteral(" (") + repair.failure +
               QStringLiteral("). It opens as it is, and may lack concepts of the ontology or hold concepts the "
                              "ontology no longer has; opening it again compares them again.");
    if (!repair.failure.isEmpty()) {
        QStringList lines{termbase + QStringLiteral(" had not been told of every change to the concepts of ") +
                          OntologyPath + QStringLiteral(", and could not be brought in step with it (") +
                          repair.failure + QStringLiteral("). It opens as it is; opening it again tries again.")};
        if (!repair.added.isEmpty())
            lines << QStringLiteral("It lacks ") + concepts(repair.added) + QStringLiteral(" of the ontology: ") +
                         named(repair.added);
        if (!repair.deleted.isEmpty())
            lines << QStringLiteral("It holds ") + concepts(repair.deleted) +
                         QStringLiteral(" that the ontology no longer has: ") + named(repair.deleted);
        return lines.join(QStringLiteral("\r\n"));
    }
    QStringList lines{termbase + QStringLiteral(" had not been told of every change to the concepts of ") + OntologyPath +
                      QStringLiteral(", and was brought in step with it.")};
    if (!repair.renamed.empty()) {
        QStringList renames;
        for (const ConceptChanges::Renamed &r : repair.renamed)
            renames << r.from + QStringLiteral(" to ") + r.to;
        lines << QString::number(renames.size()) +
                     QStringLiteral(" concepts were renamed in it, their term entries with them: ") + named(renames);
    }
    if (!repair.added.isEmpty())
        lines << QString::number(repair.added.size()) + QStringLiteral(" concepts were added to it: ") + named(repair.added);
    if (!repair.deleted.isEmpty())
        lines << QString::number(repair.deleted.size()) +
                     QStringLiteral(" concepts that the ontology no longer has were deleted from it (their term entries "
                                    "stay, without a concept): ") +
                     named(repair.deleted);
    return lines.join(QStringLiteral("\r\n"));
}

// --------------------------------------------------------------------------------

QString BoundElsewhereSentence(const QString &path, const QString &ontology)
{
    return QStringLiteral("TermBase %1 belongs to the ontology %2, not to %3.").arg(path, ontology, OntologyPath);
}

QString TermbaseOntologyOf(const QString &path)
{
    const db::Database termbase = OpenTermbaseForLink(path);
    return ReadTermbaseOntology(termbase);
}

std::vector<TermbaseLinkRow> MissingTermbaseLinks()
{
    std::vector<TermbaseLinkRow> missing;
    for (TermbaseLinkRow &link : linkRows())
        if (link.path.isEmpty() || !QFileInfo::exists(link.path))
            missing.push_back(std::move(link));
    return missing;
}

void RelinkTermbase(qint64 row, const QString &path)
{
    OntologyDB.execute(QStringLiteral("UPDATE TermBases SET DBName = ? WHERE rowid = ?"), {path, row});
}

void UnlinkTermbase(qint64 row) { OntologyDB.execute(QStringLiteral("DELETE FROM TermBases WHERE rowid = ?"), {row}); }

ConceptChangeFindings DeliverConceptChanges(const ui::KeepPainting &painting)
{
    ConceptChangeFindings findings;
    const std::vector<TermbaseLinkRow> links = linkRows();
    findings.linked = !links.empty();
    // A change is dropped once every termbase that takes this ontology's changes has it;
    // one that could not be reached may lack any of them.
    bool everyOneReached = true;
    qint64 takenByAll = LastConceptChange(OntologyDB);
    for (const TermbaseLinkRow &link : links) {
        try {
            // Opened anew for each delivery and let go before the next file: the termbase
            // editor may hold the same file open meanwhile.
            db::Database termbase = OpenTermbaseForLink(link.path);
            const QString bound = ReadTermbaseOntology(termbase);
            if (!IsWorkingOntology(bound)) {
                findings.notChanged.push_back({link, TermbaseFinding::BoundElsewhere,
                                               BoundElsewhereSentence(link.path, bound) + QStringLiteral(" It was not changed.")});
                continue;
            }
            takenByAll = std::min(takenByAll, TakeRecordedConceptChanges(termbase, painting).taken);
        } catch (const db::DbError &e) {
            everyOneReached = false;
            findings.notChanged.push_back(
                {link, TermbaseFinding::Failed,
                 QStringLiteral("TermBase %1 could not be updated: %2\r\nThe change is kept for it: it takes it when "
                                "it is opened, or with the next change of concepts.")
                     .arg(link.path, e.description())});
        }
    }
    if (everyOneReached)
        findings.takenByAll = takenByAll;
    return findings;
}
