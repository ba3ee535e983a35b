// In every list searched by typing where Space also checks, selects or chooses, a blank
// typed in the middle of the search is part of it; Space acts only when no search runs.

#include "editor/frmNames.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/frmGenHTML.h"
#include "support/UserKeys.h"
#include "tbeditor/ElementsFixture.h"
#include "tools/frmBatchNaming.h"
#include "tools/frmOntoOptions.h"
#include "tools/frmTransfer.h"
#include "ui/CheckList.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Fixture for the type-ahead lists: on top of the base elements data it adds two concepts and two
// languages whose names share a start up to a blank, plus the terms "hot" and "hot dog" under
// DOG's English section, so each search only reaches its row if the typed blank stays in it.
class TypeAheadTest : public ElementsTest {
public:
    using ElementsTest::editor;
    using ElementsTest::main;
    using ElementsTest::modals;
    using ElementsTest::boxes;
    using ElementsTest::chooseCategory;
    using ElementsTest::click;
    // Element ID of the English term "dog", set in SetUp; the editor rows click it to open the
    // editor on that term.
    qint64 dogTerm = 0;

protected:
    void SetUp() override
    {
        // The base set-up runs first, so the rows below are added to the data it prepares.
        ElementsTest::SetUp();
        // Both concepts start with "ARCTIC " and FOX comes first, so "arctic h" ends on ARCTIC
        // HARE only if the blank and the h both stay in the search.
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('ARCTIC FOX', 1, 1), "
                           "('ARCTIC HARE', 1, 1)");
        // Each concept is linked under the root so that lists built from ISA show it.
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', ?), ('CAT', ?), ('ARCTIC FOX', ?), "
                           "('ARCTIC HARE', ?)",
                           {RootConcept, RootConcept, RootConcept, RootConcept});
        // Both languages start with "Old ", so "old n" reaches Old Norse only if the blank is
        // kept; taken as Space, it would act on Old English instead.
        OntologyDB.execute("INSERT INTO Languages (Lang_ID, Language, Show) VALUES ('oe', 'Old English', 1), "
                           "('on', 'Old Norse', 1)");
        // Rebuilds the main concept list, which now has to include the concepts added above.
        main->InitRSListConcepts();
        main->txtCptSearch->setText("DOG");
        // DOG's English section, which the three terms below are added to.
        const qint64 en = section(entry("DOG"), "en");
        dogTerm = term(en, "dog", "en");
        // A term that is the start of the next one, up to its blank.
        term(en, "hot", "en");
        term(en, "hot dog", "en");
    }
};

// Text of the current row, or "" when no row is current, so a search that lands nowhere fails
// against the expected row text instead of crashing.
QString currentText(const QAbstractItemView &view)
{
    return view.currentIndex().isValid() ? view.currentIndex().data().toString() : QString();
}

// Joins the column-0 texts of checked top-level rows in row order, for example
// "English,Spanish,Old English" when only Old Norse is unchecked.
QString checkedRows(const QAbstractItemView &view)
{
    QStringList out;
    const QAbstractItemModel &m = *view.model();
    for (int row = 0; row < m.rowCount(); ++row)
        if (m.index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            out << m.index(row, 0).data().toString();
    return out.join(',');
}

// Texts of the selected rows, in the order selectedRows() returns them and joined by commas; ""
// when nothing is selected.
QString selectedRows(const ConceptSelectionList &list)
{
    QStringList out;
    for (int row : list.selectedRows())
        out << list.text(row);
    return out.join(',');
}

// The term the cross-reference stored under the term points at, "" while none is stored.
QString crossReferenced(qint64 termID)
{
    // Follows the pointer stored in an element under the term to its target term; with no pointer,
    // the null scalar turns into "".
    return TermbaseDB
        .scalar("SELECT t.term FROM elements e JOIN pointers p ON p.elemID = e.elemID JOIN TERMS t ON t.elemID = "
                "p.targetID WHERE e.parentID = ?",
                {termID})
        .toString();
}

// The category the value editor was opened for, "" while it is closed.
QString chosenCategory(const frmTBEDitor &editor) { return editor.fraEdit->isHidden() ? QString() : editor.lblEdit->text(); }

// One list under test: how to reach it, what to type, and what Space changes before and after the
// search ends.
struct List {
    const char *name;
    QString typed;  // typed in one go, a blank in the middle
    QString found;  // the row the search ends on
    // Opens the window as the user does and runs check in it with the list and what Space
    // would change there.
    std::function<void(TypeAheadTest &, const std::function<void(QAbstractItemView *, std::function<QString()>)> &check)> run;
    QString afterSearch;  // what Space would change, once the search is typed
    QString afterSpace;   // the same after Up and Down, then Space
};

}  // namespace

