// Adding concepts and relation pairs through the add-concept dialog, as the user does.

#include "ConceptEditorFixture.h"
#include "support/UserKeys.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using AddConceptTest = ConceptEditorTest;

// One dialog adds four concepts in turn, so each case also checks that the dialog resets for the
// next one. The stored names show the naming rule: "sports car" becomes SPORTS-CAR and "top_speed"
// becomes TOP-SPEED, because spaces and underscores turn into hyphens and letters into capitals.
// The last case puts an object under ALL, the root, which is offered as a parent for every type.
TEST_F(AddConceptTest, EachTypeIsAddedUnderAParentOfItsType)
{
    // With AutoName at 2, each new concept is expected to get exactly one row in the names pane,
    // whose label is checked against ConceptNameToLabel below.
    OntologyInfo.AutoName = 2;
    struct Case {
        int type;
        const char *parent;
        const char *typed;
        const char *stored;
    } cases[] = {
        {1, "OBJECT", "sports car", "SPORTS-CAR"},
        {2, "EVENT", "RACE", "RACE"},
        {3, "ATTRIBUTE", "top_speed", "TOP-SPEED"},
        {1, "ALL", "THING", "THING"},
    };
    // The dialog is opened through the menu handler, so it comes up as the user would see it.
    const auto dialog = addDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption(), "Add Concept");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken per case, because the earlier cases have already raised the total; each addition
        // must add exactly one.
        const qint64 total = main->TotalCount;
        // Cleared so that the notice check below sees only this case's addition.
        editor->told.clear();
        // optCType is indexed by the type number itself, 1 to 4, not from zero.
        dialog->optCType[size_t(c.type)]->click();
        // The parent must be picked after the type click, because the parent list is filled for
        // the chosen type.
        ASSERT_TRUE(pickParent(*dialog, QString::fromLatin1(c.parent)));
        dialog->txtConcept->setText(QString::fromLatin1(c.typed));
        dialog->cmdAdd->click();

        const QString id = QString::fromLatin1(c.stored);
        // Type is an integer column, so the count helper doubles as a reader of a single value.
        EXPECT_EQ(count("SELECT Type FROM CONCEPTS WHERE Concept = ?", {id}), c.type);
        EXPECT_EQ(ConceptDefinition(id), "Undefined");
        // A new concept goes into subset 1.
        EXPECT_EQ(count("SELECT Subset_ID FROM CONCEPTS WHERE Concept = ?", {id}), 1);
        EXPECT_EQ(count("SELECT COUNT(*) FROM ISA WHERE Concept = ? AND ISA = ?", {id, QString::fromLatin1(c.parent)}), 1);
        EXPECT_EQ(main->CurrentConcept, id);
        EXPECT_EQ(main->dblConcepts->text(), id);
        EXPECT_EQ(main->TotalCount, total + 1);
        EXPECT_EQ(panel(4), QString::number(total + 1) + " total");
        // Exactly one notice, holding just this concept: one addition is one change for the linked
        // termbases.
        EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::adding({id})});
        // Only the name row that the naming wrote.
        ASSERT_EQ(main->lvwNames->topLevelItemCount(), 1);
        EXPECT_EQ(main->lvwNames->topLevelItem(0)->text(1), ConceptNameToLabel(id));
        // Ready for the next one, with the new concept among the parents of its type.
        EXPECT_EQ(dialog->txtConcept->text(), "");
        // The type stays chosen, so a run of concepts of one kind needs no extra clicks.
        EXPECT_TRUE(dialog->optCType[size_t(c.type)]->isChecked());
        // The new concept can already be picked as a parent, so the parent list was read again
        // after the addition.
        EXPECT_TRUE(pickParent(*dialog, id));
    }
    // Add never closes the dialog; only Close does.
    EXPECT_TRUE(dialog->isShown());
}

