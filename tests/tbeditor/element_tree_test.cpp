// The element tree of the termbase editor: keys, pictures and labels, reading and
// dropping branches as they are opened and closed, long branches read page by page,
// revealing an element, the toolbar and pop-up menu that follow the selection, and
// renaming in place.

#include "ElementsFixture.h"
#include "support/EngineSteps.h"
#include "support/PopupRequests.h"
#include "support/ScriptedPopupMenus.h"
#include "support/UserClicks.h"
#include "support/UserKeys.h"
#include "termbase/ElementStore.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <array>

namespace {

constexpr qint64 Persons = 7, Subjects = 8, Urls = 9, Files = 6, Contexts = 15, Bibliography = 5;

}  // namespace

using ElementTreeTest = ElementsTest;

TEST_F(ElementTreeTest, PicturesAndLabelsFollowTheCategoryAndTheValueRows)
{
    const qint64 dog = entry("DOG");
    const qint64 en = section(dog, "en");
    const qint64 dogTerm = term(en, "dog", "en");
    const qint64 person = record("x10.2.2", Persons, "jdoe");
    const qint64 url = record("x10.21.1", Urls, "http://example.org");
    const qint64 field = record("xx4", Subjects, "zoology");
    const qint64 book = record("x10.20", Bibliography, "Smith 1999");
    const qint64 file = element("x5.5", Files);
    row("ref_values", file, "fig.png");

    struct Case {
        const char *categoryID;
        std::function<void(qint64)> rows;  // the value rows of the element
        const char *picture;
        const char *label;
    } cases[] = {
        {"2.1", {}, "attribute", "term type"},
        {"2.9.2", {}, "attribute", "head of term"},
        {"3.4", {}, "attribute", "degree of equivalence"},
        {"0.3", [&](qint64 id) { TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (?, 'CAT')", {id}); }, "concept", "CAT"},
        {"0.3", {}, "concept", "term entry"},
        {"0.4", [&](qint64 id) { language(id, "en"); }, "lsen", "English"},
        {"0.4", [&](qint64 id) { language(id, "da"); }, "lsda", "Danish"},
        {"0.4", [&](qint64 id) { language(id, "pt"); }, "lsgen", "pt"},
        {"0.4", {}, "world", "language section"},
        {"1", [&](qint64 id) { TermbaseDB.execute("INSERT INTO TERMS VALUES (?, 'hound', 'en')", {id}); }, "term", "hound"},
        {"1", {}, "term", "term"},
        {"8", [&](qint64 id) { row("text_values", id, "a note"); }, "note", "note"},
        {"x3", {}, "responsibles", "responsible persons"},
        {"x5.5", [&](qint64 id) { row("ref_values", id, "a.wav"); }, "binary", "a.wav"},
        {"x5.5", {}, "binary", "attached file"},
        {"5.5.1", [&](qint64 id) { pointer(id, file); }, "figure", "fig.png"},
        {"5.5.5", [&](qint64 id) { pointer(id, file); }, "binary", "fig.png"},
        {"5.3x", [&](qint64 id) { pointer(id, file); }, "context", "fig.png"},
        {"5.5.2", {}, "audio", "audio"},
        {"10.2.2.1", [&](qint64 id) { pointer(id, person); }, "responsible", "originated by: jdoe"},
        {"10.2.2.9", [&](qint64 id) { pointer(id, person); }, "responsible", "imported by: jdoe"},
        {"10.2.2.10", [&](qint64 id) { pointer(id, person); }, "responsible", "transmitted by: jdoe"},
        {"10.2.2.1", {}, "responsible", "originated by"},
        {"10.21.1", [&](qint64 id) { pointer(id, url); }, "url", "http://example.org"},
        {"10.20", [&](qint64 id) { pointer(id, book); }, "pub", "Smith 1999"},
        {"4", [&](qint64 id) { pointer(id, field); }, "subjectfield", "zoology"},
        {"9.2.1", [&](qint64 id) { pointer(id, dogTerm); }, "xref", "broader term"},
        {"9.2.4", {}, "xref", "used for"},
        {"10.18.6", {}, "xref", "see also"},
        {"10.18", [&](qint64 id) { row("text_values", id, "see the dog"); }, "xref", "see the dog"},
        {"10.18", {}, "xref", "cross-reference"},
        {"x10.3", {}, "subset", "subset description"},
        {"xx4", [&](qint64 id) { row("text_values", id, "botany"); }, "subjectfield", "botany"},
        {"x10.2.2", [&](qint64 id) { row("text_values", id, "mm"); }, "responsible", "mm"},
        {"x10.21.2", [&](qint64 id) { row("text_values", id, "-//FPI"); }, "url", "-//FPI"},
        {"x4.2", {}, "classifsystem", "classification system"},
        {"x7.2", {}, "conceptsystem", "concept system description"},
        {"x9.1", {}, "conceptsystem", "thesaurus"},
        {"x11.1", [&](qint64 id) { row("ref_values", id, "ctx.txt"); }, "context", "ctx.txt"},
        {"x11", {}, "container", "context files"},
        {"0.1", {}, "folder", "header"},
        {"6.1", {}, "attribute", "broader concept (generic)"},
        {"10.1", {}, "attribute", "entry identifier"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.categoryID) + " " + c.label);
        // Each under a note of its own, read when the note is opened.
        const qint64 holder = element("8", dog);
        const qint64 id = element(c.categoryID, holder);
        if (c.rows)
            c.rows(id);
        editor->RevealElement(id);
        const QModelIndex n = node(id);
        ASSERT_TRUE(n.isValid());
        EXPECT_EQ(nodes().image(n), c.picture);
        EXPECT_EQ(nodes().text(n), c.label);
        EXPECT_EQ(editor->Tree1->currentIndex(), n) << "revealed and selected";
    }
}

TEST_F(ElementTreeTest, BranchesAreReadWhenOpenedAndDroppedWhenClosed)
{
    const QModelIndex root = nodes().rootNode();
    EXPECT_EQ(nodes().key(root), "n1");
    ASSERT_EQ(nodes().rowCount(root), 1);
    EXPECT_TRUE(nodes().isPlaceholder(nodes().index(0, 0, root)));
    EXPECT_EQ(nodes().key(nodes().index(0, 0, root)), "");

    // The root's children come as stored; keys carry the blank of the number.
    editor->expandNode(root);
    EXPECT_EQ(children(root), (QStringList{"n 2|folder|header", "n 3|folder|body", "n 4|folder|backmatter"}));

    // An element without children has no placeholder and cannot be opened.
    const QModelIndex header = node(2);
    EXPECT_EQ(nodes().rowCount(header), 0);

    // Every other node's children in the text order of their categories.
    const qint64 dog = entry("DOG");
    element("2.1", dog);
    element("10.2.1", dog);
    element("10.1", dog);
    const QModelIndex body = node(3);
    EXPECT_EQ(nodes().rowCount(body), 0) << "read before the entry was there";
    editor->collapseNode(root);
    EXPECT_EQ(nodes().nodeCount(), 2) << "the root and its placeholder";
    editor->expandNode(root);
    editor->expandNode(node(3));
    editor->expandNode(node(dog));
    QStringList order;
    for (int i = 0; i < nodes().rowCount(node(dog)); ++i)
        order << nodes().text(nodes().index(i, 0, node(dog)));
    EXPECT_EQ(order, (QStringList{"entry identifier", "originating institution", "term type"}));

    // Rows added while a branch is closed are there when it opens again.
    editor->collapseNode(node(dog));
    element("8", dog);
    editor->expandNode(node(dog));
    EXPECT_EQ(nodes().rowCount(node(dog)), 4);
}

TEST_F(ElementTreeTest, TermEntriesComeInTheOrderOfTheirConcepts)
{
    for (const char *c : {"DOG", "CAT"})
        entry(c);
    TermbaseDB.execute("INSERT INTO CONCEPTS (Concept) VALUES ('ant'), ('zebu-less')");
    entry("ant");
    // An entry whose concept is gone is labelled by its category, and sorted by that label.
    element("0.3", EntriesContainerID);
    entry("zebu-less");
    editor->RevealElement(3);
    editor->expandNode(node(3));
    QStringList labels;
    for (int i = 0; i < nodes().rowCount(node(3)); ++i)
        labels << nodes().text(nodes().index(i, 0, node(3)));
    EXPECT_EQ(labels, (QStringList{"ant", "CAT", "DOG", "term entry", "zebu-less"})) << "by label, letter case aside";

    // A concept deleted while the branch is closed: read again, its entry moves.
    editor->collapseNode(node(3));
    TermbaseDB.execute("DELETE FROM TE_CONCEPTS WHERE Concept = 'CAT'");
    editor->expandNode(node(3));
    labels.clear();
    for (int i = 0; i < nodes().rowCount(node(3)); ++i)
        labels << nodes().text(nodes().index(i, 0, node(3)));
    EXPECT_EQ(labels, (QStringList{"ant", "DOG", "term entry", "term entry", "zebu-less"}));
}

namespace {

// Entries under concepts C00000, C00001 ... named out of their order (7919 is prime to
// their number, which it must not divide), their elements numbered from first.
void addEntries(qint64 first, int entries)
{
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ")
                                .arg(entries);
    const QString name = QStringLiteral("printf('C%05d', (i * 7919) % %1)").arg(entries);
    db::Transaction tx(TermbaseDB);
    TermbaseDB.execute(numbers + "INSERT INTO CONCEPTS (Concept) SELECT " + name + " FROM n");
    TermbaseDB.execute(numbers + "INSERT INTO elements (elemID, categoryID, parentID) SELECT ?1 + i, '0.3', ?2 FROM n",
                       {first, EntriesContainerID});
    TermbaseDB.execute(numbers + "INSERT INTO TE_CONCEPTS (elemID, Concept) SELECT ?1 + i, " + name + " FROM n", {first});
    tx.commit();
}

}  // namespace

TEST_F(ElementTreeTest, ALongBranchIsReadAPageAtATimeAndRevealsAnyOfItsRows)
{
    // More entries than a 16-bit count holds, signed or not.
    const int entries = 65536 + 17;
    const qint64 first = nextFixtureID;
    nextFixtureID += entries;
    editor->LastElemID = std::max(editor->LastElemID, nextFixtureID - 1);
    addEntries(first, entries);
    editor->RevealElement(3);
    editor->expandNode(node(3));
    const QModelIndex body = node(3);
    EXPECT_LE(nodes().rowCount(body), ElementTreeModel::PageSize * 2) << "only what the view shows is read";
    EXPECT_TRUE(nodes().hasMore(body));
    // Scrolled to the last row read, the view reads the next page.
    const int firstPages = nodes().rowCount(body);
    editor->Tree1->scrollToBottom();
    editor->Tree1->verticalScrollBar()->setValue(editor->Tree1->verticalScrollBar()->maximum());
    EXPECT_GT(nodes().rowCount(body), firstPages);

    // The last concept in the order lies pages away; revealing it reads its page.
    const qint64 last = count("SELECT elemID FROM TE_CONCEPTS WHERE Concept = ?",
                              {QStringLiteral("C%1").arg(entries - 1, 5, 10, QLatin1Char('0'))});
    editor->RevealElement(last);
    ASSERT_TRUE(node(last).isValid());
    EXPECT_EQ(editor->Tree1->currentIndex(), node(last));
    EXPECT_LE(nodes().rowCount(body), ElementTreeModel::PageSize * 2);
    EXPECT_TRUE(nodes().canFetchEarlier(body));

    // Reading on in both directions gives every entry once, in order.
    while (nodes().canFetchEarlier(body))
        nodes().fetchEarlier(body);
    while (nodes().hasMore(body))
        nodes().fetchMore(body);
    ASSERT_EQ(nodes().rowCount(body), entries);
    for (int i = 1; i < entries; ++i)
        ASSERT_LT(nodes().text(nodes().index(i - 1, 0, body)), nodes().text(nodes().index(i, 0, body)));
}

TEST_F(ElementTreeTest, ScrollingThroughALongBranchKeepsAFewPagesAndTheCurrentEntry)
{
    // A page read as the user drags the scroll bar must cost what a page costs, however
    // many the user went through: the tree keeps a few pages of the branch, reads the
    // others again when scrolled back to, and never drops the entry the commands act on.
    const int entries = 12 * ElementTreeModel::PageSize + 37;
    const qint64 first = nextFixtureID;
    nextFixtureID += entries;
    editor->LastElemID = std::max(editor->LastElemID, nextFixtureID - 1);
    addEntries(first, entries);
    const auto label = [](int i) { return QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')); };
    ElementTreeView *view = editor->Tree1;
    QScrollBar *bar = view->verticalScrollBar();
    const auto text = [&](const QModelIndex &at) { return nodes().text(at); };
    const int middle = 6 * ElementTreeModel::PageSize + 5;
    const struct Case {
        const char *name;
        int revealed;  // the entry shown by Find before, in the order; -1: the branch opened
        int clicked;   // the entry clicked on the way, in the order; -1: none
    } cases[] = {{"nothing clicked", -1, -1},
                 {"an entry of the first page clicked", -1, 3},
                 {"an entry pages further clicked", -1, middle},
                 {"an entry pages further found", middle, middle},
                 {"an entry found, another clicked", middle, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->BuildElementRoot();
        editor->expandNode(nodes().rootNode());
        editor->expandNode(node(3));
        if (c.revealed >= 0)
            editor->RevealElement(count("SELECT elemID FROM TE_CONCEPTS WHERE Concept = ?", {label(c.revealed)}));
        const QPersistentModelIndex body = node(3);
        QString current = text(view->currentIndex());
        const QString clicked = c.clicked >= 0 ? label(c.clicked) : QString();
        // Down to the end, then up to the start again; from a found entry up first.
        const std::array<bool, 2> directions = c.revealed >= 0 ? std::array{false, true} : std::array{true, false};
        for (const bool down : directions) {
            SCOPED_TRACE(down ? "down" : "up");
            for (int drag = 0; drag < 40 && (down ? nodes().hasMore(body) : nodes().canFetchEarlier(body)); ++drag) {
                for (int row = 0; row < nodes().rowCount(body); ++row)
                    if (const QModelIndex at = nodes().index(row, 0, body);
                        text(at) == clicked && current != clicked) {
                        view->scrollTo(at);
                        clickRow(view, at);
                        ASSERT_EQ(view->currentIndex(), at);
                        current = clicked;
                    }
                const QString end = text(nodes().index(down ? nodes().rowCount(body) - 1 : 0, 0, body));
                QApplication::processEvents();  // the view lays its rows out as the user waits
                bar->setValue(down ? bar->maximum() : bar->minimum());
                ASSERT_NE(text(nodes().index(down ? nodes().rowCount(body) - 1 : 0, 0, body)), end) << "a page read";
                QModelIndex wasEnd;
                for (int row = 0; row < nodes().rowCount(body) && !wasEnd.isValid(); ++row)
                    if (text(nodes().index(row, 0, body)) == end)
                        wasEnd = nodes().index(row, 0, body);
                EXPECT_TRUE(view->visualRect(wasEnd).intersects(view->viewport()->rect()))
                    << "the row at the end read before stays on the screen";
                const QModelIndex far = nodes().index(down ? 0 : nodes().rowCount(body) - 1, 0, body);
                EXPECT_TRUE(nodes().rowCount(body) <= ElementTreeModel::RowsKept || text(far) == current)
                    << nodes().rowCount(body) << " rows kept, the first " << text(far).toStdString();
            }
            EXPECT_EQ(text(nodes().index(down ? nodes().rowCount(body) - 1 : 0, 0, body)),
                      label(down ? entries - 1 : 0));
            EXPECT_EQ(text(view->currentIndex()), current) << "the current node stays";
        }
        // Every entry once, in order, from the first the tree holds now.
        while (nodes().hasMore(body))
            nodes().fetchMore(body);
        const int from = text(nodes().index(0, 0, body)).mid(1).toInt();
        ASSERT_EQ(nodes().rowCount(body), entries - from);
        for (int i = 0; i < nodes().rowCount(body); ++i)
            ASSERT_EQ(text(nodes().index(i, 0, body)), label(from + i));
    }
}

TEST_F(ElementTreeTest, ABranchOfChildrenOutsideTheConceptsOrderIsReadAPageAtATime)
{
    // A colleague's tool filled the file: entries without a concept between two with one
    // under the entries' container, and persons in their container of the back matter. The
    // user opens either branch by the keys and scrolls down: each read costs a page, fewer
    // steps of the engine than the branch has children, and every child comes once, in order.
    const int many = 60000;
    const qint64 entries = 100000, persons = 200000, dog = 350000, zebu = 90000;
    const QString path = TermbasePath;
    editor->mnuFileClose_Click();
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('ZEBU', 1, 1)");
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) ")
                                .arg(many);
    editFile(path, "INSERT OR IGNORE INTO CONCEPTS (Concept) VALUES ('DOG'), ('ZEBU')");
    editFile(path, numbers + "INSERT INTO elements (elemID, categoryID, parentID) SELECT ? + i, '0.3', 3 FROM n", {entries});
    editFile(path, numbers + "INSERT INTO elements (elemID, categoryID, parentID) SELECT ? + i, 'x10.2.2', ? FROM n",
             {persons, Persons});
    editFile(path, "INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, '0.3', 3), (?, '0.3', 3)", {dog, zebu});
    editFile(path, "INSERT INTO TE_CONCEPTS (elemID, Concept) VALUES (?, 'DOG'), (?, 'ZEBU')", {dog, zebu});
    openTermbase(path);
    ASSERT_EQ(TermbasePath, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->comparingConcepts(); }, 20000));
    activate();

    ElementTreeView *view = editor->Tree1;
    QScrollBar *bar = view->verticalScrollBar();
    view->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), view);
    const auto keyAt = [&](const QModelIndex &branch, int row) { return nodes().key(nodes().index(row, 0, branch)); };
    // Down from the top to the node, then Right; the steps the engine took for the Right.
    const auto open = [&](qint64 elemID) {
        press(Qt::Key_Home);
        for (int i = 0; i < 40 && view->currentIndex() != node(elemID); ++i)
            press(Qt::Key_Down);
        EXPECT_EQ(view->currentIndex(), node(elemID));
        EngineSteps steps(TermbaseDB);
        press(Qt::Key_Right);
        return steps.taken();
    };

    const auto range = [](qint64 first, int n) {
        QStringList keys;
        for (int i = 0; i < n; ++i)
            keys << ElementKey(first + i);
        return keys;
    };
    const struct Case {
        const char *name;
        std::vector<qint64> way;  // the nodes opened down to the branch, the branch last
        QStringList keys;         // its children in the order shown
    } cases[] = {
        {"entries without a concept", {RootElementID, EntriesContainerID},
         QStringList{ElementKey(dog)} + range(entries, many) + QStringList{ElementKey(zebu)}},
        {"persons in the back matter", {RootElementID, 4, Persons}, range(persons, many)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        editor->BuildElementRoot();
        long long steps = 0;
        for (const qint64 elemID : c.way)
            steps = open(elemID);
        const QPersistentModelIndex branch = node(c.way.back());
        ASSERT_TRUE(view->isExpanded(branch));
        EXPECT_LT(steps, many) << "opening reads a page, not every child";
        EXPECT_LE(nodes().rowCount(branch), ElementTreeModel::PageSize);
        EXPECT_TRUE(nodes().hasMore(branch));

        // Dragged down, the view reads a page at each drag.
        for (int drag = 0; drag < 8; ++drag) {
            const QString end = keyAt(branch, nodes().rowCount(branch) - 1);
            QApplication::processEvents();  // the view lays its rows out as the user waits
            EngineSteps read(TermbaseDB);
            bar->setValue(bar->maximum());
            EXPECT_LT(read.taken(), many) << "a page read costs a page";
            ASSERT_NE(keyAt(branch, nodes().rowCount(branch) - 1), end) << "a page read at drag " << drag;
        }
        // Read on to the end: every child once, in order, from the first the tree holds.
        while (nodes().hasMore(branch))
            nodes().fetchMore(branch);
        const qsizetype from = c.keys.indexOf(keyAt(branch, 0));
        ASSERT_GT(from, 0) << "the first pages were let go";
        ASSERT_EQ(nodes().rowCount(branch), c.keys.size() - from);
        for (int row = 0; row < nodes().rowCount(branch); ++row)
            ASSERT_EQ(keyAt(branch, row), c.keys.at(from + row)) << row;
    }
}

