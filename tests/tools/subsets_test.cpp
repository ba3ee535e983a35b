/*
 * Tests of ontology subsets as the user handles them through the Options dialog and the Transfer
 * dialog it opens: adding, listing, sorting, activating, removing and transferring concepts. They
 * also check how the main window, the termbase editor, the add-concept dialog, the report dialogs
 * and the status bar follow those changes. Most tests seed the ontology by SQL through fixture
 * helpers, then drive each dialog with a script that modals.expect runs while the dialog is shown.
 * boxes.expect queues the answers to the message boxes a command should raise, and after each
 * dialog the helpers check that no script or expected box was left unused. Results are read back
 * from the database and from the widgets.
 */
#include "tbeditor/TBEditorFixture.h"
#include "termbase/LinkedFiles.h"
#include "editor/frmNewConcept.h"
#include "ontology/ConceptList.h"
#include "ontology/Lookups.h"
#include "ontology/Subsets.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/frmGenHTML.h"
#include "support/HeaderClicks.h"
#include "support/UserClicks.h"
#include "support/UserKeys.h"
#include "tools/frmOntoOptions.h"
#include "tools/frmImport.h"
#include "tools/frmTransfer.h"
#include "ui/CheckList.h"
#include "ui/DataList.h"
#include "ui/MousePointer.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>

namespace {

using ui::Answer;

// Adds helpers to TBEditorTest: seeding subsets and concepts by SQL, reading a concept's subset
// back, and running the Options dialog and main-window commands as a user would.
class SubsetsTest : public TBEditorTest {
protected:
    // The Options command with the user doing what script does in the dialog, then OK.
    void options(const std::function<void(frmOntoOptions &)> &script)
    {
        // The script is registered before the trigger because the dialog runs inside the trigger
        // call; clicking OK at the end closes it, so the trigger can return.
        modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
            script(d);
            d.cmdOK->click();
        });
        main->mnuToolsOptions->trigger();
        // A script that never ran, or a box expected but never raised, shows here; the pending
        // prompts are printed so the failure names which one.
        EXPECT_FALSE(modals.pending());
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    }

    void subset(int id, const QString &name)
    {
        // Writes straight to the table, past the dialog's checks on names, numbers and the 127
        // limit.
        OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (?, ?)", {id, name});
    }
    void add(const QString &id, int subset)
    {
        // Every concept added gets Type 1 and no ISA row, so it has no parent unless a test
        // inserts one.
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, ?)", {id, subset});
    }
    int subsetOf(const QString &id) const
    {
        return OntologyDB.scalar("SELECT Subset_ID FROM CONCEPTS WHERE Concept = ?", {id}).toInt();
    }
    bool listed(const QString &identifier) const
    {
        // Exact text match against the rows of the main window's concept list.
        return main->dblConcepts->findFirst([&](const QString &text) { return text == identifier; });
    }
    // Concept > Add and Concept > Delete, as the user runs them from the main window.
    void addUnderObject(const QString &id)
    {
        main->mnuConceptAdd->trigger();
        const auto adding = ui::forms().first<frmNewConcept>();
        ASSERT_TRUE(adding);
        // The new concept goes under OBJECT, which must be offered as a parent; a failed ASSERT
        // ends only this helper, so callers check the result themselves.
        ASSERT_TRUE(adding->dblParents->findFirst([](const QString &t) { return t == "OBJECT"; }));
        adding->txtConcept->setText(id);
        adding->cmdAdd->click();
        adding->cmdClose->click();
    }
    void deleteConcept(const QString &id)
    {
        // Typing the identifier makes it the current concept, which Delete acts on; the assertion
        // stops before the wrong concept is deleted.
        main->txtCptSearch->setText(id);
        ASSERT_EQ(main->CurrentConcept, id);
        // Queued before the trigger, since the confirmation is raised inside it.
        boxes.expect("Are you sure you want to delete this concept?", Answer::Yes);
        main->mnuConceptDelete->trigger();
    }
};

// The subset list as shown: "name count" per row.
QStringList rows(const frmOntoOptions &d)
{
    QStringList out;
    for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
        out << d.ListView1->topLevelItem(i)->text(0) + " " + d.ListView1->topLevelItem(i)->text(1);
    return out;
}

void choose(frmOntoOptions &d, const QString &name)
{
    // Matches column 0 exactly; a name listed twice or not at all fails here.
    const auto found = d.ListView1->findItems(name, Qt::MatchExactly, 0);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    d.ListView1->setCurrentItem(found.first());
}

void check(ui::CheckList &list, const QString &text)
{
    // Checks the first row with that text; a missing one is recorded as a failure and the test
    // goes on.
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.text(row) == text)
            return list.setChecked(row, true);
    ADD_FAILURE() << "not listed: " << text.toStdString();
}

QStringList items(const QComboBox &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

}  // namespace

