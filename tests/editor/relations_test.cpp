// Relations and attributes of a concept through the main window's panes and the relation
// dialog: adding with the inverse row, the refusals, deleting and following by row key.

#include "PanesFixture.h"
#include "support/PopupRequests.h"
#include "support/UserKeys.h"
#include "ontology/LocalSlots.h"
#include "publish/frmPartTree.h"
#include "ui/Toolbar.h"
#include "ui/Forms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Script = std::function<void(frmEditRel &)>;

}  // namespace

// Adding HAS-PART : WHEEL on CAR through the pane's pop-up must also write the inverse row, so
// WHEEL then lists PART-OF : CAR. The default flag shows as "(by default)" on both rows.
TEST_F(PanesTest, ARelationIsAddedWithItsInverseRowOnTheOtherConcept)
{
    showConcept("CAR");
    // The script is queued before the right click that opens the dialog, because it is what fills
    // in and submits the dialog once it appears.
    modals.expect<frmEditRel>([](frmEditRel &d) {
        EXPECT_EQ(d.caption(), "Add Relation");
        EXPECT_EQ(d.txtConcept1->text(), "CAR");
        EXPECT_TRUE(d.txtConcept1->isReadOnly());
        // relationships are the relation concepts; candidates are neither attributes nor relations
        EXPECT_TRUE(rows(d.dblRels).contains("HAS-PART"));
        EXPECT_FALSE(rows(d.dblRels).contains("COLOR"));
        EXPECT_TRUE(rows(d.dblConcepts).contains("WHEEL"));
        EXPECT_FALSE(rows(d.dblConcepts).contains("HAS-PART"));
        EXPECT_FALSE(rows(d.dblConcepts).contains("COLOR"));
        select(d.dblRels, "HAS-PART");
        select(d.dblConcepts, "WHEEL");
        d.chkDefault->setChecked(true);
        d.cmdAdd->click();
    });
    // The menu item is chosen in advance; the pop-up that the right click opens then picks it.
    popups.choose("Add relation");
    rightClickPane(main->lstRels);

    EXPECT_EQ(items(main->lstRels), QStringList{"HAS-PART : WHEEL (by default)"});
    showConcept("WHEEL");
    EXPECT_EQ(items(main->lstRels), QStringList{"PART-OF : CAR (by default)"});
    // A successful add closes and unloads the dialog, so no frmEditRel form is left behind.
    EXPECT_TRUE(ui::forms().ofType<frmEditRel>().empty());
}

