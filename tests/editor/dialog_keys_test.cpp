// Leaving a dialog by Escape, pressed where the focus is, or by the frame's close box does
// what its Cancel (or Close) button does. Tab in a multi-line box or a list moves the focus
// to the next control, as in every other box. Every dialog opens in its first box, Tab walks
// its boxes in the order shown, and Enter in a box presses the button the box serves.

#include "app/frmAbout.h"
#include "app/frmProperties.h"
#include "editor/frmEditRel.h"
#include "editor/frmNames.h"
#include "editor/frmNewConcept.h"
#include "editor/frmNote.h"
#include "editor/frmNoteList.h"
#include "ontology/Lookups.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/frmGenHTML.h"
#include "tbeditor/TBEditorFixture.h"
#include "tbeditor/frmFind.h"
#include "tbeditor/frmPerson.h"
#include "tbeditor/frmTBOptions.h"
#include "tools/frmBatchNaming.h"
#include "tools/frmImport.h"
#include "tools/frmOntoOptions.h"
#include "tools/frmTransfer.h"
#include "support/UserKeys.h"
#include "ui/CheckList.h"
#include "ui/DataList.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <QTabWidget>
#include <QTreeWidget>
#include <algorithm>

namespace {

// Tests drive the editor's dialogs with Qt's test events, the way a user would, and check what
// each dialog leaves behind. LeavingADialog pairs every entry of leaveCases with both values of
// Way, so each dialog is left once by Escape and once by its close box; the database rows,
// settings and loaded or shown state afterwards must match what Cancel leaves. A dialog the
// command shows modally is handled in a modals.expect callback, registered before the command is
// triggered, so checks on the dialog run inside the callback and checks on results run after the
// trigger returns. A dialog shown without blocking is found through ui::forms() instead.
// EveryDialogsBoxes runs each boxesCases entry with a CheckDialog that either walks the boxes with
// Tab or presses Enter in each one, after every push button has been rewired to only record that
// it was pressed.
enum class Way { Escape, CloseBox };

// Activates the dialog and leaves it as the user does.
void leave(ui::Form &dialog, Way way)
{
    // Key events go to the focus widget of the active window, so the dialog is activated and the
    // wait asserted first; otherwise Escape could reach the main window or find no focus at all.
    QApplication::setActiveWindow(dialog.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.window()));
    // QWidget::close sends the same close event the frame's close box does, so the dialog's own
    // close handling runs, and no key is sent.
    if (way == Way::CloseBox) {
        dialog.window()->close();
        return;
    }
    // Escape goes to whatever box holds the focus, not to the dialog itself, because a combo box,
    // list or text box that swallowed Escape is exactly the failure this is meant to catch.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // A focus widget in another window would send Escape to the wrong form and pass or fail for
    // the wrong reason.
    ASSERT_EQ(focus->window(), dialog.window());
    QTest::keyClick(focus, Qt::Key_Escape);
}

// Puts the focus into the box, then presses Tab and Shift+Tab where the focus is.
void tabOutAndBack(QWidget *box)
{
    // Same activation as leave: without an active window setFocus does not make the box the
    // application's focus widget, and the assert below would fail.
    QApplication::setActiveWindow(box->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(box->window()));
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // The focus widget is read again before each key because Tab has moved it; a QPlainTextEdit
    // left at Qt's default would insert a tab character and keep the focus, failing the check
    // below.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), box) << "Tab moves the focus on";
    // Qt reports Shift+Tab as Key_Backtab, so that key with the Shift modifier is what a real
    // Shift+Tab delivers.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), box) << "Shift+Tab brings it back";
}

// Shared fixture: after the base setup it adds two concepts and makes DOG current, and it offers
// the database helpers the cases call.
class DialogKeysTest : public TBEditorTest {
public:
    // The base SetUp runs first because the databases and main window used below belong to it.
    void SetUp() override
    {
        TBEditorTest::SetUp();
        // Both placeholders are bound to RootConcept, so DOG and CAT become children of the root;
        // this gives DOG an ISA link, which EditISALink selects.
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', ?), ('CAT', ?)", {RootConcept, RootConcept});
        // The concept list is reloaded so that the rows just inserted appear in it before the
        // search selects one.
        main->InitRSListConcepts();
        main->txtCptSearch->setText("DOG");
        // Every case that acts on the current concept (Rename, Note, Definition, EditISALink)
        // assumes DOG; failing here stops the test before those cases mislead.
        ASSERT_EQ(main->CurrentConcept, "DOG");
    }
    // The query's single value is converted with QVariant::toInt, so a result that is not a number
    // reads as 0.
    int count(const QString &sql) const { return OntologyDB.scalar(sql).toInt(); }
    // A termbase with an entry for DOG, so that its reports have a concept to list.
    void termbaseWithAnEntry()
    {
        newTermbase("Kin");
        // An element with id 20 is added and tied to DOG in TE_CONCEPTS, giving the termbase
        // reports one concept to list.
        TermbaseDB.execute("INSERT INTO elements VALUES (20, '0.3', 3)");
        TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (20, 'DOG')");
    }
    std::shared_ptr<frmGenHTML> termbaseReports()
    {
        // The reports command of the termbase editor opens a frmGenHTML, the same form type the
        // ontology's reports and export use.
        editor->mnuToolsGenHTML->trigger();
        const auto open = ui::forms().ofType<frmGenHTML>();
        // Takes the last frmGenHTML in the list ui::forms() returns, and nullptr when none is
        // open, which the callers' ASSERT_TRUE stops on.
        return open.empty() ? nullptr : open.back();
    }
    bool exists(const QString &id) const
    {
        // True only when exactly one CONCEPTS row has the id; no row and duplicate rows both give
        // false.
        return OntologyDB.scalar("SELECT COUNT(*) FROM CONCEPTS WHERE Concept = ?", {id}).toInt() == 1;
    }

    // For the cases, which play the user's part from outside the fixture.
    using TBEditorTest::boxes;
    using TBEditorTest::editor;
    using TBEditorTest::files;
    using TBEditorTest::termbases;
    using TBEditorTest::main;
    using TBEditorTest::modals;
    using TBEditorTest::newTermbase;
};