TEST_F(ElementTreeTest, AnElementAddedUnderANodeShownWithoutChildrenIsRevealedOnce)
{
    const qint64 dog = entry("DOG");
    const qint64 note = element("8", dog);
    editor->RevealElement(note);  // shown while it had no children
    const qint64 first = element("8", note);
    const qint64 second = element("8", note);
    for (const qint64 id : {second, first}) {
        SCOPED_TRACE(id);
        editor->RevealElement(id);
        ASSERT_TRUE(node(id).isValid());
        EXPECT_EQ(editor->Tree1->currentIndex(), node(id));
        EXPECT_EQ(children(node(note)).size(), 2) << "each child once";
    }
}

TEST_F(ElementTreeTest, RevealingStopsOnADamagedFile)
{
    const qint64 dog = entry("DOG");
    const qint64 a = element("8", dog);
    const qint64 b = element("8", a);
    editor->RevealElement(3);
    EXPECT_EQ(nodes().key(editor->Tree1->currentIndex()), "n 3");

    struct Case {
        const char *what;
        const char *damage;
    } cases[] = {
        {"a parent cycle", "UPDATE elements SET parentID = %2 WHERE elemID = %1"},
        {"a missing parent", "UPDATE elements SET parentID = 999999 WHERE elemID = %1"},
    };
    TermbaseDB.execute("PRAGMA foreign_keys = OFF");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TermbaseDB.execute(QString::fromLatin1(c.damage).arg(a).arg(b));
        boxes.expect("Error Code TB003");
        editor->RevealElement(b);
        EXPECT_FALSE(boxes.pending());
        TermbaseDB.execute("UPDATE elements SET parentID = ? WHERE elemID = ?", {dog, a});
    }
    TermbaseDB.execute("PRAGMA foreign_keys = ON");
}