TEST_F(PanesTest, EachRefusalOfTheRelationDialog)
{
    // ORPHAN-REL goes straight into CONCEPTS with no inverse concept. The dialog still offers it
    // as a relationship, but adding it must stop at the integrity error.
    count("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('ORPHAN-REL', 4, 1)");
    // This existing CAR HAS-PART ENGINE row is what the "row exists" case collides with.
    AddRelationPair("CAR", "HAS-PART", "ENGINE", false);
    const struct Case {
        const char *what;
        const char *relationship;  // "" picks none
        const char *related;
        const char *message;
        // Only the duplicate case closes the dialog after its box. Every other refusal keeps it
        // open for another try.
        bool dialogStays;
    } cases[] = {
        {"no relationship", "", "WHEEL", "You must select a relation!", true},
        {"no related concept", "HAS-PART", "", "You must select a related concept!", true},
        {"the concept itself", "HAS-PART", "CAR", "No relation can hold between a concept and itself!", true},
        {"the row exists", "HAS-PART", "ENGINE", "Relation exists.", false},
        {"no inverse", "ORPHAN-REL", "WHEEL",
         "Data integrity error. Inverse relation of ORPHAN-REL can't be found.\r\nError Code QZ001.", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showConcept("CAR");
        // The count is taken per case: every refusal must leave RELATIONS unchanged. That includes
        // the missing-inverse case, which must not leave half a pair behind.
        const int before = count("SELECT COUNT(*) FROM RELATIONS");
        boxes.expect(c.message);
        modals.expect<frmEditRel>([&](frmEditRel &d) {
            // An empty string, tested by its first character, leaves that list with nothing
            // picked.
            if (*c.relationship)
                select(d.dblRels, c.relationship);
            if (*c.related)
                select(d.dblConcepts, c.related);
            d.cmdAdd->click();
            EXPECT_EQ(d.isShown(), c.dialogStays);
            if (d.isShown())
                d.cmdClose->click();
        });
        main->mnuRelAdd_Click();
        // The last box asked must carry exactly the case's message, not merely some box.
        EXPECT_EQ(boxes.asked().back().prompt, c.message);
        EXPECT_EQ(count("SELECT COUNT(*) FROM RELATIONS"), before);
    }
}

TEST_F(PanesTest, AttributesWithAndWithoutDefaultAndDuplicatesRefused)
{
    // A quoted value full of double quotes and an OR must be stored and listed literally, as one
    // row. Adding "red" again with the default flag on is still refused, so a duplicate is judged
    // by attribute and value alone, whatever the flag.
    const struct Case {
        const char *value;
        bool isDefault;
        const char *item;
        const char *refusal;  // nullptr: added
    } cases[] = {
        {"red", false, "COLOR : red", nullptr},
        {"blue", true, "COLOR : blue (by default)", nullptr},
        {"x\" OR \"a\"=\"a", false, "COLOR : x\" OR \"a\"=\"a", nullptr},
        {"red", true, nullptr, "Attribute-value pair exists."},
        {"", false, nullptr, "You must type in a value (literal or numerical)."},
    };
    showConcept("CAR");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        // The attribute dialog is not modal here, so each case opens it again and drives it
        // directly after the call returns.
        main->mnuAttrAdd_Click();
        const auto dialogs = ui::forms().ofType<frmEditRel>();
        // Exactly one dialog per case proves the previous case's dialog was closed, both after
        // adds and after refusals.
        ASSERT_EQ(dialogs.size(), 1u);
        frmEditRel &d = *dialogs.front();
        EXPECT_EQ(d.caption(), "Add Attribute");
        EXPECT_TRUE(d.isShown());
        EXPECT_TRUE(d.dblConcepts->isHidden());
        EXPECT_EQ(d.Label2->text(), "ATTRIBUTE");
        EXPECT_EQ(d.Label3->text(), "VALUE");
        EXPECT_TRUE(rows(d.dblRels).contains("COLOR"));
        EXPECT_FALSE(rows(d.dblRels).contains("HAS-PART"));
        const int before = count("SELECT COUNT(*) FROM ATTRIBUTES");
        select(d.dblRels, "COLOR");
        d.txtValue->setText(QString::fromUtf8(c.value));
        d.chkDefault->setChecked(c.isDefault);
        // A box is queued only for refusals; a successful add asks nothing.
        if (c.refusal)
            boxes.expect(c.refusal);
        d.cmdAdd->click();
        if (c.item) {
            EXPECT_TRUE(items(main->lstAttrs).contains(c.item));
        }
        // Each add raises the count by exactly one; for example, "red" takes it from 0 to 1. A
        // refusal leaves it as it was.
        EXPECT_EQ(count("SELECT COUNT(*) FROM ATTRIBUTES"), before + (c.refusal ? 0 : 1));
        if (d.isShown())
            d.cmdClose->click();
        EXPECT_TRUE(ui::forms().ofType<frmEditRel>().empty());
    }
    // Only the three accepted cases leave rows: red, blue and the quoted value.
    EXPECT_EQ(items(main->lstAttrs).size(), 3);
}

