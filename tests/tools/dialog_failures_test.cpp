// A command run from inside another command's modal dialog (the dialog's own OK, Add or
// Transfer) that fails ends in that dialog: one message, the file as it was, and the
// dialog still up and working with what the user typed, so the user's next try succeeds
// without typing it again.

#include "editor/frmNames.h"
#include "editor/frmNote.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "support/MainWindowFixture.h"
#include "support/StoredNames.h"
#include "support/UserKeys.h"
#include "tools/frmBatchNaming.h"
#include "tools/frmOntoOptions.h"
#include "tools/frmTransfer.h"
#include "ui/CheckList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using ui::Answer;

// Every row of the tables a dialog's command may write, in one list.
QStringList fileRows()
{
    QStringList out;
    for (const char *table : {"CONCEPTS", "ISA", "Names", "Notes", "Subsets", "MetaData"}) {
        db::Statement st(OntologyDB, QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table));
        while (st.step()) {
            QStringList row{table};
            for (int i = 0; i < st.columnCount(); ++i)
                row << st.column(i).toString();
            out << row.join('|');
        }
    }
    return out;
}

class DialogFailuresTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        newOntology("Things", "things.ont");
        OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Pets')");
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('DOG', 1, 1)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT')");
        main->InitRSListConcepts();
    }

    // OK (or the dialog's button that does its work) pressed as the user presses it: the
    // button given the focus in the shown, active dialog, and Space.
    static void press(QAbstractButton *button)
    {
        keys::focusBox(button);
        keys::press(Qt::Key_Space);
    }
};

}  // namespace