// One row of the leave tests: a dialog's name and the code that opens it, changes something in it,
// leaves it and checks the outcome.
struct LeaveCase {
    // Used as the prefix of the generated test name and printed by PrintTo, so it must be a valid
    // identifier part.
    const char *dialog;
    // Opens the dialog as its command does, leaves it the given way and checks that the
    // outcome is its Cancel's.
    std::function<void(DialogKeysTest &, Way)> run;
};

// GoogleTest calls this to print a failing parameter; without it the case, which holds a
// std::function, would be printed as raw bytes.
void PrintTo(const LeaveCase &c, std::ostream *os) { *os << c.dialog; }

// Parameterised on a case and a Way, so the single test body below runs every dialog both ways.
class LeavingADialog : public DialogKeysTest, public ::testing::WithParamInterface<std::tuple<LeaveCase, Way>> {};

// Each entry types a change before leaving, so that a leave which saved instead of cancelling
// would show up in the database or settings checked afterwards.
const LeaveCase leaveCases[] = {
    {"AddConcept",
     [](DialogKeysTest &f, Way way) {
         // Add Concept opens without blocking, so the trigger returns and the form is found
         // through ui::forms().
         f.main->mnuConceptAdd->trigger();
         const auto d = ui::forms().first<frmNewConcept>();
         ASSERT_TRUE(d);
         // A typed identifier gives the leave something to save; HORSE must still be missing
         // afterwards.
         d->txtConcept->setText("HORSE");
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded()) << "Close unloads it";
         EXPECT_FALSE(f.exists("HORSE"));
     }},
    {"AddInverseRelation",
     [](DialogKeysTest &f, Way way) {
         f.main->mnuConceptAdd->trigger();
         const auto d = ui::forms().first<frmNewConcept>();
         ASSERT_TRUE(d);
         // The type option at index 4 is the one for which Add asks for an inverse and opens a
         // second frmNewConcept, as the expectation below shows.
         d->optCType[4]->click();
         d->txtConcept->setText("WALKS");
         // A parent is chosen so that Add has one and gets as far as asking for the inverse.
         d->dblParents->moveFirst();
         // The inverse dialog is a modal copy of frmNewConcept; its handler is set before Add is
         // clicked so it is waiting when Add shows it.
         f.modals.expect<frmNewConcept>([way](frmNewConcept &inverse) {
             inverse.txtConcept->setText("WALKED-BY");
             inverse.dblParents->moveFirst();
             leave(inverse, way);
             EXPECT_FALSE(inverse.isLoaded()) << "Cancel unloads the inverse copy";
         });
         // Cancelling the inverse makes Add report that none was given; the message box is
         // expected before the click so it is answered rather than left pending.
         f.boxes.expect("You must specify an inverse relation");
         d->cmdAdd->click();
         // Neither the relation nor its inverse may be stored, and the first dialog must survive
         // its inverse being cancelled.
         EXPECT_FALSE(f.modals.pending());
         EXPECT_FALSE(f.exists("WALKS"));
         EXPECT_FALSE(f.exists("WALKED-BY"));
         EXPECT_TRUE(d->isShown()) << "the first dialog stays";
     }},
    {"Rename",
     [](DialogKeysTest &f, Way way) {
         // Rename is shown modally by mnuConceptEdit, so the handler is registered first and runs
         // while the command waits.
         f.modals.expect<frmNames>([way](frmNames &d) {
             d.txtConcept->setText("HOUND");
             leave(d, way);
             // lblStart's caption is read as the record of how the dialog ended; leaving must set
             // it to Cancel, as the Cancel button does.
             EXPECT_EQ(d.lblStart.caption(), "Cancel");
             EXPECT_FALSE(d.isShown());
         });
         f.main->mnuConceptEdit->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_TRUE(f.exists("DOG"));
         EXPECT_FALSE(f.exists("HOUND"));
     }},
    {"Note",
     [](DialogKeysTest &f, Way way) {
         f.modals.expect<frmNote>([way](frmNote &d) {
             d.txtNote->setPlainText("feed it");
             leave(d, way);
             // The dialog's button() must read Cancel, since that result is what decides whether
             // the note is stored.
             EXPECT_EQ(d.button(), NoteButton::Cancel);
             EXPECT_FALSE(d.isShown());
         });
         f.main->mnuConceptNote->trigger();
         EXPECT_FALSE(f.modals.pending());
         // No note may be stored, so the Notes table stays empty.
         EXPECT_EQ(f.count("SELECT COUNT(*) FROM Notes"), 0);
     }},
    {"AddISALink",
     [](DialogKeysTest &f, Way way) {
         // The ISA count is taken first because SetUp already added links; only the difference
         // matters.
         const int links = f.count("SELECT COUNT(*) FROM ISA");
         f.modals.expect<frmEditRel>([way](frmEditRel &d) {
             // Picking the first concept gives the dialog a choice to confirm, which picked() must
             // still report as not made.
             d.dblConcepts->moveFirst();
             leave(d, way);
             EXPECT_FALSE(d.isLoaded());
             EXPECT_FALSE(d.picked());
         });
         f.main->mnuISAAdd->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(f.count("SELECT COUNT(*) FROM ISA"), links);
     }},
    {"AddAttribute",
     [](DialogKeysTest &f, Way way) {
         f.main->mnuAttrAdd->trigger();
         const auto d = ui::forms().first<frmEditRel>();
         ASSERT_TRUE(d);
         // An attribute and a value are filled in so that a saving leave would add a row to
         // ATTRIBUTES, which starts with none.
         d->dblRels->moveFirst();
         d->txtValue->setText("brown");
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
         EXPECT_EQ(f.count("SELECT COUNT(*) FROM ATTRIBUTES"), 0);
     }},
    {"NotesList",
     [](DialogKeysTest &f, Way way) {
         // The notes list has nothing to save; only its unloading is checked.
         f.main->mnuToolsListNotes->trigger();
         const auto d = ui::forms().first<frmNoteList>();
         ASSERT_TRUE(d);
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
     }},
    {"HTMLReports",
     [](DialogKeysTest &f, Way way) {
         f.main->mnuGenHTML->trigger();
         const auto d = ui::forms().first<frmGenHTML>();
         ASSERT_TRUE(d);
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
         // After leaving, the output folder box must read empty.
         EXPECT_EQ(d->txtPath->text(), "");
     }},
    {"TermbaseReports",
     [](DialogKeysTest &f, Way way) {
         // The termbase needs an entry or its reports would have no concept to list.
         f.termbaseWithAnEntry();
         const auto d = f.termbaseReports();
         ASSERT_TRUE(d);
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
         EXPECT_EQ(d->txtPath->text(), "");
     }},
    {"OntologyExport",
     [](DialogKeysTest &f, Way way) {
         // Export reuses the frmGenHTML form, opened by a different menu item.
         f.main->mnuFileExport->trigger();
         const auto d = ui::forms().first<frmGenHTML>();
         ASSERT_TRUE(d);
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
     }},
    {"Import",
     [](DialogKeysTest &f, Way way) {
         // Import is modal and nothing is typed, so only its unloading is checked.
         f.modals.expect<frmImport>([way](frmImport &d) {
             leave(d, way);
             EXPECT_FALSE(d.isLoaded());
         });
         f.main->mnuFileImport->trigger();
         EXPECT_FALSE(f.modals.pending());
     }},
    {"OntologyOptions",
     [](DialogKeysTest &f, Way way) {
         // The limit is saved before the dialog opens, and the box gets one more than it, so a
         // stored change would differ.
         const int maxParents = OntologyInfo.MaxParents;
         f.modals.expect<frmOntoOptions>([way](frmOntoOptions &d) {
             d.txtNoParents->setText(QString::number(OntologyInfo.MaxParents + 1));
             leave(d, way);
             EXPECT_FALSE(d.isShown());
         });
         f.main->mnuToolsOptions->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(OntologyInfo.MaxParents, maxParents);
     }},
    {"SubsetTransfer",
     [](DialogKeysTest &f, Way way) {
         // The transfer dialog opens from inside Options, so its handler is registered inside the
         // Options handler, which captures the fixture by reference to reach modals.
         f.modals.expect<frmOntoOptions>([&f, way](frmOntoOptions &d) {
             f.modals.expect<frmTransfer>([way](frmTransfer &transfer) {
                 leave(transfer, way);
                 EXPECT_FALSE(transfer.isShown());
                 // Leaving must only hide the transfer dialog; it stays loaded, as the message
                 // says.
                 EXPECT_TRUE(transfer.isLoaded()) << "Close only hides it";
             });
             // Clicking Transfer shows frmTransfer modally and runs the inner handler; Cancel then
             // ends Options so the menu trigger returns.
             d.cmdTransfer->click();
             d.cmdCancel->click();
         });
         f.main->mnuToolsOptions->trigger();
         EXPECT_FALSE(f.modals.pending());
     }},
    {"BatchNaming",
     [](DialogKeysTest &f, Way way) {
         f.modals.expect<frmBatchNaming>([way](frmBatchNaming &d) {
             leave(d, way);
             EXPECT_FALSE(d.isLoaded());
         });
         f.main->mnuToolsBatchNaming->trigger();
         EXPECT_FALSE(f.modals.pending());
     }},
    {"FindInTermbase",
     [](DialogKeysTest &f, Way way) {
         // Find belongs to the termbase editor, so a termbase is created first.
         f.newTermbase("Kin");
         f.editor->mnuEditFind->trigger();
         const auto d = ui::forms().first<frmFind>();
         ASSERT_TRUE(d);
         d->cbxFind->setEditText("DOG");
         leave(*d, way);
         EXPECT_FALSE(d->isShown());
         EXPECT_TRUE(d->isLoaded()) << "Cancel hides it, keeping its history";
         // Besides hiding the dialog, leaving must clear the typed text, while the form stays
         // loaded with its history.
         EXPECT_EQ(d->cbxFind->currentText(), "");
     }},
    {"Person",
     [](DialogKeysTest &f, Way way) {
         // The person form is made here and shown modally on the editor, so after showModal
         // returns the test still holds it and can read its fields.
         const auto d = ui::makeForm<frmPerson>();
         f.modals.expect<frmPerson>([way](frmPerson &p) {
             p.txtAlias->setText("jdoe");
             leave(p, way);
         });
         d->showModal(*f.editor);
         EXPECT_FALSE(f.modals.pending());
         // The caller reads an empty alias as a cancel, so leaving must clear the typed alias
         // rather than keep it.
         EXPECT_EQ(d->txtAlias->text(), "") << "an empty alias is the cancel";
         EXPECT_TRUE(d->isLoaded());
     }},
    {"BibliographicalRecord",
     [](DialogKeysTest &f, Way way) {
         // Same pattern as Person: the form outlives its modal show, and an empty descriptor marks
         // the cancel.
         const auto d = ui::makeForm<frmBiblio>();
         f.modals.expect<frmBiblio>([way](frmBiblio &b) {
             b.txtDescriptor->setText("Smith 1999");
             leave(b, way);
         });
         d->showModal(*f.editor);
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(d->txtDescriptor->text(), "");
         EXPECT_TRUE(d->isLoaded());
     }},
    {"TermbaseOptions",
     [](DialogKeysTest &f, Way way) {
         f.newTermbase("Kin");
         // A copy of TermbaseInfo is kept so the two settings changed below can be compared after
         // the leave.
         const TermbaseInfoRecord before = TermbaseInfo;
         f.modals.expect<frmTBOptions>([way](frmTBOptions &d) {
             (d.optList->isChecked() ? d.optTree : d.optList)->setChecked(true);
             // Flipping both the layout option and the browser check box makes any stored change
             // visible in DCList or CSBrowser.
             d.chkCSBrowser->setChecked(!d.chkCSBrowser->isChecked());
             leave(d, way);
             EXPECT_FALSE(d.isShown());
         });
         f.editor->mnuToolsOptions->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(TermbaseInfo.DCList, before.DCList);
         EXPECT_EQ(TermbaseInfo.CSBrowser, before.CSBrowser);
     }},
    // Without a Cancel: leaving confirms nothing.
    {"OntologyProperties",
     [](DialogKeysTest &f, Way way) {
         // The current name is kept so the leave can be shown to have stored nothing; the main
         // window's caption is checked too, as it would show a new name.
         const QString name = OntologyInfo.Name;
         f.modals.expect<frmProperties>([way](frmProperties &d) {
             d.txtName->setText("Renamed");
             leave(d, way);
             EXPECT_FALSE(d.isLoaded());
             EXPECT_FALSE(d.confirmed());
         });
         f.main->mnuFileProperties->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(OntologyInfo.Name, name);
         EXPECT_FALSE(f.main->caption().contains("Renamed"));
     }},
    {"TermbaseProperties",
     [](DialogKeysTest &f, Way way) {
         // newTermbase named the termbase Kin, so the name must still be Kin after the rename is
         // left unconfirmed.
         f.newTermbase("Kin");
         f.modals.expect<frmProperties>([way](frmProperties &d) {
             d.txtName->setText("Renamed");
             leave(d, way);
             EXPECT_FALSE(d.isLoaded());
         });
         f.editor->mnuFileProperties->trigger();
         EXPECT_FALSE(f.modals.pending());
         EXPECT_EQ(TermbaseInfo.Name, "Kin");
     }},
    {"About",
     [](DialogKeysTest &f, Way way) {
         // About only needs to unload; it has nothing to save.
         f.main->mnuHelpAbout->trigger();
         const auto d = ui::forms().first<frmAbout>();
         ASSERT_TRUE(d);
         leave(*d, way);
         EXPECT_FALSE(d->isLoaded());
     }},
};

}  // namespace

