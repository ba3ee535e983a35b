// Browsing and searching in the main window: the concept list, the search box, going
// to a concept, the panes and the status bar.

#include "ConceptEditorFixture.h"
#include "editor/frmEditRel.h"
#include "support/UserKeys.h"
#include "support/UserClicks.h"
#include "tools/frmOntoOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

// A focus event sent directly runs the box's focus handling without any real change of focus or
// window activation.
void focus(QWidget *w, QEvent::Type type)
{
    QFocusEvent e(type);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace

using ConceptListTest = ConceptEditorTest;

// A new ontology opens on AGENT with nothing filtered, so the listed and total counts are equal.
// Panel 1 shows the subset, panel 2 the type word, panel 3 the listed count and panel 4 the total.
TEST_F(ConceptListTest, OpeningShowsTheFirstConceptAndTheCounts)
{
    const int total = count("SELECT COUNT(*) FROM CONCEPTS");
    EXPECT_EQ(main->CurrentConcept, "AGENT");
    EXPECT_EQ(main->dblConcepts->text(), "AGENT");
    EXPECT_EQ(main->ListedCount, total);
    EXPECT_EQ(panel(3), QString::number(total) + " listed");
    EXPECT_EQ(panel(4), QString::number(total) + " total");
    EXPECT_EQ(panel(1), "General");
    EXPECT_EQ(panel(2), "RELATION");
}

// For each concept, the panel's type word, the parents pane, the number of subclasses and the
// definition pane must all follow the concept chosen.
TEST_F(ConceptListTest, EachConceptIsShownWithItsPanes)
{
    struct Case {
        const char *concept_;
        const char *typeWord;
        QStringList parents;
        int subclasses;
    } cases[] = {
        {"ALL", "SPECIAL", {}, 6},
        {"COLOR", "ATTRIBUTE", {"ATTRIBUTE"}, 0},
        {"RELATION", "RELATION", {"ALL"}, 12},
        {"OBJECT", "OBJECT", {"ALL"}, 0},
        {"EVENT", "EVENT", {"ALL"}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.concept_);
        main->GoToConcept(QString::fromLatin1(c.concept_));
        EXPECT_EQ(main->CurrentConcept, c.concept_);
        EXPECT_EQ(main->dblConcepts->text(), c.concept_);
        EXPECT_EQ(panel(2), c.typeWord);
        EXPECT_EQ(items(main->lstISA), c.parents);
        EXPECT_EQ(count(main->lstSubclasses), c.subclasses);
        EXPECT_EQ(main->txtDef->toPlainText(), ConceptDefinition(main->CurrentConcept));
    }
    EXPECT_TRUE(main->txtDef->isReadOnly());
}

// The search is a literal, case-blind prefix: "[", "#" and "?" find the concepts that begin with
// them, while "*" finds nothing because "CAR*" only ends with it. With Naming on, "col_" is shown
// as COL-: the list moved to COLOR on "col", and then stayed there because nothing begins with
// COL-. No case may raise a message box.
TEST_F(ConceptListTest, TypingSearchesByLiteralPrefixWithoutRegardToCase)
{
    OntologyInfo.Naming = false;
    for (const char *id : {"[X]", "CAR*", "#9", "?Q", "car-park"})
        addConcept(QString::fromLatin1(id), "OBJECT");
    rebuild();
    const size_t asked = boxes.asked().size();
    struct Case {
        bool naming;
        const char *typed;
        const char *box;
        const char *current;  // nullptr: as it was before typing
    } cases[] = {
        {false, "ca", "ca", "CAR*"},      {false, "CAR*", "CAR*", "CAR*"}, {false, "[", "[", "[X]"},
        {false, "#", "#", "#9"},              {false, "?", "?", "?Q"},         {false, "*", "*", nullptr},
        {false, "zz", "zz", nullptr},         {true, "ca", "CA", "CAR*"},      {true, "car park", "CAR-PARK", "car-park"},
        {true, "col_", "COL-", "COLOR"},      {true, "co", "CO", "COLOR"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        OntologyInfo.Naming = c.naming;
        // The list returns to OBJECT before each case, so a case that finds nothing must leave it
        // there.
        main->GoToConcept("OBJECT");
        keys::focusBox(main->txtCptSearch);
        main->txtCptSearch->clear();
        keys::type(QString::fromLatin1(c.typed));
        EXPECT_EQ(main->txtCptSearch->text(), c.box);
        EXPECT_EQ(main->CurrentConcept, c.current ? c.current : "OBJECT");
        EXPECT_EQ(main->dblConcepts->text(), main->CurrentConcept);
    }
    EXPECT_EQ(boxes.asked().size(), asked);
}

// Focus empties the box; leaving it shows the "Search..." hint without moving the list.
TEST_F(ConceptListTest, FocusEmptiesTheBoxAndLeavingItShowsTheHint)
{
    main->GoToConcept("COLOR");
    focus(main->txtCptSearch, QEvent::FocusIn);
    EXPECT_EQ(main->txtCptSearch->text(), "");
    focus(main->txtCptSearch, QEvent::FocusOut);
    EXPECT_EQ(main->txtCptSearch->text(), "Search...");
    EXPECT_EQ(main->CurrentConcept, "COLOR");
}

// A paste goes through the identifier rule even with Naming off: "a b_c!" becomes A-B-C, and 300
// x's are cut to 255 capitals. Ctrl+C on an empty box leaves the clipboard as it was.
TEST_F(ConceptListTest, PastingAppendsTheIdentifierRuleOneCharacterAtATime)
{
    QClipboard *clipboard = QApplication::clipboard();
    OntologyInfo.Naming = false;
    keys::focusBox(main->txtCptSearch);
    keys::pasteCtrlV("a b_c!");
    EXPECT_EQ(main->txtCptSearch->text(), "A-B-C");

    main->txtCptSearch->clear();
    keys::pasteCtrlV(QString(300, QLatin1Char('x')));
    EXPECT_EQ(main->txtCptSearch->text(), QString(255, QLatin1Char('X')));

    main->txtCptSearch->clear();
    clipboard->setText("kept");
    keys::press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "kept");
    main->txtCptSearch->setText("COL");
    keys::press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), "COL");
}

