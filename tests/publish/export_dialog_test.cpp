/*
 * Drives the export dialog opened from the main window's File Export menu. The concepts selected
 * in its list are written, as ConceptToOxp blocks, to a file named through an input box in the
 * dialog's output folder. The fixture creates an ontology holding DOG and CAT, opens the dialog in
 * SetUp and releases it in TearDown. Answers are queued in ScriptedInputBoxes and the inherited
 * message boxes before each OK click. The tests cover overwrite prompts, cancelling, concepts
 * removed after the list was filled, an unwritable folder, and identifiers whose text would form
 * extra lines in the file.
 */
#include "exchange/OxpExport.h"
#include "ontology/StringHelpers.h"
#include "publish/ConceptSelectionList.h"
#include "publish/frmGenHTML.h"
#include "support/MainWindowFixture.h"
#include "support/PlainSql.h"
#include "ui/Forms.h"
#include "ui/StatusBar.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class ExportDialogTest : public MainWindowTest {
protected:
    ScriptedInputBoxes inputs;
    // Taken from the open forms after the menu is triggered, and released before the base class
    // tears down.
    std::shared_ptr<frmGenHTML> d;

    void SetUp() override
    {
        MainWindowTest::SetUp();
        newOntology(QStringLiteral("Pets"), QStringLiteral("pets.ont"));
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES "
                           "('DOG', 'Barks.', 1, 1), ('CAT', NULL, 1, 1)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT'), ('CAT', 'OBJECT')");
        main->mnuFileExport->trigger();
        d = ui::forms().first<frmGenHTML>();
        ASSERT_TRUE(d);
    }
    void TearDown() override
    {
        d.reset();
        MainWindowTest::TearDown();
    }
    // Selects the rows whose text is in ids and leaves other rows as they are, so repeated calls
    // add to the selection.
    void select(const QStringList &ids)
    {
        for (int row = 0; row < d->lstConcepts->count(); ++row)
            if (ids.contains(d->lstConcepts->text(row)))
                d->lstConcepts->setSelected(row, true);
    }
    // Resolved against whatever folder the dialog's path field holds at the time of the call.
    QString exported(const QString &name) const { return QDir(d->txtPath->text()).filePath(name); }
    // The expected file content: each concept's ConceptToOxp text as UTF-8, followed by CR LF, in
    // the given order.
    static QByteArray blocks(const QStringList &ids)
    {
        QByteArray out;
        for (const QString &id : ids)
            out += ConceptToOxp(id).toUtf8() + "\r\n";
        return out;
    }
};

}  // namespace

TEST_F(ExportDialogTest, TheSelectedConceptsGoToTheNamedFileInTheOutputFolder)
{
    EXPECT_EQ(d->caption(), "Export Ontology");
    EXPECT_TRUE(d->isExportMode());
    select({"DOG", "CAT"});
    // Queued before the click; the dialog's prompt offers export.oxp as its default.
    inputs.answer("Enter output file name: ", "pets.oxp");
    d->cmdOK->click();
    ASSERT_EQ(inputs.asked().size(), 1u);
    EXPECT_EQ(inputs.asked()[0].title, "File Name");
    EXPECT_EQ(inputs.asked()[0].defaultText, "export.oxp");
    // DOG was selected before CAT, yet CAT comes first because the file follows the list's row
    // order.
    EXPECT_EQ(fileBytes(exported("pets.oxp")), blocks({"CAT", "DOG"})) << "in the order of the list";
    EXPECT_EQ(d->StatusBar1->panelText(2), "Exported 2 out of 2");
    EXPECT_EQ(d->lstConcepts->selCount(), 0) << "each exported concept is deselected";
    EXPECT_FALSE(d->ProgressBar1->isVisible());

    // An existing file: No leaves it, Yes replaces it whole.
    select({"DOG"});
    // First click: No leaves the file and DOG still selected. Second click: Yes replaces the file
    // with DOG's block alone.
    inputs.answer("Enter output file name: ", "pets.oxp").answer("Enter output file name: ", "pets.oxp");
    boxes.expect("File exists. Overwrite?", ui::Answer::No).expect("File exists. Overwrite?", ui::Answer::Yes);
    d->cmdOK->click();
    EXPECT_EQ(fileBytes(exported("pets.oxp")), blocks({"CAT", "DOG"}));
    EXPECT_EQ(d->lstConcepts->selCount(), 1);
    d->cmdOK->click();
    EXPECT_EQ(fileBytes(exported("pets.oxp")), blocks({"DOG"}));
    EXPECT_EQ(boxes.asked().back().title, "Confirm overwrite");
    EXPECT_EQ(boxes.asked().back().buttons, ui::Buttons::YesNo);

    // Cancel, or an empty name, writes nothing.
    select({"CAT"});
    // The first prompt is cancelled and the second answered empty; neither writes a file, and CAT
    // stays selected.
    inputs.cancel("Enter output file name: ").answer("Enter output file name: ", "");
    d->cmdOK->click();
    d->cmdOK->click();
    EXPECT_EQ(d->lstConcepts->selCount(), 1);
    EXPECT_EQ(QDir(d->txtPath->text()).entryList({"*.oxp"}, QDir::Files), QStringList{"pets.oxp"});
}

TEST_F(ExportDialogTest, AConceptDeletedSinceTheListWasFilledIsSkippedWithOneMessage)
{
    select({"DOG", "CAT"});
    // CAT leaves the database after the list was filled and selected.
    OntologyDB.execute("DELETE FROM ISA WHERE Concept = 'CAT'");
    OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = 'CAT'");
    inputs.answer("Enter output file name: ", "left.oxp");
    boxes.expect("1 concepts are no longer in the ontology and were not exported: CAT");
    d->cmdOK->click();
    EXPECT_EQ(fileBytes(exported("left.oxp")), blocks({"DOG"}));
    // The count is out of the two concepts selected, not the one written.
    EXPECT_EQ(d->StatusBar1->panelText(2), "Exported 1 out of 2");
}