TEST_F(ElementTreeTest, ToolbarAndPopupFollowTheSelectedNode)
{
    const qint64 dog = entry("DOG");
    const qint64 en = section(dog, "en");
    const qint64 t = term(en, "dog", "en");
    const qint64 x = element("10.18", t);
    row("text_values", x, "see");
    pointer(x, t);
    const qint64 url = record("x10.21.1", Urls, "http://a");
    struct Case {
        qint64 elemID;
        bool addConcept, addTerm, del;
        bool popup, modify, goTo;
    } cases[] = {
        {dog, false, true, true, true, true, false},  {t, false, false, true, true, true, false},
        {3, true, false, false, false, false, false}, {1, false, false, false, false, false, false},
        {en, false, false, false, true, false, false}, {x, false, false, false, true, false, true},
        {url, false, false, false, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elemID);
        ScriptedPopupMenus menus;
        if (c.popup)
            menus.chooseNothing();
        // Right-clicked straight away: the node pointed at is the current element that
        // the toolbar and the pop-up serve.
        click(c.elemID, Qt::RightButton);
        EXPECT_EQ(editor->CurrentElemID, c.elemID);
        EXPECT_EQ(editor->ToolBar1->button("concept")->isEnabled(), c.addConcept);
        EXPECT_EQ(editor->ToolBar1->button("term")->isEnabled(), c.addTerm);
        EXPECT_EQ(editor->ToolBar1->button("delete")->isEnabled(), c.del);
        ASSERT_EQ(menus.shown().size(), c.popup ? 1u : 0u);
        if (c.popup) {
            EXPECT_EQ(menus.shown()[0].item("Modify")->visible, c.modify);
            EXPECT_EQ(menus.shown()[0].item("Go to x-ref'ed element")->visible, c.goTo);
            EXPECT_TRUE(menus.shown()[0].item("Delete")->visible);
        }
    }
}