// The search box must pass the same shared key cases as the add dialog's name box.
TEST_F(ConceptListTest, EveryWayIntoTheSearchBoxFollowsTheNamingRestriction)
{
    OntologyInfo.Naming = true;
    keys::runKeyCases(main->window(), main->txtCptSearch, [this] { return main->txtCptSearch->text(); },
                      [this](const QString &t) { main->txtCptSearch->setText(t); }, keys::identifierKeyCases());
    keys::expectKeysPassOn(main->window(), main->txtCptSearch);
}

// Going to a concept must not be skipped when the request matches the last one. This holds for
// GoToConcept and for WriteSearch with the same text.
TEST_F(ConceptListTest, GoingToTheSameConceptTwiceShowsItBothTimes)
{
    const size_t asked = boxes.asked().size();
    main->GoToConcept("COLOR");
    showPane(main->dblConcepts);
    // Clicking the last row moves the list away from COLOR first.
    clickRow(main->dblConcepts, main->dblConcepts->model()->index(main->dblConcepts->rowCount() - 1, 0));
    ASSERT_NE(main->CurrentConcept, "COLOR");
    main->GoToConcept("COLOR");
    EXPECT_EQ(main->CurrentConcept, "COLOR");

    // Other windows write the search box; the same text twice still shows the concept.
    main->WriteSearch("SHAPE");
    main->GoToConcept("OBJECT");
    main->WriteSearch("SHAPE");
    EXPECT_EQ(main->CurrentConcept, "SHAPE");
    EXPECT_EQ(boxes.asked().size(), asked);
}