TEST_F(ExportDialogTest, AFolderThatCannotTakeTheFileGivesAMessageAndNoFile)
{
    // A folder that does not exist under the test directory.
    d->txtPath->setText(QDir(dir.path()).filePath("no-such-folder"));
    select({"DOG"});
    inputs.answer("Enter output file name: ", "x.oxp");
    boxes.expect("Cannot write the file");
    d->cmdOK->click();
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("no-such-folder/x.oxp")));
    EXPECT_FALSE(d->ProgressBar1->isVisible());
    EXPECT_EQ(d->lstConcepts->selCount(), 1) << "nothing was exported";
}

TEST_F(ExportDialogTest, AConceptWhoseLinesWouldHoldAnIdentifierTheImportRefusesIsLeftOutAndNamed)
{
    // A colleague's tool stored identifiers that the export would write as lines of their
    // own: importing such a file would give DOG the definition "forged".
    const QString forging = "X IS-A VALUE OBJECT 1)\r\n(DOG DEFINITION VALUE \"forged\")\r\n(Y";
    const QString byLineFeed = "X IS-A VALUE OBJECT 1)\n(DOG DEFINITION VALUE \"forged\")\n(Y";
    const QString unbalanced = "WOLF) (DOG DEFINITION VALUE \"forged\"";
    const QString shortForging = "X 1)\r\n(DOG DEFINITION VALUE \"forged\")\r\n(Y";  // an attribute's name takes 50
    struct Case {
        const char *field;
        QString identifier;
        QStringList statements;  // ?1 is the identifier
        QString chosen;          // the concept exported beside DOG, whose block would hold it
    } cases[] = {
        {"the concept's own", forging,
         {"INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?1, 1, 1)", "INSERT INTO ISA VALUES (?1, 'OBJECT')"},
         forging},
        {"a parent", forging, {"INSERT INTO ISA VALUES ('CAT', ?1)"}, "CAT"},
        {"a parent, by line feeds alone", byLineFeed, {"INSERT INTO ISA VALUES ('CAT', ?1)"}, "CAT"},
        {"a child", forging, {"INSERT INTO ISA VALUES (?1, 'CAT')"}, "CAT"},
        {"a relation's name", forging, {"INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CAT', ?1, 'DOG')"}, "CAT"},
        {"a relation's filler", forging,
         {"INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CAT', 'CHASES', ?1)"}, "CAT"},
        {"a relation's filler, with a stray parenthesis", unbalanced,
         {"INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CAT', 'CHASES', ?1)"}, "CAT"},
        {"an attribute's name", shortForging,
         {"INSERT INTO ATTRIBUTES (Concept, Attribute, Value) VALUES ('CAT', ?1, 'grey')"}, "CAT"},
        {"a domain", forging, {"INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CHASES', 'DOMAIN', ?1)"}, "CHASES"},
        {"a range", forging, {"INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CHASES', 'RANGE', ?1)"}, "CHASES"},
    };
    // The dialog is closed so its list is refilled from the new rows when the menu opens it again.
    d->unload();
    d.reset();
    // Written straight to the file at OntologyPath; CHASES goes under RELATION for the domain and
    // range cases.
    plainSql(OntologyPath, "INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('CHASES', 4, 1)");
    plainSql(OntologyPath, "INSERT INTO ISA VALUES ('CHASES', 'RELATION')");
    // Every case must write DOG's block and nothing else.
    const QByteArray dogAlone = blocks({"DOG"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // Each statement binds the case's identifier as ?1.
        for (const QString &sql : c.statements)
            plainSql(OntologyPath, sql, {c.identifier});
        main->mnuFileExport->trigger();
        d = ui::forms().first<frmGenHTML>();
        ASSERT_TRUE(d);
        select({"DOG", c.chosen});
        ASSERT_EQ(d->lstConcepts->selCount(), 2);
        inputs.answer("Enter output file name: ", "forged.oxp");
        // From the second case on the file is already there, so the overwrite prompt is answered
        // Yes.
        if (QFile::exists(exported("forged.oxp")))
            boxes.expect("File exists. Overwrite?", ui::Answer::Yes);
        boxes.expect("1 concepts were not exported: ");
        d->cmdOK->click();

        const QByteArray written = fileBytes(exported("forged.oxp"));
        EXPECT_EQ(written, dogAlone) << written.toStdString();
        EXPECT_FALSE(written.contains("forged"));
        EXPECT_EQ(d->StatusBar1->panelText(2), "Exported 1 out of 2");
        QString named = c.chosen;
        // The message must end with the refused concept's name after FlattenLineBreaks.
        EXPECT_TRUE(boxes.asked().back().prompt.endsWith("characters): " + FlattenLineBreaks(named)))
            << boxes.asked().back().prompt.toStdString();
        EXPECT_FALSE(boxes.pending());

        d->unload();
        d.reset();
        // Each case alone: the rows it planted go again.
        for (const char *sql : {"DELETE FROM ISA WHERE Concept = ?1 OR ISA = ?1",
                                "DELETE FROM RELATIONS WHERE Rel = ?1 OR Concept2 = ?1",
                                "DELETE FROM ATTRIBUTES WHERE Attribute = ?1", "DELETE FROM CONCEPTS WHERE Concept = ?1"})
            plainSql(OntologyPath, sql, {c.identifier});
    }
}
