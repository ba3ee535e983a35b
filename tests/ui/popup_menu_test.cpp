/*
 * Tests ui::popupMenu and ui::onPopupRequest with ScriptedPopupMenus, which records each menu
 * shown and picks the items scripted with choose or chooseNothing. ConceptMenu builds a menu whose
 * actions add their text to ran when triggered, so a test can see which handler ran. The tests
 * check that a chosen handler has run when popupMenu returns, and that disabled, hidden, absent or
 * unscripted choices raise non-fatal gtest failures and run nothing. The last test checks that
 * after a right-click command, only the row the command made current stays selected.
 */
#include "support/ScriptedPopupMenus.h"
#include "ui/PopupMenu.h"

#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {
struct ConceptMenu {
    QMenu mnuConcept{"&Concept"};
    QAction *mnuConceptAdd = mnuConcept.addAction("&Add");
    QAction *sep = mnuConcept.addSeparator();
    QAction *mnuConceptDelete = mnuConcept.addAction("&Delete");
    QAction *mnuConceptNote = mnuConcept.addAction("Working &Note");
    QStringList ran;
    ConceptMenu()
    {
        // Every action is connected, so any item that fires leaves its text in ran, ampersand
        // included.
        for (QAction *a : mnuConcept.actions())
            QObject::connect(a, &QAction::triggered, [this, a] { ran << a->text(); });
    }
};
}  // namespace

TEST(PopupMenu, TheChosenHandlerHasRunWhenThePopupReturns)
{
    ScriptedPopupMenus menus;
    // Scripts are used in order: the first popupMenu call picks Add, and the second closes the
    // menu with no choice.
    menus.choose("Add").chooseNothing();
    ConceptMenu m;
    m.mnuConceptDelete->setEnabled(false);  // the root is current
    m.mnuConceptNote->setVisible(false);

    ui::popupMenu(m.mnuConcept);
    EXPECT_EQ(m.ran, QStringList{"&Add"});
    ui::popupMenu(m.mnuConcept);
    EXPECT_EQ(m.ran, QStringList{"&Add"}) << "nothing chosen, nothing run";

    ASSERT_EQ(menus.shown().size(), 2u);
    const PoppedMenu &popped = menus.shown()[0];
    // The recorded title has lost the ampersand of "&Concept", and items are looked up by their
    // text without it, as in "Working Note".
    EXPECT_EQ(popped.title, "Concept");
    ASSERT_EQ(popped.items.size(), 3u) << "separators are not items";
    ASSERT_NE(popped.item("Delete"), nullptr);
    EXPECT_FALSE(popped.item("Delete")->enabled);
    EXPECT_TRUE(popped.item("Add")->enabled);
    EXPECT_FALSE(popped.item("Working Note")->visible);
}

TEST(PopupMenu, ADisabledHiddenOrMissingChoiceFails)
{
    for (const char *choice : {"Delete", "Working Note", "Rename"}) {
        SCOPED_TRACE(choice);
        ConceptMenu m;
        m.mnuConceptDelete->setEnabled(false);
        m.mnuConceptNote->setVisible(false);
        // EXPECT_NONFATAL_FAILURE needs exactly one non-fatal failure whose message contains the
        // choice, so each bad choice must be reported by name.
        EXPECT_NONFATAL_FAILURE(
            {
                ScriptedPopupMenus menus;
                menus.choose(choice);
                ui::popupMenu(m.mnuConcept);
            },
            choice);
        // A choice that failed must not trigger any action.
        EXPECT_TRUE(m.ran.isEmpty());
    }
    ConceptMenu m;
    // A ScriptedPopupMenus with nothing scripted reports any pop-up as unexpected, naming the menu
    // by its title without the ampersand.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPopupMenus menus;
            ui::popupMenu(m.mnuConcept);
        },
        "unexpected pop-up menu Concept");
}

TEST(PopupMenu, APopupNoScriptExpectsFailsAndChoosesNothing)
{
    ConceptMenu m;
    // With no ScriptedPopupMenus alive, the pop-up is reported with its title as given, ampersand
    // kept, and no action is triggered.
    EXPECT_NONFATAL_FAILURE(ui::popupMenu(m.mnuConcept), "pop-up menu no script expected: \"&Concept\"");
    EXPECT_TRUE(m.ran.isEmpty());
}

// A command chosen from the pop-up may read the view's rows again and make another row
// current (a delete reading the parent again); the release of the right click that asked
// for it must not then highlight whatever row lies under the pointer.
TEST(PopupMenu, AfterTheCommandOnlyTheCurrentRowIsHighlighted)
{
    // The same right-click sequence runs on a list, a tree and a table.
    struct Case {
        const char *what;
        std::function<std::unique_ptr<QAbstractItemView>()> make;
    } cases[] = {
        {"a list", [] { return std::make_unique<QListView>(); }},
        {"a tree", [] { return std::make_unique<QTreeView>(); }},
        {"a table", [] { return std::make_unique<QTableView>(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStandardItemModel rows;
        // fill clears and rebuilds the model, so the rows the handler leaves are new items. The
        // prefix only makes the two fillings differ.
        const auto fill = [&rows](const QString &prefix) {
            rows.clear();
            for (int i = 0; i < 10; ++i)
                rows.appendRow(new QStandardItem(prefix + QString::number(i)));
        };
        fill("before ");
        std::unique_ptr<QAbstractItemView> view = c.make();
        view->setModel(&rows);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->resize(300, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        int asked = 0;
        // The handler stands in for a command: it rebuilds the rows and makes row 0 current.
        ui::onPopupRequest(view.get(), [&](const QModelIndex &) {
            ++asked;
            fill("again ");
            view->setCurrentIndex(rows.index(0, 0));
        });
        const QModelIndex clicked = rows.index(5, 0);
        // The left click makes row 5 current and selected, so the right click that follows lands
        // on a selected row.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(clicked).center());
        ASSERT_EQ(view->currentIndex(), clicked);
        // The row pressed is selected already: the press leaves the selection alone.
        QTest::mouseClick(view->viewport(), Qt::RightButton, {}, view->visualRect(clicked).center());
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(view->currentIndex(), rows.index(0, 0));
        // Row 0 must be the only selection: a selected row 5, under the pointer, would mean the
        // right click's release acted after the command.
        EXPECT_EQ(view->selectionModel()->selectedIndexes(), QModelIndexList{rows.index(0, 0)});
    }
}
