// Renaming, redefining and deleting the current concept, and its names by language,
// through the main window's commands and the naming dialog.

#include "ConceptEditorFixture.h"
#include "support/UserClicks.h"
#include "editor/frmNames.h"
#include "support/HeaderClicks.h"
#include "support/UserKeys.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <algorithm>
#include <QPushButton>
#include <QTest>

// SetUp adds WHEEL and CAR under OBJECT, gives CAR WHEEL as a second parent and gives WHEEL one
// English name. The rebuild follows these direct inserts.
class RenameDeleteTest : public ConceptEditorTest {
protected:
    void SetUp() override
    {
        ConceptEditorTest::SetUp();
        addConcept("WHEEL", "OBJECT");
        addConcept("CAR", "OBJECT");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('CAR', 'WHEEL')");
        OntologyDB.execute("INSERT INTO Names (Concept, Lang_ID, Name) VALUES ('WHEEL', 'en', 'wheel')");
        rebuild();
    }

    void renameTo(const QString &typed)
    {
        // In rename mode the identifier box is enabled and the name box disabled.
        modals.expect<frmNames>([typed](frmNames &d) {
            EXPECT_EQ(d.caption(), "Naming & Defining");
            EXPECT_TRUE(d.txtConcept->isEnabled());
            EXPECT_FALSE(d.txtName->isEnabled());
            d.txtConcept->setText(typed);
            d.cmdOK->click();
        });
        main->mnuConceptEdit_Click();
    }
    // Answers the delete questions with Yes.
    void deleteCurrent(bool relation = false)
    {
        boxes.expect("Are you sure you want to delete this concept?", ui::Answer::Yes);
        // Deleting a relation asks a second question about its inverse, answered Yes as well.
        if (relation)
            boxes.expect("Its inverse relation will also be deleted", ui::Answer::Yes);
        main->mnuConceptDelete_Click();
    }
};

TEST_F(RenameDeleteTest, RenameCarriesTheNewIdentifierEverywhere)
{
    const auto add = addDialog();  // open beside, it reloads its parents
    main->GoToConcept("WHEEL");
    // The identifier typed as "rim tyre" is stored as "RIM-TYRE", as the checks below expect.
    renameTo("rim tyre");
    EXPECT_TRUE(exists("RIM-TYRE"));
    EXPECT_FALSE(exists("WHEEL"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISA WHERE Concept = 'CAR' AND ISA = 'RIM-TYRE'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Names WHERE Concept = 'RIM-TYRE'"), 1);
    // Exactly one change is reported: the rename from WHEEL to RIM-TYRE.
    EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::renaming("WHEEL", "RIM-TYRE")});
    EXPECT_GE(main->RSListConcepts->find("RIM-TYRE"), 0);
    // The add dialog opened before the rename now offers the new identifier as a parent.
    EXPECT_TRUE(pickParent(*add, "RIM-TYRE"));
    EXPECT_EQ(main->TotalCount, count("SELECT COUNT(*) FROM CONCEPTS"));
}

TEST_F(RenameDeleteTest, TheIdentifierBoxFollowsTheNamingRestrictionAtEveryWayIn)
{
    OntologyInfo.Naming = true;
    main->GoToConcept("CAR");
    modals.expect<frmNames>([](frmNames &d) {
        // With the naming restriction on, the identifier box is driven through the identifier key
        // cases, and keys it does not take must pass on to the window.
        keys::runKeyCases(d.window(), d.txtConcept, [&d] { return d.txtConcept->text(); },
                          [&d](const QString &t) { d.txtConcept->setText(t); }, keys::identifierKeyCases());
        keys::expectKeysPassOn(d.window(), d.txtConcept);
        d.cmdCancel->click();
    });
    main->mnuConceptEdit_Click();
    EXPECT_EQ(main->CurrentConcept, "CAR");
}