TEST_F(ElementTreeTest, ARightClickMakesTheNodePointedAtCurrentBeforeAnyCommand)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    const qint64 a = element("8", dog);
    row("text_values", a, "note A");
    const qint64 b = element("8", dog);
    row("text_values", b, "note B");
    ScriptedPopupMenus menus;

    // The value shown is the one of the note pointed at, and Edit keeps it there.
    click(a);
    ASSERT_EQ(editor->txtData->toPlainText(), "note A");
    menus.chooseNothing();
    clickNode(node(b), Qt::RightButton);
    EXPECT_EQ(editor->CurrentElemID, b);
    EXPECT_EQ(editor->txtData->toPlainText(), "note B");
    editor->cmdEdit->click();
    EXPECT_EQ(TermbaseDB.scalar("SELECT value FROM text_values WHERE elemID = ?", {b}).toString(), "note B");
    EXPECT_EQ(TermbaseDB.scalar("SELECT value FROM text_values WHERE elemID = ?", {a}).toString(), "note A");

    // A value editor opened for the term closes when the entry is pointed at: nothing
    // the term admits can be added under the entry.
    click(t);
    chooseCategory("2.1");
    ASSERT_TRUE(editor->lstData->isVisible());
    menus.chooseNothing();
    clickNode(node(dog), Qt::RightButton);
    EXPECT_EQ(editor->txtElem->text(), "DOG");
    EXPECT_FALSE(editor->fraEdit->isVisible());
    EXPECT_EQ(nodeImage(category("2.1")), "inactive");
}

