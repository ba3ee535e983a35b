// In every list that offers a language with a check box on each row, the row highlighted
// is the row checked, however the highlight moved, and the command stores in it.

#include "editor/frmNames.h"
#include "publish/ConceptSelectionList.h"
#include "support/MainWindowFixture.h"
#include "support/StoredNames.h"
#include "support/UserClicks.h"
#include "support/UserKeys.h"
#include "tools/frmBatchNaming.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// Each test starts with the ontology "Pets" open and the concept DOG current in the main window.
class LanguageListsTest : public MainWindowTest {
public:
    using MainWindowTest::main;
    using MainWindowTest::modals;

protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        newOntology("Pets", "pets.ont");
        // The Show flag is set on French and German; chooseByUser then expects Spanish to have a
        // row above it and a row below it in each list.
        OntologyDB.execute("UPDATE Languages SET Show = 1 WHERE Lang_ID IN ('fr', 'de')");
        // DOG is stored as a concept and made a child of the root. InitRSListConcepts reloads the
        // list so that typing "DOG" into the search box can make it current, which the ASSERT
        // confirms.
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('DOG', 1, 1)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', ?)", {RootConcept});
        main->InitRSListConcepts();
        main->txtCptSearch->setText("DOG");
        ASSERT_EQ(main->CurrentConcept, "DOG");
    }

    // Gives the part before the first ':' of each name stored for DOG; for a text such as
    // "es:hound" that is "es". The order of the names is kept.
    static QStringList storedLanguages()
    {
        QStringList out;
        for (const QString &name : StoredNames("DOG"))
            out << name.section(':', 0, 0);
        return out;
    }
};

// Codes in column 1 of the checked top-level rows, in row order; empty when no row is checked.
QStringList checkedCodes(const QTreeWidget &list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->checkState(0) == Qt::Checked)
            out << list.topLevelItem(i)->text(1);
    return out;
}

// Row of the first top-level item whose column 1 equals code, or -1 when none does.
int rowOfCode(const QTreeWidget &list, const QString &code)
{
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        if (list.topLevelItem(i)->text(1) == code)
            return i;
    return -1;
}

struct Move {
    const char *what;
    Qt::Key key;  // pressed after the click on Spanish; 0: none
    int step;     // rows from Spanish to the row it ends on
};

// Each move ends on Spanish itself or on one of its neighbours. Space is pressed on the row the
// click already checked, so it must leave that row checked rather than clear it.
const Move moves[] = {
    {"a click", Qt::Key(0), 0},
    {"Down after the click", Qt::Key_Down, 1},
    {"Up after the click", Qt::Key_Up, -1},
    {"Space on the checked row", Qt::Key_Space, 0},
};

// Clicks Spanish, presses the key, and checks that the highlight and the check agree; gives
// the code of the row highlighted.
QString chooseByUser(QTreeWidget *list, const Move &m)
{
    // Spanish needs a row above it (index > 0) and a row below it (index + 1 < count), so that Up
    // and Down land on a real row.
    const int spanish = rowOfCode(*list, "es");
    EXPECT_GT(spanish, 0);
    EXPECT_LT(spanish + 1, list->topLevelItemCount());
    keys::focusBox(list);
    clickRow(list, list->model()->index(spanish, 0));
    if (m.key)
        keys::press(m.key);
    // Example: Spanish at row 3 and Down (step 1) expect the code of row 4.
    const QString expected = list->topLevelItem(spanish + m.step)->text(1);
    // With no current item the comparison is made against an empty string, so a lost highlight
    // fails instead of crashing.
    EXPECT_EQ(list->currentItem() ? list->currentItem()->text(1) : QString(), expected);
    EXPECT_EQ(checkedCodes(*list), QStringList{expected}) << "the highlighted row is the checked one, alone";
    return expected;
}

}  // namespace

TEST_F(LanguageListsTest, TheHighlightedLanguageIsTheCheckedOneAndTheOneStored)
{
    struct Window {
        const char *name;
        // Opens the window, lets choose() pick the language in its list, and runs its command.
        std::function<void(LanguageListsTest &, const std::function<void(QTreeWidget *)> &choose)> run;
    } windows[] = {
        {"Naming & Defining",
         [](LanguageListsTest &f, const auto &choose) {
             // The handler is registered before the menu command opens the modal dialog, and it
             // runs inside that dialog.
             f.modals.expect<frmNames>([&](frmNames &d) {
                 keys::focusBox(d.txtName);
                 keys::type("hound");
                 choose(d.lvwLangs);
                 d.cmdOK->click();
             });
             f.main->mnuNameAdd->trigger();
         }},
        {"Batch Naming",
         [](LanguageListsTest &f, const auto &choose) {
             f.modals.expect<frmBatchNaming>([&](frmBatchNaming &d) {
                 choose(d.lvwLangs);
                 // Clicks the DOG row in the concept list so that the command applies to DOG.
                 for (int row = 0; row < d.lstConcepts->count(); ++row)
                     if (d.lstConcepts->text(row) == "DOG")
                         d.lstConcepts->clickRow(row, Qt::NoModifier);
                 d.optAdd->click();
                 d.cmdOK->click();
                 d.cmdCancel->click();
             });
             f.main->mnuToolsBatchNaming->trigger();
         }},
    };
    for (const Window &w : windows) {
        for (const Move &m : moves) {
            SCOPED_TRACE(std::string(w.name) + ", " + m.what);
            // Names are emptied before each pass, so storedLanguages sees only what this pass
            // stored and nothing from the previous window or move.
            OntologyDB.execute("DELETE FROM Names");
            QString chosen;
            // chosen is filled inside the callback while the window is up, and it is read after
            // run returns.
            w.run(*this, [&](QTreeWidget *list) { chosen = chooseByUser(list, m); });
            EXPECT_FALSE(modals.pending());
            // Exactly one name is stored, in the language that was highlighted and checked.
            EXPECT_EQ(storedLanguages(), QStringList{chosen});
        }
    }
    // No message box was left expected but unasked; on failure the prompts that were asked are
    // printed, joined by " | ".
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
}