TEST_F(SubsetsTest, AddTakesTheSmallestFreeNumberAndRefusesWhatCannotBeStored)
{
    // With General as subset 1, the numbers 1, 2 and 4 leave 3 as the smallest free one.
    subset(2, "Two");
    subset(4, "Four");
    // 65 characters is the longest name stored; the 66-character case is refused.
    const QString longest(65, 'L');
    struct Case {
        const char *what;
        QString typed;
        QString refusal;  // part of the message, "" when the subset is added
        int id;           // the number it gets
    } cases[] = {
        {"into the gap of 1, 2, 4", "Three", "", 3},
        {"after the gap is filled", "Five", "", 5},
        {"nothing typed", "", "Enter a name for the new subset in the box. Then press 'Add'", 0},
        {"only blanks", "   ", "Enter a name for the new subset in the box. Then press 'Add'", 0},
        {"65 characters", longest, "", 6},
        {"66 characters", QString(66, 'M'), "Subset name too long. Max: 65 chars.", 0},
        {"a name there in other letter case", "tWO", "Subset exists already!", 0},
        {"blanks around a name there", " Three ", "Subset exists already!", 0},
    };
    // All cases run in one opening of the dialog and in order, so each sees what the earlier ones
    // added: "Five" gets 5 only once "Three" has filled 3, the 65 L's then get 6, and " Three " is
    // refused only because "Three" exists.
    options([&](frmOntoOptions &d) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            // Counted before each case so that a refusal can be shown to have written nothing.
            const qint64 before = OntologyDB.scalar("SELECT count(*) FROM Subsets").toLongLong();
            // Only refusals expect a box; a box raised for an accepted name stays unexpected and
            // fails the pending check in options.
            if (!c.refusal.isEmpty())
                boxes.expect(c.refusal);
            d.txtNewSubset->setText(c.typed);
            d.cmdAdd->click();
            // Neither an added nor a refused name clears the box.
            EXPECT_EQ(d.txtNewSubset->text(), c.typed) << "the box keeps its text";
            if (c.refusal.isEmpty()) {
                // The name is stored exactly as typed, for the 65 L's too.
                EXPECT_EQ(GetSubsetName(c.id), c.typed);
                // A new subset appears in the list at once with a count of 0.
                EXPECT_TRUE(rows(d).contains(c.typed + " 0")) << "the list shows it at once";
            } else {
                EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM Subsets").toLongLong(), before);
            }
        }
        // Only the last box is checked here, the refusal of " Three ".
        EXPECT_EQ(boxes.asked().back().title, "Error");
    });

    // Up to 127 subsets; the 128th is refused.
    for (int id = 7; id <= 127; ++id)
        subset(id, QString("S%1").arg(id));
    options([&](frmOntoOptions &d) {
        // Only part of the message is given, as with the other expectations.
        boxes.expect("You can't define more than 127 subsets for one ontology!\r\nConsider merging");
        d.txtNewSubset->setText("One too many");
        d.cmdAdd->click();
        EXPECT_EQ(boxes.asked().back().title, "Limit reached");
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Exclamation);
    });
    // The refused 128th subset left no row behind.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM Subsets").toInt(), 127);
}

TEST_F(SubsetsTest, TheListCountsConceptsAndSortsByTheColumnClicked)
{
    subset(2, "Animals");
    subset(3, "Birds");
    for (int i = 0; i < 10; ++i)
        add(QString("BIRD-%1").arg(i), 3);
    // Animals holds 1 concept and Birds 10, so the two count columns sort differently as text and
    // as numbers.
    add("ANT", 2);
    options([&](frmOntoOptions &d) {
        // General's count is read from the file, as it depends on the concepts the fixture's
        // ontology starts with.
        const QString general = "General " + QString::number(OntologyDB.scalar(
                                                 "SELECT count(*) FROM CONCEPTS WHERE Subset_ID = 1").toInt());
        // Before any click the rows follow the subset numbers 1, 2, 3, not the names.
        EXPECT_EQ(rows(d), (QStringList{general, "Animals 1", "Birds 10"}));
        // The General subset is active when the dialog first opens.
        EXPECT_EQ(d.lblActiveSubset->text(), "General");
        // A click on the name column sorts by name.
        clickHeader(*d.ListView1->header(), 0);
        EXPECT_EQ(rows(d), (QStringList{"Animals 1", "Birds 10", general}));
        clickHeader(*d.ListView1->header(), 1);
        // Only the first two rows are compared, since where General lands depends on its count
        // read as text.
        EXPECT_EQ(rows(d).first(), "Animals 1");
        EXPECT_EQ(rows(d).at(1), "Birds 10") << "counts sort as text: \"10\" before \"2\"";
    });
}

TEST_F(SubsetsTest, TheNameTakesThreeQuartersOfTheListAsShown)
{
    subset(2, "A subset whose name is long enough to be cut off");
    options([&](frmOntoOptions &d) {
        ASSERT_TRUE(d.ListView1->isVisible());
        // The viewport's width, which leaves out the widget's frame and scroll bar.
        const int width = d.ListView1->viewport()->width();
        // Integer division: a viewport of 402 pixels gives a name column of 301.
        EXPECT_EQ(d.ListView1->columnWidth(0), width * 3 / 4) << "of " << width;
        // The count column may fall up to 80 twips short of the remaining quarter, converted to
        // pixels.
        EXPECT_GE(d.ListView1->columnWidth(1), width / 4 - ui::twipsToPixels(80));
    });
}