TEST_F(ElementTreeTest, AClickOnNoNodeLeavesTheValueEditorAndWhatWasTypedInIt)
{
    const qint64 dog = entry("DOG");
    const qint64 cat = entry("CAT");
    ScriptedPopupMenus menus;
    editor->window()->resize(editor->window()->width(), 900);  // room below the rows beside the value editor
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        SCOPED_TRACE(button);
        click(cat);
        click(dog);
        chooseCategory("8");
        ASSERT_TRUE(editor->fraEdit->isVisible());
        keys::focusBox(editor->txtData);
        keys::type("a draft");
        const QWidget *tree = editor->Tree1->viewport();
        ASSERT_FALSE(editor->Tree1->indexAt(QPoint(tree->width() / 2, tree->height() - 2)).isValid()) << "room below the rows";
        clickBelowRows(editor->Tree1, button);
        EXPECT_EQ(editor->CurrentElemID, dog);
        EXPECT_TRUE(editor->fraEdit->isVisible()) << "the value editor stays open";
        EXPECT_EQ(editor->txtData->toPlainText(), "a draft");
        EXPECT_TRUE(menus.shown().empty()) << "no pop-up for no node";
        const qint64 id = editor->LastElemID + 1;
        chooseLanguage("en");
        editor->cmdAssert->click();
        EXPECT_EQ(TermbaseDB.scalar("SELECT value FROM text_values WHERE elemID = ?", {id}).toString(), "a draft");
        EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {id}), dog);
    }
}