// The count checks that no concept of the type or root is missing, and the per-row loop checks
// that no concept of another type slipped in. Type 100 is the root's type and appears for every
// choice.
TEST_F(AddConceptTest, TheParentsAreOfTheChosenTypeOrTheRoot)
{
    const auto dialog = addDialog();
    for (int type = 1; type <= 4; ++type) {
        SCOPED_TRACE(type);
        dialog->optCType[size_t(type)]->click();
        // All rows are counted without scrolling, which relies on the parent list being loaded
        // whole.
        const int rows = dialog->dblParents->rowCount();
        EXPECT_EQ(rows, count("SELECT COUNT(*) FROM CONCEPTS WHERE Type = ? OR Type = 100", {type}));
        for (int r = 0; r < rows; ++r) {
            const int t = GetConceptType(dialog->dblParents->source()->text(r));
            EXPECT_TRUE(t == type || t == 100);
        }
    }
}

// Each case is refused with a message box. The icon, the title, the text left in the box and every
// table count are then checked. Naming is off so that lower-case and over-long text reaches the
// checks as typed. "object" under ALL is refused because OBJECT exists, so the clash is found
// whatever the case. The length limit depends on the type: 255 characters for an object, 50 for an
// attribute.
TEST_F(AddConceptTest, RefusalsWriteNothing)
{
    OntologyInfo.Naming = false;
    struct Case {
        int type;
        QString typed;
        const char *parent;  // nullptr: none picked
        const char *message;
        ui::Icon icon;
        const char *title;
    } cases[] = {
        {1, "", "OBJECT", "You must specify a concept name", ui::Icon::Exclamation, "Error"},
        {1, "CAR", nullptr, "You must make this concept \r\na CHILD of an existent concept.", ui::Icon::Exclamation, "Error"},
        {1, "OBJECT", "OBJECT", "A concept can't have itself as its superordinate concept.", ui::Icon::Information, "Error"},
        {1, "object", "ALL", "(\"object\")\r\nis already in use. Please, try again.", ui::Icon::Critical, "error"},
        {2, "part-of", "EVENT", "is already in use", ui::Icon::Critical, "error"},
        {1, QString(256, QLatin1Char('L')), "OBJECT", "at most 255 characters", ui::Icon::Exclamation, "Error"},
        {3, QString(51, QLatin1Char('A')), "ATTRIBUTE", "at most 50 characters", ui::Icon::Exclamation, "Error"},
    };
    const auto dialog = addDialog();
    // One snapshot for all cases: a refusal must change none of the seven tables, not just
    // CONCEPTS.
    const QList<int> before = tableCounts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        dialog->optCType[size_t(c.type)]->click();
        // In the case with no parent, the refusal for a missing parent is what is expected.
        if (c.parent) {
            ASSERT_TRUE(pickParent(*dialog, QString::fromLatin1(c.parent)));
        }
        dialog->txtConcept->setText(c.typed);
        // The expected message must be registered before the click, because the box appears during
        // it.
        boxes.expect(QString::fromLatin1(c.message));
        dialog->cmdAdd->click();
        EXPECT_EQ(boxes.asked().back().icon, c.icon);
        EXPECT_EQ(boxes.asked().back().title, c.title);
        // The typed text is kept, so the user can correct it without retyping.
        EXPECT_EQ(dialog->txtConcept->text(), c.typed);
        EXPECT_EQ(tableCounts(), before);
    }
    // No notice for any refusal, since nothing was stored.
    EXPECT_TRUE(editor->told.empty());
}

// With Naming on, "big car_x!" is typed as BIG-CAR-X: letters are raised, the space and underscore
// become hyphens, and "!" is dropped. With Naming off, the text stays as typed. On Add, double
// quotes in both the name and the definition are stored as single quotes.
TEST_F(AddConceptTest, TypedKeysFollowTheNamingRestriction)
{
    const auto dialog = addDialog();
    OntologyInfo.Naming = true;
    // Real key events are used, so the filtering under test is the one on the key path, not on
    // setText.
    keys::focusBox(dialog->txtConcept);
    keys::type("big car_x!");
    EXPECT_EQ(dialog->txtConcept->text(), "BIG-CAR-X");
    // The shared identifier key cases run against this box through its getter and setter.
    keys::runKeyCases(dialog->window(), dialog->txtConcept, [&] { return dialog->txtConcept->text(); },
                      [&](const QString &t) { dialog->txtConcept->setText(t); }, keys::identifierKeyCases());
    // Keys the box does not handle must still reach the window.
    keys::expectKeysPassOn(dialog->window(), dialog->txtConcept);
    OntologyInfo.Naming = false;
    keys::focusBox(dialog->txtConcept);
    dialog->txtConcept->clear();
    keys::type("a \"b\"");
    EXPECT_EQ(dialog->txtConcept->text(), "a \"b\"");
    pickParent(*dialog, "OBJECT");
    dialog->txtDef->setPlainText("say \"hi\"");
    dialog->cmdAdd->click();
    EXPECT_TRUE(exists("a 'b'"));
    EXPECT_EQ(ConceptDefinition("a 'b'"), "say 'hi'");
}