TEST_F(SubsetsTest, ActivatingASubsetDecidesWhatTheConceptListShows)
{
    subset(2, "Wild");
    add("ZEBRA", 2);
    options([&](frmOntoOptions &d) {
        // Activate with no row chosen is refused with an information icon, and nothing else
        // changes.
        boxes.expect("Select a concept from the list below first.");
        d.cmdActivate->click();
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
        choose(d, "Wild");
        d.cmdActivate->click();
        EXPECT_EQ(d.lblActiveSubset->text(), "Wild");
        // optMy makes the main window list only the active subset, so after OK it shows ZEBRA and
        // not DOG.
        d.optMy->click();
    });
    // The activation outlasts the dialog, held in OntologyInfo.
    EXPECT_EQ(OntologyInfo.ActiveSet, 2);
    EXPECT_TRUE(listed("ZEBRA"));
    EXPECT_FALSE(listed("DOG"));

    options([&](frmOntoOptions &d) {
        EXPECT_EQ(d.lblActiveSubset->text(), "Wild") << "the next opening shows the active subset";
        // The list setting chosen last time is not touched now, so activating General alone swaps
        // ZEBRA for DOG.
        choose(d, "General");
        d.cmdActivate->click();
    });
    EXPECT_EQ(OntologyInfo.ActiveSet, 1);
    EXPECT_TRUE(listed("DOG"));
    EXPECT_FALSE(listed("ZEBRA"));
}

TEST_F(SubsetsTest, RemovingASubsetTakesItsConceptsOutOfTheOntologyAndEveryLinkedTermbase)
{
    // One termbase file left closed and one opened in the editor: removing a subset must reach
    // both.
    const QString closed = closedTermbase("Closed", "closed.lxb");
    newTermbase("Open", "open.lxb");  // open in the editor while the subset goes
    const QString open = TermbasePath;
    subset(2, "Pets");
    subset(3, "Farm");
    // DOG and CAT come from the fixture's ontology and termbases, so they are the concepts the
    // removal must take out.
    OntologyDB.execute("UPDATE CONCEPTS SET Subset_ID = 2 WHERE Concept IN ('DOG', 'CAT')");
    // Kept by the other subset, but with its only parent in Pets.
    add("PUPPY", 1);
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('PUPPY', 'DOG')");
    ASSERT_TRUE(conceptsOf(closed).contains("DOG"));
    // The add-concept dialog is left open so the test can see whether its parent list drops the
    // removed concepts.
    main->mnuConceptAdd_Click();  // open beside the main window, offering parents
    const auto adding = ui::forms().first<frmNewConcept>();
    ASSERT_TRUE(adding);

    options([&](frmOntoOptions &d) {
        choose(d, "Pets");
        // Pets is made active first, so its removal has to hand the active subset to another one.
        d.cmdActivate->click();
        // The prompt names the subset and counts the concepts of other subsets that lose their
        // last parent; No is answered first.
        boxes.expect("Are you sure you want to remove subset \r\nPets?\r\nAll concepts assigned to this subset "
                     "will also be removed!\r\n1 concept of another subset will lose its last parent and no longer "
                     "show in any tree.",
                     Answer::No);
        d.cmdRemove->click();
        EXPECT_EQ(boxes.asked().back().buttons, ui::Buttons::YesNo);
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Exclamation);
        // Answering No leaves the subset, its concepts and the open editor's list as they were.
        EXPECT_EQ(subsetOf("DOG"), 2) << "No removes nothing";
        EXPECT_TRUE(editor->dbcConcepts->findFirst([](const QString &t) { return t == "DOG"; }));

        choose(d, "Pets");
        boxes.expect("Are you sure you want to remove subset", Answer::Yes);
        d.cmdRemove->click();
        // Answering Yes deletes the subset's concepts from the ontology itself.
        EXPECT_FALSE(ConceptExists("DOG"));
        EXPECT_FALSE(ConceptExists("CAT"));
        // General and Farm are the two rows left.
        EXPECT_EQ(rows(d).size(), 2);
        EXPECT_FALSE(rows(d).join(",").contains("Pets"));
        EXPECT_EQ(d.lblActiveSubset->text(), "General") << "the first subset listed is active now";
        EXPECT_EQ(d.ListView1->currentItem()->text(0), "General");
    });
    EXPECT_EQ(OntologyInfo.ActiveSet, 1);
    // Both the open termbase and the closed file lose the removed concepts and keep the others.
    for (const QString &path : {closed, open}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(conceptsOf(path).contains("DOG"));
        EXPECT_FALSE(conceptsOf(path).contains("CAT"));
        EXPECT_TRUE(conceptsOf(path).contains("OBJECT")) << "concepts of other subsets stay";
    }
    EXPECT_FALSE(editor->dbcConcepts->findFirst([](const QString &t) { return t == "DOG"; }))
        << "the open editor follows";
    EXPECT_FALSE(listed("DOG")) << "the main window lists what is left";
    EXPECT_FALSE(adding->dblParents->findFirst([](const QString &t) { return t == "DOG"; }))
        << "the add-concept dialog no longer offers them";

    // An empty subset goes without a change to the termbases.
    const QStringList kept = conceptsOf(open);
    options([&](frmOntoOptions &d) {
        choose(d, "Farm");
        boxes.expect("Are you sure you want to remove subset", Answer::Yes);
        d.cmdRemove->click();
        // When no concept loses a parent, the prompt stops after the first warning, without the
        // count sentence.
        EXPECT_TRUE(boxes.asked().back().prompt.endsWith("will also be removed!")) << "no concept loses a parent";
    });
    EXPECT_FALSE(SubsetExists(3));
    EXPECT_EQ(conceptsOf(open), kept);
}

