// An entry whose notes a colleague's tool nested one inside the other, thirty thousand
// deep: its page is written whole, the element tree opens as many levels as it shows and
// says so when asked for one below them, and the entry is deleted with every note.

#include "BackFolders.h"
#include "publish/PageView.h"
#include "support/ScriptedPopupMenus.h"
#include "termbase/TermbasePaths.h"
#include "ui/TreeWays.h"

#include <QDir>

namespace {

constexpr int Levels = 30000;
constexpr qint64 FirstNote = 100001;

qint64 note(int level) { return FirstNote + level - 1; }

}  // namespace

class DeepEntryTest : public BackFoldersTest {
protected:
    qint64 dog = 0, cat = 0, xref = 0;

    void SetUp() override
    {
        BackFoldersTest::SetUp();
        dog = entry("DOG");
        term(section(dog, "en"), "dog", "en");
        cat = entry("CAT");
        xref = element("10.18", cat);
        row("text_values", xref, "see the deepest note");
        editor->mnuFileClose->trigger();
        // Written by another tool: each note inside the one before, the first on the entry,
        // and the cross-reference leading to the last.
        const QString file = termbases("kin.lxb");
        editFile(file,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?3) "
                 "INSERT INTO elements (elemID, categoryID, parentID) "
                 "SELECT ?1 + i - 1, '8', CASE WHEN i = 1 THEN ?2 ELSE ?1 + i - 2 END FROM n",
                 {FirstNote, dog, Levels});
        editFile(file,
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?2) "
                 "INSERT INTO text_values (elemID, value) SELECT ?1 + i - 1, 'note ' || i FROM n",
                 {FirstNote, Levels});
        editFile(file, "INSERT INTO pointers (elemID, targetID) VALUES (?, ?)", {xref, note(Levels)});
        openTermbase(file);
        activate();
    }
};

TEST_F(DeepEntryTest, BrowseModeWritesAndShowsThePageWithEveryLevel)
{
    editor->mnuEditBrowser->trigger();
    ASSERT_TRUE(editor->inBrowseMode());
    click(dog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(QDir(TermbasePublishFolder()).filePath("DOG.html")); }));
    const QString page = QString::fromUtf8(contents(QDir(TermbasePublishFolder()).filePath("DOG.html")));
    EXPECT_EQ(page.count("<blockquote>"), Levels - 1);
    EXPECT_EQ(page.count("</blockquote>"), Levels - 1);
    EXPECT_TRUE(page.contains("note 1<br>"));
    EXPECT_TRUE(page.contains("note 30000<br>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Browser->pageComing(); }, 60000));
    EXPECT_TRUE(editor->Browser->toPlainText().contains("note 30000"));
}

TEST_F(DeepEntryTest, TheTreeOpensItsLevelsAndSaysWhenAnElementLiesBelowThem)
{
    // Root, body and entry take the first three levels; the notes the rest.
    const int lastShown = ui::LevelsShown - 3;

    // Go To from the cross-reference to the deepest note.
    ScriptedPopupMenus menus;
    click(xref);
    menus.choose("Go to x-ref'ed element");
    boxes.expect(QStringLiteral("The element lies deeper than the 1,000 levels a tree opens. The tree is open down to "));
    clickNode(node(xref), Qt::RightButton);
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
    EXPECT_EQ(editor->Tree1->currentIndex(), node(note(lastShown))) << "the tree ends there on the way";
    EXPECT_FALSE(nodes().hasChildren(node(note(lastShown))));
    EXPECT_FALSE(node(note(lastShown + 1)).isValid());

    // Expand-all (*) on the entry.
    editor->collapseNode(node(dog));
    clickNode(node(dog));
    ASSERT_EQ(QApplication::focusWidget(), editor->Tree1);
    press(Qt::Key_Asterisk);
    const QModelIndex last = node(note(lastShown));
    ASSERT_TRUE(last.isValid());
    EXPECT_TRUE(editor->Tree1->isExpanded(node(note(lastShown - 1))));
    EXPECT_FALSE(nodes().hasChildren(last));
    EXPECT_FALSE(node(note(lastShown + 1)).isValid());
}

TEST_F(DeepEntryTest, DeleteTakesTheEntryWithEveryLevelAtOnce)
{
    ScriptedPopupMenus menus;
    menus.choose("Delete");
    boxes.expect("Are You sure you want to delete this element?", ui::Answer::Yes);
    click(dog, Qt::RightButton);
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE elemID = ? OR elemID >= ?", {dog, FirstNote}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE elemID >= ?", {FirstNote}), 0);
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE elemID = ?", {xref}), 0) << "it led into the entry";
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE elemID = ?", {cat}), 1);
    EXPECT_FALSE(node(dog).isValid());
}
