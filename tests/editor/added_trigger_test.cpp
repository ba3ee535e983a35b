// A trigger that another program adds to the ontology while it is open (the open refuses
// a file that holds one already) never runs in the user's edits or at the close.

#include "editor/frmNames.h"
#include "support/MainWindowFixture.h"
#include "support/PlainSql.h"
#include "support/UserKeys.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Builds a three-concept ontology, then closes it and opens it again through the Open command, so
// every test starts from a file opened the normal way.
class AddedTriggerTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        newOntology("Pets", "pets.ont");
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES "
                           "('DOG', 'Barks.', 1, 1), ('CAT', 'Purrs.', 1, 1), ('BIRD', 'Sings.', 1, 1)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT'), ('CAT', 'OBJECT'), ('BIRD', 'OBJECT')");
        // Closing writes the ontology out; the open that follows reads the file from disk.
        main->mnuFileClose_Click();
        files.answer(ontologies("pets.ont"));
        main->mnuFileOPen_Click();
        ASSERT_TRUE(OntologyDB.isOpen());
    }

    // Edit Definition on DOG, typed and confirmed as the user does it.
    void editDogsDefinition(const QString &text)
    {
        // Registered before the command, because the Names dialog is modal and is driven inside
        // the trigger call.
        modals.expect<frmNames>([&](frmNames &d) {
            keys::focusBox(d.txtDef);
            // Ctrl+A selects the old definition, so the typed text replaces it.
            keys::press(Qt::Key_A, Qt::ControlModifier);
            keys::type(text);
            keys::focusBox(d.cmdOK);
            keys::press(Qt::Key_Space);
        });
        main->GoToConcept("DOG");
        main->mnuConceptEditDef->trigger();
        // The script must have been used, which proves the dialog opened.
        ASSERT_FALSE(modals.pending());
    }
};

}  // namespace

// Each case adds a trigger to the file from outside, then edits DOG's definition and closes. The
// file, read through a plain connection, must show the edit and none of the trigger's effects. The
// trigger is dropped at the end of each case, and because the close leaves the file shut, the next
// case opens it again.
TEST_F(AddedTriggerTest, NeitherAnEditNorTheCloseRunsIt)
{
    const QString path = ontologies("pets.ont");
    struct Case {
        const char *when;
        const char *trigger;
    } cases[] = {
        {"an edit of a definition",
         "CREATE TRIGGER t AFTER UPDATE ON CONCEPTS BEGIN DELETE FROM ISA WHERE Concept <> NEW.Concept; END"},
        {"the close, which writes the properties back",
         "CREATE TRIGGER t AFTER UPDATE ON MetaData BEGIN UPDATE CONCEPTS SET Definition = 'rewritten'; END"},
    };
    // The IS-A count is read before any trigger exists, as the baseline that the first trigger
    // would shrink.
    const QString links = plainValue(path, "SELECT count(*) FROM ISA");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.when);
        if (!OntologyDB.isOpen()) {
            files.answer(path);
            main->mnuFileOPen_Click();
            ASSERT_TRUE(OntologyDB.isOpen());
        }
        plainSql(path, c.trigger);
        editDogsDefinition("A domestic canine.");
        main->mnuFileClose_Click();
        EXPECT_EQ(plainValue(path, "SELECT Definition FROM CONCEPTS WHERE Concept = 'DOG'"), "A domestic canine.");
        EXPECT_EQ(plainValue(path, "SELECT Definition FROM CONCEPTS WHERE Concept = 'CAT'"), "Purrs.");
        EXPECT_EQ(plainValue(path, "SELECT count(*) FROM ISA"), links) << "every IS-A link is kept";
        plainSql(path, "DROP TRIGGER t");
    }
}