// Adding a relation opens a second, modal dialog for its inverse. The script checks how that
// dialog is set up, fills it and confirms it. Both relations are then stored under RELATION, each
// named as the other's inverse, and they are announced in one notice. "owned by" is pasted with
// setText and still comes out as OWNED-BY, cleaned like the relation's own name.
TEST_F(AddConceptTest, ARelationComesWithItsInverse)
{
    // AutoName 1 is expected to give both relations a name row in English, checked at the end.
    OntologyInfo.AutoName = 1;
    const auto dialog = addDialog();
    dialog->optCType[4]->click();
    ASSERT_TRUE(pickParent(*dialog, "RELATION"));
    dialog->txtConcept->setText("OWNS");
    dialog->txtDef->setPlainText("The owner has the filler.");
    // Registered before the Add click, because the inverse dialog opens and must be answered
    // inside that click.
    modals.expect<frmNewConcept>([](frmNewConcept &inv) {
        EXPECT_EQ(inv.caption(), "Add Inverse Relation");
        EXPECT_TRUE(inv.optCType[4]->isChecked());
        EXPECT_FALSE(inv.optCType[1]->isEnabled());
        EXPECT_FALSE(inv.cmdAdd->isVisible());
        EXPECT_EQ(inv.cmdClose->text(), "&Cancel");
        inv.txtConcept->setText("owned by");  // pasted: cleaned like the relation
        ASSERT_TRUE(pickParent(inv, "RELATION"));
        inv.cmdAddInv->click();
    });
    // Read just before the click, so the expected +2 counts only the pair.
    const qint64 total = main->TotalCount;
    dialog->cmdAdd->click();

    EXPECT_EQ(count("SELECT COUNT(*) FROM CONCEPTS WHERE Concept IN ('OWNS', 'OWNED-BY') AND Type = 4"), 2);
    // The definition typed for OWNS is not copied to its inverse.
    EXPECT_EQ(ConceptDefinition("OWNED-BY"), "Undefined");
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISA WHERE Concept IN ('OWNS', 'OWNED-BY') AND ISA = 'RELATION'"), 2);
    EXPECT_EQ(InverseOf("OWNS"), "OWNED-BY");
    EXPECT_EQ(InverseOf("OWNED-BY"), "OWNS");
    EXPECT_EQ(main->CurrentConcept, "OWNS");
    EXPECT_EQ(main->TotalCount, total + 2);
    // The expected order puts the inverse first.
    EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::adding({"OWNED-BY", "OWNS"})})
        << "the pair is one change";
    EXPECT_EQ(count("SELECT COUNT(*) FROM Names WHERE Concept IN ('OWNS', 'OWNED-BY') AND Lang_ID = 'en'"), 2);
}