// Each list gets the same keys: the search with a blank in it, then Up, Down and Space on the row
// the search found.
TEST_F(TypeAheadTest, ABlankInASearchIsPartOfItAndSpaceActsOnlyOutsideOne)
{
    const List lists[] = {
        {"the data categories as a tree", "term type", "term type",
         [](TypeAheadTest &f, const auto &check) {
             // DCList decides whether SetEditMode builds the tree or the flat list, so it has to
             // be set before that call.
             TermbaseInfo.DCList = "tree";
             f.editor->SetEditMode();
             f.click(f.dogTerm);
             // Space on "term type" opens the value editor, whose label then reads 2.1; while the
             // search is still running, the editor stays closed ("").
             check(f.editor->Tree2, [&f] { return chosenCategory(*f.editor); });
         },
         "", "2.1"},
        {"the data categories as a list", "term type", "term type",
         [](TypeAheadTest &f, const auto &check) {
             TermbaseInfo.DCList = "list";
             f.editor->SetEditMode();
             f.click(f.dogTerm);
             check(f.editor->ListView1, [&f] { return chosenCategory(*f.editor); });
             // DCList is a shared setting, so it goes back to "tree" for the rows that follow.
             TermbaseInfo.DCList = "tree";
             f.editor->SetEditMode();
         },
         "", "2.1"},
        {"Transfer's concepts", "arctic h", "ARCTIC HARE",
         [](TypeAheadTest &f, const auto &check) {
             // Both dialogs are modal, so each expectation is registered before the click or menu
             // command that opens its dialog: Options first, then Transfer from within it.
             f.modals.expect<frmOntoOptions>([&](frmOntoOptions &options) {
                 f.modals.expect<frmTransfer>([&](frmTransfer &d) {
                     check(d.ListView1, [&d] { return checkedRows(*d.ListView1); });
                     d.cmdCancel->click();
                 });
                 options.cmdTransfer->click();
                 options.cmdCancel->click();
             });
             f.main->mnuToolsOptions->trigger();
         },
         "", "ARCTIC HARE"},
        {"the reports' concepts", "arctic h", "ARCTIC HARE",
         [](TypeAheadTest &f, const auto &check) {
             f.main->mnuGenHTML->trigger();
             // The report window is not modal; it is looked up among the open forms and unloaded
             // at the end, so the next row starts without it.
             const auto d = ui::forms().first<frmGenHTML>();
             ASSERT_TRUE(d);
             check(d->Panel->lstConcepts, [&d] { return selectedRows(*d->Panel->lstConcepts); });
             d->unload();
         },
         "", "ARCTIC HARE"},
        {"the working languages in Options", "old n", "Old Norse",
         [](TypeAheadTest &f, const auto &check) {
             f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
                 d.SSTab1->setCurrentIndex(3);
                 // In Options all four working languages start checked, so Space unchecks Old
                 // Norse; during the search nothing changes yet.
                 check(d.lvwLangs, [&d] { return checkedRows(*d.lvwLangs); });
                 d.cmdCancel->click();
             });
             f.main->mnuToolsOptions->trigger();
         },
         "English,Spanish,Old English,Old Norse", "English,Spanish,Old English"},
        {"the name's language in Naming & Defining", "old n", "Old Norse",
         [](TypeAheadTest &f, const auto &check) {
             f.modals.expect<frmNames>([&](frmNames &d) {
                 // Here merely landing on Old Norse already leaves it the row that is checked, so
                 // afterSearch and afterSpace are the same.
                 check(d.lvwLangs, [&d] { return checkedRows(*d.lvwLangs); });
                 d.cmdCancel->click();
             });
             f.main->mnuNameAdd->trigger();
         },
         "Old Norse", "Old Norse"},
        {"Batch Naming's language", "old n", "Old Norse",
         [](TypeAheadTest &f, const auto &check) {
             f.modals.expect<frmBatchNaming>([&](frmBatchNaming &d) {
                 check(d.lvwLangs, [&d] { return checkedRows(*d.lvwLangs); });
                 d.cmdCancel->click();
             });
             f.main->mnuToolsBatchNaming->trigger();
         },
         "Old Norse", "Old Norse"},
        {"the element tree, picking a cross-reference's target", "hot d", "hot dog",
         [](TypeAheadTest &f, const auto &check) {
             f.click(f.dogTerm);
             // Choosing category 9.2.1 shows this prompt and turns on cross-reference mode, in
             // which Space on the element tree picks the target.
             f.boxes.expect("Select the cross-referenced element on the elements tree.");
             f.chooseCategory("9.2.1");
             ASSERT_TRUE(f.editor->XRefMode);
             // "hot" is the start of "hot dog" up to its blank, so "hot d" must keep the blank to
             // reach "hot dog"; nothing is stored until Space.
             check(f.editor->Tree1, [&f] { return crossReferenced(f.dogTerm); });
         },
         "", "hot dog"},
    };
    for (const List &l : lists) {
        // Names the list in every failure message of this pass.
        SCOPED_TRACE(l.name);
        l.run(*this, [&](QAbstractItemView *view, const std::function<QString()> &spaceChanges) {
            keys::focusBox(view);
            keys::type(l.typed);
            // The whole typed text, blank included, has to be one search that ends on the expected
            // row.
            EXPECT_EQ(currentText(*view), l.found);
            // Here the blank has only extended the search: no check, selection or choice has
            // happened yet.
            EXPECT_EQ(spaceChanges(), l.afterSearch);
            // The typing must leave the focus in the list, so the arrow keys and Space below reach
            // it.
            EXPECT_EQ(keys::focus(), view);
            // An arrow ends the search: Space then acts on the row.
            keys::press(Qt::Key_Up);
            // Up and Down bring the cursor back to the same row; the assertion below makes sure
            // Space acts on the row the search found.
            keys::press(Qt::Key_Down);
            ASSERT_EQ(currentText(*view), l.found);
            keys::press(Qt::Key_Space);
            EXPECT_EQ(spaceChanges(), l.afterSpace);
        });
        // Every expected dialog must have opened and been handled within its row.
        EXPECT_FALSE(modals.pending());
    }
    // Prints every prompt that was never shown, so a missing message box can be told apart from an
    // extra one.
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}
