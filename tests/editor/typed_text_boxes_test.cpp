// Every editable combo box acts on the text typed into it. An item of its list that
// matches the typed text only without regard to case, or that merely starts with it, is
// not what the user typed: Enter leaves the text as typed, and the command takes it.

#include "publish/frmOntoNav.h"
#include "tbeditor/ElementsFixture.h"
#include "tbeditor/frmDCHelp.h"
#include "tbeditor/frmFind.h"
#include "tools/frmOntoOptions.h"
#include "tools/frmTransfer.h"
#include "support/UserKeys.h"
#include "ui/Forms.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class TypedTextBoxesTest : public ElementsTest {
public:
    using ElementsTest::boxes;
    using ElementsTest::editor;
    using ElementsTest::entry;
    using ElementsTest::main;
    using ElementsTest::modals;
    using ElementsTest::section;
    using ElementsTest::term;

    qint64 selectedElement() const { return nodes().elemID(editor->selectedNode()); }
};

// Types the text where the focus is, over whatever the box held, and presses Enter.
void typeAndEnter(QComboBox *box, const QString &text)
{
    keys::focusBox(box);
    keys::press(Qt::Key_A, Qt::ControlModifier);
    keys::press(Qt::Key_Backspace);
    keys::type(text);
    keys::press(Qt::Key_Return);
}

struct Case {
    const char *box;
    // Opens the box's window with an item in its list that the typed text matches
    // without regard to case or as its start, types and enters the text, and checks what
    // the command did with it.
    std::function<void(TypedTextBoxesTest &, const std::function<void(QComboBox *)> &typeAndCheck)> run;
    const char *typed;
    const char *shown;  // the typed text as the box's own key rule leaves it
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.box; }

const Case cases[] = {
    {"termbase Find, terms",
     [](TypedTextBoxesTest &f, const std::function<void(QComboBox *)> &typeAndCheck) {
         TermbaseDB.execute("INSERT OR IGNORE INTO CONCEPTS (Concept) VALUES ('DOG')");
         const qint64 perro = f.term(f.section(f.entry("DOG"), "es"), "perro", "es");
         f.editor->mnuEditFind->trigger();
         const auto find = ui::forms().first<frmFind>();
         ASSERT_TRUE(find);
         find->optFindT->click();
         // The term search tells case apart: "PERRO" is no term here.
         f.boxes.expect("Term not found.");
         typeAndEnter(find->cbxFind, "PERRO");
         ASSERT_EQ(find->cbxFind->itemText(0), "PERRO");
         typeAndCheck(find->cbxFind);
         EXPECT_EQ(f.selectedElement(), perro) << "the term typed is found";
     },
     "perro", "perro"},
    {"navigator's find box",
     [](TypedTextBoxesTest &f, const std::function<void(QComboBox *)> &typeAndCheck) {
         OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('DOGGY', 1, 1)");
         OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT'), ('DOGGY', 'OBJECT')");
         f.main->mnuToolsOntoNav_Click();
         const auto nav = ui::forms().first<frmOntoNav>();
         ASSERT_TRUE(nav);
         typeAndEnter(nav->cbxFind, "doggy");
         ASSERT_EQ(nav->cbxFind->itemText(0), "DOGGY");
         typeAndCheck(nav->cbxFind);
         EXPECT_EQ(nav->selectedText(), "DOG");
     },
     "dog", "DOG"},
    {"data category help",
     [](TypedTextBoxesTest &f, const std::function<void(QComboBox *)> &typeAndCheck) {
         // The help page itself is not needed: the box is what is typed into.
         f.boxes.expect("cannot be found.");
         f.editor->ToolBar1_ButtonClick("help");
         const auto help = ui::forms().first<frmDCHelp>();
         ASSERT_TRUE(help);
         ASSERT_GE(help->cbxDCs->findText("term (1)"), 0);
         typeAndCheck(help->cbxDCs);
     },
     "ter", "ter"},
    {"subset transfer, from",
     [](TypedTextBoxesTest &f, const std::function<void(QComboBox *)> &typeAndCheck) {
         OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Pets')");
         f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
             f.modals.expect<frmTransfer>([&](frmTransfer &t) {
                 typeAndCheck(t.cbxFrom);
                 t.cmdCancel->click();
             });
             d.cmdTransfer->click();
             d.cmdCancel->click();
         });
         f.main->mnuToolsOptions->trigger();
         EXPECT_FALSE(f.modals.pending());
     },
     "pe", "pe"},
    {"subset transfer, to",
     [](TypedTextBoxesTest &f, const std::function<void(QComboBox *)> &typeAndCheck) {
         OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Pets')");
         f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
             f.modals.expect<frmTransfer>([&](frmTransfer &t) {
                 typeAndCheck(t.cbxTo);
                 t.cmdCancel->click();
             });
             d.cmdTransfer->click();
             d.cmdCancel->click();
         });
         f.main->mnuToolsOptions->trigger();
         EXPECT_FALSE(f.modals.pending());
     },
     "PETS", "PETS"},
};

class TypingIntoAnEditableBox : public TypedTextBoxesTest, public ::testing::WithParamInterface<Case> {};

}  // namespace

TEST_P(TypingIntoAnEditableBox, EnterTakesTheTextTyped)
{
    const Case &c = GetParam();
    c.run(*this, [&c](QComboBox *box) {
        typeAndEnter(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box->currentText(), QString::fromLatin1(c.shown));
    });
}

INSTANTIATE_TEST_SUITE_P(EveryEditableBox, TypingIntoAnEditableBox, ::testing::ValuesIn(cases));