TEST_F(RenameDeleteTest, RenamesThatChangeNothingOrCollideAreRefused)
{
    OntologyInfo.Naming = false;
    struct Case {
        const char *typed;  // nullptr: the dialog is cancelled
        const char *message;  // nullptr: no message
    } cases[] = {
        {nullptr, nullptr},
        {"WHEEL", nullptr},
        {"wheel", "Concept:\r\n(\"wheel\")\r\nis already in use. Please, try again."},
        {"object", "is already in use"},
    };
    // The row count of every table is kept, so each case can prove that nothing was written.
    const QList<int> before = tableCounts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "cancel");
        main->GoToConcept("WHEEL");
        const size_t asked = boxes.asked().size();
        modals.expect<frmNames>([&c](frmNames &d) {
            if (c.typed) {
                d.txtConcept->setText(QString::fromLatin1(c.typed));
                d.cmdOK->click();
            } else {
                d.cmdCancel->click();
            }
        });
        if (c.message)
            boxes.expect(QString::fromLatin1(c.message));
        main->mnuConceptEdit_Click();
        EXPECT_EQ(boxes.asked().size(), asked + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Exclamation);
            EXPECT_EQ(boxes.asked().back().title, "error");
        }
        EXPECT_EQ(tableCounts(), before);
        EXPECT_TRUE(exists("WHEEL"));
        EXPECT_EQ(main->CurrentConcept, "WHEEL");
    }
    // No case reports a change to the editor.
    EXPECT_TRUE(editor->told.empty());
}

TEST_F(RenameDeleteTest, TheDialogKeepsAnIdentifierItCannotStore)
{
    // An empty or too long identifier keeps the dialog open; closing it by its frame
    // then renames nothing.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES ('HUE', 'd', 3, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('HUE', 'ATTRIBUTE')");
    rebuild();
    main->GoToConcept("HUE");
    // The two refusals are queued in order, each matched by part of its prompt.
    boxes.expect("Concept Identifier cannot be the empty string!").expect("at most 50 characters");
    modals.expect<frmNames>([](frmNames &d) {
        d.txtConcept->setText("");
        d.cmdOK->click();
        EXPECT_TRUE(d.isShown());
        // 51 characters is one past the limit of 50 named in the message.
        d.txtConcept->setText(QString(51, QLatin1Char('H')));
        d.cmdOK->click();
        EXPECT_TRUE(d.isShown());
        d.closeByFrame();
    });
    main->mnuConceptEdit_Click();
    EXPECT_TRUE(exists("HUE"));
    EXPECT_TRUE(editor->told.empty());
}

TEST_F(RenameDeleteTest, TheRootAndTheSlotsCannotBeRenamedOrDeleted)
{
    for (const char *id : {"ALL", "DOMAIN", "RANGE"}) {
        SCOPED_TRACE(id);
        main->GoToConcept(QString::fromLatin1(id));
        boxes.expect("It cannot be renamed.");
        main->mnuConceptEdit_Click();
        // Deletion asks for confirmation first and then refuses.
        boxes.expect("Are you sure you want to delete this concept?", ui::Answer::Yes).expect("It cannot be deleted.");
        main->mnuConceptDelete_Click();
        EXPECT_TRUE(exists(QString::fromLatin1(id)));
    }
    // The last box, from deleting RANGE, opens with the reason these concepts are kept.
    EXPECT_TRUE(boxes.asked().back().prompt.startsWith("This concept holds the domains and ranges")) << boxes.asked().back().prompt.toStdString();
    EXPECT_TRUE(editor->told.empty());
}

TEST_F(RenameDeleteTest, DeleteTakesTheChainBelowButNothingElse)
{
    // CAR hangs under WHEEL and OBJECT; TYRE and VALVE only under WHEEL; LONER never had a parent.
    addConcept("TYRE", "WHEEL");
    // VALVE under TYRE under WHEEL makes a chain two levels deep below WHEEL.
    addConcept("VALVE", "TYRE");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES ('LONER', 'd', 1, 1)");
    rebuild();
    const auto add = addDialog();
    ASSERT_TRUE(pickParent(*add, "TYRE"));
    main->GoToConcept("WHEEL");
    deleteCurrent();
    EXPECT_FALSE(pickParent(*add, "TYRE"));  // the open dialog reloaded its parents
    for (const char *gone : {"WHEEL", "TYRE", "VALVE"})
        EXPECT_FALSE(exists(QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(exists("CAR"));
    EXPECT_TRUE(exists("LONER"));
    // All three concepts are reported as one removal, in the order WHEEL, TYRE, VALVE.
    EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::removing({"WHEEL", "TYRE", "VALVE"})})
        << "the concept and those purged with it are one change";
    const int total = count("SELECT COUNT(*) FROM CONCEPTS");
    EXPECT_EQ(main->TotalCount, total);
    EXPECT_EQ(main->ListedCount, main->dblConcepts->rowCount());
    EXPECT_EQ(panel(4), QString::number(total) + " total");
    // After the delete the window moves to a concept that still exists.
    EXPECT_TRUE(exists(main->CurrentConcept));
}