TEST_P(LeavingADialog, DoesWhatItsCancelDoes)
{
    // The parameter is a tuple of case and Way, unpacked by a structured binding.
    const auto &[c, way] = GetParam();
    c.run(*this, way);
    // A message box still expected here means a prompt the case counted on never came; the prompt
    // texts are joined into the failure message.
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}

// Combine crosses the 21 cases with both ways, giving 42 tests.
INSTANTIATE_TEST_SUITE_P(EveryDialog, LeavingADialog,
                         ::testing::Combine(::testing::ValuesIn(leaveCases),
                                            ::testing::Values(Way::Escape, Way::CloseBox)),
                         [](const auto &info) {
                             // The name glues the dialog name to ByEscape or ByCloseBox, such as
                             // AboutByEscape.
                             return std::string(std::get<0>(info.param).dialog) +
                                    (std::get<1>(info.param) == Way::Escape ? "ByEscape" : "ByCloseBox");
                         });

TEST_F(DialogKeysTest, TabLeavesTheMultiLineBoxesAndTheConceptList)
{
    // Add Concept opens without blocking, so it is checked and then unloaded before the modal
    // dialogs, which would otherwise open over it.
    main->mnuConceptAdd->trigger();
    const auto add = ui::forms().first<frmNewConcept>();
    ASSERT_TRUE(add);
    add->txtDef->setPlainText("four legs");
    {
        SCOPED_TRACE("Add Concept's definition");
        tabOutAndBack(add->txtDef);
        // The text must be unchanged: a Tab inserted into the definition would also have moved no
        // focus.
        EXPECT_EQ(add->txtDef->toPlainText(), "four legs");
    }
    add->unload();

    // Each modal handler ends with Cancel, since otherwise the trigger that shows the dialog would
    // not return.
    modals.expect<frmNames>([](frmNames &d) {
        SCOPED_TRACE("the definition editor");
        d.txtDef->setPlainText("a pet");
        tabOutAndBack(d.txtDef);
        EXPECT_EQ(d.txtDef->toPlainText(), "a pet");
        d.cmdCancel->click();
    });
    main->mnuConceptEditDef->trigger();

    modals.expect<frmNote>([](frmNote &d) {
        SCOPED_TRACE("the note");
        d.txtNote->setPlainText("feed it");
        tabOutAndBack(d.txtNote);
        EXPECT_EQ(d.txtNote->toPlainText(), "feed it");
        d.cmdCancel->click();
    });
    main->mnuConceptNote->trigger();
    EXPECT_FALSE(modals.pending());

    SCOPED_TRACE("the concept list");
    // Tab in the concept list must not move its current row, which would change the current
    // concept.
    const int row = main->dblConcepts->currentRow();
    tabOutAndBack(main->dblConcepts);
    EXPECT_EQ(main->dblConcepts->currentRow(), row) << "Tab walks no rows";
    EXPECT_EQ(main->CurrentConcept, "DOG");
}