// Typing on while the list stays on the same concept must not refill its panes: at a
// large ontology every refill is a stall between two keys.
TEST_F(ConceptListTest, AKeyThatKeepsTheConceptLeavesItsPanesAlone)
{
    // A marker row in the parents pane shows whether the panes were filled again, since a refill
    // removes it. CO moves the list from AGENT to COLOR; COL, COLO and the unmatched COLORS keep
    // COLOR, so nothing is refilled; S moves the list to SHAPE.
    struct Case {
        const char *typed;
        const char *shown;
        bool refilled;
    } cases[] = {
        {"CO", "COLOR", true},
        {"COL", "COLOR", false},
        {"COLO", "COLOR", false},
        {"COLORS", "COLOR", false},  // nothing begins so: the list stays where it was
        {"S", "SHAPE", true},
    };
    // The box is emptied so that the first setText is a real change.
    main->txtCptSearch->clear();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        main->lstISA->addItem("marker");  // gone when the panes are filled again
        main->txtCptSearch->setText(QString::fromLatin1(c.typed));
        EXPECT_EQ(main->CurrentConcept, c.shown);
        EXPECT_EQ(main->dblConcepts->text(), c.shown);
        EXPECT_EQ(items(main->lstISA).contains("marker"), !c.refilled);
    }
}

// Only an exact identifier counts: the prefix COL, a lower-case word and an unknown name all leave
// COLOR current and say so in panel 1.
TEST_F(ConceptListTest, GoingToWhatIsNoConceptSaysSoAndStays)
{
    main->GoToConcept("COLOR");
    for (const char *value : {"COL", "black", "*NOTHING*"}) {
        SCOPED_TRACE(value);
        main->GoToConcept(QString::fromLatin1(value));
        EXPECT_EQ(main->CurrentConcept, "COLOR");
        EXPECT_TRUE(panel(1).contains("is not a concept"));
    }
}

// With relations hidden, a double-click on PART-OF offers to change the option, and No stays on
// OBJECT. Asked again, Yes opens the options; once they are cancelled the relation is still
// hidden, so the offer returns, and No ends it.
TEST_F(ConceptListTest, AHiddenConceptIsOfferedThroughTheOptions)
{
    OntologyInfo.ListTop = 2;  // relations hidden
    rebuild();
    const int total = count("SELECT COUNT(*) FROM CONCEPTS");
    // Types 4 and 14 are the ones hidden here, so the listed count is the total minus those.
    EXPECT_EQ(main->ListedCount, total - count("SELECT COUNT(*) FROM CONCEPTS WHERE Type IN (4, 14)"));
    EXPECT_EQ(main->TotalCount, total);
    main->GoToConcept("OBJECT");

    boxes.expect("This concept can't be displayed because it belongs to a set of top nodes", ui::Answer::No);
    // A one-row source replaces the subclasses pane, to put the hidden PART-OF where it can be
    // double-clicked.
    main->lstSubclasses->bind(std::make_shared<ui::StringRows>(QStringList{"PART-OF"}));
    showPane(main->lstSubclasses);
    doubleClickRow(main->lstSubclasses, main->lstSubclasses->model()->index(0, 0));
    EXPECT_EQ(main->CurrentConcept, "OBJECT");

    // Yes opens the options; while they still hide it, the offer comes again.
    boxes.expect("Do you want to change this option?", ui::Answer::Yes).expect("change this option?", ui::Answer::No);
    modals.expect<frmOntoOptions>([](frmOntoOptions &d) { d.cmdCancel->click(); });
    main->GoToConcept("PART-OF");
    EXPECT_EQ(boxes.asked().back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Information);
    // The options command rebuilds the list, which makes its first row current.
    EXPECT_EQ(main->CurrentConcept, "ALL");
}