TEST_F(SubsetsTest, TheRootsSubsetTheLastSubsetAndNoChoiceAreRefused)
{
    struct Case {
        const char *what;
        std::function<void()> arrange;
        QString chosen;  // "" chooses nothing
        QString refusal;
        ui::Icon icon;
    } cases[] = {
        {"nothing chosen", [] {}, "", "Select a concept from the list below first.", ui::Icon::Exclamation},
        {"the only subset", [] {}, "General", "General is the only subset of this ontology. It cannot be removed.",
         ui::Icon::Exclamation},
        {"the subset of the root", [this] { subset(2, "Other"); }, "General",
         "Subset General holds the root concept ALL. It cannot be removed.", ui::Icon::Exclamation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Counted before each attempt so that the refusal can be shown to have removed no concept.
        const qint64 concepts = OntologyDB.scalar("SELECT count(*) FROM CONCEPTS").toLongLong();
        options([&](frmOntoOptions &d) {
            if (!c.chosen.isEmpty())
                choose(d, c.chosen);
            boxes.expect(c.refusal);
            d.cmdRemove->click();
            EXPECT_EQ(boxes.asked().back().icon, c.icon);
        });
        // General is still there after each refused attempt.
        EXPECT_TRUE(SubsetExists(1));
        EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM CONCEPTS").toLongLong(), concepts);
    }
}

// A subset that a file made elsewhere numbers with a fraction is no subset: read rounded,
// choosing it would activate, count or fill its neighbour.
TEST_F(SubsetsTest, ASubsetNumberedWithAFractionIsOfferedNowhere)
{
    subset(2, "Wild");
    subset(3, "Tame");
    OntologyDB.execute("PRAGMA ignore_check_constraints = 1");
    OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2.5, 'Half')");
    OntologyDB.execute("PRAGMA ignore_check_constraints = 0");
    // Half is missing both from the Options list and from both boxes of the Transfer dialog.
    const QStringList subsets{"General", "Wild", "Tame"};
    options([&](frmOntoOptions &d) {
        QStringList listed;
        for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
            listed << d.ListView1->topLevelItem(i)->text(0);
        EXPECT_EQ(listed, subsets);
        modals.expect<frmTransfer>([&](frmTransfer &t) {
            EXPECT_EQ(items(*t.cbxFrom), subsets);
            EXPECT_EQ(items(*t.cbxTo), subsets);
            t.cmdCancel->click();
        });
        d.cmdTransfer->click();
    });
    // A concept in it belongs to no subset the window could name.
    add("COW", 3);
    const QString path = OntologyPath;
    // The ontology is closed so that a second connection can write the fractional concept into the
    // file, and then the file is opened again.
    main->mnuFileClose->trigger();
    {
        // The braces close this connection before the file is opened again.
        db::Database file = db::Database::open(path);
        file.execute("PRAGMA ignore_check_constraints = 1");
        file.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('HALFLING', 1, 2.5)");
    }
    // The open-file prompt raised by the next command returns this path.
    files.answer(path);
    main->mnuFileOPen->trigger();
    ASSERT_EQ(OntologyPath, path);
    keys::focusBox(main->txtCptSearch);
    // Typing the identifier into the search box makes HALFLING the current concept.
    keys::type("HALFLING");
    ASSERT_EQ(main->CurrentConcept, "HALFLING");
    // Panel 1 stays empty for this concept instead of naming the subset numbered next to 2.5.
    EXPECT_EQ(main->StatusBar1->panelText(1), "");
}