// Enter typed in a box with an Add button of its own beside it runs that Add, and the
// dialog stays for the next one.
TEST_F(DialogKeysTest, EnterInABoxBesideItsAddButtonRunsAdd)
{
    // Table of boxes with an Add button of their own: open shows the dialog and types Enter in it,
    // and added checks afterwards that the adds were stored.
    struct Case {
        const char *box;
        std::function<void()> open;  // the dialog shown, Enter typed in the box, and left
        std::function<bool()> added;
    } cases[] = {
        {"the new subset's name",
         [&] {
             modals.expect<frmOntoOptions>([](frmOntoOptions &d) {
                 // Return and then keypad Enter are each tried, each with a different name, so
                 // both keys must run Add; the dialog staying shown proves Enter did not press OK.
                 keys::focusBox(d.txtNewSubset);
                 keys::type("Mammals");
                 keys::press(Qt::Key_Return);
                 EXPECT_TRUE(d.isShown()) << "Enter is not OK here";
                 EXPECT_EQ(d.ListView1->findItems("Mammals", Qt::MatchExactly).size(), 1);
                 keys::focusBox(d.txtNewSubset);
                 d.txtNewSubset->setText("Birds");
                 keys::pressKeypadEnter();
                 EXPECT_TRUE(d.isShown());
                 // Cancel closes Options, yet the subsets added by Add must stay, as the added
                 // check below expects.
                 d.cmdCancel->click();
             });
             main->mnuToolsOptions->trigger();
         },
         [] { return FindSubsetID("Mammals").has_value() && FindSubsetID("Birds").has_value(); }},
    };
    // Each row runs with its own trace, so a failure names the box it came from.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        c.open();
        EXPECT_FALSE(modals.pending());
        EXPECT_TRUE(c.added());
    }
    // No message box may be left pending from any of the adds.
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}

// ---- Every dialog's first box, Tab order and Enter ---------------------------------------