// ListTop 1 with subset 9, which holds nothing, empties the list. The root becomes current, its
// panes stay empty and the ancestor switch is turned off.
TEST_F(ConceptListTest, AnEmptyListMakesTheRootCurrentWithThePanesCleared)
{
    main->chkActiveAnc->setChecked(true);
    OntologyInfo.ListTop = 1;
    OntologyInfo.ActiveSet = 9;
    rebuild();
    EXPECT_EQ(main->ListedCount, 0);
    EXPECT_EQ(main->CurrentConcept, "ALL");
    EXPECT_EQ(main->lstISA->count(), 0);
    EXPECT_EQ(main->txtDef->toPlainText(), "");
    EXPECT_FALSE(main->chkActiveAnc->isChecked());
    EXPECT_EQ(panel(3), "0 listed");
}

// Ancestors and descendants are listed only while their check boxes are ticked. Ancestors run
// nearest first, so SPORTS-CAR shows CAR, OBJECT, ALL.
TEST_F(ConceptListTest, AncestorsAndDescendantsOnlyWhileEnabled)
{
    addConcept("CAR", "OBJECT");
    addConcept("SPORTS-CAR", "CAR");
    rebuild();
    main->GoToConcept("CAR");
    EXPECT_EQ(count(main->lstAncestors), 0);
    main->chkActiveAnc->setChecked(true);
    EXPECT_EQ(items(main->lstAncestors), (QStringList{"OBJECT", "ALL"}));
    main->chkActivDesc->setChecked(true);
    EXPECT_EQ(items(main->lstDescendants), QStringList{"SPORTS-CAR"});
    showPane(main->lstDescendants);
    doubleClickRow(main->lstDescendants, main->lstDescendants->model()->index(0, 0));
    EXPECT_EQ(main->CurrentConcept, "SPORTS-CAR");
    EXPECT_EQ(items(main->lstAncestors), (QStringList{"CAR", "OBJECT", "ALL"}));
    main->chkActiveAnc->setChecked(false);
    EXPECT_EQ(count(main->lstAncestors), 0);
}

// A NULL definition is shown as Undefined and written back as Undefined, and a NULL subset is
// written back as 1.
TEST_F(ConceptListTest, AMissingDefinitionIsShownAndStoredAsUndefined)
{
    OntologyDB.execute("UPDATE CONCEPTS SET Definition = NULL, Subset_ID = NULL WHERE Concept = 'SHAPE'");
    main->GoToConcept("SHAPE");
    EXPECT_EQ(main->txtDef->toPlainText(), "Undefined");
    EXPECT_EQ(ConceptDefinition("SHAPE"), "Undefined");
    EXPECT_EQ(count("SELECT Subset_ID FROM CONCEPTS WHERE Concept = 'SHAPE'"), 1);
    EXPECT_EQ(panel(1), "General");
}

// A right-click on the current row opens the list's menu. Delete must be there, disabled for ALL
// and enabled for OBJECT.
TEST_F(ConceptListTest, TheListPopupCannotDeleteTheRoot)
{
    struct Case {
        const char *concept_;
        bool deleteEnabled;
    } cases[] = {{"ALL", false}, {"OBJECT", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.concept_);
        main->GoToConcept(QString::fromLatin1(c.concept_));
        // The menu is scripted to close without a choice, so only its items are checked.
        menus.chooseNothing();
        showPane(main->dblConcepts);
        clickRow(main->dblConcepts, main->dblConcepts->model()->index(main->dblConcepts->currentRow(), 0), Qt::RightButton);
        ASSERT_FALSE(menus.shown().empty());
        const PoppedItem *del = menus.shown().back().item("Delete");
        ASSERT_NE(del, nullptr);
        EXPECT_EQ(del->enabled, c.deleteEnabled);
    }
}