TEST_F(RenameDeleteTest, DeletingARelationTakesItsInverse)
{
    main->GoToConcept("PART-OF");
    deleteCurrent(true);
    EXPECT_FALSE(exists("PART-OF"));
    EXPECT_FALSE(exists("HAS-PART"));
    // The relation and its inverse are reported as one removal, the one deleted first leading.
    EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::removing({"PART-OF", "HAS-PART"})});
    EXPECT_EQ(main->TotalCount, count("SELECT COUNT(*) FROM CONCEPTS"));
}

TEST_F(RenameDeleteTest, DeclinedOrImpossibleDeletesDeleteNothing)
{
    const QList<int> before = tableCounts();
    main->GoToConcept("WHEEL");
    boxes.expect("Are you sure", ui::Answer::No);
    main->mnuConceptDelete_Click();
    main->GoToConcept("PART-OF");
    // Answering No to the relation question stops the delete after a Yes to the first question.
    boxes.expect("Are you sure", ui::Answer::Yes).expect("This concept is a relation.", ui::Answer::No);
    main->mnuConceptDelete_Click();
    main->CurrentConcept.clear();
    boxes.expect("You must select a concept in the list");
    main->mnuConceptDelete_Click();
    EXPECT_EQ(tableCounts(), before);
    // Four boxes were asked: WHEEL's question, PART-OF's two and the missing selection. So the
    // fourth from the end is WHEEL's confirmation.
    EXPECT_EQ(boxes.asked().at(boxes.asked().size() - 4).title, "Confirm Deletion");

    main->mnuFileClose_Click();
    boxes.expect("No ontology is currently in use");
    // With no ontology open, deletion stops at this box.
    main->mnuConceptDelete_Click();
}

TEST_F(RenameDeleteTest, AFailingDeleteLeavesTheFileAsItWas)
{
    // The temporary trigger aborts any delete from Names. WHEEL's English name makes the delete of
    // WHEEL reach it, and the whole delete must be undone, TYRE included.
    OntologyDB.execute("CREATE TEMP TRIGGER fail BEFORE DELETE ON Names BEGIN SELECT RAISE(ABORT, 'locked'); END");
    addConcept("TYRE", "WHEEL");
    rebuild();
    const QList<int> before = tableCounts();
    main->GoToConcept("WHEEL");
    boxes.expect("Are you sure", ui::Answer::Yes).expect("locked");
    main->mnuConceptDelete_Click();
    EXPECT_EQ(tableCounts(), before);
    EXPECT_TRUE(exists("TYRE"));
    EXPECT_EQ(main->CurrentConcept, "WHEEL");
    EXPECT_TRUE(editor->told.empty());
    // The wait pointer is restored even though the delete failed.
    EXPECT_EQ(main->mousePointer(), ui::MousePointer::Default);
}