TEST_F(SubsetsTest, TransferMovesTheCheckedConceptsAndOffersSubsetsAddedSince)
{
    subset(2, "Pets");
    add("COW", 1);
    // Read after COW joins General, so the header figures below follow from it.
    const int general = OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Subset_ID = 1").toInt();
    options([&](frmOntoOptions &d) {
        modals.expect<frmTransfer>([&](frmTransfer &t) {
            EXPECT_EQ(t.caption(), "Subset Transfer");
            EXPECT_EQ(items(*t.cbxFrom), (QStringList{"General", "Pets"}));
            EXPECT_EQ(t.cbxFrom->currentText(), "General");
            EXPECT_EQ(t.cbxTo->currentText(), "General");
            EXPECT_EQ(t.ListView1->headerText(), QString::number(general) + " Concepts in General subset");

            // From and To both start on General, so Transfer is refused before any confirmation.
            boxes.expect("Source subset can't be the same as target subset.");
            t.cmdTranfer->click();
            EXPECT_EQ(boxes.asked().back().title, "Error");

            t.cbxTo->setCurrentIndex(1);
            // Select All followed by Clear leaves nothing checked, so only DOG and CAT are checked
            // next.
            t.cmdAll->click();
            t.cmdClear->click();
            EXPECT_TRUE(t.ListView1->checkedTexts().isEmpty());
            check(*t.ListView1, "DOG");
            check(*t.ListView1, "CAT");
            // Answering No moves nothing, so DOG stays in subset 1.
            boxes.expect("Are you sure you want to transfer all selected concepts\r\nfrom General\r\nto Pets",
                         Answer::No);
            t.cmdTranfer->click();
            EXPECT_EQ(boxes.asked().back().title, "Confirm transfer");
            EXPECT_EQ(subsetOf("DOG"), 1);

            // The two boxes are queued in the order they come: the confirmation, then the result.
            boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("2 Concepts transferred.");
            t.cmdTranfer->click();
            EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
            // After a transfer the header count drops by the 2 moved concepts and no check is
            // left.
            EXPECT_EQ(t.ListView1->headerText(), QString::number(general - 2) + " Concepts in General subset");
            EXPECT_TRUE(t.ListView1->checkedTexts().isEmpty());

            // Nothing checked moves nothing, and says so.
            boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("0 Concepts transferred.");
            t.cmdTranfer->click();
            // COW is checked and then the dialog is closed without a transfer, to see whether
            // checks outlast the closing.
            check(*t.ListView1, "COW");
            t.cmdCancel->click();
        });
        d.cmdTransfer->click();
        // Options counts Pets again once Transfer closes: DOG and CAT.
        EXPECT_EQ(rows(d).at(1), "Pets 2") << "the counts are current after Close";

        // Wild is added while Options stays open, so the next Transfer must offer it.
        d.txtNewSubset->setText("Wild");
        d.cmdAdd->click();
        modals.expect<frmTransfer>([&](frmTransfer &t) {
            EXPECT_EQ(items(*t.cbxTo), (QStringList{"General", "Pets", "Wild"}));
            EXPECT_EQ(t.cbxTo->currentText(), "Pets") << "the choices of the last time stay";
            EXPECT_EQ(t.cbxFrom->currentText(), "General");
            EXPECT_EQ(t.ListView1->checkedTexts(), QStringList{"COW"}) << "and so do the checks";
            EXPECT_EQ(t.ListView1->headerText(), QString::number(general - 2) + " Concepts in General subset");
            // Choosing Pets as the source lists its 2 concepts; CAT is then moved on to Wild.
            t.cbxFrom->setCurrentIndex(1);
            EXPECT_EQ(t.ListView1->headerText(), "2 Concepts in Pets subset");
            t.cbxTo->setCurrentIndex(2);
            check(*t.ListView1, "CAT");
            boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("1 Concepts transferred.");
            t.cmdTranfer->click();

            // A name typed that no subset has is refused before anything is asked.
            t.cbxTo->setEditText("Nowhere");
            check(*t.ListView1, "DOG");
            boxes.expect("There is no subset named \"Nowhere\"");
            t.cmdTranfer->click();
            EXPECT_EQ(subsetOf("DOG"), 2);
            t.cbxFrom->setEditText("Nothing");
            // A typed source name that no subset has lists no concepts.
            EXPECT_EQ(t.ListView1->headerText(), "0 Concepts in Nothing subset");
            t.cmdCancel->click();
        });
        d.cmdTransfer->click();
    });
    EXPECT_EQ(subsetOf("CAT"), GetSubsetID("Wild"));
    EXPECT_EQ(subsetOf("DOG"), 2);
    // COW stays in General: its check survived the closing, but no transfer ran after it.
    EXPECT_EQ(subsetOf("COW"), 1);
}

// Moving or removing many concepts takes a while: the windows keep painting meanwhile,
// under the hourglass, and the command is done whole.
TEST_F(SubsetsTest, TheLongSubsetCommandsKeepTheWindowsPainting)
{
    subset(2, "Pets");
    {
        // One transaction for all 30000 inserts, committed once.
        db::Transaction tx(OntologyDB);
        for (int i = 0; i < 30000; ++i)
            add(QStringLiteral("M-%1").arg(i, 5, 10, QLatin1Char('0')), 1);
        tx.commit();
    }
    // A timer fires only when the event loop turns, as the windows paint only then.
    QWidget *busyWindow = nullptr;
    int turnsWhileBusy = 0;
    QTimer turns;
    // An interval of 0 fires at every turn of the event loop.
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        // Only turns made while the window shows the hourglass are counted, so the turns before
        // and after the command add nothing.
        if (busyWindow && ui::mousePointer(*busyWindow) == ui::MousePointer::Hourglass)
            ++turnsWhileBusy;
    });
    // The command runs inside click, so the timer can fire meanwhile only if the command lets the
    // event loop turn.
    const auto whileTurning = [&](QWidget *window, QPushButton *command) {
        busyWindow = window;
        turnsWhileBusy = 0;
        turns.start();
        command->click();
        turns.stop();
    };
    options([&](frmOntoOptions &d) {
        modals.expect<frmTransfer>([&](frmTransfer &t) {
            t.cbxTo->setCurrentIndex(1);
            for (int row = 0; row < t.ListView1->rowCount(); ++row)
                t.ListView1->setChecked(row, t.ListView1->text(row).startsWith("M-"));
            boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("30000 Concepts transferred.");
            whileTurning(t.window(), t.cmdTranfer);
            EXPECT_GT(turnsWhileBusy, 0) << "Transfer";
            t.cmdCancel->click();
        });
        d.cmdTransfer->click();
        // All 30000 concepts reached Pets, so the transfer was done whole.
        EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Subset_ID = 2").toInt(), 30000);

        choose(d, "Pets");
        boxes.expect("Are you sure you want to remove subset", Answer::Yes);
        // Removing Pets takes the same 30000 concepts, and must keep the windows painting too.
        whileTurning(d.window(), d.cmdRemove);
        EXPECT_GT(turnsWhileBusy, 0) << "Remove";
        EXPECT_FALSE(SubsetExists(2));
        EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Concept LIKE 'M-%'").toInt(), 0);
    });
}