// The arrows walk the tree with the focus kept in it, each value shown beside it as they
// pass; Enter or F2 takes the focus into the value editor, and Escape brings it back. A
// click on a value still takes the focus into its editor.
TEST_F(ElementTreeTest, TheArrowsKeepTheFocusInTheTreeAndEnterOrF2GoIntoTheValue)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    const qint64 termType = element("2.1", t);
    row("picklist_values", termType, "synonym");
    const qint64 reliability = element("3.4", t);
    row("number_values", reliability, 7);
    const qint64 note = element("8", t);
    row("text_values", note, "a note");
    const qint64 date = element("10.4.1", dog);
    row("date_values", date, QDate(2024, 2, 29));
    struct Case {
        const char *what;
        qint64 from, value;  // the value reached by Down from its parent
        QWidget *control;
        std::function<bool()> shown;
    } cases[] = {
        {"a pick list", t, termType, editor->lstData, [&] { return editor->lstData->currentItem() && editor->lstData->currentItem()->text() == "synonym"; }},
        {"a slider", t, reliability, editor->sldData, [&] { return editor->sldData->value() == 7; }},
        {"a text", t, note, editor->txtData, [&] { return editor->txtData->toPlainText() == "a note"; }},
        {"a date", dog, date, editor->mskData, [&] { return editor->mskData->text() == "29/02/2024"; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.from);
        ASSERT_EQ(QApplication::focusWidget(), editor->Tree1);
        press(Qt::Key_Right);  // opens the branch
        for (int step = 0; step < 8 && editor->CurrentElemID != c.value; ++step) {
            press(Qt::Key_Down);
            ASSERT_EQ(QApplication::focusWidget(), editor->Tree1) << "after Down " << step + 1;
        }
        ASSERT_EQ(editor->CurrentElemID, c.value);
        EXPECT_TRUE(c.control->isVisible()) << "the value is shown beside the tree";
        EXPECT_TRUE(c.shown());
        for (const Qt::Key into : {Qt::Key_Return, Qt::Key_F2}) {
            SCOPED_TRACE(into);
            press(into);
            EXPECT_EQ(QApplication::focusWidget(), c.control);
            press(Qt::Key_Escape);
            EXPECT_EQ(QApplication::focusWidget(), editor->Tree1);
            EXPECT_EQ(editor->CurrentElemID, c.value);
        }
        // The next arrow goes on through the tree.
        press(Qt::Key_Up);
        EXPECT_EQ(QApplication::focusWidget(), editor->Tree1);
        EXPECT_NE(editor->CurrentElemID, c.value);
        click(c.value);
        EXPECT_EQ(QApplication::focusWidget(), c.control) << "a click goes into the value";
    }
}

