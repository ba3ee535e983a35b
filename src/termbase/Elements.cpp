#include "Elements.h"

#include "Global.h"
#include "ui/MsgBox.h"
#include "db/Keys.h"

#include <QHash>
#include <QSet>

namespace {

constexpr qint64 RootElement = 1;
const QString TermEntryCategory = QStringLiteral("0.3");

// Positions RSElements on the element; false, after the GL001 message, when it is missing.
bool seekElement(qint64 elemID)
{
    if (!RSElements || !RSTEConcepts)
        throw db::DbError(db::err::ObjectClosed, QStringLiteral("No termbase is open."));
    RSElements->seek(elemID);
    if (!RSElements->noMatch())
        return true;
    ui::errorBox(QStringLiteral("Element not found. Fatal Error. Please report. Error Code GL001"));
    return false;
}

}  // namespace

QString GetElementCategory(qint64 elemID)
{
    return seekElement(elemID) ? RSElements->text(QStringLiteral("categoryID")) : QString();
}

QString GetEntryElement(qint64 elemID)
{
    if (!RSElements || !RSTEConcepts)
        throw db::DbError(db::err::ObjectClosed, QStringLiteral("No termbase is open."));
    // One statement climbs the whole way: a page shows a link for every cross-reference,
    // and a seek per element climbed cost more than the rest of the page. UNION drops a
    // row met again, so parents that run in a circle end the climb.
    db::Statement up(TermbaseDB,
                     QStringLiteral("WITH RECURSIVE up(elemID, categoryID, parentID) AS ("
                                    "SELECT elemID, categoryID, parentID FROM elements WHERE elemID = ?1 UNION "
                                    "SELECT e.elemID, e.categoryID, e.parentID FROM elements e JOIN up "
                                    "ON e.elemID = up.parentID WHERE up.categoryID <> '0.3' AND up.parentID <> ?2) "
                                    "SELECT up.elemID, up.categoryID, up.parentID, c.Concept FROM up "
                                    "LEFT JOIN TE_CONCEPTS c ON c.elemID = up.elemID"));
    up.bind(1, elemID);
    up.bind(2, RootElement);
    struct Climbed {
        QString categoryID;
        QVariant parentID, conceptID;
    };
    QHash<qint64, Climbed> climbed;
    while (up.step())
        if (const auto id = db::keyOf(up.column(0)))
            climbed.insert(*id, {up.column(1).toString(), up.column(2), up.column(3)});
    // The same walk as the tree's own rules, over the rows the statement brought.
    return ClimbToEntry(elemID, [&](qint64 id, ClimbedElement &row) {
        const auto it = climbed.constFind(id);
        if (it == climbed.cend())
            return false;
        row.isEntry = it->categoryID == TermEntryCategory;
        row.parentID = db::keyOf(it->parentID);
        row.entryConcept = it->conceptID.isNull() ? QString() : it->conceptID.toString();
        return true;
    });
}

QString ClimbToEntry(qint64 elemID, const std::function<bool(qint64 elemID, ClimbedElement &row)> &read)
{
    // A file made elsewhere may nest an element thousands of levels below its entry.
    QSet<qint64> seen;
    ClimbedElement row;
    qint64 current = elemID;
    while (current != RootElement && !seen.contains(current)) {
        seen.insert(current);
        if (!read(current, row)) {
            ui::errorBox(QStringLiteral("Element not found. Fatal Error. Please report. Error Code GL001"));
            return {};
        }
        if (row.isEntry)
            return row.entryConcept;
        if (!row.parentID || *row.parentID == 0)
            return {};
        current = *row.parentID;
    }
    return {};
}
