/*
 * Tests for finding an element's entry concept and category, both by direct lookup and through a
 * once-read ElementsSnapshot, using an elements table made irregular on purpose. A missing element
 * must raise the GL001 critical message, and the snapshot's children must match ReadSubtree's
 * lists parent by parent.
 */
#include "TermbaseFixture.h"
#include "support/ScriptedMessageBoxes.h"
#include "termbase/ElementTree.h"
#include "termbase/Elements.h"
#include "termbase/ElementsSnapshot.h"

#include <gtest/gtest.h>

namespace {

// This is the exact text of the critical box expected whenever a lookup finds no element.
const QString GL001 = QStringLiteral("Element not found. Fatal Error. Please report. Error Code GL001");

struct ElementTree : OpenTermbase {
    ElementTree()
    {
        // Chain 20→21→22→23 sits under 3, and concept DOG is tied to 20. Element 30 is an entry
        // with no concept, 40 sits under 7, and 50 has no parent.
        TermbaseDB.execute("INSERT INTO elements VALUES (20, '0.3', 3), (21, '0.4', 20), (22, '1', 21), (23, '8', 22), "
                           "(30, '0.3', 3), (40, 'x10.2.2', 7), (50, '8', NULL), (60, '8', 1), (61, '8', 60)");
        TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (20, 'DOG')");
        // A term inside a term, and a note numbered with a fraction, as a file made elsewhere
        // may hold one, with a note of its own.
        TermbaseDB.execute("INSERT INTO elements VALUES (24, '1', 22), (25, '8', 24)");
        // Check constraints are turned off only while the fractional ID 22.5 and its child 26 are
        // inserted.
        TermbaseDB.execute("PRAGMA ignore_check_constraints = 1");
        TermbaseDB.execute("INSERT INTO elements VALUES (22.5, '8', 22), (26, '8', 22.5)");
        TermbaseDB.execute("PRAGMA ignore_check_constraints = 0");
        // The cycle is closed by an update because 61 can only reference 60 once 60 exists.
        TermbaseDB.execute("UPDATE elements SET parentID = 61 WHERE elemID = 60");  // 60 and 61 hold each other
        // A tree damaged beyond what the relations allow: a parent 0 and a parent that is gone.
        TermbaseDB.execute("PRAGMA foreign_keys = OFF");
        // With foreign keys off, 70 can point to parent 0 and 80 to the absent 999.
        TermbaseDB.execute("INSERT INTO elements VALUES (70, '8', 0), (80, '8', 999)");
        TermbaseDB.execute("PRAGMA foreign_keys = ON");
    }
};

}  // namespace

TEST(GetEntryElement, FindsTheConceptOfTheEntryThatHoldsAnElement)
{
    ElementTree t;
    struct Case {
        const char *what;
        qint64 elemID;
        QString entryConcept;
        bool gl001;
    } cases[] = {
        {"a term entry", 20, "DOG", false},
        {"a term inside it", 22, "DOG", false},
        {"a note on that term", 23, "DOG", false},
        {"a note on a term inside that term", 25, "DOG", false},
        {"a note under a note numbered with a fraction", 26, "", false},
        {"an entry without a concept", 30, "", false},
        {"a back-matter record", 40, "", false},
        {"the entries container", 3, "", false},
        {"the root, at once", 1, "", false},
        {"an element that is not there (a deleted target)", 999, "", true},
        {"an element whose parent is gone", 80, "", true},
        {"an element without a parent", 50, "", false},
        {"an element under parent 0", 70, "", false},
        {"two elements that are each other's parent", 60, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMessageBoxes boxes;
        if (c.gl001)
            boxes.expect(GL001);
        // Each case is asked twice, directly and through a fresh snapshot, so each GL001 case
        // expects the box once per call.
        EXPECT_EQ(GetEntryElement(c.elemID), c.entryConcept);
        // A run of many pages asks the tree it read once: the same answer, the same message.
        if (c.gl001)
            boxes.expect(GL001);
        EXPECT_EQ(ElementsSnapshot::read().entryOf(c.elemID), c.entryConcept);
        // Every box shown in a case must be critical and titled Error.
        for (const ui::MessageBoxRequest &r : boxes.asked()) {
            EXPECT_EQ(r.icon, ui::Icon::Critical);
            EXPECT_EQ(r.title, "Error");
        }
    }
}

TEST(ElementsSnapshot, ListsTheChildrenReadSubtreeListsUnderEveryParent)
{
    ElementTree t;
    const ElementsSnapshot snapshot = ElementsSnapshot::read();
    for (const qint64 root : {qint64(1), qint64(3), qint64(20), qint64(22), qint64(60), qint64(999)}) {
        SCOPED_TRACE(root);
        QHash<qint64, QStringList> bySubtree;
        QSet<qint64> parents{root};
        // For each root, ReadSubtree's rows are grouped by parent. For root 999, which has no
        // element, both sides are empty.
        for (const SubtreeElement &e : ReadSubtree(root)) {
            bySubtree[e.parentID] << QString::number(e.elemID) + ":" + e.categoryID;
            parents.insert(e.elemID);
        }
        for (const qint64 parent : parents) {
            SCOPED_TRACE(parent);
            QStringList fromSnapshot;
            for (const ElementsSnapshot::Child &c : snapshot.children(parent))
                fromSnapshot << QString::number(c.elemID) + ":" + snapshot.category(c);
            // The snapshot's children must match these groups in content and in order.
            EXPECT_EQ(fromSnapshot, bySubtree.value(parent));
        }
    }
}

TEST(GetElementCategory, GivesTheCategoryOrSaysTheElementIsMissing)
{
    ElementTree t;
    ScriptedMessageBoxes boxes;
    EXPECT_EQ(GetElementCategory(22), "1");
    // The root element 1 has category "0".
    EXPECT_EQ(GetElementCategory(1), "0");
    boxes.expect(GL001);
    // A missing ID returns an empty category after the GL001 box.
    EXPECT_EQ(GetElementCategory(12345), "");
}