// Both dialogs opened on CAR follow every concept shown afterwards. For the root, an attribute and
// a relation they disable Add. Calling the handler directly still refuses, so the check does not
// rest on the disabled button alone.
TEST_F(PanesTest, OpenAttributeDialogsFollowTheShownConceptAndRefuseTheRootAndSlotConcepts)
{
    showConcept("CAR");
    main->mnuAttrAdd_Click();
    main->mnuAttrAdd_Click();
    const auto dialogs = ui::forms().ofType<frmEditRel>();
    ASSERT_EQ(dialogs.size(), 2u);

    for (const char *refused : {"ALL", "COLOR", "HAS-PART"}) {
        SCOPED_TRACE(refused);
        showConcept(refused);
        EXPECT_EQ(dialogs[0]->txtConcept1->text(), refused);
        EXPECT_FALSE(dialogs[0]->cmdAdd->isEnabled());
        select(dialogs[0]->dblRels, "SIZE");
        dialogs[0]->txtValue->setText("big");
        boxes.expect("Attribute-value pairs can be added only to objects and events");
        // Calling the handler directly gets past the disabled button, to prove the handler refuses
        // on its own.
        dialogs[0]->cmdAdd_Click();
        EXPECT_TRUE(dialogs[0]->isShown());
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTRIBUTES"), 0);

    showConcept("WHEEL");
    for (const auto &d : dialogs) {
        EXPECT_TRUE(d->cmdAdd->isEnabled());
        select(d->dblRels, "SIZE");
        // Different values keep the second add from being refused as a duplicate of the first.
        d->txtValue->setText(d == dialogs[0] ? "big" : "small");
        d->cmdAdd->click();
        // After a successful add each dialog is unloaded, not just hidden.
        EXPECT_FALSE(d->isLoaded());
    }
    EXPECT_EQ(items(main->lstAttrs), (QStringList{"SIZE : big", "SIZE : small"}));
    // Both rows land on WHEEL, the concept shown when Add was clicked; none land on CAR, where the
    // dialogs were opened.
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTRIBUTES WHERE Concept = 'CAR'"), 0);
}

TEST_F(PanesTest, DontInheritFillsAndLocksTheValueAndGivesItBack)
{
    showConcept("CAR");
    main->mnuAttrAdd_Click();
    frmEditRel &d = *ui::forms().first<frmEditRel>();
    d.chkDefault->setChecked(true);
    // The first click fills and locks the value and clears and disables the default box. The
    // second click empties and unlocks the value and enables the box again, but does not restore
    // its earlier check.
    d.chkNothing->click();
    EXPECT_EQ(d.txtValue->text(), "*NOTHING*");
    EXPECT_TRUE(d.txtValue->isReadOnly());
    EXPECT_FALSE(d.chkDefault->isChecked());
    EXPECT_FALSE(d.chkDefault->isEnabled());
    d.chkNothing->click();
    EXPECT_EQ(d.txtValue->text(), "");
    EXPECT_FALSE(d.txtValue->isReadOnly());
    EXPECT_FALSE(d.chkDefault->isChecked());
    EXPECT_TRUE(d.chkDefault->isEnabled());
}

TEST_F(PanesTest, DeleteActsOnTheRowOfTheItemWhateverItsTextHolds)
{
    // identifiers with " : " are possible with the naming restriction off
    count("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('A : B', 1, 1)");
    // The related concept's identifier itself holds " : ", so splitting the item text at the
    // separator would find the wrong concept.
    AddRelationPair("CAR", "HAS-PART", "A : B", true);
    AddRelationPair("CAR", "HAS-PART", "WHEEL", false);
    AddAttributeValue("CAR", "COLOR", "x\" OR \"a\"=\"a", false);
    // This value reads like a default flag but is literal text, stored with the flag off. Deleting
    // it must hit this row and not be misread from the text.
    AddAttributeValue("CAR", "COLOR", "grey (by default)", false);
    AddAttributeValue("WHEEL", "COLOR", "black", false);
    const struct Case {
        QListWidget *list;
        const char *item;
        const char *menuItem;
        const char *question;
        const char *table;
        // Trace for the attribute cases: 3 rows exist in all, counting WHEEL's black. Deleting the
        // quoted value leaves 2, and deleting grey leaves 1.
        int rowsLeft;  // in that table, over the whole file
    } cases[] = {
        {main->lstRels, "HAS-PART : A : B (by default)", "Delete selected relation",
         "Confirm deletion of relation:\r\nCAR : HAS-PART : A : B (by default)", "RELATIONS WHERE Concept2 = 'A : B' OR Concept1 = 'A : B'", 0},
        {main->lstAttrs, "COLOR : x\" OR \"a\"=\"a", "Delete selected attribute",
         "Confirm deletion of Attribute:\r\nCOLOR : x\" OR \"a\"=\"a", "ATTRIBUTES", 2},
        {main->lstAttrs, "COLOR : grey (by default)", "Delete selected attribute",
         "Confirm deletion of Attribute:\r\nCOLOR : grey (by default)", "ATTRIBUTES", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        showConcept("CAR");
        select(c.list, c.item);
        // A Yes answer is queued for the confirmation, whose prompt must hold the item's full
        // text.
        boxes.expect(c.question, ui::Answer::Yes);
        popups.choose(c.menuItem);
        rightClickPane(c.list);
        EXPECT_EQ(boxes.asked().back().title, "Confirm Delete");
        EXPECT_FALSE(items(c.list).contains(c.item));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + c.table), c.rowsLeft);
    }
    // The WHEEL relation added with the flag off is untouched, and lists without the suffix.
    EXPECT_EQ(items(main->lstRels), QStringList{"HAS-PART : WHEEL"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTRIBUTES WHERE Concept = 'WHEEL'"), 1);
}

TEST_F(PanesTest, DeletingARowGoneMeanwhileSaysSoAndNoAnswersKeepIt)
{
    AddRelationPair("CAR", "HAS-PART", "WHEEL", false);
    AddAttributeValue("CAR", "COLOR", "red", false);
    showConcept("CAR");

    select(main->lstRels, "HAS-PART : WHEEL");
    // Answering No keeps both rows of the pair: CAR to WHEEL and its inverse, WHEEL to CAR, making
    // 2.
    boxes.expect("Confirm deletion of relation:", ui::Answer::No);
    main->mnuRelDelete_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELATIONS WHERE Concept1 IN ('CAR', 'WHEEL')"), 2);

    // The row is deleted behind the pane, which still lists it. The confirmed delete that follows
    // then finds nothing and reports so.
    OntologyDB.execute("DELETE FROM RELATIONS WHERE Concept1 = 'CAR'");
    select(main->lstRels, "HAS-PART : WHEEL");
    // Both boxes are queued in the order they are asked: the confirmation first, then the report
    // that nothing was deleted.
    boxes.expect("Confirm deletion of relation:", ui::Answer::Yes).expect("Nothing was deleted");
    main->mnuRelDelete_Click();
    OntologyDB.execute("DELETE FROM ATTRIBUTES");
    select(main->lstAttrs, "COLOR : red");
    boxes.expect("Confirm deletion of Attribute:", ui::Answer::Yes).expect("Nothing was deleted");
    main->mnuAttrDelete_Click();
    EXPECT_TRUE(items(main->lstRels).isEmpty());
    // The inverse WHEEL row stays, because the delete found nothing for the row it was given and
    // so removed nothing else.
    EXPECT_EQ(count("SELECT COUNT(*) FROM RELATIONS WHERE Concept1 = 'WHEEL'"), 1) << "no other row is touched";
}

TEST_F(PanesTest, FollowingAnItemGoesToTheRelationOrTheRelatedConcept)
{
    count("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('A : B', 1, 1)");
    AddRelationPair("CAR", "HAS-PART", "A : B", true);
    // Giving PART-OF a domain makes its relations pane list the domain EVENT, which the last case
    // double-clicks.
    AddSlotConcept("PART-OF", DomainSlot, "EVENT");
    const struct Case {
        const char *conceptId;
        const char *item;
        void (frmOntoEdit::*command)();
        const char *target;
    } cases[] = {
        {"CAR", "HAS-PART : A : B (by default)", &frmOntoEdit::mnuRelGoToRel_Click, "HAS-PART"},
        {"CAR", "HAS-PART : A : B (by default)", &frmOntoEdit::mnuRelGoToConcept_Click, "A : B"},
        {"CAR", "HAS-PART : A : B (by default)", &frmOntoEdit::lstRels_DblClick, "A : B"},
        {"PART-OF", "EVENT", &frmOntoEdit::lstRels_DblClick, "EVENT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target);
        showConcept(c.conceptId);
        select(main->lstRels, c.item);
        (main.get()->*c.command)();
        EXPECT_EQ(main->CurrentConcept, c.target);
    }
}

TEST_F(PanesTest, ThePopUpsOfThePanesByConceptAndSelection)
{
    AddRelationPair("CAR", "HAS-PART", "WHEEL", false);
    // the root offers none: an unexpected pop-up would fail the test
    showConcept("ALL");
    // With nothing queued for the root, both right clicks must open no pop-up at all.
    rightClickPane(main->lstRels);
    rightClickPane(main->lstAttrs);

    showConcept("ENGINE");  // no relations
    // Each queued dismissal answers one pop-up: here, one for each pane of ENGINE.
    popups.chooseNothing().chooseNothing();
    rightClickPane(main->lstRels);
    rightClickPane(main->lstAttrs);
    showConcept("CAR");
    select(main->lstRels, "HAS-PART : WHEEL");
    popups.chooseNothing();
    rightClickPane(main->lstRels);
    // A left click on the current row adds no pop-up, so five pop-ups in all are recorded.
    clickRow(main->lstRels, main->lstRels->currentIndex());  // only the right button pops up
    showConcept("PART-OF");
    popups.chooseNothing().chooseNothing();
    rightClickPane(main->lstRels);
    rightClickPane(main->lstAttrs);

    // Order of recording: ENGINE's relations and attributes, CAR's relations with a row selected,
    // then PART-OF's two panes, which are titled Domain and Range.
    const auto &shown = popups.shown();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].title, "Relationship");
    EXPECT_TRUE(shown[0].item("Add relation")->enabled);
    // With no row selected, only Add is enabled; shown[2] has a selected row and enables Delete
    // and Go To.
    EXPECT_FALSE(shown[0].item("Delete selected relation")->enabled);
    EXPECT_FALSE(shown[0].item("Go To...")->enabled);
    EXPECT_EQ(shown[1].title, "Attribute");
    EXPECT_FALSE(shown[1].item("Delete selected attribute")->enabled);
    EXPECT_TRUE(shown[2].item("Delete selected relation")->enabled);
    EXPECT_TRUE(shown[2].item("Go To...")->enabled);
    EXPECT_EQ(shown[3].title, "Domain");
    EXPECT_EQ(shown[4].title, "Range");
    // Showing PART-OF also renames the two pane labels to its domains and ranges.
    EXPECT_EQ(main->lblRels->text(), "LOCAL DOMAINS");
    EXPECT_EQ(main->lblAttrs->text(), "LOCAL RANGES");
}

TEST_F(PanesTest, OpenRelationDialogsTakeInConceptsAddedWhenTold)
{
    showConcept("CAR");
    main->mnuAttrAdd_Click();
    frmEditRel &d = *ui::forms().first<frmEditRel>();
    ASSERT_FALSE(rows(d.dblRels).contains("WEIGHT"));
    // The new concept goes straight into the database, so the open dialog has no way to see it
    // until it is told.
    count("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('WEIGHT', 3, 1)");
    EXPECT_FALSE(rows(d.dblRels).contains("WEIGHT")) << "the rows on show stay until the dialog is told";
    d.followConceptChanges(ConceptChanges::adding({"WEIGHT"}));
    EXPECT_TRUE(rows(d.dblRels).contains("WEIGHT"));
    EXPECT_EQ(d.txtConcept1->text(), "CAR");
    select(d.dblRels, "WEIGHT");
    d.txtValue->setText("2 t");
    d.cmdAdd->click();
    // The pane holds only the row just added, stored under CAR.
    EXPECT_EQ(items(main->lstAttrs), QStringList{"WEIGHT : 2 t"});
}

TEST_F(PanesTest, AnAttributeDialogWhoseConceptWasDeletedAddsNothing)
{
    showConcept("WHEEL");
    main->mnuAttrAdd_Click();
    frmEditRel &d = *ui::forms().first<frmEditRel>();
    OntologyDB.execute("DELETE FROM CONCEPTS WHERE Concept = 'WHEEL'");
    d.followConceptChanges(ConceptChanges::removing({"WHEEL"}));  // a broken-invariant box here would fail the test
    EXPECT_FALSE(d.cmdAdd->isEnabled());
    select(d.dblRels, "SIZE");
    d.txtValue->setText("big");
    boxes.expect("The concept WHEEL no longer exists.");
    d.cmdAdd_Click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ATTRIBUTES"), 0);
}

// Which controls each mode of the relation dialog shows, and with which captions.
TEST_F(PanesTest, EachModeOfTheRelationDialogShowsItsControls)
{
    // Two cases share the caption "Add Range": with rangeIsValue the concept list gives way to the
    // value box. For example, "Add Domain" hides the default box but shows "don't inherit", while
    // "Add Range" hides both.
    struct Case {
        const char *caption;
        bool rangeIsValue;
        bool rels, isa, concepts, value, isDefault, nothing;
        const char *isaText, *add, *close, *label2, *label3;
    } cases[] = {
        {"Add Relation", false, true, false, true, false, true, true, "", "&Add", "&Close", "RELATIONSHIP",
         "RELATED CONCEPT"},
        {"Add Attribute", false, true, false, false, true, true, true, "", "&Add", "&Close", "ATTRIBUTE", "VALUE"},
        {"Add ISA link", false, false, true, true, false, true, true, "ISA", "&Add", "&Cancel", "RELATIONSHIP",
         "RELATED CONCEPT"},
        {"Edit ISA link", false, false, true, true, false, true, true, "ISA", "&Modify", "&Cancel", "RELATIONSHIP",
         "RELATED CONCEPT"},
        {"Add Domain", false, false, true, true, false, false, true, "DOMAIN", "&Add", "&Cancel", "RELATIONSHIP",
         "RELATED CONCEPT"},
        {"Add Range", false, false, true, true, false, false, false, "RANGE", "&Add", "&Cancel", "RELATIONSHIP",
         "RELATED CONCEPT"},
        {"Add Range", true, false, true, false, true, false, false, "RANGE", "&Add", "&Cancel", "RELATIONSHIP",
         "RELATED CONCEPT"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.caption) + (c.rangeIsValue ? " of an attribute" : ""));
        // The dialog is built apart from the main window, then loaded, arranged and unloaded once
        // per case.
        auto d = ui::makeForm<frmEditRel>();
        d->load();
        d->arrange(c.caption, "CAR", c.rangeIsValue);
        EXPECT_EQ(!d->dblRels->isHidden(), c.rels);
        EXPECT_EQ(!d->txtISA->isHidden(), c.isa);
        EXPECT_EQ(!d->dblConcepts->isHidden(), c.concepts);
        EXPECT_EQ(!d->txtValue->isHidden(), c.value);
        EXPECT_EQ(!d->chkDefault->isHidden(), c.isDefault);
        EXPECT_EQ(!d->chkNothing->isHidden(), c.nothing);
        // The ISA box text, which is ISA, DOMAIN or RANGE, is checked only where the box is shown.
        if (c.isa) {
            EXPECT_EQ(d->txtISA->text(), c.isaText);
        }
        // Only "Edit ISA link" relabels Add as &Modify. Every mode except Add Relation and Add
        // Attribute labels Close as &Cancel.
        EXPECT_EQ(d->cmdAdd->text(), c.add);
        EXPECT_EQ(d->cmdClose->text(), c.close);
        EXPECT_EQ(d->Label2->text(), c.label2);
        EXPECT_EQ(d->Label3->text(), c.label3);
        EXPECT_TRUE(d->txtConcept1->isReadOnly());
        d->unload();
    }
}