TEST_F(ElementTreeTest, RenamingInPlaceStoresTermsAndBackMatterItemsOnly)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    const qint64 url = record("x10.21.1", Urls, "http://a");
    const qint64 reference = element("10.21.1", dog);
    pointer(reference, url);
    record("x10.2.2", Persons, "jdoe");
    const qint64 mm = record("x10.2.2", Persons, "mm");
    const char *terms = "SELECT term FROM TERMS WHERE elemID = ?";
    const char *texts = "SELECT value FROM text_values WHERE elemID = ?";
    struct Case {
        qint64 elemID;
        bool editable;
        const char *newText;
        const char *stored;  // the value row afterwards, and the label
        const char *sql;
        const char *message;
    } cases[] = {
        {t, true, "hound", "hound", terms, nullptr},
        {t, true, "hound", "hound", terms, nullptr},  // its own text: nothing changes
        {url, true, "http://b", "http://b", texts, nullptr},
        // Aliases are unique, as when a person is added.
        {mm, true, "jdoe", "mm", texts, "Another person has the alias jdoe already. Aliases are unique."},
        // Whatever their letter case: a disk that ignores it would give both one page.
        {mm, true, "JDoe", "mm", texts, "Another person has the alias jdoe already."},
        {mm, true, "MM", "MM", texts, nullptr},  // its own alias in other letters
        {reference, false, "", "", nullptr, nullptr},
        {dog, false, "", "", nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.elemID) + " " + c.newText);
        const QModelIndex n = click(c.elemID);
        const QString before = nodes().text(n);
        // F2 where the tree has the focus; where the value editor took it, a click on the
        // selected node starts the same edit once the double-click time has passed.
        if (QApplication::focusWidget() == editor->Tree1) {
            press(Qt::Key_F2);
        } else {
            clickNode(n);
            EXPECT_TRUE(QTest::qWaitFor([] { return qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr; }));
        }
        auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        EXPECT_EQ(box != nullptr, c.editable);
        if (!box) {
            EXPECT_EQ(nodes().text(n), before);
            continue;
        }
        press(Qt::Key_A, Qt::ControlModifier);
        type(c.newText);
        if (c.message)
            boxes.expect(c.message);
        press(Qt::Key_Return);
        QCoreApplication::processEvents();  // the edit ends once the event loop runs
        EXPECT_FALSE(boxes.pending());
        // The tree never applies the edit itself: the label is what was stored.
        EXPECT_EQ(nodes().text(n), c.stored);
        EXPECT_EQ(TermbaseDB.scalar(c.sql, {c.elemID}).toString(), c.stored);
    }
    // The reference shows the new text when its node is read again.
    editor->collapseNode(node(dog));
    editor->RevealElement(reference);
    EXPECT_EQ(nodes().text(node(reference)), "http://b");
}