TEST_F(SubsetsTest, TransferShownAgainListsTheSourceAsItStandsKeepingTheChecksOfWhatIsLeft)
{
    subset(2, "Pets");
    add("COW", 1);
    const int general = OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Subset_ID = 1").toInt();
    // Each call opens Options and Transfer anew, closing both afterwards.
    const auto transfer = [&](const std::function<void(frmTransfer &)> &script) {
        options([&](frmOntoOptions &d) {
            modals.expect<frmTransfer>(script);
            d.cmdTransfer->click();
        });
    };
    const auto listedRows = [](const frmTransfer &t) {
        QStringList out;
        for (int row = 0; row < t.ListView1->rowCount(); ++row)
            out << t.ListView1->text(row);
        return out;
    };
    // CAT, COW and DOG are checked, then the dialog is closed without a transfer.
    transfer([&](frmTransfer &t) {
        for (const char *id : {"CAT", "COW", "DOG"})
            check(*t.ListView1, id);
        t.cmdCancel->click();
    });

    // The main window adds one concept to the subset and deletes another.
    addUnderObject("HORSE");
    ASSERT_EQ(subsetOf("HORSE"), 1);
    // CAT, which was checked, is deleted from the main window between the two showings.
    deleteConcept("CAT");
    ASSERT_FALSE(ConceptExists("CAT"));

    transfer([&](frmTransfer &t) {
        // The count is the same as at first: HORSE added and CAT deleted.
        EXPECT_EQ(t.ListView1->headerText(), QString::number(general) + " Concepts in General subset");
        EXPECT_TRUE(listedRows(t).contains("HORSE"));
        EXPECT_FALSE(listedRows(t).contains("CAT"));
        // The deleted CAT takes its check with it, and the new HORSE comes unchecked.
        EXPECT_EQ(t.ListView1->checkedTexts(), (QStringList{"COW", "DOG"})) << "the checks of what is left stay";
        t.cbxTo->setCurrentIndex(1);
        boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("2 Concepts transferred.");
        t.cmdTranfer->click();
        // Only DOG and COW moved, which leaves HORSE in General.
        EXPECT_EQ(t.ListView1->headerText(), QString::number(general - 2) + " Concepts in General subset");
        t.cmdCancel->click();
    });
    EXPECT_EQ(subsetOf("DOG"), 2);
    EXPECT_EQ(subsetOf("COW"), 2);
    EXPECT_EQ(subsetOf("HORSE"), 1);
}

// A check is held by its concept: another instance that adds or deletes concepts before
// a checked one, between the check and Transfer or while Transfer waits hidden, never
// makes Transfer move a concept the user did not check.
TEST_F(SubsetsTest, TransferMovesTheConceptsCheckedWhateverAnotherInstanceWrites)
{
    subset(2, "Pets");
    {
        db::Transaction tx(OntologyDB);
        for (int i = 0; i < 6 * ConceptList::PageSize; ++i)
            add(QStringLiteral("K-%1").arg(i, 5, 10, QLatin1Char('0')), 1);
        tx.commit();
    }
    // A second connection to the same file stands for the other instance, so the dialog learns of
    // its writes only from the file.
    db::Database other = db::Database::open(OntologyPath);
    // One concept in each of five pages of the list, checked from the first page on, so
    // that the first page has left what the list keeps by the time Transfer reads it.
    const QStringList checked{"K-00500", "K-01500", "K-02500", "K-03500", "K-04500"};
    // The user scrolls to the row, clicks it and presses Space.
    const auto checkAsTheUserDoes = [](ui::CheckList &list, const QString &id) {
        // The concept's row is the number of General concepts before it by name, since the list is
        // sorted by Concept; the assertion on the current index confirms it.
        const int row = OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Subset_ID = 1 AND Concept < ?", {id}).toInt();
        keys::focusBox(&list);
        clickRow(&list, list.model()->index(row, 0));
        ASSERT_EQ(list.currentIndex().data().toString(), id);
        // Space checks the current row, which the click has just made current.
        keys::press(Qt::Key_Space);
        ASSERT_TRUE(list.isChecked(row)) << id.toStdString();
    };
    struct Case {
        const char *what;
        // Every name deleted or added sorts before K-00500, so each case shifts the rows of all
        // five checked concepts by two.
        QStringList deleted, added;  // by the other instance, before the first concept checked
        bool shownAgain;  // between the checks and Transfer, the dialog is closed and shown again
        bool selectAll;  // Select All rather than the five concepts
    } cases[] = {
        {"two deleted before it", {"K-00496", "K-00497"}, {}, false, false},
        {"two added before it", {}, {"K-00498-A", "K-00498-B"}, false, false},
        {"two deleted before it while the dialog waits hidden", {"K-00496", "K-00497"}, {}, true, false},
        {"two added before it while the dialog waits hidden", {}, {"K-00498-A", "K-00498-B"}, true, false},
        {"all selected, then two deleted and two added", {"K-00496", "K-00497"}, {"K-00498-A", "K-00498-B"}, false,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList expected;
        // Expected is fixed before the other instance writes, so concepts added after Select All
        // are not expected to move.
        if (c.selectAll) {
            // Every concept listed when the user pressed Select All, but those since deleted.
            for (db::Statement st(OntologyDB, "SELECT Concept FROM CONCEPTS WHERE Subset_ID = 1 ORDER BY Concept");
                 st.step();)
                if (!c.deleted.contains(st.column(0).toString()))
                    expected << st.column(0).toString();
        } else {
            expected = checked;
        }
        const auto otherWrites = [&] {
            for (const QString &id : c.deleted)
                other.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id});
            for (const QString &id : c.added)
                other.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)", {id});
        };
        // Transfer shown, the concepts checked or not, and then what happens before
        // Transfer is pressed, or Close.
        const auto transfer = [&](bool check, const std::function<void(frmTransfer &)> &meanwhile, bool press) {
            options([&](frmOntoOptions &d) {
                modals.expect<frmTransfer>([&](frmTransfer &t) {
                    t.cbxTo->setCurrentIndex(t.cbxTo->findText("Pets"));
                    if (check && c.selectAll)
                        t.cmdAll->click();
                    else if (check)
                        for (const QString &id : checked)
                            checkAsTheUserDoes(*t.ListView1, id);
                    if (meanwhile)
                        meanwhile(t);
                    if (press) {
                        boxes.expect("Are you sure you want to transfer", Answer::Yes)
                            .expect(QString::number(expected.size()) + " Concepts transferred.");
                        t.cmdTranfer->click();
                    }
                    t.cmdCancel->click();
                });
                d.cmdTransfer->click();
            });
        };
        // The concepts are checked and the dialog closed; the other instance writes; the dialog is
        // shown again and Transfer is pressed with no new checks.
        if (c.shownAgain) {
            transfer(true, nullptr, false);
            otherWrites();
            transfer(false, nullptr, true);
        } else {
            transfer(
                true,
                [&](frmTransfer &t) {
                    otherWrites();
                    // The user looks down the list before pressing Transfer.
                    QScrollBar *bar = t.ListView1->verticalScrollBar();
                    // Scrolls to the bottom in eight steps, letting events run so that the list
                    // reads its rows after the other instance's writes.
                    for (int step = 1; step <= 8; ++step) {
                        bar->setValue(bar->maximum() * step / 8);
                        QApplication::processEvents();  // the rows come into view
                    }
                },
                true);
        }
        QStringList moved;
        for (db::Statement pets(OntologyDB, "SELECT Concept FROM CONCEPTS WHERE Subset_ID = 2 ORDER BY Concept");
             pets.step();)
            moved << pets.column(0).toString();
        // Pets holds exactly the concepts that were checked, sorted by name.
        EXPECT_EQ(moved, expected);
        // As it was, for the next case.
        other.execute("UPDATE CONCEPTS SET Subset_ID = 1 WHERE Subset_ID = 2");
        for (const QString &id : c.deleted)
            add(id, 1);
        for (const QString &id : c.added)
            other.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id});
    }
}

