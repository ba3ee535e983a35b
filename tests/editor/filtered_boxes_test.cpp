// Every box whose keys pass a filter undoes step by step as a plain box does: the filtered
// paste is one undo step of its own, and nothing the box does wipes its history.

#include "editor/frmNames.h"
#include "editor/frmNewConcept.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/frmGenHTML.h"
#include "publish/frmOntoNav.h"
#include "support/UserKeys.h"
#include "tbeditor/TBEditorFixture.h"
#include "tbeditor/frmFind.h"
#include "tools/frmBatchNaming.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class FilteredBoxesTest : public TBEditorTest {
public:
    using TBEditorTest::editor;
    using TBEditorTest::main;
    using TBEditorTest::modals;
    using TBEditorTest::newTermbase;

protected:
    void SetUp() override
    {
        TBEditorTest::SetUp();
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', ?), ('CAT', ?)", {RootConcept, RootConcept});
        main->InitRSListConcepts();
        main->txtCptSearch->setText("DOG");
        ASSERT_EQ(main->CurrentConcept, "DOG");
    }
};

// What the user types into the box where it has the focus, and the text after each Undo.
// "elm", Ctrl+A, Backspace, a paste of "oak tree": Undo takes back the paste, then the
// deletion.
void typeSelectDeletePasteUndo(QWidget *box, const QString &pasted, const QString &typed)
{
    const auto text = [box] {
        if (auto *combo = qobject_cast<QComboBox *>(box))
            return combo->currentText();
        return static_cast<QLineEdit *>(box)->text();
    };
    keys::focusBox(box);
    // The box as it opens empty (Rename fills in the identifier first).
    if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText({});
    else
        static_cast<QLineEdit *>(box)->setText({});
    keys::type("elm");
    EXPECT_EQ(text(), typed);
    keys::press(Qt::Key_A, Qt::ControlModifier);
    keys::press(Qt::Key_Backspace);
    EXPECT_EQ(text(), "");
    keys::pasteCtrlV("oak tree");
    EXPECT_EQ(text(), pasted);
    keys::press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), "") << "the paste alone is taken back";
    keys::press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(), typed) << "then the deletion";
}

}  // namespace

TEST_F(FilteredBoxesTest, EveryFilteredBoxUndoesThePasteAloneThenWhatCameBefore)
{
    struct Box {
        const char *name;
        QString pasted;  // "oak tree" as the box takes it
        QString typed;   // "elm" as the box takes it
        // Opens the window as the user does and runs the keys in its box.
        std::function<void(FilteredBoxesTest &, const std::function<void(QWidget *)> &keys)> run;
    } boxes[] = {
        {"a plain box", "oak tree", "elm",
         [](FilteredBoxesTest &, const auto &keys) {
             QLineEdit plain;
             plain.show();
             keys(&plain);
         }},
        {"the main window's search box", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) { keys(f.main->txtCptSearch); }},
        {"Add Concept's identifier", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.main->mnuConceptAdd->trigger();
             const auto d = ui::forms().first<frmNewConcept>();
             ASSERT_TRUE(d);
             keys(d->txtConcept);
             d->unload();
         }},
        {"the new identifier in Naming & Defining", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.modals.expect<frmNames>([&](frmNames &d) {
                 keys(d.txtConcept);
                 d.cmdCancel->click();
             });
             f.main->mnuConceptEdit->trigger();
         }},
        {"the reports' expression", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.main->mnuGenHTML->trigger();
             const auto d = ui::forms().first<frmGenHTML>();
             ASSERT_TRUE(d);
             d->Panel->optRegExp->click();
             keys(d->Panel->txtRegExp);
             d->unload();
         }},
        // Its filter lets every character through, the paste included.
        {"Batch Naming's expression", "oak tree", "elm",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.modals.expect<frmBatchNaming>([&](frmBatchNaming &d) {
                 d.Panel->optRegExp->click();
                 keys(d.Panel->txtRegExp);
                 d.cmdCancel->click();
             });
             f.main->mnuToolsBatchNaming->trigger();
         }},
        {"the navigator's find box", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.main->mnuToolsOntoNav->trigger();
             const auto nav = ui::forms().first<frmOntoNav>();
             ASSERT_TRUE(nav);
             keys(nav->cbxFind);
             nav->unload();
         }},
        {"the termbase's Find box", "OAK-TREE", "ELM",
         [](FilteredBoxesTest &f, const auto &keys) {
             f.newTermbase("Kin");
             f.editor->mnuEditFind->trigger();
             const auto d = ui::forms().first<frmFind>();
             ASSERT_TRUE(d);
             keys(d->cbxFind);
             d->cmdCancel->click();
         }},
    };
    for (const Box &b : boxes) {
        SCOPED_TRACE(b.name);
        b.run(*this, [&](QWidget *box) { typeSelectDeletePasteUndo(box, b.pasted, b.typed); });
        EXPECT_FALSE(modals.pending());
    }
}