// The element tree and the categories, as a tree and as a list, open their pop-ups by the
// keys as by the right button, at the current node: Delete is only in the element's.
TEST_F(ElementTreeTest, TheTreesOpenTheirPopupsByTheKeysAtTheCurrentNode)
{
    ScriptedPopupMenus menus;
    const qint64 dog = entry("DOG");
    click(dog);
    expectPopupByEveryWay(menus, editor->Tree1, "Elem");
    EXPECT_EQ(editor->CurrentElemID, dog) << "the keys keep the current element";
    for (const char *shape : {"tree", "list"}) {
        SCOPED_TRACE(shape);
        TermbaseInfo.DCList = shape;
        editor->SetEditMode();
        chooseCategory("8");
        expectPopupByEveryWay(menus, &categories(), "Help");
    }
}

TEST_F(ElementTreeTest, ExpandAllEndsAtAnElementAlreadyOnItsWayUp)
{
    // The root is shown whatever its parent; a damaged file may make it a child in turn.
    const struct Case {
        const char *what;
        qint64 rootsParent;
        QStringList wayToTheCycle;  // element keys from the root down to the root's node below it
    } cases[] = {
        {"the root its own parent", RootElementID, {"n1", "n1"}},
        {"the root under its own back matter", 4, {"n1", "n 4", "n1"}},
    };
    TermbaseDB.execute("PRAGMA foreign_keys = OFF");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TermbaseDB.execute("UPDATE elements SET parentID = ? WHERE elemID = ?", {c.rootsParent, RootElementID});
        editor->mnuFileClose->trigger();
        files.answer(termbases("kin.lxb"));
        editor->mnuFileOPen->trigger();
        activate();
        const QModelIndex root = nodes().rootNode();
        clickNode(root);
        ASSERT_EQ(QApplication::focusWidget(), editor->Tree1);
        press(Qt::Key_Asterisk);
        // Down the way to the root's second node, which shows no children of its own.
        QModelIndex at = root;
        for (const QString &key : c.wayToTheCycle.mid(1)) {
            at = nodes().childByKey(at, key);
            ASSERT_TRUE(at.isValid()) << key.toStdString();
        }
        EXPECT_FALSE(nodes().hasChildren(at));
    }
    TermbaseDB.execute("PRAGMA foreign_keys = ON");
}