namespace {

// A box of a dialog, in the order the dialog shows its boxes, and the button Enter
// typed there presses (nullptr: none).
struct BoxRow {
    // Label shown in the trace of the Enter test.
    const char *name;
    QWidget *box;
    // The button Enter must press in this box; nullptr means Enter presses none.
    QAbstractButton *enter;
    // For a multi-line box the Enter test also expects one new line per key press.
    bool lineBreak = false;  // a multi-line box: Enter starts a line, no button
    // Brings the box into use first (an option chosen, a tab shown); such a box is not
    // in the Tab walk from the dialog's opening.
    std::function<void()> prepare = {};
};

// One dialog's boxes: the box that should have the focus at opening, and the rows in the order
// shown.
struct DialogBoxes {
    // This need not be the first row; Add Relation, for instance, opens in its relation list
    // though the concept box is shown above it.
    QWidget *first;  // where the focus is as the dialog opens
    std::vector<BoxRow> rows;
};

using CheckDialog = std::function<void(ui::Form &, const DialogBoxes &)>;

// One row of the box tests: a dialog's name and the code that opens it, runs the check on it and
// closes it.
struct BoxesCase {
    const char *dialog;
    // Opens the dialog as its command does, runs check in it, and closes it.
    std::function<void(DialogKeysTest &, const CheckDialog &)> run;
};

// Prints the case by name, as PrintTo for LeaveCase does.
void PrintTo(const BoxesCase &c, std::ostream *os) { *os << c.dialog; }

// Closes a dialog whose buttons the check may have unplugged: as hiding it ends a modal show.
void closeDialog(ui::Form &d)
{
    // Hiding ends the modal show, letting the opening command return, while the buttons may no
    // longer do anything; the form is then unloaded.
    d.hide();
    d.unload();
}

// Each entry lists its dialog's boxes in the order the dialog shows them, with the button Enter
// should press in each.
const BoxesCase boxesCases[] = {
    {"About",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuHelpAbout->trigger();
         const auto d = ui::forms().first<frmAbout>();
         ASSERT_TRUE(d);
         // About has no rows, so the Tab walk ends at once and the Enter test presses nothing.
         check(*d, {d->cmdOK, {}});
         closeDialog(*d);
     }},
    {"OntologyProperties",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmProperties>([&](frmProperties &d) {
             check(d, {d.txtName,
                       {{"Name", d.txtName, d.cmdOK},
                        {"Created", d.txtCreated, d.cmdOK},
                        {"Modified", d.txtModified, d.cmdOK},
                        {"Owner", d.txtOwner, d.cmdOK},
                        {"Author", d.txtAuthor, d.cmdOK},
                        {"Description", d.txtDescription, d.cmdOK},
                        {"Contact", d.txtContact, d.cmdOK}}});
             closeDialog(d);
         });
         f.main->mnuFileProperties->trigger();
     }},
    {"TermbaseProperties",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.newTermbase("Kin");
         f.modals.expect<frmProperties>([&](frmProperties &d) {
             check(d, {d.txtName,
                       {{"Name", d.txtName, d.cmdOK},
                        {"Created", d.txtCreated, d.cmdOK},
                        {"Modified", d.txtModified, d.cmdOK},
                        {"Owner", d.txtOwner, d.cmdOK},
                        {"Author", d.txtAuthor, d.cmdOK},
                        {"Description", d.txtDescription, d.cmdOK},
                        {"Contact", d.txtContact, d.cmdOK}}});
             closeDialog(d);
         });
         f.editor->mnuFileProperties->trigger();
     }},
    // A new termbase's shows its working ontology above the name, for reading only.
    {"NewTermbaseProperties",
     [](DialogKeysTest &f, const CheckDialog &check) {
         // The file prompt that mnuFileNew raises is answered with kin.lxb from the termbases
         // folder, after which the new termbase's properties open.
         f.files.answer(f.termbases("kin.lxb"));
         f.modals.expect<frmProperties>([&](frmProperties &d) {
             // The working ontology box must show for a new termbase, but it is read-only and left
             // out of the rows.
             ASSERT_TRUE(d.txtWOntology->isVisible());
             check(d, {d.txtName,
                       {{"Name", d.txtName, d.cmdOK},
                        {"Created", d.txtCreated, d.cmdOK},
                        {"Modified", d.txtModified, d.cmdOK},
                        {"Owner", d.txtOwner, d.cmdOK},
                        {"Author", d.txtAuthor, d.cmdOK},
                        {"Description", d.txtDescription, d.cmdOK},
                        {"Contact", d.txtContact, d.cmdOK}}});
             closeDialog(d);
         });
         f.editor->mnuFileNew->trigger();
     }},
    {"Name",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmNames>([&](frmNames &d) {
             check(d, {d.txtName, {{"name", d.txtName, d.cmdOK}, {"languages", d.lvwLangs, d.cmdOK}}});
             closeDialog(d);
         });
         f.main->mnuNameAdd->trigger();
     }},
    {"Rename",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmNames>([&](frmNames &d) {
             check(d, {d.txtConcept, {{"identifier", d.txtConcept, d.cmdOK}}});
             closeDialog(d);
         });
         f.main->mnuConceptEdit->trigger();
     }},
    {"Definition",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmNames>([&](frmNames &d) {
             // The definition is multi-line: Enter must add lines and press no button.
             check(d, {d.txtDef, {{"definition", d.txtDef, nullptr, true}}});
             closeDialog(d);
         });
         f.main->mnuConceptEditDef->trigger();
     }},
    {"AddConcept",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuConceptAdd->trigger();
         const auto d = ui::forms().first<frmNewConcept>();
         ASSERT_TRUE(d);
         // A radio group is listed by one of its buttons, since Tab enters the group once and
         // arrow keys move within it.
         check(*d, {d->txtConcept,
                    {{"identifier", d->txtConcept, d->cmdAdd},
                     {"definition", d->txtDef, nullptr, true},
                     {"type", d->optCType[1], d->cmdAdd},
                     {"parents", d->dblParents, d->cmdAdd}}});
         closeDialog(*d);
     }},
    {"AddInverseRelation",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuConceptAdd->trigger();
         const auto d = ui::forms().first<frmNewConcept>();
         ASSERT_TRUE(d);
         d->optCType[4]->click();
         d->txtConcept->setText("WALKS");
         d->dblParents->moveFirst();
         f.modals.expect<frmNewConcept>([&](frmNewConcept &inverse) {
             check(inverse, {inverse.txtConcept,
                             {{"identifier", inverse.txtConcept, inverse.cmdAddInv},
                              {"definition", inverse.txtDef, nullptr, true},
                              {"type", inverse.optCType[4], inverse.cmdAddInv},
                              {"parents", inverse.dblParents, inverse.cmdAddInv}}});
             closeDialog(inverse);
         });
         // The inverse dialog only opens after Add is clicked; the message box that follows its
         // closing is expected beforehand.
         f.boxes.expect("You must specify an inverse relation");
         d->cmdAdd->click();
         closeDialog(*d);
     }},
    {"Note",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmNote>([&](frmNote &d) {
             check(d, {d.txtNote, {{"note", d.txtNote, nullptr, true}}});
             closeDialog(d);
         });
         f.main->mnuConceptNote->trigger();
     }},
    {"NotesList",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuToolsListNotes->trigger();
         const auto d = ui::forms().first<frmNoteList>();
         ASSERT_TRUE(d);
         // The notes list is the only box and Enter there presses nothing.
         check(*d, {d->ListView1, {{"notes", d->ListView1, nullptr}}});
         closeDialog(*d);
     }},
    {"AddRelation",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             // The relation list has the focus at opening, even though the concept box comes first
             // in the Tab order.
             check(d, {d.dblRels,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"relations", d.dblRels, d.cmdAdd},
                        {"related concepts", d.dblConcepts, d.cmdAdd},
                        {"default", d.chkDefault, d.cmdAdd},
                        {"nothing", d.chkNothing, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuRelAdd->trigger();
     }},
    {"AddAttribute",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuAttrAdd->trigger();
         const auto d = ui::forms().first<frmEditRel>();
         ASSERT_TRUE(d);
         check(*d, {d->dblRels,
                    {{"concept", d->txtConcept1, d->cmdAdd},
                     {"attributes", d->dblRels, d->cmdAdd},
                     {"value", d->txtValue, d->cmdAdd},
                     {"default", d->chkDefault, d->cmdAdd},
                     {"nothing", d->chkNothing, d->cmdAdd}}});
         closeDialog(*d);
     }},
    {"AddISALink",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             check(d, {d.dblConcepts,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"slot", d.txtISA, d.cmdAdd},
                        {"parents", d.dblConcepts, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuISAAdd->trigger();
     }},
    {"EditISALink",
     [](DialogKeysTest &f, const CheckDialog &check) {
         QListWidget &links = *f.main->lstISA;
         // SetUp gave DOG an ISA link, so the list has a row; clicking its centre selects it for
         // the Edit command.
         ASSERT_GT(links.count(), 0);
         QTest::mouseClick(links.viewport(), Qt::LeftButton, {}, links.visualItemRect(links.item(0)).center());
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             check(d, {d.dblConcepts,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"slot", d.txtISA, d.cmdAdd},
                        {"parents", d.dblConcepts, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuISAEdit->trigger();
     }},
    {"AddDomain",
     [](DialogKeysTest &f, const CheckDialog &check) {
         // Typing PART-OF in the search box makes it the current concept, so the domain command
         // works on it.
         f.main->txtCptSearch->setText("PART-OF");
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             check(d, {d.dblConcepts,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"slot", d.txtISA, d.cmdAdd},
                        {"concepts", d.dblConcepts, d.cmdAdd},
                        {"nothing", d.chkNothing, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuDomainAdd->trigger();
     }},
    {"AddRangeOfARelation",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->txtCptSearch->setText("PART-OF");
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             check(d, {d.dblConcepts,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"slot", d.txtISA, d.cmdAdd},
                        {"concepts", d.dblConcepts, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuRangeAdd->trigger();
     }},
    {"AddRangeOfAnAttribute",
     [](DialogKeysTest &f, const CheckDialog &check) {
         // With COLOR current, the range command shows a value box where PART-OF gets a concepts
         // list.
         f.main->txtCptSearch->setText("COLOR");
         f.modals.expect<frmEditRel>([&](frmEditRel &d) {
             check(d, {d.txtValue,
                       {{"concept", d.txtConcept1, d.cmdAdd},
                        {"slot", d.txtISA, d.cmdAdd},
                        {"value", d.txtValue, d.cmdAdd}}});
             closeDialog(d);
         });
         f.main->mnuRangeAdd->trigger();
     }},
    {"HTMLReports",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuGenHTML->trigger();
         const auto d = ui::forms().first<frmGenHTML>();
         ASSERT_TRUE(d);
         // The concept selection panel is part of the form, so its boxes are listed with the
         // dialog's own.
         ConceptSelectionPanel &p = *d->Panel;
         check(*d, {p.lstConcepts,
                    {{"concepts", p.lstConcepts, d->cmdOK},
                     {"selection option", p.optSelect, d->cmdOK},
                     {"sort option", p.optAlpha, d->cmdOK},
                     {"ancestors", d->chkAncestors, d->cmdOK},
                     {"descendants", d->chkDescendants, d->cmdOK},
                     {"inherited relations", d->chkInhRels, d->cmdOK},
                     {"inherited attributes", d->chkInhAttrs, d->cmdOK},
                     {"output folder", d->txtPath, d->cmdOK},
                     {"expression", p.txtRegExp, p.cmdSelect, false, [&p] { p.optRegExp->click(); }},
                     {"subset", p.cbxSubset, p.cmdSelect, false, [&p] { p.optSubset->click(); }}}});
         closeDialog(*d);
     }},
    {"TermbaseReports",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.termbaseWithAnEntry();
         const auto d = f.termbaseReports();
         ASSERT_TRUE(d);
         ConceptSelectionPanel &p = *d->Panel;
         check(*d, {p.lstConcepts,
                    {{"concepts", p.lstConcepts, d->cmdOK},
                     {"selection option", p.optSelect, d->cmdOK},
                     {"sort option", p.optAlpha, d->cmdOK},
                     {"ancestors", d->chkAncestors, d->cmdOK},
                     {"descendants", d->chkDescendants, d->cmdOK},
                     {"inherited relations", d->chkInhRels, d->cmdOK},
                     {"inherited attributes", d->chkInhAttrs, d->cmdOK},
                     {"conceptual structures", d->chkCSReport, d->cmdOK},
                     {"output folder", d->txtPath, d->cmdOK},
                     {"expression", p.txtRegExp, p.cmdSelect, false, [&p] { p.optRegExp->click(); }},
                     {"subset", p.cbxSubset, p.cmdSelect, false, [&p] { p.optSubset->click(); }}}});
         closeDialog(*d);
     }},
    {"OntologyExport",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.main->mnuFileExport->trigger();
         const auto d = ui::forms().first<frmGenHTML>();
         ASSERT_TRUE(d);
         ConceptSelectionPanel &p = *d->Panel;
         // Export has the panel and the output folder but none of the report check boxes.
         check(*d, {p.lstConcepts,
                    {{"concepts", p.lstConcepts, d->cmdOK},
                     {"selection option", p.optSelect, d->cmdOK},
                     {"sort option", p.optAlpha, d->cmdOK},
                     {"output folder", d->txtPath, d->cmdOK},
                     {"expression", p.txtRegExp, p.cmdSelect, false, [&p] { p.optRegExp->click(); }},
                     {"subset", p.cbxSubset, p.cmdSelect, false, [&p] { p.optSubset->click(); }}}});
         closeDialog(*d);
     }},
    {"BatchNaming",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmBatchNaming>([&](frmBatchNaming &d) {
             ConceptSelectionPanel &p = *d.Panel;
             check(d, {p.lstConcepts,
                       {{"concepts", p.lstConcepts, d.cmdOK},
                        {"selection option", p.optSelect, d.cmdOK},
                        {"sort option", p.optAlpha, d.cmdOK},
                        {"languages", d.lvwLangs, d.cmdOK},
                        {"naming option", d.optConvert, d.cmdOK},
                        {"action", d.optAdd, d.cmdOK},
                        {"expression", p.txtRegExp, p.cmdSelect, false, [&p] { p.optRegExp->click(); }},
                        {"subset", p.cbxSubset, p.cmdSelect, false, [&p] { p.optSubset->click(); }}}});
             closeDialog(d);
         });
         f.main->mnuToolsBatchNaming->trigger();
     }},
    // No OK and no default: Enter presses nothing.
    {"Import",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmImport>([&](frmImport &d) {
             // Import opens in its concepts check box, though the file box is shown first.
             check(d, {d.chkConcepts,
                       {{"file", d.txtImportFile, nullptr},
                        {"log", d.txtLog, nullptr},
                        {"concepts", d.chkConcepts, nullptr},
                        {"definitions", d.chkDefs, nullptr},
                        {"relations", d.Check1, nullptr},
                        {"overwrite", d.optOWYes, nullptr}}});
             closeDialog(d);
         });
         f.main->mnuFileImport->trigger();
     }},
    {"OntologyOptions",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
             // Builds a prepare step that turns to page i of the tabs; rows on later pages are
             // then left out of the Tab walk from opening.
             const auto tab = [&d](int i) { return [&d, i] { d.SSTab1->setCurrentIndex(i); }; };
             check(d, {d.ListView1,
                       {{"subsets", d.ListView1, d.cmdOK},
                        {"new subset", d.txtNewSubset, d.cmdAdd},
                        {"termbases", d.ListView2, d.cmdOK, false, tab(1)},
                        {"maximum parents", d.txtNoParents, d.cmdOK, false, tab(2)},
                        {"search list", d.optEvery, d.cmdOK, false, tab(2)},
                        {"naming restriction", d.chkNameRestrict, d.cmdOK, false, tab(2)},
                        {"working languages", d.lvwLangs, d.cmdOK, false, tab(3)},
                        {"default language", d.cbxLangs, d.cmdOK, false, tab(3)},
                        {"automatic naming", d.chkAddNames, d.cmdOK, false, tab(3)}}});
             closeDialog(d);
         });
         f.main->mnuToolsOptions->trigger();
     }},
    {"SubsetTransfer",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
             f.modals.expect<frmTransfer>([&](frmTransfer &transfer) {
                 // Transfer has no button Enter presses, in any of its three boxes.
                 check(transfer, {transfer.cbxFrom,
                                  {{"from", transfer.cbxFrom, nullptr},
                                   {"to", transfer.cbxTo, nullptr},
                                   {"concepts", transfer.ListView1, nullptr}}});
                 closeDialog(transfer);
             });
             d.cmdTransfer->click();
             d.cmdCancel->click();
         });
         f.main->mnuToolsOptions->trigger();
     }},
    // Find Next is the default while there is a text to find; in concept mode the box runs
    // the search itself.
    {"FindInTermbase",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.newTermbase("Kin");
         f.editor->mnuEditFind->trigger();
         const auto d = ui::forms().first<frmFind>();
         ASSERT_TRUE(d);
         // Chooses term mode and types a term, after which Find Next becomes the button Enter
         // presses in both rows that use this step.
         const auto termTyped = [&d] {
             d->optFindT->click();
             d->cbxFind->setEditText("dog");
         };
         // The rows without a prepare step run first in concept mode with an empty find box, where
         // Enter must press nothing.
         check(*d, {d->cbxFind,
                    {{"find box, empty", d->cbxFind, nullptr},
                     {"full word", d->chkFullWord, nullptr},
                     {"element type", d->optFindC, nullptr},
                     {"find box, a term typed", d->cbxFind, d->cmdFind, false, termTyped},
                     {"full word, a term typed", d->chkFullWord, d->cmdFind, false, termTyped}}});
         closeDialog(*d);
     }},
    {"Person",
     [](DialogKeysTest &f, const CheckDialog &check) {
         const auto d = ui::makeForm<frmPerson>();
         f.modals.expect<frmPerson>([&](frmPerson &p) {
             check(p, {p.txtAlias,
                       {{"alias", p.txtAlias, p.cmdOK},
                        {"name", p.txtName, p.cmdOK},
                        {"role", p.txtRole, p.cmdOK},
                        {"e-mail", p.txtEmail, p.cmdOK},
                        {"phone", p.txtPhone, p.cmdOK},
                        {"remarks", p.txtRemarks, p.cmdOK}}});
             closeDialog(p);
         });
         d->showModal(*f.editor);
     }},
    {"BibliographicalRecord",
     [](DialogKeysTest &f, const CheckDialog &check) {
         const auto d = ui::makeForm<frmBiblio>();
         f.modals.expect<frmBiblio>([&](frmBiblio &b) {
             check(b, {b.txtDescriptor,
                       {{"descriptor", b.txtDescriptor, b.cmdOK},
                        {"author", b.txtAuthor, b.cmdOK},
                        {"date", b.txtDate, b.cmdOK},
                        {"article", b.txtArticle, b.cmdOK},
                        {"book", b.txtBook, b.cmdOK},
                        {"pages", b.txtPages, b.cmdOK},
                        {"publishing house", b.txtPHouse, b.cmdOK},
                        {"publishing place", b.txtPPlace, b.cmdOK}}});
             closeDialog(b);
         });
         d->showModal(*f.editor);
     }},
    {"TermbaseOptions",
     [](DialogKeysTest &f, const CheckDialog &check) {
         f.newTermbase("Kin");
         f.modals.expect<frmTBOptions>([&](frmTBOptions &d) {
             // Tab enters a radio group at its checked button, so whichever language option is
             // checked stands for the group, and the first focus is expected there too.
             QRadioButton *language = d.optEnglish->isChecked() ? d.optEnglish : d.optSpanish;
             QRadioButton *shape = d.optList->isChecked() ? d.optList : d.optTree;
             check(d, {language,
                       {{"language", language, d.cmdOK},
                        {"data categories", shape, d.cmdOK},
                        {"conceptual structures", d.chkCSBrowser, d.cmdOK}}});
             closeDialog(d);
         });
         f.editor->mnuToolsOptions->trigger();
     }},
};