TEST_F(ConceptListTest, ClickingARowShowsItOnce)
{
    // The model row comes from RSListConcepts, so the visible rows line up with that record list.
    const QModelIndex size = main->dblConcepts->model()->index(int(main->RSListConcepts->find("SIZE")), 0);
    showPane(main->dblConcepts);
    clickRow(main->dblConcepts, size);
    EXPECT_EQ(main->CurrentConcept, "SIZE");
    EXPECT_EQ(panel(2), "ATTRIBUTE");
    // A repaint of the panes would undo this; clicking the current row again is no change.
    main->lstISA->clear();
    clickRow(main->dblConcepts, size);
    EXPECT_EQ(main->lstISA->count(), 0);
}

// Copy takes only the selected definition text, and copies nothing when none is selected. Cut and
// Paste stay disabled because the pane is read-only.
TEST_F(ConceptListTest, CopyTakesTheSelectedDefinitionText)
{
    main->GoToConcept("COLOR");
    QApplication::clipboard()->setText("before");
    main->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    main->txtDef->selectAll();
    main->mnuEditCopy_Click();
    EXPECT_EQ(QApplication::clipboard()->text(), "The colour of an object.");
    EXPECT_FALSE(main->mnuEditCut->isEnabled());
    EXPECT_FALSE(main->mnuEditPaste->isEnabled());
}