// Whatever command changes the number of concepts, the status bar's two figures are those
// of the file and of the list as they now stand.
TEST_F(SubsetsTest, EveryCommandThatChangesTheConceptsCountsThemAgain)
{
    subset(2, "Pets");
    subset(3, "Farm");
    add("PET-A", 2);
    add("PET-B", 2);
    // After this only the active subset, General, is listed.
    options([&](frmOntoOptions &d) { d.optMy->click(); });  // the list shows the active subset only
    ASSERT_EQ(OntologyInfo.ListTop, 1);
    ASSERT_EQ(OntologyInfo.ActiveSet, 1);

    struct Case {
        const char *command;
        std::function<void()> run;
    } cases[] = {
        {"Add Concept", [&] { addUnderObject("HORSE"); }},
        {"Delete Concept", [&] { deleteConcept("CAT"); }},
        {"removing a subset",
         [&] {
             options([&](frmOntoOptions &d) {
                 choose(d, "Pets");
                 boxes.expect("Are you sure you want to remove subset", Answer::Yes);
                 d.cmdRemove->click();
                 choose(d, "General");
                 d.cmdActivate->click();
             });
         }},
        {"transferring out of the listed subset",
         [&] {
             options([&](frmOntoOptions &d) {
                 modals.expect<frmTransfer>([&](frmTransfer &t) {
                     t.cbxTo->setCurrentIndex(t.cbxTo->findText("Farm"));
                     check(*t.ListView1, "DOG");
                     boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("1 Concepts transferred.");
                     t.cmdTranfer->click();
                     t.cmdCancel->click();
                 });
                 d.cmdTransfer->click();
             });
         }},
        {"Import",
         [&] {
             // Imports two new concepts under OBJECT; the open-file prompt returns the written
             // file's path.
             files.answer(dir.write("more.oxp", "(PUPPY IS-A VALUE OBJECT 1)\r\n(KITTEN IS-A VALUE OBJECT 1)\r\n"));
             modals.expect<frmImport>([](frmImport &d) {
                 d.cmdOpenFile->click();
                 d.cmdCheckFile->click();
                 d.cmdImport->click();
                 d.cmdClose->click();
             });
             main->mnuFileImport->trigger();
         }},
    };
    // What the status bar must show, from the file.
    const auto counts = [] {
        // What the status bar should show, counted from the file: the concepts of the active
        // subset and all concepts.
        const qint64 listed =
            OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Subset_ID = ?", {OntologyInfo.ActiveSet}).toLongLong();
        return QStringList{QString::number(listed) + " listed", QString::number(CountAllConcepts()) + " total"};
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QStringList before = counts();
        c.run();
        EXPECT_FALSE(modals.pending());
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        // A command that left both figures as they were could not prove the status bar counts
        // again, so the case stops here.
        ASSERT_NE(counts(), before) << "the command changed the concepts";
        // Panels 3 and 4 hold the listed and total figures.
        EXPECT_EQ((QStringList{main->StatusBar1->panelText(3), main->StatusBar1->panelText(4)}), counts());
    }
}