// Each case builds the same OWNS relation and answers the inverse dialog differently: cancelled,
// empty, without a parent, the same name in another case, a name already used, or PART-OF put
// under itself. Every refusal comes before any write, so even OWNS is never stored.
TEST_F(AddConceptTest, AnInverseThatCannotBeIsRefusedBeforeAnythingIsWritten)
{
    OntologyInfo.Naming = false;
    struct Case {
        const char *inverse;  // nullptr: the inverse dialog is cancelled
        const char *parent;
        const char *message;
    } cases[] = {
        {nullptr, "RELATION", "You must specify an inverse relation"},
        {"", "RELATION", "You must specify an inverse relation"},
        {"BELONGS", nullptr, "You must specify a parent for the new relation"},
        {"owns", "RELATION", "A relation and its inverse can't have the same name!"},
        {"has-part", "RELATION", "is already in use"},
        {"PART-OF", "PART-OF", "itself"},
    };
    const auto dialog = addDialog();
    const QList<int> before = tableCounts();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        // The relation is set up again in each case, since the previous refusal may have left the
        // dialog in any state.
        dialog->optCType[4]->click();
        ASSERT_TRUE(pickParent(*dialog, "RELATION"));
        dialog->txtConcept->setText("OWNS");
        // c is captured by reference; this is safe to rely on because the script runs during the
        // click below, inside the same loop pass.
        modals.expect<frmNewConcept>([&c](frmNewConcept &inv) {
            if (!c.inverse) {
                inv.cmdClose->click();
                return;
            }
            inv.txtConcept->setText(QString::fromLatin1(c.inverse));
            if (c.parent) {
                ASSERT_TRUE(pickParent(inv, QString::fromLatin1(c.parent)));
            }
            inv.cmdAddInv->click();
        });
        boxes.expect(QString::fromLatin1(c.message));
        dialog->cmdAdd->click();
        // Every inverse refusal uses the exclamation icon, unlike some refusals for a single
        // concept.
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Exclamation);
        EXPECT_EQ(tableCounts(), before);
        EXPECT_FALSE(exists("OWNS"));
    }
    EXPECT_TRUE(editor->told.empty());
}

TEST_F(AddConceptTest, AFailurePartWayLeavesTheOntologyAsItWas)
{
    // The default name is the last row an addition writes; when it fails, the concept
    // and its link go too.
    OntologyInfo.AutoName = 1;
    // The temporary trigger exists only on this connection. It aborts every insert into Names, so
    // the addition fails at its last write, after the concept row and its IS-A link.
    OntologyDB.execute("CREATE TEMP TRIGGER fail BEFORE INSERT ON Names BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QList<int> before = tableCounts();
    // The counts are taken before the dialog opens, so opening it is also shown to write nothing.
    const auto dialog = addDialog();
    pickParent(*dialog, "OBJECT");
    dialog->txtConcept->setText("CAR");
    boxes.expect("disk full");
    dialog->cmdAdd->click();
    EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Critical);
    EXPECT_EQ(tableCounts(), before);
    EXPECT_FALSE(exists("CAR"));
    EXPECT_EQ(main->RSListConcepts->find("CAR"), -1);
    EXPECT_NE(main->CurrentConcept, "CAR");
    // before.first() is the CONCEPTS count, the first table that tableCounts reads.
    EXPECT_EQ(main->TotalCount, before.first());
    EXPECT_EQ(dialog->txtConcept->text(), "CAR");
    // The busy pointer must be restored on the failure path too.
    EXPECT_EQ(dialog->mousePointer(), ui::MousePointer::Default);
}

