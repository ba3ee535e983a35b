// The data categories as the termbase editor draws them: as a tree or as a list, in the
// termbase's data-category language, and what it says when names are missing.

#include "TBEditorFixture.h"
#include "app/frmWait.h"
#include "termbase/DataCategories.h"
#include "ui/StatusBar.h"
#include "ui/TreeWays.h"

#include <QApplication>
#include <QListWidget>
#include <QProgressBar>
#include <QTest>
#include <QTreeWidget>

namespace {

// Keys of the children of the tree's single root, that is the top categories; an empty list if the
// tree has no root.
QStringList topKeys(const QTreeWidget &tree)
{
    QStringList out;
    const QTreeWidgetItem *root = tree.topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i)
        out << nodeKey(root->child(i));
    return out;
}

// The list view is flat, so its top-level items are all of its items.
QStringList listKeys(const QTreeWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << nodeKey(list.topLevelItem(i));
    return out;
}

// The iterator walks every item, the root included; the const_cast is there because its
// constructor takes a non-const tree.
QStringList treeKeys(const QTreeWidget &tree)
{
    QStringList out;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(&tree)); *it; ++it)
        out << nodeKey(*it);
    return out;
}

}  // namespace

using CatalogueTest = TBEditorTest;

TEST_F(CatalogueTest, DrawnAsTreeOrListInTheTermbasesLanguage)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    // Each case sets a language and a display, then checks the names in that language and the
    // order of the list.
    struct Case {
        const char *dcLang;
        const char *dcList;
        bool asList;
        const char *root;        // the name of category "0": the element tree's root
        const char *termEntry;   // the name of category "0.3"
        const char *before;      // two names the list shows in this order
        const char *after;
    } cases[] = {
        // "back-matter records" before "URL": letter case aside, and whatever the branches.
        {"en", "tree", false, "termbase", "term entry", "n100", "n10.21.1"},
        {"en", "list", true, "termbase", "term entry", "n100", "n10.21.1"},
        // "código de clasificación" before "comentario de transferencia": accents as Spanish sorts them.
        {"es", "tree", false, "base terminológica", "entrada terminológica", "n4.2", "n2.5"},
        {"es", "list", true, "base terminológica", "entrada terminológica", "n4.2", "n2.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.dcLang) + " " + c.dcList);
        // The file is edited while it is closed: DCLang picks the language of the names, and
        // DCList picks tree or list.
        editFile(path, "UPDATE MetaData SET DCLang = ?, DCList = ?", {c.dcLang, c.dcList});
        openTermbase(path);
        ASSERT_EQ(TermbasePath, path);

        // Exactly one of the two views is visible.
        EXPECT_EQ(editor->Tree2->isVisible(), !c.asList);
        EXPECT_EQ(editor->ListView1->isVisible(), c.asList);
        ASSERT_EQ(editor->Tree2->topLevelItemCount(), 1);
        const QTreeWidgetItem *root = editor->Tree2->topLevelItem(0);
        EXPECT_EQ(nodeKey(root), "nDC");
        EXPECT_EQ(root->text(0), "DC");
        // The top categories in this order, with "100" last.
        EXPECT_EQ(topKeys(*editor->Tree2), (QStringList{"n0", "n1", "n2", "ndescrip", "nadmin", "n100"}));
        const QTreeWidgetItem *entry = findNode(*editor->Tree2, "n0.3");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(0), c.termEntry);
        EXPECT_EQ(nodeKey(entry->parent()), "n0") << "each category under its parent";
        // The element tree's root shows the name of category "0" in the chosen language.
        EXPECT_EQ(editor->Tree1Nodes->text(editor->Tree1Nodes->rootNode()), c.root);
        EXPECT_EQ(GetDataCategoryName("0.3"), c.termEntry);

        // The list holds the same categories, without the hierarchy, by name.
        QStringList inTree = treeKeys(*editor->Tree2);
        // The list has no "DC" root, so it is removed before the comparison.
        inTree.removeOne("nDC");
        QStringList inList = listKeys(*editor->ListView1);
        // The same count as well as the same set, so the list has no duplicates and nothing
        // missing.
        EXPECT_EQ(inList.size(), inTree.size());
        EXPECT_EQ(QSet<QString>(inList.begin(), inList.end()), QSet<QString>(inTree.begin(), inTree.end()));
        // The two presence checks that follow matter, because a missing name gives -1, which would
        // pass this check.
        EXPECT_LT(inList.indexOf(c.before), inList.indexOf(c.after));
        EXPECT_NE(inList.indexOf(c.before), -1);
        EXPECT_NE(inList.indexOf(c.after), -1);

        // The progress bar is hidden again and is left below its maximum.
        EXPECT_TRUE(editor->ProgressBar1->isHidden());
        EXPECT_LT(editor->ProgressBar1->value(), editor->ProgressBar1->maximum());
        // The status bar's panel 1 shows "Kinship".
        EXPECT_EQ(editor->StatusBar1->panelText(1), "Kinship");
        editor->mnuFileClose_Click();
    }
}