TEST_F(RenameDeleteTest, TheDefinitionChangesOnlyThroughItsEditor)
{
    OntologyInfo.Naming = false;
    main->GoToConcept("WHEEL");
    struct Case {
        const char *typed;
        ui::Answer removeAnswer;  // asked only for an empty text
        const char *stored;
    } cases[] = {
        {"A \"round\" part", ui::Answer::Ok, "A 'round' part"},
        {"", ui::Answer::Yes, "Undefined"},
        {"", ui::Answer::No, "Undefined"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        modals.expect<frmNames>([&c](frmNames &d) {
            EXPECT_EQ(d.caption(), "Edit definition of  - WHEEL");
            EXPECT_FALSE(d.txtConcept->isEnabled());
            d.txtDef->setPlainText(QString::fromLatin1(c.typed));
            d.cmdOK->click();
            if (c.removeAnswer == ui::Answer::No) {
                EXPECT_TRUE(d.isShown());
                d.cmdCancel->click();
            }
        });
        // The removal question is asked only for empty text.
        if (QString::fromLatin1(c.typed).isEmpty())
            boxes.expect("Do you want to remove this definition?", c.removeAnswer);
        showPane(main->txtDef);
        // The definition editor opens only by double-clicking the definition pane.
        QTest::mouseDClick(main->txtDef->viewport(), Qt::LeftButton, {}, main->txtDef->viewport()->rect().center());
        EXPECT_EQ(ConceptDefinition("WHEEL"), c.stored);
        EXPECT_EQ(main->txtDef->toPlainText(), c.stored);
    }
}

class NamesTest : public RenameDeleteTest {
protected:
    void addName(const QString &name, const QString &lang = {})
    {
        // With no language given, the dialog's preselected language is used.
        modals.expect<frmNames>([name, lang](frmNames &d) {
            EXPECT_FALSE(d.txtConcept->isEnabled());
            if (!lang.isEmpty()) {
                ASSERT_TRUE(d.selectLanguage(lang));
            }
            d.txtName->setText(name);
            d.cmdOK->click();
        });
        main->mnuNameAdd_Click();
    }
    QStringList shown() const
    {
        QStringList out;
        for (int i = 0; i < main->lvwNames->topLevelItemCount(); ++i)
            out << main->lvwNames->topLevelItem(i)->text(0) + ":" + main->lvwNames->topLevelItem(i)->text(1);
        return out;
    }
};

TEST_F(NamesTest, NamesAreListedByLanguageInTheOrderAdded)
{
    main->GoToConcept("CAR");
    addName("coche", "es");
    addName("car", "en");
    addName("automobile", "en");
    // Rows group by language, and within a language keep the order added.
    EXPECT_EQ(shown(), (QStringList{"English:car", "English:automobile", "Spanish:coche"}));
    main->show();
    clickHeader(*main->lvwNames->header(), 1);  // by Name
    EXPECT_EQ(shown(), (QStringList{"English:automobile", "English:car", "Spanish:coche"}));

    // The order chosen holds when the list is filled again.
    addName("bagnole", "fr");
    // With the list sorted by name, the French name falls between automobile and car rather than
    // being grouped by language.
    EXPECT_EQ(shown(), (QStringList{"English:automobile", "French:bagnole", "English:car", "Spanish:coche"}));
    main->GoToConcept("TRUCK");
    main->GoToConcept("CAR");
    EXPECT_EQ(shown(), (QStringList{"English:automobile", "French:bagnole", "English:car", "Spanish:coche"}));
}

TEST_F(NamesTest, TheLanguageCheckedIsTheLanguageStored)
{
    struct Case {
        const char *defLang;
        const char *stored;
    } cases[] = {{"es", "es"}, {"en", "en"}, {"fr", "en"}};  // fr is no working language
    main->GoToConcept("CAR");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.defLang);
        // Names are cleared each case, so the one name read back is this case's.
        OntologyDB.execute("DELETE FROM Names");
        OntologyInfo.DefLang = QString::fromLatin1(c.defLang);
        addName("x");
        const auto names = NamesOf("CAR");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(names.front().lang, c.stored);
    }
}