// Parameterised on a BoxesCase alone; both tests below run every dialog.
class EveryDialogsBoxes : public DialogKeysTest, public ::testing::WithParamInterface<BoxesCase> {};

// Widgets are compared by class name, object name and text so that a failure shows which box or
// button it was; a null pointer prints as nothing.
QString nameOf(const QWidget *w)
{
    return w ? QString::fromLatin1(w->metaObject()->className()) + " " + w->objectName() + " \"" +
                   w->property("text").toString() + "\""
             : QStringLiteral("nothing");
}

}  // namespace

// The dialog opens with the focus in its first box, and Tab walks its boxes in the order
// the dialog shows them, back round to the first.
TEST_P(EveryDialogsBoxes, OpenInTheFirstBoxAndTabInTheOrderShown)
{
    // The check runs inside the dialog's case, while the dialog is shown; the case closes it
    // afterwards.
    GetParam().run(*this, [](ui::Form &d, const DialogBoxes &boxes) {
        QApplication::setActiveWindow(d.window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(d.window()));
        // Compared as names, not pointers, so a wrong opening focus is reported readably.
        EXPECT_EQ(nameOf(keys::focus()).toStdString(), nameOf(boxes.first).toStdString()) << "where the dialog opens";
        std::vector<QWidget *> walk;
        // Rows with a prepare step are out of the walk, and a box repeated in the next row is
        // listed once.
        for (const BoxRow &row : boxes.rows)
            if (!row.prepare && (walk.empty() || walk.back() != row.box))
                walk.push_back(row.box);
        // A dialog with no rows, such as About, has no Tab order to check.
        if (walk.empty())
            return;
        keys::focusBox(walk.front());
        std::vector<QWidget *> met{walk.front()};
        // Up to 80 Tab presses: enough to pass every control of the largest dialog, and a bound if
        // Tab never comes back to the first box.
        for (int i = 0; i < 80; ++i) {
            keys::press(Qt::Key_Tab);
            if (keys::focus() == walk.front())
                break;
            // Only listed boxes are recorded, so buttons and other controls that Tab passes
            // through are skipped.
            if (std::find(walk.begin(), walk.end(), keys::focus()) != walk.end())
                met.push_back(keys::focus());
        }
        // Ending anywhere else means the loop ran out before Tab came back round.
        EXPECT_EQ(keys::focus(), walk.front()) << "Tab comes round to the first box";
        QStringList expected, got;
        for (QWidget *w : walk)
            expected << nameOf(w);
        for (QWidget *w : met)
            got << nameOf(w);
        // The sequences are compared as joined names, so a missing, repeated or reordered box
        // shows in the difference.
        EXPECT_EQ(got.join(" | ").toStdString(), expected.join(" | ").toStdString());
    });
    EXPECT_FALSE(modals.pending());
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}