namespace {

// A window left open beside Options that offers subsets by name, as the user opens it.
struct SubsetsHost {
    // Shown by PrintTo in place of the parameter's bytes in test output.
    const char *dialog;
    std::function<std::shared_ptr<frmGenHTML>(SubsetsTest &)> open;
};

// googletest finds this overload to print each parameter by its dialog name.
void PrintTo(const SubsetsHost &h, std::ostream *os) { *os << h.dialog; }

// The using-declarations make these fixture members public, so the host functions can reach them
// through a SubsetsTest reference after the cast.
class OfferingSubsets : public SubsetsTest, public ::testing::WithParamInterface<SubsetsHost> {
public:
    using SubsetsTest::editor;
    using SubsetsTest::main;
    using SubsetsTest::newTermbase;
};

std::shared_ptr<frmGenHTML> lastReports()
{
    // The newest open frmGenHTML is the one the host has just opened; null when none is open.
    const auto open = ui::forms().ofType<frmGenHTML>();
    return open.empty() ? nullptr : open.back();
}

// All three hosts open a frmGenHTML: from the main window's reports or export command, or from the
// termbase editor's reports command.
const SubsetsHost subsetsHosts[] = {
    {"ontology reports", [](SubsetsTest &f) { static_cast<OfferingSubsets &>(f).main->mnuGenHTML->trigger(); return lastReports(); }},
    {"ontology export", [](SubsetsTest &f) { static_cast<OfferingSubsets &>(f).main->mnuFileExport->trigger(); return lastReports(); }},
    {"termbase reports",
     [](SubsetsTest &f) {
         auto &t = static_cast<OfferingSubsets &>(f);
         t.newTermbase(QStringLiteral("Kin"));
         // The termbase gets three concepts, CAT, DOG and COW, matched between the two tables by
         // number.
         TermbaseDB.execute("INSERT INTO elements VALUES (30, '0.3', 3), (20, '0.3', 3), (40, '0.3', 3)");
         TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (30, 'CAT'), (20, 'DOG'), (40, 'COW')");
         t.editor->mnuToolsGenHTML->trigger();
         return lastReports();
     }},
};

// Picks the subset in the box as the user does: the box focused, its name typed after a
// pause, so that the box does not take it for more of the name typed before.
void pickSubset(QComboBox *box, const QString &name)
{
    // Waits 50 ms longer than the keyboard search interval, so the typed name starts a new search.
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    keys::focusBox(box);
    keys::type(name);
    // The typed name must select the subset of that name.
    EXPECT_EQ(box->currentText(), name);
}

QStringList selectedTexts(const ConceptSelectionList &list)
{
    QStringList out;
    // Texts follow the order the list gives its selected rows.
    for (int row : list.selectedRows())
        out << list.text(row);
    return out;
}

}  // namespace

// Options left the subsets as it did; the open dialog offers them so, the user's choice
// kept, and selecting by a subset added meanwhile selects its concepts.
TEST_P(OfferingSubsets, TheSubsetBoxFollowsWhatOptionsDid)
{
    subset(2, "Keep");
    subset(3, "Tmp");
    add("COW", 2);
    // Each parameter opens its own dialog, which stays open while Options runs.
    const auto d = GetParam().open(*this);
    ASSERT_TRUE(d);
    ASSERT_EQ(items(*d->Panel->cbxSubset), (QStringList{"General", "Keep", "Tmp"}));
    // Selection by subset is chosen before the subset Keep is picked.
    d->Panel->optSubset->click();
    pickSubset(d->Panel->cbxSubset, "Keep");

    // While the dialog stays open, Options adds Pets, moves DOG and CAT into it and removes Tmp.
    options([&](frmOntoOptions &o) {
        o.txtNewSubset->setText("Pets");
        o.cmdAdd->click();
        modals.expect<frmTransfer>([&](frmTransfer &t) {
            t.cbxTo->setCurrentIndex(t.cbxTo->findText("Pets"));
            check(*t.ListView1, "DOG");
            check(*t.ListView1, "CAT");
            boxes.expect("Are you sure you want to transfer", Answer::Yes).expect("2 Concepts transferred.");
            t.cmdTranfer->click();
            t.cmdCancel->click();
        });
        o.cmdTransfer->click();
        choose(o, "Tmp");
        boxes.expect("Are you sure you want to remove subset", Answer::Yes);
        o.cmdRemove->click();
    });

    // The box drops Tmp and offers Pets.
    EXPECT_EQ(items(*d->Panel->cbxSubset), (QStringList{"General", "Keep", "Pets"}));
    EXPECT_EQ(d->Panel->cbxSubset->currentText(), "Keep") << "the subset chosen stays chosen";
    d->Panel->cmdSelect->click();
    // Keep's only concept is COW.
    EXPECT_EQ(selectedTexts(*d->lstConcepts), QStringList{"COW"});

    d->Panel->cmdClear->click();
    pickSubset(d->Panel->cbxSubset, "Pets");
    d->Panel->cmdSelect->click();
    // Selecting by Pets, added after the dialog opened, selects its two concepts.
    EXPECT_EQ(selectedTexts(*d->lstConcepts), (QStringList{"CAT", "DOG"}));
}

// One run of the test per host in subsetsHosts.
INSTANTIATE_TEST_SUITE_P(EveryDialog, OfferingSubsets, ::testing::ValuesIn(subsetsHosts));