TEST_F(DialogFailuresTest, ACommandFailingInsideAModalDialogIsReportedThereAndTheDialogGoesOn)
{
    struct Case {
        const char *dialog;
        QString failure;             // the trigger that makes the command's write fail
        QStringList confirmations;   // what the command asks first, answered Yes
        QString success;             // what it says once it worked, if anything
        // Opens the dialog from the main window's menu; `play` runs inside its modal show.
        std::function<void(const std::function<void(ui::Form &, QAbstractButton *)> &play)> open;
        std::function<bool()> done;  // the command's work is in the file
        bool closesWhenDone = false;  // the dialog's work is all it is there for
    };
    // The dialogs that ask for one text: the user types it into the box that has the focus
    // as the dialog opens, and OK stores it.
    const auto typedInto = [&](QWidget *box, const QString &text) {
        keys::focusBox(box);
        keys::press(Qt::Key_A, Qt::ControlModifier);
        keys::type(text);
    };
    const Case cases[] = {
        {"Batch Naming's OK",
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON Names BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmBatchNaming>([&](frmBatchNaming &d) {
                 for (int row = 0; row < d.lstConcepts->count(); ++row)
                     if (d.lstConcepts->text(row) == "DOG")
                         d.lstConcepts->clickRow(row, Qt::NoModifier);
                 ASSERT_EQ(d.lstConcepts->selCount(), 1);
                 play(d, d.cmdOK);
                 d.cmdCancel->click();
             });
             main->mnuToolsBatchNaming->trigger();
         },
         [] { return !StoredNames("DOG").isEmpty(); }},
        {"the options' Add subset",
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON Subsets BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
                 d.txtNewSubset->setText("Wild");
                 play(d, d.cmdAdd);
                 d.cmdCancel->click();
             });
             main->mnuToolsOptions->trigger();
         },
         [] { return OntologyDB.scalar("SELECT count(*) FROM Subsets WHERE Subset = 'Wild'").toInt() == 1; }},
        {"Transfer, two dialogs deep",
         "CREATE TEMP TRIGGER fail BEFORE UPDATE ON CONCEPTS BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {"Are you sure you want to transfer"},
         "1 Concepts transferred.",
         [&](const auto &play) {
             modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
                 modals.expect<frmTransfer>([&](frmTransfer &t) {
                     t.cbxTo->setCurrentIndex(1);
                     for (int row = 0; row < t.ListView1->rowCount(); ++row)
                         if (t.ListView1->text(row) == "DOG")
                             t.ListView1->setChecked(row, true);
                     play(t, t.cmdTranfer);
                     t.cmdCancel->click();
                 });
                 d.cmdTransfer->click();
                 d.cmdCancel->click();
             });
             main->mnuToolsOptions->trigger();
         },
         [] { return OntologyDB.scalar("SELECT Subset_ID FROM CONCEPTS WHERE Concept = 'DOG'").toInt() == 2; }},
        {"the options' OK",
         "CREATE TEMP TRIGGER fail BEFORE UPDATE ON Languages BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
                 QTabBar *tabs = d.SSTab1->tabBar();
                 QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());  // Misc Options
                 keys::focusBox(d.chkNameRestrict);
                 keys::press(Qt::Key_Space);
                 ASSERT_FALSE(d.chkNameRestrict->isChecked());
                 play(d, d.cmdOK);
             });
             main->mnuToolsOptions->trigger();
         },
         [] { return !OntologyInfo.Naming; },
         true},
        {"the working note's OK",
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON Notes BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmNote>([&](frmNote &d) {
                 typedInto(d.txtNote, "Check the breeds.");
                 play(d, d.cmdOK);
             });
             main->GoToConcept("DOG");
             main->mnuConceptNote->trigger();
         },
         [] { return OntologyDB.scalar("SELECT Note FROM Notes WHERE Concept = 'DOG'").toString() == "Check the breeds."; },
         true},
        {"Edit Definition's OK",
         "CREATE TEMP TRIGGER fail BEFORE UPDATE ON CONCEPTS BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmNames>([&](frmNames &d) {
                 typedInto(d.txtDef, "A domestic canine.");
                 play(d, d.cmdOK);
             });
             main->GoToConcept("DOG");
             main->mnuConceptEditDef->trigger();
         },
         [] {
             return OntologyDB.scalar("SELECT Definition FROM CONCEPTS WHERE Concept = 'DOG'").toString() ==
                    "A domestic canine.";
         },
         true},
        {"Naming's OK",
         "CREATE TEMP TRIGGER fail BEFORE INSERT ON Names BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmNames>([&](frmNames &d) {
                 typedInto(d.txtName, "hound dog");
                 play(d, d.cmdOK);
             });
             main->GoToConcept("DOG");
             main->mnuNameAdd->trigger();
         },
         [] { return StoredNames("DOG").contains("en:hound dog"); },
         true},
        {"Edit Identifier's OK",
         "CREATE TEMP TRIGGER fail BEFORE UPDATE ON CONCEPTS BEGIN SELECT RAISE(ABORT, 'injected failure'); END",
         {},
         {},
         [&](const auto &play) {
             modals.expect<frmNames>([&](frmNames &d) {
                 typedInto(d.txtConcept, "HOUND");
                 play(d, d.cmdOK);
             });
             main->GoToConcept("DOG");
             main->mnuConceptEdit->trigger();
         },
         [] { return OntologyDB.scalar("SELECT count(*) FROM CONCEPTS WHERE Concept = 'HOUND'").toInt() == 1; },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dialog);
        bool played = false;
        c.open([&](ui::Form &dialog, QAbstractButton *button) {
            played = true;
            OntologyDB.execute(c.failure);
            const QStringList before = fileRows();
            for (const QString &question : c.confirmations)
                boxes.expect(question, Answer::Yes);
            boxes.expect("injected failure");
            const size_t asked = boxes.asked().size();
            press(button);
            EXPECT_EQ(boxes.asked().size(), asked + size_t(c.confirmations.size()) + 1) << "one message";
            EXPECT_FALSE(boxes.pending());
            EXPECT_TRUE(dialog.isShown()) << "the dialog stays up";
            EXPECT_EQ(fileRows(), before) << "nothing changed";
            EXPECT_FALSE(c.done());

            // The dialog goes on: once the file takes the write, the same press does it.
            OntologyDB.execute("DROP TRIGGER fail");
            for (const QString &question : c.confirmations)
                boxes.expect(question, Answer::Yes);
            if (!c.success.isEmpty())
                boxes.expect(c.success);
            press(button);
            EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
            EXPECT_TRUE(c.done());
            EXPECT_EQ(dialog.isShown(), !c.closesWhenDone);
        });
        EXPECT_TRUE(played);
        EXPECT_FALSE(modals.pending());
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    }
}