// Enter in each box presses the button that box serves, else the dialog's default, else
// nothing; a multi-line box takes it as a line break.
TEST_P(EveryDialogsBoxes, EnterPressesTheButtonItsBoxServes)
{
    // The case opens the dialog and calls this check; closeDialog afterwards hides it even though
    // its buttons no longer work.
    GetParam().run(*this, [](ui::Form &d, const DialogBoxes &boxes) {
        // Each button now only tells that it was pressed.
        QAbstractButton *pressed = nullptr;
        // Every push button of the window loses its slots and only records itself in pressed, so
        // Enter neither closes the dialog nor changes data.
        for (QPushButton *b : d.window()->findChildren<QPushButton *>()) {
            QObject::disconnect(b, &QAbstractButton::clicked, nullptr, nullptr);
            QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed = b; });
        }
        for (const BoxRow &row : boxes.rows) {
            SCOPED_TRACE(row.name);
            // A row's prepare step runs once, before its keys, and what it changes stays for the
            // later rows.
            if (row.prepare)
                row.prepare();
            // pressed is cleared before each key so that an earlier press cannot count for this
            // one.
            pressed = nullptr;
            keys::focusBox(row.box);
            auto *text = qobject_cast<QPlainTextEdit *>(row.box);
            // The text is kept only for a multi-line box, to count its lines before the keys.
            const QString before = text ? text->toPlainText() : QString();
            keys::press(Qt::Key_Return);
            EXPECT_EQ(nameOf(pressed), nameOf(row.enter));
            pressed = nullptr;
            // Keypad Enter must act as Return does, in every row.
            keys::pressKeypadEnter();
            EXPECT_EQ(nameOf(pressed), nameOf(row.enter)) << "keypad Enter";
            if (row.lineBreak) {
                ASSERT_TRUE(text);
                // Return and keypad Enter each add one line break, so the count grows by two.
                EXPECT_EQ(text->toPlainText().count(QLatin1Char('\n')), before.count(QLatin1Char('\n')) + 2);
            }
        }
    });
    // Besides the check, each case must use up the dialogs and message boxes it expected.
    EXPECT_FALSE(modals.pending());
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}

// Each test is named after its dialog alone.
INSTANTIATE_TEST_SUITE_P(EveryDialog, EveryDialogsBoxes, ::testing::ValuesIn(boxesCases),
                         [](const auto &info) { return std::string(info.param.dialog); });