// A relation pair is told to the termbases only once both are stored: when the relation's
// own step fails after its inverse was written, nothing of the pair reaches them.
TEST_F(AddConceptTest, ARelationPairThatFailsHalfWayIsToldToNoTermbase)
{
    // Only the name insert for OWNS aborts, so the inverse's rows are written first and must be
    // undone together with OWNS.
    OntologyInfo.AutoName = 1;
    OntologyDB.execute("CREATE TEMP TRIGGER fail BEFORE INSERT ON Names WHEN NEW.Concept = 'OWNS' "
                       "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    const QList<int> before = tableCounts();
    const auto dialog = addDialog();
    dialog->optCType[4]->click();
    ASSERT_TRUE(pickParent(*dialog, "RELATION"));
    dialog->txtConcept->setText("OWNS");
    modals.expect<frmNewConcept>([&](frmNewConcept &inv) {
        inv.txtConcept->setText("OWNED-BY");
        ASSERT_TRUE(pickParent(inv, "RELATION"));
        inv.cmdAddInv->click();
    });
    boxes.expect("disk full");
    dialog->cmdAdd->click();
    // The inverse's rows are gone as well, so the pair is rolled back as one unit.
    EXPECT_EQ(tableCounts(), before);
    EXPECT_FALSE(exists("OWNED-BY"));
    EXPECT_TRUE(editor->told.empty()) << "no termbase hears of an inverse that is not stored";
    // The concept list is not given the inverse either.
    EXPECT_EQ(main->RSListConcepts->find("OWNED-BY"), -1);
}

// ListTop 2 hides relations from the list. A relation pair added then is missing from the list,
// yet each relation still gets its one name and the pair still reaches the notice.
TEST_F(AddConceptTest, AHiddenRelationIsStillNamedAndHandedOn)
{
    OntologyInfo.ListTop = 2;
    OntologyInfo.AutoName = 2;
    // The new ListTop takes effect only when the list is rebuilt.
    rebuild();
    const auto dialog = addDialog();
    dialog->optCType[4]->click();
    pickParent(*dialog, "RELATION");
    dialog->txtConcept->setText("SEES");
    modals.expect<frmNewConcept>([](frmNewConcept &inv) {
        inv.txtConcept->setText("SEEN-BY");
        pickParent(inv, "RELATION");
        inv.cmdAddInv->click();
    });
    dialog->cmdAdd->click();
    EXPECT_EQ(main->RSListConcepts->find("SEES"), -1);
    EXPECT_EQ(NamesOf("SEES").size(), 1u);
    EXPECT_EQ(NamesOf("SEEN-BY").size(), 1u);
    EXPECT_EQ(editor->told, std::vector<ConceptChanges>{ConceptChanges::adding({"SEEN-BY", "SEES"})});
}

// A second menu click must reuse the open dialog rather than open another one.
TEST_F(AddConceptTest, CloseEndsTheDialog)
{
    const auto dialog = addDialog();
    main->mnuConceptAdd_Click();  // the one dialog, brought to the front
    EXPECT_EQ(ui::forms().ofType<frmNewConcept>().size(), 1u);
    dialog->cmdClose->click();
    // Close unloads the dialog, it does not only hide it.
    EXPECT_FALSE(dialog->isLoaded());
}

// The parents of a type are listed whole at once: the scroll bar covers them all, and the
// keys reach any of them however many there are.
TEST_F(AddConceptTest, TheKeysReachEveryParent)
{
    // 1500 extra objects named P-0000 to P-1499; the four-digit padding makes alphabetical order
    // match numeric order.
    for (int i = 0; i < 1500; ++i)
        addConcept(QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("OBJECT"));
    // End's target is computed, because concepts that sort after P-1499 may exist.
    const QString last =
        OntologyDB.scalar("SELECT Concept FROM CONCEPTS WHERE Type IN (1, 100) ORDER BY Concept DESC LIMIT 1").toString();
    const auto dialog = addDialog();
    ui::DataList *parents = dialog->dblParents;
    // The row count equals every parent before any scrolling, so nothing is left to fetch later.
    EXPECT_EQ(parents->model()->rowCount(), count("SELECT COUNT(*) FROM CONCEPTS WHERE Type IN (1, 100)"))
        << "every parent is in the list before it is scrolled";
    struct Case {
        const char *what;
        std::function<void()> keys;
        QString selected;
    } cases[] = {
        {"End", [] { keys::press(Qt::Key_End); }, last},
        {"Home after End", [] { keys::press(Qt::Key_End); keys::press(Qt::Key_Home); }, "ALL"},
        {"a prefix typed", [] { keys::type("p-12"); }, "P-1200"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        keys::focusBox(parents);
        parents->setCurrentRow(0);
        // Waiting past Qt's keyboard input interval ends any earlier type-ahead, so the next keys
        // start a new search instead of extending the old prefix.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        c.keys();
        // "p-12" lands on P-1200: the search ignores case, and P-1200 is the first row that begins
        // with P-12, as no concept is named P-12 itself.
        EXPECT_EQ(parents->text(), c.selected);
    }
    keys::press(Qt::Key_End);
    keys::press(Qt::Key_PageUp);
    EXPECT_LT(parents->currentRow(), parents->rowCount() - 1) << "Page Up goes up from the last row";
    // Page Up from the last row must move up, but by fewer than 100 rows.
    EXPECT_GT(parents->currentRow(), parents->rowCount() - 100) << "by a page, not to the top";
    // What the list shows chosen is the parent the new concept goes under.
    keys::focusBox(parents);
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    // The typed prefix selects P-1499, and the insert below must go under exactly that row.
    keys::type("p-1499");
    dialog->txtConcept->setText("NEWEST");
    dialog->cmdAdd->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ISA WHERE Concept = 'NEWEST' AND ISA = 'P-1499'"), 1);
}