TEST_F(NamesTest, EditingKeepsTheRowAndCanMoveItToAnotherLanguage)
{
    main->GoToConcept("CAR");
    // A German name is inserted directly, in a language the dialog does not list.
    OntologyDB.execute("INSERT INTO Names (Concept, Lang_ID, Name) VALUES ('CAR', 'de', 'Wagen')");  // not a working language
    addName("car", "en");
    main->FillNamesList();
    ASSERT_EQ(shown(), (QStringList{"German:Wagen", "English:car"}));
    // The first name, the German one, is kept by its row id so the later move can be checked
    // against it.
    const qint64 german = NamesOf("CAR").front().id;

    // A name in a language not listed keeps its language.
    main->lvwNames->setCurrentItem(main->lvwNames->topLevelItem(0));
    modals.expect<frmNames>([](frmNames &d) {
        EXPECT_EQ(d.selectedLanguage(), "de");
        d.txtName->setText("Auto");
        d.cmdOK->click();
    });
    main->mnuNameEdit_Click();
    EXPECT_EQ(shown(), (QStringList{"German:Auto", "English:car"}));

    main->lvwNames->setCurrentItem(main->lvwNames->topLevelItem(0));
    modals.expect<frmNames>([](frmNames &d) {
        ASSERT_TRUE(d.selectLanguage("es"));
        d.cmdOK->click();
    });
    main->mnuNameEdit_Click();
    EXPECT_EQ(shown(), (QStringList{"English:car", "Spanish:Auto"}));
    // The name moved to Spanish keeps its row id: the edit updates the row rather than adding one.
    EXPECT_EQ(NamesOf("CAR").back().id, german);
}

TEST_F(NamesTest, TheLanguagesSortOnAHeaderClickAndKeepTheOneChosen)
{
    // Every language offered: their names and their codes are not in the same order.
    OntologyDB.execute("UPDATE Languages SET Show = 1");
    main->GoToConcept("CAR");
    modals.expect<frmNames>([](frmNames &d) {
        ASSERT_TRUE(d.selectLanguage("es"));
        for (int column : {1, 0}) {
            SCOPED_TRACE(column);
            // Column 1 is sorted first, then column 0. After each click the column must read in
            // locale-aware order, and Spanish must stay selected and scrolled into view.
            clickHeader(*d.lvwLangs->header(), column);
            QStringList texts;
            for (int i = 0; i < d.lvwLangs->topLevelItemCount(); ++i)
                texts << d.lvwLangs->topLevelItem(i)->text(column);
            QStringList sorted = texts;
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
            EXPECT_EQ(texts, sorted);
            EXPECT_EQ(d.selectedLanguage(), "es");
            EXPECT_TRUE(d.lvwLangs->viewport()->rect().contains(d.lvwLangs->visualItemRect(d.lvwLangs->currentItem())));
        }
        d.txtName->setText("coche");
        d.cmdOK->click();
    });
    main->mnuNameAdd_Click();
    EXPECT_TRUE(shown().contains("Spanish:coche"));
}

TEST_F(NamesTest, DeletingTheLastNameLeavesOnlyAdd)
{
    main->GoToConcept("WHEEL");
    ASSERT_EQ(shown(), QStringList{"English:wheel"});
    // The last name is deleted with no confirmation box queued.
    main->mnuNameDelete_Click();
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_EQ(count("SELECT COUNT(*) FROM Names WHERE Concept = 'WHEEL'"), 0);
    menus.chooseNothing();
    showPane(main->lvwNames);
    rightClickBelowRows(main->lvwNames);
    const PoppedMenu &popped = menus.shown().back();
    EXPECT_TRUE(popped.item("Add Name")->enabled);
    EXPECT_FALSE(popped.item("Edit Selected Name")->enabled);
    // With no names left, only Add is enabled; the item captions are matched as they stand.
    EXPECT_FALSE(popped.item("Deleted Selected Name")->enabled);
}

TEST_F(NamesTest, AnEmptyOrCancelledNameAddsNothing)
{
    main->GoToConcept("CAR");
    boxes.expect("Concept name cannot be the empty string!");
    modals.expect<frmNames>([](frmNames &d) {
        // OK with an empty name is refused and keeps the dialog open. Cancel then discards the
        // name typed afterwards.
        d.cmdOK->click();
        EXPECT_TRUE(d.isShown());
        d.txtName->setText("kept out");
        d.cmdCancel->click();
    });
    main->mnuNameAdd_Click();
    modals.expect<frmNames>([](frmNames &d) {
        d.txtName->setText("closed");
        // Closing by the frame also adds nothing.
        d.closeByFrame();
    });
    main->mnuNameAdd_Click();
    EXPECT_TRUE(NamesOf("CAR").empty());
}
