// IS-A cycles that a damaged file holds, in every concept tree: the user's expand-all (*)
// and the search end at a concept already on the node's way up.

#include "TreeWindowsFixture.h"
#include "editor/frmNewConcept.h"
#include "publish/frmOntoNav.h"
#include "publish/frmPartTree.h"
#include "ui/DataList.h"
#include "ui/Forms.h"

#include <QAction>
#include <QPushButton>

namespace {

// The ways from the node down to each node without children, as the tree holds them.
QStringList waysDown(const ConceptTreeModel::Node *node)
{
    if (node->children.empty())
        return {node->text};
    QStringList out;
    for (const auto &c : node->children)
        for (const QString &way : waysDown(c.get()))
            out << node->text + QLatin1Char('/') + way;
    return out;
}

// A tree window and the way from its top down to DOG.
struct TreeToDog {
    const char *what;
    QAction *launcher;
    QStringList wayToDog;
};

}  // namespace

TEST_F(TreeWindowsTest, ExpandAllAndTheSearchEndBelowACycleInEveryTree)
{
    const struct Shape {
        const char *what;
        IsALinks links;
        QStringList waysBelowDog;
    } shapes[] = {
        {"DOG IS-A DOG", {{"DOG", "OBJECT"}, {"DOG", "DOG"}}, {"DOG/DOG"}},
        {"DOG and CAT each other's parent", {{"DOG", "OBJECT"}, {"CAT", "DOG"}, {"DOG", "CAT"}}, {"DOG/CAT/DOG"}},
    };
    const TreeToDog trees[] = {
        {"navigator", main->mnuToolsOntoNav, {"ALL", "OBJECT", "DOG"}},
        {"full tree", main->mnuTreeFull, {"ALL", "OBJECT", "DOG"}},
        {"OBJECT partial tree", main->mnuTreeObject, {"OBJECT", "DOG"}},
        {"DOG's own tree", main->mnuTreeSelConcept, {"DOG"}},
    };
    for (const Shape &shape : shapes) {
        OntologyDB.execute("DELETE FROM ISA WHERE Concept IN ('DOG', 'CAT') OR ISA IN ('DOG', 'CAT')");
        addIsA(shape.links);
        main->InitRSListConcepts();
        main->GoToConcept(QStringLiteral("DOG"));
        for (const TreeToDog &t : trees) {
            SCOPED_TRACE(QStringLiteral("%1 in the %2").arg(shape.what, t.what).toStdString());
            const int before = ui::forms().count();
            std::shared_ptr<ConceptTreeWindow> window;
            Node *dog = nullptr;
            ASSERT_NO_FATAL_FAILURE(openAlong(t.launcher, t.wayToDog, window, dog));
            ASSERT_EQ(window->selectedNode(), dog);
            keys::press(Qt::Key_Asterisk);
            EXPECT_EQ(waysDown(dog), shape.waysBelowDog);
            const Node *last = dog;
            while (!last->children.empty())
                last = last->children.back().get();
            EXPECT_FALSE(window->TreeModel->hasChildren(window->TreeModel->indexOf(last)))
                << "the concept that closes the cycle offers no expander";

            // A search for CAT opens the tree along the cycle only as far as it goes.
            if (shape.links.size() > 2) {
                typeSearch(*window, QStringLiteral("CAT"));
                ASSERT_TRUE(window->selectedNode());
                EXPECT_EQ(pathOf(window->selectedNode()).mid(t.wayToDog.size()), QStringList{"CAT"});
            }
            window->window()->close();
            ASSERT_EQ(ui::forms().count(), before);
        }
    }
}

// Concepts added below DOG while a tree shows DOG IS-A DOG: they join the DOG the tree opened,
// and the DOG below it, which closes the cycle, still has no children.
TEST_F(TreeWindowsTest, AConceptAddedBelowACycleLeavesTheNodeThatClosesItWithoutChildren)
{
    addIsA({{"DOG", "OBJECT"}, {"DOG", "DOG"}});
    main->InitRSListConcepts();
    const TreeToDog trees[] = {
        {"navigator", main->mnuToolsOntoNav, {"ALL", "OBJECT", "DOG"}},
        {"full tree", main->mnuTreeFull, {"ALL", "OBJECT", "DOG"}},
        {"OBJECT partial tree", main->mnuTreeObject, {"OBJECT", "DOG"}},
        {"DOG's own tree", main->mnuTreeSelConcept, {"DOG"}},
    };
    QStringList expected = {"DOG/DOG"};
    int added = 0;
    for (const TreeToDog &t : trees) {
        SCOPED_TRACE(t.what);
        main->GoToConcept(QStringLiteral("DOG"));
        std::shared_ptr<ConceptTreeWindow> window;
        Node *dog = nullptr;
        ASSERT_NO_FATAL_FAILURE(openAlong(t.launcher, t.wayToDog, window, dog));
        keys::press(Qt::Key_Asterisk);
        ASSERT_EQ(waysDown(dog), expected);

        // Concept > Add Concept: the identifier typed, DOG clicked as its parent, Add clicked.
        const QString puppy = QStringLiteral("PUPPY%1").arg(++added);
        main->mnuConceptAdd->trigger();
        const auto adding = ui::forms().first<frmNewConcept>();
        ASSERT_TRUE(adding);
        adding->show();
        QApplication::setActiveWindow(adding->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(adding->window()));
        adding->txtConcept->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), puppy);
        ui::DataList *parents = adding->dblParents;
        const int row = parents->source()->findPrefix(QStringLiteral("DOG"));
        ASSERT_GE(row, 0);
        parents->scrollTo(parents->model()->index(row, 0));
        QTest::mouseClick(parents->viewport(), Qt::LeftButton, {},
                          parents->visualRect(parents->model()->index(row, 0)).center());
        adding->cmdAdd->click();
        expected << "DOG/" + puppy;
        EXPECT_EQ(waysDown(dog), expected);
        adding->window()->close();
        window->window()->close();
    }
}