TEST_F(CatalogueTest, MissingNamesAreReportedAndTheTermbaseStillOpens)
{
    const QString path = closedTermbase("Kin", "kin.lxb");
    // The edits build on each other: the first drops one English name, the second switches to
    // French, which has no names, and the third then deletes every language while DCLang is still
    // "fr".
    struct Case {
        const char *what;
        const char *edit;
        const char *message;
        QStringList tops;
    } cases[] = {
        {"a top category without a name", "DELETE FROM datcats_names WHERE categoryID = 'descrip' AND langID = 'en'",
         "Data category not found. Fatal error. Please report. Error Code TB006", {"n0", "n1", "n2"}},
        {"no name in the language at all", "UPDATE MetaData SET DCLang = 'fr'",
         "No data category has a name in the language \"fr\"", {}},
        {"no languages at all", "DELETE FROM langs", "No data category has a name in the language \"fr\"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        editFile(path, c.edit);
        boxes.expect(c.message);
        openTermbase(path);
        // The prompt only has to begin with the message.
        EXPECT_TRUE(boxes.asked().back().prompt.startsWith(c.message));
        EXPECT_EQ(TermbasePath, path) << "the termbase is open all the same";
        // The first case keeps n0, n1 and n2 because the loading stops at "descrip"; the other two
        // cases keep no top categories.
        EXPECT_EQ(topKeys(*editor->Tree2), c.tops) << "the branches before the missing one stay";
        EXPECT_EQ(editor->Tree2->topLevelItemCount(), 1) << "the root is always there";
        EXPECT_TRUE(editor->ProgressBar1->isHidden());
        EXPECT_TRUE(ui::forms().ofType<frmWait>().empty()) << "the please-wait window is gone";
        // The language list matches the langs table, which is empty in the last case.
        EXPECT_EQ(editor->lstLang->count(), int(fileValue(path, "SELECT count(*) FROM langs").toInt()));
        editor->mnuFileClose_Click();
    }
    // After the last close no names are left in DCTable.
    EXPECT_TRUE(DCTable.empty()) << "no names of another language or termbase are left";
}

TEST_F(CatalogueTest, ATreeOfCategoriesNestedDeeperThanATreeOpensEndsAtTheLastLevelAndTheListHoldsThemAll)
{
    // Another tool nested thirty thousand categories one in the other below "100", which
    // the tree shows on its second level, below its root.
    const QString path = closedTermbase("Kin", "kin.lxb");
    constexpr int Levels = 30000;
    // A chain of categories: d1 under "100" and each d(i) under d(i-1).
    editFile(path,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO datcats (categoryID, GI_name, type, value_type, parentCatID) "
             "SELECT 'd' || i, 'note', 'note', 'text', CASE WHEN i = 1 THEN '100' ELSE 'd' || (i - 1) END FROM n",
             {Levels});
    editFile(path,
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
             "INSERT INTO datcats_names (categoryID, langID, name) SELECT 'd' || i, 'en', 'deep ' || i FROM n",
             {Levels});
    openTermbase(path);
    ASSERT_EQ(TermbasePath, path);
    // With the root at depth 1 and "100" at depth 2, d(k) lies at depth k+2, so d(LevelsShown-2)
    // is the deepest node the tree can show.
    const QString lastShown = "nd" + QString::number(ui::LevelsShown - 2);
    ASSERT_NE(findNode(*editor->Tree2, lastShown), nullptr);
    EXPECT_EQ(findNode(*editor->Tree2, lastShown)->childCount(), 0);
    EXPECT_EQ(findNode(*editor->Tree2, "nd" + QString::number(ui::LevelsShown - 1)), nullptr);
    // The flat list still holds the deepest category.
    EXPECT_TRUE(listKeys(*editor->ListView1).contains("nd30000"));

    // Expand-all (*) from the root, where the user's keys go.
    editor->show();
    QApplication::setActiveWindow(editor->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor->window()));
    QTreeWidget &tree = *editor->Tree2;
    // Clicking the root gives the tree focus, so the key goes to the tree.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.topLevelItem(0)).center());
    ASSERT_EQ(QApplication::focusWidget(), &tree);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Asterisk);
    // Expand-all opens the levels down to the parent of the last one shown.
    EXPECT_TRUE(findNode(tree, lastShown)->parent()->isExpanded());
    editor->mnuFileClose_Click();
}
