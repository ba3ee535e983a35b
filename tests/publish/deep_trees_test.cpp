// A chain of IS-A links thirty thousand long, as a colleague's tool may write it, in every
// concept tree: a search for its last concept opens the tree as deep as a tree opens and
// says so, the navigator showing the concept's page all the same; expand-all (*) ends at
// the last level.

#include "TreeWindowsFixture.h"
#include "publish/PageView.h"
#include "publish/frmOntoNav.h"
#include "ui/TreeWays.h"

namespace {

constexpr int Levels = 30000;

struct TreeWindow {
    const char *what;
    QAction *launcher;
    QString top;
    QString lastShown;  // the concept of the chain on the last level the tree opens
};

}  // namespace

class DeepTreeTest : public TreeWindowsTest {
protected:
    void SetUp() override
    {
        TreeWindowsTest::SetUp();
        OntologyDB.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO CONCEPTS (Concept, Type, Subset_ID) SELECT 'C' || i, 1, 1 FROM n",
                           {Levels});
        OntologyDB.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO ISA (Concept, ISA) SELECT 'C' || i, "
                           "CASE WHEN i = 1 THEN 'OBJECT' ELSE 'C' || (i - 1) END FROM n",
                           {Levels});
        main->InitRSListConcepts();
    }

    std::vector<TreeWindow> windows() const
    {
        // ALL and OBJECT take the first two levels of the whole trees.
        const QString belowAll = "C" + QString::number(ui::LevelsShown - 2);
        return {
            {"navigator", main->mnuToolsOntoNav, "ALL", belowAll},
            {"full tree", main->mnuTreeFull, "ALL", belowAll},
            {"OBJECT partial tree", main->mnuTreeObject, "OBJECT", "C" + QString::number(ui::LevelsShown - 1)},
        };
    }

    std::shared_ptr<ConceptTreeWindow> open(const TreeWindow &t)
    {
        const int before = ui::forms().count();
        t.launcher->trigger();
        EXPECT_EQ(ui::forms().count(), before + 1);
        auto window = std::dynamic_pointer_cast<ConceptTreeWindow>(ui::forms().snapshot().back());
        EXPECT_TRUE(window);
        if (window)
            activate(*window);
        return window;
    }
};

TEST_F(DeepTreeTest, ASearchBelowTheLevelsATreeOpensSaysSoAndTheNavigatorShowsThePage)
{
    for (const TreeWindow &t : windows()) {
        SCOPED_TRACE(t.what);
        const auto window = open(t);
        ASSERT_TRUE(window);
        boxes.expect("\"C30000\" lies deeper than the 1,000 levels a tree opens. The tree is open down to \"" +
                     t.lastShown + "\", on its way.");
        typeSearch(*window, QStringLiteral("C30000"));
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
        const QStringList path = selectedPath(*window);
        EXPECT_EQ(path.size(), ui::LevelsShown);
        EXPECT_EQ(path.value(0), t.top);
        EXPECT_EQ(path.value(path.size() - 1), t.lastShown);
        EXPECT_FALSE(window->TreeModel->hasChildren(window->TreeModel->indexOf(window->selectedNode())));
        if (auto *nav = dynamic_cast<frmOntoNav *>(window.get())) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return nav->Browser->currentPage().identifier == "C30000"; }, 20000));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !nav->Browser->pageComing(); }, 20000));
            EXPECT_TRUE(nav->Browser->toPlainText().contains("C29999"));
        }
        // A search that finds concepts on both sides of the last level says how many lie
        // below it and selects the first it can.
        boxes.expect("10 of the concepts found, \"C5000\" the first, lie deeper than the 1,000 levels a tree opens.");
        typeSearch(*window, QStringLiteral("C500"));
        EXPECT_EQ(window->selectedText(), QStringLiteral("C500"));
        window->window()->close();
    }
}

TEST_F(DeepTreeTest, ExpandAllEndsAtTheLastLevel)
{
    for (const TreeWindow &t : windows()) {
        SCOPED_TRACE(t.what);
        const auto window = open(t);
        ASSERT_TRUE(window);
        clickNode(*window, window->TreeModel->top());
        ASSERT_EQ(QApplication::focusWidget(), window->Tree1);
        keys::press(Qt::Key_Asterisk);
        // Down the chain as far as the tree holds it.
        Node *last = window->TreeModel->top();
        if (t.top == "ALL")
            last = window->TreeModel->findChild(last, "OBJECT");
        for (int i = 1; last && i <= Levels; ++i) {
            Node *next = window->TreeModel->findChild(last, "C" + QString::number(i));
            if (!next)
                break;
            last = next;
        }
        ASSERT_TRUE(last);
        EXPECT_EQ(pathOf(last).size(), ui::LevelsShown);
        EXPECT_EQ(last->text, t.lastShown);
        EXPECT_FALSE(window->TreeModel->hasChildren(window->TreeModel->indexOf(last)));
        window->window()->close();
    }
}