// Every pane with a pop-up opens it by the keys as by the right button, at its current
// row, so that the commands only a pop-up holds are within the keyboard's reach.
TEST_F(PanesTest, EveryPaneOpensItsPopupByTheKeysAtItsRow)
{
    showConcept("CAR");
    struct Case {
        const char *what;
        QAbstractItemView *pane;
        const char *title;
    } cases[] = {
        {"concept list", main->dblConcepts, "Concept"}, {"names", main->lvwNames, "Name"},
        {"IS-A links", main->lstISA, "ISA"},            {"relations", main->lstRels, "Relationship"},
        {"attributes", main->lstAttrs, "Attribute"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showPane(c.pane);
        // A pane with rows but no current row gets its first row clicked, so that the pop-up has a
        // row to open at.
        if (c.pane->model()->rowCount() > 0 && !c.pane->currentIndex().isValid())
            clickRow(c.pane, c.pane->model()->index(0, 0));
        expectPopupByEveryWay(popups, c.pane, c.title);
    }
}

// A row reached by Tab is current and, in these panes of one row at a time, selected: the
// pop-up the keys open there acts on it with every command it holds.
TEST_F(PanesTest, ThePopupTheKeysOpenActsOnTheRowItOpenedAt)
{
    addIsA({{"VEHICLE", "OBJECT"}, {"CAR", "VEHICLE"}, {"SEDAN", "CAR"}});
    AddRelationPair("CAR", "HAS-PART", "WHEEL", false);
    AddRelationPair("CAR", "HAS-PART", "ENGINE", false);
    AddAttributeValue("CAR", "COLOR", "red", false);
    AddAttributeValue("CAR", "COLOR", "blue", false);
    AddSlotConcept("PART-OF", DomainSlot, "EVENT");
    AddSlotConcept("PART-OF", RangeSlot, "EVENT");
    // Each pane starts with two rows. After a delete, the row that was first is gone and exactly
    // one row remains.
    const auto gone = [](QListWidget *list) {
        return [list](const QString &first) {
            EXPECT_FALSE(items(list).contains(first));
            EXPECT_EQ(items(list).size(), 1);
        };
    };
    const auto goneTo = [this](std::function<QString(const QString &)> target) {
        return [this, target](const QString &first) { EXPECT_EQ(main->CurrentConcept, target(first)); };
    };
    struct Case {
        const char *what;
        const char *conceptId;
        QAbstractItemView *pane;
        const char *menuItem;
        const char *question;  // answered Yes, and naming the first row; nullptr: none
        std::function<void(const QString &first)> check;  // the command acted on the first row
    } cases[] = {
        {"IS-A, delete", "CAR", main->lstISA, "Delete selected link", "Confirm deletion of link:", gone(main->lstISA)},
        {"relations, go to the relation", "CAR", main->lstRels, "Go To... > Relation", nullptr,
         goneTo([](const QString &first) { return first.section(" : ", 0, 0); })},
        {"relations, go to the related concept", "CAR", main->lstRels, "Go To... > Related Concept", nullptr,
         goneTo([](const QString &first) { return first.section(" : ", 1); })},
        {"relations, delete", "CAR", main->lstRels, "Delete selected relation", "Confirm deletion of relation:",
         gone(main->lstRels)},
        {"attributes, delete", "CAR", main->lstAttrs, "Delete selected attribute", "Confirm deletion of Attribute:",
         gone(main->lstAttrs)},
        {"inheritance, go to the attribute", "SEDAN", main->lvwInherit, "Go to Attribute", nullptr,
         goneTo([](const QString &first) { return first; })},
        {"domains, delete", "PART-OF", main->lstRels, "Delete selected Domain", "Confirm deletion of DOMAIN:",
         gone(main->lstRels)},
        {"ranges, delete", "PART-OF", main->lstAttrs, "Delete selected Range", "Confirm deletion of RANGE:",
         gone(main->lstAttrs)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        showConcept(c.conceptId);
        showPane(c.pane);
        // The cumulative view is chosen so that SEDAN's inheritance pane holds more than one row.
        if (c.pane == main->lvwInherit)
            main->optCumulative->click();
        // At least two rows are needed, so a delete of the first row can be told apart from a
        // delete of another.
        ASSERT_GT(c.pane->model()->rowCount(), 1);
        const QString first = c.pane->model()->index(0, 0).data().toString();
        // Tab from the control before it, as the user reaches the pane.
        QWidget *before = c.pane->previousInFocusChain();
        // Controls that are hidden, disabled or take no focus are skipped, so the Tab starts from
        // one the user could stand on.
        while (before->focusPolicy() == Qt::NoFocus || !before->isVisible() || !before->isEnabled())
            before = before->previousInFocusChain();
        keys::focusBox(before);
        keys::press(Qt::Key_Tab);
        ASSERT_EQ(keys::focus(), c.pane);
        ASSERT_EQ(c.pane->currentIndex().row(), 0);
        if (c.question)
            boxes.expect(c.question, ui::Answer::Yes);
        popups.choose(c.menuItem);
        // The menu key opens the pop-up at the current row, where the queued item is picked.
        keys::press(Qt::Key_Menu);
        // Every queued box must have been asked. On failure, the prompts asked are printed.
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        if (c.question) {
            ASSERT_FALSE(boxes.asked().empty());
            // A prompt ending in the first row's text shows that the command acted on the row the
            // keys opened at.
            EXPECT_TRUE(boxes.asked().back().prompt.endsWith(first)) << boxes.asked().back().prompt.toStdString();
        }
        c.check(first);
    }
}

// A partial tree left open with its property panels shows the concept's relations and
// attributes as each command of the main window leaves them, the row the user clicked
// in a panel kept current while it is there.
TEST_F(PanesTest, APartialTreesPanelsFollowTheSlotsTheMainWindowChanges)
{
    AddRelationPair("CAR", "HAS-PART", "WHEEL", false);
    showConcept("CAR");
    main->mnuTreeSelConcept_Click();
    const auto trees = ui::forms().ofType<frmPartTree>();
    ASSERT_EQ(trees.size(), 1u);
    frmPartTree &tree = *trees.front();
    // The tree is shown and made active before the properties button is triggered, which opens its
    // panels.
    tree.show();
    QApplication::setActiveWindow(tree.window());
    tree.ToolBar1->button(QStringLiteral("properties"))->trigger();
    ASSERT_EQ(items(tree.lstRels), QStringList{"HAS-PART : WHEEL"});
    // The clicked row must stay current through each refresh that the cases below cause.
    clickRow(tree.lstRels, tree.lstRels->model()->index(0, 0));

    // The cases run in order, each on the rows the one before left, so the expected lists build up
    // and then shrink again.
    const struct Case {
        const char *command;
        std::function<void()> run;
        QStringList rels, attrs;
    } cases[] = {
        {"Add Attribute",
         [&] {
             main->mnuAttrAdd_Click();
             const auto d = ui::forms().first<frmEditRel>();
             ASSERT_TRUE(d);
             select(d->dblRels, "COLOR");
             d->txtValue->setText("red");
             d->cmdAdd->click();
         },
         {"HAS-PART : WHEEL"},
         {"COLOR : red"}},
        {"Add Relation",
         [&] {
             // The relation dialog runs modally here, so its script is queued before the menu
             // command that opens it.
             modals.expect<frmEditRel>([](frmEditRel &d) {
                 select(d.dblRels, "MADE-OF");
                 select(d.dblConcepts, "ENGINE");
                 d.cmdAdd->click();
             });
             main->mnuRelAdd_Click();
         },
         {"HAS-PART : WHEEL", "MADE-OF : ENGINE"},
         {"COLOR : red"}},
        {"Delete Attribute",
         [&] {
             select(main->lstAttrs, "COLOR : red");
             boxes.expect("Confirm deletion of Attribute:", ui::Answer::Yes);
             main->mnuAttrDelete_Click();
         },
         {"HAS-PART : WHEEL", "MADE-OF : ENGINE"},
         {}},
        {"Delete Relation",
         [&] {
             select(main->lstRels, "MADE-OF : ENGINE");
             boxes.expect("Confirm deletion of relation:", ui::Answer::Yes);
             main->mnuRelDelete_Click();
         },
         {"HAS-PART : WHEEL"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        c.run();
        EXPECT_EQ(items(tree.lstRels), c.rels);
        EXPECT_EQ(items(tree.lstAttrs), c.attrs);
        ASSERT_TRUE(tree.lstRels->currentItem());
        EXPECT_EQ(tree.lstRels->currentItem()->text(), "HAS-PART : WHEEL") << "the row clicked stays current";
    }
}