// Closing clears the current concept, the panes, the list and panels 1 to 3.
TEST_F(ConceptListTest, ClosingEmptiesThePanesAndTheirPanels)
{
    main->GoToConcept("COLOR");
    main->mnuFileClose_Click();
    EXPECT_EQ(main->CurrentConcept, "");
    EXPECT_EQ(main->lstISA->count(), 0);
    EXPECT_EQ(main->dblConcepts->rowCount(), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(panel(i), "") << i;
}

// Every list of concepts shows the file as another instance left it, once the user has
// scrolled through it (its pages read again after they left what the list keeps): none
// lost at a page's end, none twice. The row the user chose stays chosen wherever it went,
// and the command acts on it.
TEST_F(ConceptListTest, EachListShowsWhatAnotherInstanceWroteAndKeepsTheChoice)
{
    {
        // One transaction for the 6 pages of rows; five-digit padding keeps K-00000 to K-xxxxx in
        // numeric order, and CAR is added for the pickers.
        db::Transaction tx(OntologyDB);
        for (int i = 0; i < 6 * ConceptList::PageSize; ++i)
            addConcept(QStringLiteral("K-%1").arg(i, 5, 10, QLatin1Char('0')), "OBJECT");
        addConcept("CAR", "OBJECT");
        tx.commit();
    }
    rebuild();
    // A second connection to the same file stands for the other instance.
    db::Database other = db::Database::open(OntologyPath);
    // Deleting K-00496 and K-00497 moves the chosen row up two places; the addition and the other
    // deletion fall in other pages.
    const QString chosen = QStringLiteral("K-00500");
    const auto otherAdds = [&](const QString &id) {
        other.execute("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', 1, 1)", {id});
        other.execute("INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')", {id});
    };
    const auto otherDeletes = [&](const QString &id) { other.execute("DELETE FROM CONCEPTS WHERE Concept = ?", {id}); };

    // In the list's shown, active window: the user clicks the chosen row; the other
    // instance deletes two concepts before it, adds one in another page and deletes one
    // in a third; the user drags the scroll bar down the list and back up. Then the list
    // shows what the query gives, and the command acts on the chosen concept.
    const auto rowsOf = [](const char *sql) {
        QStringList out;
        for (db::Statement st(OntologyDB, sql); st.step();)
            out << st.column(0).toString();
        return out;
    };
    const auto check = [&](ui::DataList *list, const char *sql, const std::function<QString()> &act) {
        keys::focusBox(list);
        // A picker keeps reading its rows while it is shown, so events are run until its source
        // has nothing left to fetch.
        while (list->source()->canFetchMore())  // a picker reads on while it is shown
            QApplication::processEvents();
        // The row index comes from the query's own order, which must match the list's order.
        clickRow(list, list->model()->index(int(rowsOf(sql).indexOf(chosen)), 0));
        ASSERT_EQ(list->text(), chosen);
        otherDeletes("K-00496");
        otherDeletes("K-00497");
        otherAdds("K-02000-X");
        otherDeletes("K-03000");
        QScrollBar *bar = list->verticalScrollBar();
        // The scroll bar moves down in eighths and back up, with a repaint at each step, so that
        // every page is read again after the other instance's changes.
        for (const int step : {1, 2, 3, 4, 5, 6, 7, 8, 7, 6, 5, 4, 3, 2, 1, 0}) {
            bar->setValue(bar->maximum() * step / 8);
            list->viewport()->repaint();
        }
        QApplication::processEvents();
        QStringList shown;
        for (int row = 0; row < list->model()->rowCount(); ++row)
            shown << list->model()->index(row, 0).data().toString();
        EXPECT_EQ(shown, rowsOf(sql));
        EXPECT_EQ(act(), chosen);
        // As it was, for the next list.
        otherAdds("K-00496");
        otherAdds("K-00497");
        otherDeletes("K-02000-X");
        otherAdds("K-03000");
    };
    struct Case {
        const char *what;
        std::function<void()> run;
    } cases[] = {
        {"the main list, every concept",
         [&] {
             check(main->dblConcepts, "SELECT Concept FROM CONCEPTS ORDER BY Concept", [&] {
                 EXPECT_EQ(main->CurrentConcept, chosen);
                 return main->dblConcepts->text();
             });
         }},
        {"the main list, the active subset",
         [&] {
             // Subset 1 holds every K row, because addConcept stores each row in subset 1.
             OntologyInfo.ListTop = 1;
             OntologyInfo.ActiveSet = 1;
             rebuild();
             check(main->dblConcepts, "SELECT Concept FROM CONCEPTS WHERE Subset_ID = 1 ORDER BY Concept", [&] {
                 EXPECT_EQ(main->CurrentConcept, chosen);
                 return main->dblConcepts->text();
             });
         }},
        {"the add dialog's parents",
         [&] {
             const auto dialog = addDialog();
             check(dialog->dblParents, "SELECT Concept FROM CONCEPTS WHERE Type IN (1, 100) ORDER BY Concept", [&] {
                 dialog->txtConcept->setText("NEWEST");
                 dialog->cmdAdd->click();
                 // The new concept must be under the chosen row, read as its first parent.
                 return GetParents("NEWEST").value(0);
             });
             dialog->cmdClose->click();
         }},
        {"the IS-A picker",
         [&] {
             main->GoToConcept("CAR");
             // The picker is modal, so the whole check runs inside the script while the dialog is
             // open.
             modals.expect<frmEditRel>([&](frmEditRel &d) {
                 check(d.dblConcepts, "SELECT Concept FROM CONCEPTS WHERE Type = 1 ORDER BY Concept", [&] {
                     d.cmdAdd->click();  // the main window links what the picker hands it
                     return d.chosenConcept();
                 });
             });
             main->mnuISAAdd_Click();
             // CAR keeps OBJECT and gains the chosen concept.
             EXPECT_EQ(GetParents("CAR"), (QStringList{chosen, "OBJECT"}));
         }},
        {"the relation's picker",
         [&] {
             main->GoToConcept("CAR");
             modals.expect<frmEditRel>([&](frmEditRel &d) {
                 // The relation picker leaves out types 3 and 4.
                 check(d.dblConcepts, "SELECT Concept FROM CONCEPTS WHERE Type NOT IN (3, 4) ORDER BY Concept", [&] {
                     d.dblRels->findFirst([](const QString &t) { return t == "HAS-PART"; });
                     d.cmdAdd->click();
                     return OntologyDB
                         .scalar("SELECT Concept2 FROM RELATIONS WHERE Concept1 = 'CAR' AND Rel = 'HAS-PART'")
                         .toString();
                 });
             });
             main->mnuRelAdd_Click();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.run();
        // Each case that opens a picker must have used its script.
        EXPECT_FALSE(modals.pending());
    }
}
