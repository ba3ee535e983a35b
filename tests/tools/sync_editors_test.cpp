// Every command that adds, removes or renames concepts tells the linked termbases and every
// open window that shows concepts once, with the whole change, whichever window ran it; the
// windows follow it and keep the user's place.

#include "tbeditor/TBEditorFixture.h"
#include "app/ConceptNotice.h"
#include "db/Database.h"
#include "ontology/ConceptChangeRecord.h"
#include "support/ScriptedPopupMenus.h"
#include "support/WriterMeanwhile.h"
#include "editor/frmEditRel.h"
#include "editor/frmNames.h"
#include "editor/frmNewConcept.h"
#include "editor/frmNoteList.h"
#include "ontology/ConceptNotes.h"
#include "ontology/ConceptCommands.h"
#include "ontology/Lookups.h"
#include "ontology/OntologyFile.h"
#include "publish/ConceptSelectionList.h"
#include "publish/frmGenHTML.h"
#include "publish/frmOntoNav.h"
#include "tbeditor/ElementTreeModel.h"
#include "termbase/ElementStore.h"
#include "termbase/ElementTree.h"
#include "termbase/LinkedFiles.h"
#include "tools/frmImport.h"
#include "tools/frmOntoOptions.h"
#include "ui/DataList.h"
#include "ui/Toolbar.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <csignal>
#include <unistd.h>
#include <map>

namespace {

using ui::Answer;

// The same change, whatever order a command lists its concepts in.
ConceptChanges sorted(ConceptChanges c)
{
    // Sorting added and removed lets == compare changes regardless of listing order. Renamed is
    // left as listed, which is enough because each command below renames at most one concept.
    c.added.sort();
    c.removed.sort();
    return c;
}

// The fixture builds a small ontology, links two termbases and records what the termbase editor is
// told. Its helpers drive menus, dialogs and message boxes the way a user does, so each test runs
// the real commands end to end.
class ConceptNoticeTest : public TBEditorTest {
protected:
    // Collects, in told, each change the editor was notified of. It also keeps the turn counters
    // the first test compares.
    std::shared_ptr<RecordingTBEditor> recording;
    QString closed, open;  // two linked termbases, the second open in the editor

    void SetUp() override
    {
        TBEditorTest::SetUp();
        // OBJECT > ANIMAL > DOG > PUPPY, ANIMAL > CAT, OBJECT > STONE; subset 2 "Rocks"
        // holds STONE alone.
        OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Rocks')");
        // STONE is the only concept placed in subset 2. Removing "Rocks" therefore removes exactly
        // STONE, the change the tests expect from that command.
        OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('ANIMAL', 1, 1), "
                           "('PUPPY', 1, 1), ('STONE', 1, 2)");
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('ANIMAL', 'OBJECT'), ('DOG', 'ANIMAL'), "
                           "('CAT', 'ANIMAL'), ('PUPPY', 'DOG'), ('STONE', 'OBJECT')");
        recording = recordingEditor();
        // The first termbase is linked but not opened in the editor. It is still expected to
        // receive every change.
        closed = closedTermbase("Closed", "closed.lxb");
        newTermbase("Open", "open.lxb");
        // newTermbase leaves the new file as the editor's TermbasePath, so the open termbase's
        // path is read from there.
        open = TermbasePath;
        // The rows above went straight into the tables rather than through a command, so the main
        // window's concept list is reloaded to show them.
        main->InitRSListConcepts();
    }

    bool editorLists(const QString &identifier) const
    {
        // The match is on the whole text. Once CAT becomes KITTY, a lookup of CAT no longer finds
        // a row.
        return editor->dbcConcepts->findFirst([&](const QString &text) { return text == identifier; });
    }

    // Shows the window and makes it the active one, as the user's click into it does.
    static void activateWindow(ui::Form &form)
    {
        form.show();
        QApplication::setActiveWindow(form.window());
        // A failed ASSERT here returns from this helper only, but gtest still marks the running
        // test as failed.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    }

    // Concept > Add Concept: the identifier typed, the parent clicked, Add clicked.
    void addConcept(const QString &typed, const QString &parent)
    {
        main->mnuConceptAdd->trigger();
        // The menu opens a window that is not modal, so the test finds it among the open forms
        // instead of scripting it ahead.
        const auto adding = ui::forms().first<frmNewConcept>();
        ASSERT_TRUE(adding);
        activateWindow(*adding);
        adding->txtConcept->setFocus();
        // Types into whatever holds focus, which is the identifier box focused just above. The
        // tests type "horse" and expect the change to list HORSE.
        QTest::keyClicks(QApplication::focusWidget(), typed);
        ui::DataList *parents = adding->dblParents;
        // The row found in the source is used as the row in the view's model, so both are expected
        // to list parents in the same order.
        const int row = parents->source()->findPrefix(parent);
        ASSERT_GE(row, 0);
        // The row is scrolled into view first, because a click is only delivered where the row is
        // actually drawn.
        parents->scrollTo(parents->model()->index(row, 0));
        QTest::mouseClick(parents->viewport(), Qt::LeftButton, {},
                          parents->visualRect(parents->model()->index(row, 0)).center());
        // Confirms the click really chose this parent before Add is pressed.
        ASSERT_EQ(parents->text(), parent);
        adding->cmdAdd->click();
    }

    void goTo(const QString &id)
    {
        main->GoToConcept(id);
        // Rename and Delete act on the main window's current concept, so the tests stop here if
        // going there failed.
        ASSERT_EQ(main->CurrentConcept, id);
    }

    // Concept > Rename, the new identifier typed into the naming dialog.
    void renameConcept(const QString &from, const QString &to)
    {
        goTo(from);
        // The dialog's script is registered before the menu item that opens it is triggered.
        modals.expect<frmNames>([to](frmNames &d) {
            d.txtConcept->setText(to);
            d.cmdOK->click();
        });
        main->mnuConceptEdit->trigger();
    }

    // Concept > Delete, answered Yes (and Yes again for a relation's inverse).
    void deleteConcept(const QString &id, bool relation = false)
    {
        goTo(id);
        // Each expected box is matched by its prompt and answered in order. A relation's delete
        // asks a second time about its inverse.
        boxes.expect("Are you sure you want to delete this concept?", Answer::Yes);
        if (relation)
            boxes.expect("Its inverse relation will also be deleted", Answer::Yes);
        main->mnuConceptDelete->trigger();
    }

    // Ontology > Import of a file, checked and imported, the dialog closed.
    void importFile(const QByteArray &bytes)
    {
        // The path written here is what the file chooser returns when the dialog's Open File
        // button asks for a file.
        files.answer(dir.write("import.oxp", bytes));
        modals.expect<frmImport>([](frmImport &d) {
            d.cmdOpenFile->click();
            d.cmdCheckFile->click();
            d.cmdImport->click();
            d.cmdClose->click();
        });
        main->mnuFileImport->trigger();
    }

    // Tools > Options: the subset removed with its concepts, answered Yes, then OK.
    void removeSubset(const QString &name)
    {
        modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
            // Selects the subset whose first column matches the name. If no row matches, the
            // current item is left as the dialog opened it.
            for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                if (d.ListView1->topLevelItem(i)->text(0) == name)
                    d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
            // The confirmation is expected inside the dialog's script, just before Remove raises
            // it.
            boxes.expect("Are you sure you want to remove subset", Answer::Yes);
            d.cmdRemove->click();
            d.cmdOK->click();
        });
        main->mnuToolsOptions->trigger();
    }
};

}  // namespace

TEST_F(ConceptNoticeTest, EachCommandTellsTheTermbasesAndTheEditorOnceWithTheWholeChange)
{
    // OWNS and OWNED-BY are each other's inverse in both directions, so deleting OWNS also deletes
    // OWNED-BY after the second question.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('OWNS', 4, 1), ('OWNED-BY', 4, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('OWNS', 'RELATION'), ('OWNED-BY', 'RELATION')");
    OntologyDB.execute("INSERT INTO INVERSES (Relation, Inverse) VALUES ('OWNS', 'OWNED-BY'), ('OWNED-BY', 'OWNS')");
    // Both termbases get the relation concepts too, so the relation's delete has something to
    // remove from each of them.
    for (const QString &path : {closed, open})
        onFile(path, "INSERT OR IGNORE INTO CONCEPTS (Concept) VALUES ('OWNS'), ('OWNED-BY')");
    main->InitRSListConcepts();

    // The commands run in order on shared state. The rename of CAT to KITTY comes before the
    // delete of ANIMAL, so that delete's expected change lists KITTY rather than CAT.
    struct Command {
        const char *what;
        std::function<void()> run;
        ConceptChanges told;
    } commands[] = {
        {"Add Concept", [&] { addConcept("horse", "OBJECT"); }, ConceptChanges::adding({"HORSE"})},
        {"Rename", [&] { renameConcept("CAT", "KITTY"); }, ConceptChanges::renaming("CAT", "KITTY")},
        {"Delete, with the concepts left without a parent", [&] { deleteConcept("ANIMAL"); },
         ConceptChanges::removing({"ANIMAL", "DOG", "KITTY", "PUPPY"})},
        {"Delete a relation, with its inverse", [&] { deleteConcept("OWNS", true); },
         ConceptChanges::removing({"OWNS", "OWNED-BY"})},
        {"Import", [&] { importFile("(PONY IS-A VALUE OBJECT 1)\r\n(FOAL IS-A VALUE OBJECT 1)\r\n"); },
         ConceptChanges::adding({"PONY", "FOAL"})},
        {"Options, a subset removed with its concepts", [&] { removeSubset("Rocks"); },
         ConceptChanges::removing({"STONE"})},
    };
    for (const Command &c : commands) {
        SCOPED_TRACE(c.what);
        // Cleared before each command so only that command's notices are counted.
        recording->told.clear();
        c.run();
        // Every box a helper expected must have been shown. On failure the prompts seen are
        // printed.
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        ASSERT_EQ(recording->told.size(), 1u) << "told once, with the whole change";
        // The command with the termbases' writes, and each window's follow, are stretches
        // of their own, the windows painting between them.
        EXPECT_GT(recording->turnsWhenTold, recording->turnsWhenNotedAhead)
            << "the windows painted after the termbases and the main window took the change";
        // Both sides are sorted, because a command may list its concepts in any order.
        EXPECT_EQ(sorted(recording->told.front()), sorted(c.told)) << recording->told.front();
        // What must be in each termbase and in the editor follows from the expected change. For
        // Rename, present is {KITTY} and absent is {CAT}.
        QStringList present = c.told.added, absent = c.told.removed;
        for (const ConceptChanges::Renamed &r : c.told.renamed) {
            present << r.to;
            absent << r.from;
        }
        // The closed termbase is checked as well as the open one, since every linked termbase must
        // take the change.
        for (const QString &path : {closed, open}) {
            SCOPED_TRACE(path.toStdString());
            const QStringList concepts = conceptsOf(path);
            for (const QString &id : present)
                EXPECT_TRUE(concepts.contains(id)) << id.toStdString();
            for (const QString &id : absent)
                EXPECT_FALSE(concepts.contains(id)) << id.toStdString();
        }
        // The editor's own list must follow the change too, not only its file.
        for (const QString &id : present)
            EXPECT_TRUE(editorLists(id)) << "the editor lists " << id.toStdString();
        for (const QString &id : absent)
            EXPECT_FALSE(editorLists(id)) << "the editor no longer lists " << id.toStdString();
    }
}

TEST_F(ConceptNoticeTest, WithoutLinkedTermbasesTheEditorOnlyTakesInWhatItsFileGot)
{
    // With no linked termbases left, the delete still produces one notice. The open file keeps
    // CAT, so the editor keeps listing it.
    OntologyDB.execute("DELETE FROM TermBases");
    recording->told.clear();
    deleteConcept("CAT");
    ASSERT_EQ(recording->told.size(), 1u);
    EXPECT_TRUE(conceptsOf(open).contains("CAT")) << "a termbase no longer linked is not changed";
    EXPECT_TRUE(editorLists("CAT")) << "and the editor shows its file as it is";
}

TEST_F(ConceptNoticeTest, AnEditorWithoutATermbaseTakesNoticesQuietly)
{
    // With its termbase closed, the editor still takes the notice but has no rows to show. The
    // closed-in-editor file still gets HORSE because it stays linked.
    editor->mnuFileClose->trigger();
    recording->told.clear();
    addConcept("horse", "OBJECT");
    EXPECT_EQ(recording->told.size(), 1u);
    EXPECT_TRUE(conceptsOf(open).contains("HORSE"));
    EXPECT_EQ(editor->dbcConcepts->rowCount(), 0);
}

TEST_F(ConceptNoticeTest, TheEditorKeepsTheUsersPlaceThroughRenamesAndDeletes)
{
    // Entries for DOG, CAT and STONE, each with a term, stored as the editor stores them.
    std::map<QString, qint64> entries;
    // Each entry gets a term, the concept's identifier in lower case, stored in the same termbase
    // as the entry.
    for (const char *c : {"DOG", "CAT", "STONE"}) {
        const QString id = QString::fromLatin1(c);
        entries[id] = StoreTermEntry(EntriesContainerID, id, editor->LastElemID).elemID;
        StoreTerm(entries[id], id.toLower(), "en", editor->LastElemID);
    }
    // The tree is rebuilt so the entries stored above appear in it.
    editor->BuildElementRoot();
    ElementTreeModel &nodes = *editor->Tree1Nodes;
    // The root, the entries' container and DOG's entry are opened, so the test can check that an
    // open entry stays open.
    editor->Tree1->expand(nodes.rootNode());
    const QModelIndex body = nodes.findKey(ElementKey(EntriesContainerID));
    editor->Tree1->expand(body);
    editor->Tree1->expand(nodes.findKey(ElementKey(entries["DOG"])));
    activate();
    // The user clicks CAT's entry.
    const QModelIndex cat = nodes.findKey(ElementKey(entries["CAT"]));
    // A real click selects CAT's entry, and the Selected Element box is expected to show CAT.
    QTest::mouseClick(editor->Tree1->viewport(), Qt::LeftButton, {}, editor->Tree1->visualRect(cat).center());
    ASSERT_EQ(editor->txtElem->text(), "CAT");

    // An entry without a concept is labelled as STONE's is once STONE goes.
    const auto withoutConcept = [&] { return nodes.text(nodes.findKey(ElementKey(entries["STONE"]))); };
    // Each step's label is evaluated after its command runs.
    struct Step {
        const char *what;
        std::function<void()> run;
        std::function<QString()> label;  // of CAT's entry afterwards
    } steps[] = {
        {"its concept renamed", [&] { renameConcept("CAT", "KITTY"); }, [] { return QStringLiteral("KITTY"); }},
        {"a leaf with an entry on show deleted", [&] { deleteConcept("STONE"); }, [] { return QStringLiteral("KITTY"); }},
        {"its own concept deleted", [&] { deleteConcept("KITTY"); }, withoutConcept},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        const QModelIndex selected = editor->Tree1->currentIndex();
        EXPECT_EQ(nodes.elemID(selected), entries["CAT"]) << "the entry selected stays selected";
        // After the rename the label is KITTY, and it stays KITTY when STONE goes. Once KITTY
        // itself is deleted, it takes the label of an entry without a concept.
        EXPECT_EQ(nodes.text(selected), s.label());
        // The box shows an entry's label in capitals.
        EXPECT_EQ(editor->txtElem->text(), s.label().toUpper()) << "the Selected Element box shows it as it is now";
        EXPECT_TRUE(editor->Tree1->isExpanded(nodes.findKey(ElementKey(entries["DOG"])))) << "an entry open stays open";
        EXPECT_TRUE(editor->Tree1->isVisible());
        QStringList order;
        for (int row = 0; row < nodes.rowCount(body); ++row)
            order << nodes.text(nodes.index(row, 0, body));
        QStringList sorted = order;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(order, sorted) << "the entries stay in the order of their labels";
        // Deleting concepts never deletes entries, so all three entries remain after every step.
        EXPECT_EQ(order.size(), 3);
    }
    // After the steps, STONE's entry no longer carries STONE's label, because it lost its concept
    // in the second step.
    EXPECT_NE(withoutConcept(), "STONE") << "STONE's entry has no concept now";
}

TEST_F(ConceptNoticeTest, ANodeSelectedInsideAnEntryStaysSelectedWithItsBranchesOpen)
{
    // Entries for DOG, CAT and STONE, each with a term in its English section.
    std::map<QString, qint64> entries, terms;
    for (const char *c : {"DOG", "CAT", "STONE"}) {
        const QString id = QString::fromLatin1(c);
        entries[id] = StoreTermEntry(EntriesContainerID, id, editor->LastElemID).elemID;
        // The term IDs are kept so the click and the checks can target the term node, not the
        // entry.
        terms[id] = StoreTerm(entries[id], id.toLower(), "en", editor->LastElemID).termID;
    }
    editor->BuildElementRoot();
    ElementTreeModel &nodes = *editor->Tree1Nodes;
    editor->Tree1->expand(nodes.rootNode());
    editor->Tree1->expand(nodes.findKey(ElementKey(EntriesContainerID)));
    const QModelIndex catEntry = nodes.findKey(ElementKey(entries["CAT"]));
    editor->Tree1->expand(catEntry);
    // Each entry here has a single English term, so the entry's first child is that English
    // section.
    editor->Tree1->expand(nodes.index(0, 0, catEntry));  // CAT's English section
    activate();
    // The user clicks the term "cat" in CAT's open section.
    const QModelIndex cat = nodes.findKey(ElementKey(terms["CAT"]));
    // The term node exists only because its entry and section were expanded above.
    ASSERT_TRUE(cat.isValid());
    QTest::mouseClick(editor->Tree1->viewport(), Qt::LeftButton, {}, editor->Tree1->visualRect(cat).center());
    // The term, not its entry, must be current before the commands run.
    ASSERT_EQ(nodes.elemID(editor->Tree1->currentIndex()), terms["CAT"]);

    struct Step {
        const char *what;
        std::function<void()> run;
    } steps[] = {
        {"another entry's concept renamed", [&] { renameConcept("DOG", "HOUND"); }},
        {"another entry's concept deleted", [&] { deleteConcept("STONE"); }},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        const QModelIndex selected = editor->Tree1->currentIndex();
        // Changes to other entries must not move the selection off CAT's term or close the section
        // holding it.
        EXPECT_EQ(nodes.elemID(selected), terms["CAT"]) << "the term selected stays selected";
        EXPECT_TRUE(editor->Tree1->isExpanded(selected.parent())) << "the section open stays open";
        EXPECT_EQ(nodes.text(selected), "cat");
    }
}

TEST_F(ConceptNoticeTest, EveryOpenViewFollowsEveryCommandWhicheverWindowRanIt)
{
    // WEIGHT is an attribute, stored in the open termbase, so the attribute dialog and the lists
    // of attributes have something to rename.
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('WEIGHT', 3, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('WEIGHT', 'ATTRIBUTE')");
    onFile(open, "INSERT OR IGNORE INTO CONCEPTS (Concept) VALUES ('WEIGHT')");
    // DOG and CAT each get a note and an entry, so the notes window and the termbase reports
    // dialog have concepts to follow.
    for (const char *c : {"DOG", "CAT"}) {
        ApplyNoteAnswer(QString::fromLatin1(c), NoteButton::OK, "a note");
        StoreTermEntry(EntriesContainerID, QString::fromLatin1(c), editor->LastElemID);
    }
    main->InitRSListConcepts();

    // Every window that lists concepts, open beside the main window.
    main->mnuConceptAdd->trigger();
    const auto adding = ui::forms().first<frmNewConcept>();
    // The attribute dialog is opened with OBJECT as the main window's current concept.
    goTo("OBJECT");
    main->mnuAttrAdd->trigger();
    const auto attributes = ui::forms().first<frmEditRel>();
    main->mnuToolsOntoNav->trigger();
    const auto nav = ui::forms().first<frmOntoNav>();
    // Only children of expanded branches are nodes in the navigator. That is why its covers list
    // leaves out PUPPY, which sits under DOG, and DOG is never expanded.
    nav->Tree1->expand(nav->TreeModel->indexOf(nav->RootNode));
    const auto expandNamed = [&](const QString &id) {
        for (ConceptTreeModel::Node *n : nav->TreeModel->nodesWhere([&](const auto &n) { return n.text == id; }))
            nav->Tree1->expand(nav->TreeModel->indexOf(n));
    };
    expandNamed("OBJECT");
    expandNamed("ANIMAL");
    main->mnuGenHTML->trigger();
    // One reports dialog is opened from the main window and one from the termbase editor.
    // isTermbaseMode tells them apart below.
    editor->mnuToolsGenHTML->trigger();
    std::shared_ptr<frmGenHTML> concepts, entryReports;
    for (const auto &d : ui::forms().ofType<frmGenHTML>())
        (d->isTermbaseMode() ? entryReports : concepts) = d;
    main->mnuToolsListNotes->trigger();
    const auto notes = ui::forms().first<frmNoteList>();
    // If any window failed to open, the view checks below would dereference a null pointer, so the
    // test stops here.
    ASSERT_TRUE(adding && attributes && nav && concepts && entryReports && notes);

    // Turns a list into a check for whether it shows an identifier as a whole row.
    const auto listed = [](ui::DataList *list) {
        return [list](const QString &id) { return list->findFirst([&](const QString &t) { return t == id; }); };
    };
    const auto selectable = [](const std::shared_ptr<frmGenHTML> &d) {
        return [d](const QString &id) { return d->lstConcepts->items().contains(id); };
    };
    // Holds every object concept a command below adds, renames or removes, whether or not it
    // exists yet.
    const QStringList objects{"HORSE", "CAT", "KITTY", "ANIMAL", "DOG", "PUPPY", "PONY", "FOAL", "STONE"};
    const QStringList attributesShown{"WEIGHT", "MASS"};
    struct View {
        const char *name;
        std::function<bool(const QString &)> shows;
        // A view is checked only for identifiers it covers. When ANIMAL's delete removes KITTY,
        // the notes must drop KITTY, but the attribute dialog is not asked about it.
        QStringList covers;  // the concepts it would show
    } views[] = {
        {"the main window's list", listed(main->dblConcepts), objects + attributesShown},
        {"the add dialog's parents", listed(adding->dblParents), objects},
        {"the attribute dialog's attributes", listed(attributes->dblRels), attributesShown},
        {"the termbase editor's concepts", listed(editor->dbcConcepts), objects + attributesShown},
        {"the navigator's open branches",
         [&](const QString &id) {
             return !nav->TreeModel->nodesWhere([&](const auto &n) { return n.text == id; }).empty();
         },
         {"HORSE", "CAT", "KITTY", "ANIMAL", "DOG", "PONY", "FOAL", "STONE"}},
        {"the reports dialog's concepts", selectable(concepts), objects + attributesShown},
        {"the termbase reports dialog's entries", selectable(entryReports), {"CAT", "KITTY", "DOG"}},
        {"the notes", [&](const QString &id) { return !notes->ListView1->findItems(id, Qt::MatchExactly).isEmpty(); },
         {"CAT", "KITTY", "DOG"}},
    };

    struct Command {
        const char *what;
        std::function<void()> run;
        QStringList present, absent;
    } commands[] = {
        {"Add Concept", [&] { addConcept("horse", "OBJECT"); }, {"HORSE"}, {}},
        {"Rename", [&] { renameConcept("CAT", "KITTY"); }, {"KITTY"}, {"CAT"}},
        {"Rename an attribute", [&] { renameConcept("WEIGHT", "MASS"); }, {"MASS"}, {"WEIGHT"}},
        {"Delete, with the concepts left without a parent", [&] { deleteConcept("ANIMAL"); }, {},
         {"ANIMAL", "DOG", "KITTY", "PUPPY"}},
        {"Import", [&] { importFile("(PONY IS-A VALUE OBJECT 1)\r\n(FOAL IS-A VALUE OBJECT 1)\r\n"); },
         {"PONY", "FOAL"}, {}},
        {"Options, a subset removed with its concepts", [&] { removeSubset("Rocks"); }, {}, {"STONE"}},
    };
    // As in the first test, the commands run in order on shared state, so each one's expected
    // present and absent identifiers assume the commands before it.
    for (const Command &c : commands) {
        SCOPED_TRACE(c.what);
        c.run();
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        for (const View &v : views) {
            SCOPED_TRACE(v.name);
            for (const QString &id : c.present) {
                if (v.covers.contains(id)) {
                    EXPECT_TRUE(v.shows(id)) << id.toStdString() << " is shown";
                }
            }
            for (const QString &id : c.absent) {
                if (v.covers.contains(id)) {
                    EXPECT_FALSE(v.shows(id)) << id.toStdString() << " is gone";
                }
            }
        }
    }
}

TEST_F(ConceptNoticeTest, AnEntryFurtherOnThatLostItsConceptIsMetWhenTheEntriesAreReadOn)
{
    // More entries than one page of the tree; an entry without a concept ("term entry")
    // sorts after them all.
    QStringList ids;
    // Zero padding makes string order match numeric order. For example, 7 gives "E-007", which
    // sorts before "E-010".
    for (int i = 0; i < 2 * ElementTreeModel::PageSize + 50; ++i)
        ids << QStringLiteral("E-%1").arg(i, 3, 10, QLatin1Char('0'));
    {
        // The concepts and the record of their addition are committed in one transaction. The
        // notice is sent only after the commit.
        db::Transaction tx(OntologyDB);
        for (const QString &id : ids) {
            OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)", {id});
            OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')", {id});
        }
        RecordConceptChanges(ConceptChanges::adding(ids));
        tx.commit();
    }
    TellConceptChanges(ConceptChanges::adding(ids));
    std::map<QString, qint64> entries;
    {
        // The entries are stored in a single transaction, so storing this many rows does not
        // commit once per row.
        db::Transaction tx(TermbaseDB);
        for (const QString &id : ids)
            entries[id] = StoreTermEntry(EntriesContainerID, id, editor->LastElemID).elemID;
        // Entries the user opens: a branch needs something in it.
        for (const int i : {0, 5, 6})
            StoreTerm(entries[ids.at(i)], ids.at(i).toLower(), "en", editor->LastElemID);
        tx.commit();
    }
    ElementTreeModel &nodes = *editor->Tree1Nodes;
    activate();

    // Each step starts from the first page shown; the entries without a concept the tree
    // knows of from a step before stay known to it.
    struct Step {
        const char *what;
        QString deleted;
        bool selected;     // the user clicked its entry before the delete
        bool entryDeleted;  // then deleted the entry itself in the termbase editor
        bool readAll = false;  // the user scrolled through every entry before the delete
        bool byOther = false;  // another instance deleted the concept, in the file both hold
        QString opened = {};   // another entry the user opened before the delete
        QString renamedTo = {};  // its concept given this identifier instead of deleted
    } steps[] = {
        {"the entry selected, its new place beyond the rows read", ids.at(0), true, false, false, false, ids.at(5)},
        {"the entry selected, then the entry itself deleted", ids.at(1), true, true},
        {"the entry selected, its new place among the rows read", ids.at(3), true, false, true, false, ids.at(6)},
        {"an entry not read yet", ids.at(2 * ElementTreeModel::PageSize + 10), false, false},
        {"an entry read, its concept deleted by another instance", ids.at(4), false, false, false, true},
        {"the entry selected, its concept given an identifier among the rows read", ids.at(7), true, false, true, false, {},
         QStringLiteral("F-7")},
    };
    // Counts the entries expected without a concept and all entries still present. For example,
    // step 2 raises untied and then lowers it again when the entry itself is deleted, leaving left
    // one smaller.
    int untied = 0;
    int left = int(ids.size());
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // The tree is rebuilt at each step, so every step starts from the first page.
        editor->BuildElementRoot();
        editor->Tree1->expand(nodes.rootNode());
        QModelIndex body = nodes.findKey(ElementKey(EntriesContainerID));
        editor->Tree1->expand(body);
        // The first page must not hold every entry, or the steps would not test rows that are not
        // yet read.
        ASSERT_TRUE(nodes.hasMore(body));
        if (s.readAll)
            while (nodes.hasMore(body))
                nodes.fetchMore(body);
        if (!s.opened.isEmpty())
            editor->Tree1->expand(nodes.findKey(ElementKey(entries[s.opened])));
        const qint64 entry = entries[s.deleted];
        if (s.selected) {
            const QModelIndex shown = nodes.findKey(ElementKey(entry));
            ASSERT_TRUE(shown.isValid());
            // scrollTo comes before the click, because a row outside the viewport cannot be
            // clicked.
            editor->Tree1->scrollTo(shown);  // the view may still be scrolled as a step before left it
            QTest::mouseClick(editor->Tree1->viewport(), Qt::LeftButton, {}, editor->Tree1->visualRect(shown).center());
            ASSERT_EQ(nodes.elemID(editor->Tree1->currentIndex()), entry);
            // Opening the selected entry lets the test check later that its branch stays open. The
            // check only applies when the entry has children, as E-000 does.
            editor->Tree1->expand(editor->Tree1->currentIndex());
        } else if (!s.byOther) {
            // Step 4's entry lies beyond the first page, so it must not yet be in the model.
            ASSERT_FALSE(nodes.findKey(ElementKey(entry)).isValid()) << "not read yet";
        }

        if (s.byOther) {
            // A second connection deletes the entry's tie directly in the file. No command runs
            // and no notice is sent.
            db::Database other = db::Database::open(TermbasePath);
            other.execute("DELETE FROM TE_CONCEPTS WHERE Concept = ?", {s.deleted});
        } else if (!s.renamedTo.isEmpty()) {
            renameConcept(s.deleted, s.renamedTo);
        } else {
            deleteConcept(s.deleted);
        }
        // A rename keeps the entry tied to its concept, so only deletes add an entry without a
        // concept.
        if (s.renamedTo.isEmpty())
            ++untied;
        if (s.selected) {
            const QModelIndex selected = editor->Tree1->currentIndex();
            EXPECT_EQ(nodes.elemID(selected), entry) << "the entry selected stays selected";
            if (nodes.rowCount(selected) > 0) {
                EXPECT_TRUE(editor->Tree1->isExpanded(selected)) << "its own branch stays open";
            }
            EXPECT_NE(nodes.text(selected), s.deleted);
            // The entry selected must be scrolled into view at its new place, even when it moved
            // past the rows read so far.
            EXPECT_TRUE(editor->Tree1->viewport()->rect().contains(editor->Tree1->visualRect(selected).center()))
                << "the entry selected is in view at its new place";
        }
        if (s.entryDeleted) {
            // Right click on the entry, Delete, Yes.
            const QModelIndex shown = editor->Tree1->currentIndex();
            // The scripted menu picks Delete from the context menu that the right click opens, and
            // the box that follows is answered Yes.
            ScriptedPopupMenus menus;
            menus.choose("Delete");
            boxes.expect("Are You sure", Answer::Yes);
            QTest::mouseClick(editor->Tree1->viewport(), Qt::RightButton, {}, editor->Tree1->visualRect(shown).center());
            EXPECT_FALSE(boxes.pending());
            --untied;
            --left;
        }
        QModelIndexList current;
        if (editor->Tree1->currentIndex().isValid())
            current << editor->Tree1->currentIndex();
        // Exactly the current row may be highlighted, or none when nothing is current.
        EXPECT_EQ(editor->Tree1->selectionModel()->selectedIndexes(), current) << "the row highlighted is the current one";
        // The container's index is looked up again, because the commands above may have changed
        // the model.
        body = nodes.findKey(ElementKey(EntriesContainerID));
        // Rows are read in both directions until the model holds every entry, so the counts below
        // cover the whole container.
        while (nodes.canFetchEarlier(body))
            nodes.fetchEarlier(body);
        while (nodes.hasMore(body))
            nodes.fetchMore(body);
        int met = 0;
        QStringList order;
        for (int row = 0; row < nodes.rowCount(body); ++row) {
            // Counts how many rows carry the step's entry, so a duplicate or a missing row is
            // caught.
            met += nodes.elemID(nodes.index(row, 0, body)) == entry;
            order << nodes.text(nodes.index(row, 0, body));
        }
        if (!s.opened.isEmpty()) {
            EXPECT_TRUE(editor->Tree1->isExpanded(nodes.findKey(ElementKey(entries[s.opened]))))
                << "another entry open stays open where it is read again";
        }
        EXPECT_EQ(met, s.entryDeleted ? 0 : 1) << "the entry stays, without its concept, once among the others";
        EXPECT_EQ(nodes.rowCount(body), left);
        // Every entry without a concept shares one label and sorts last, so the count of the last
        // label equals untied. After step 5, that count is 4.
        EXPECT_EQ(order.count(order.back()), untied) << "every entry without a concept is there, once, after the others";
        QStringList sorted = order;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        EXPECT_EQ(order, sorted) << "the entries stay in the order of their labels";
    }
}

// ---- A termbase the change did not reach ---------------------------------------------

namespace {

// The child's task: the ontology's path, and whether a new DOG follows the rename.
constexpr char StopChildTask[] = "LX_CONCEPT_CHANGE_STOP_CHILD";

}  // namespace

// Run by MissedConceptChangeTest only: renames DOG to HOUND (and adds a new DOG) as the
// commands store them, then is stopped before any termbase is told.
TEST(ConceptChangeStopChild, DISABLED_RenamesThenStops)
{
    // The task is the ontology path and either "add" or nothing, joined by one newline, so
    // splitting it gives exactly two parts.
    const QStringList task = qEnvironmentVariable(StopChildTask).split(QLatin1Char('\n'));
    ASSERT_EQ(task.size(), 2);
    OntologyPath = task[0];
    // The child opens the ontology itself, outside the fixture, and finds its root concept before
    // changing anything.
    OpenOntologyDatabase(OntologyPath);
    RootConcept = FindRootConcept();
    RenameConcept("DOG", "HOUND");
    if (task[1] == "add")
        AddConcept("DOG", {}, 1, "ANIMAL");
    ::kill(::getpid(), SIGKILL);
}

namespace {

// The two ways a termbase misses a change: another instance holds its lock through the commands,
// or the process that made the change is killed before the termbases are told.
enum class Missed { LockedByAnotherInstance, StoppedBetweenTheCommits };
struct MissedCase {
    const char *what;
    Missed how;
    bool newDogAfter;  // a new DOG is added after the rename, the termbase still out of reach
};

// Runs each missed case on the same fixture, with the second linked termbase open in the editor.
class MissedConceptChangeTest : public ConceptNoticeTest, public ::testing::WithParamInterface<MissedCase> {
protected:
    // The rename (and the new DOG) made in a child process of this test program, stopped
    // once the ontology committed them.
    void changedAndStopped(bool newDog)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Passes the task through the environment that the disabled child test reads.
        env.insert(QLatin1String(StopChildTask), OntologyPath + QLatin1Char('\n') + (newDog ? "add" : ""));
        child.setProcessEnvironment(env);
        // Reruns this test binary so that only the disabled child test runs.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_also_run_disabled_tests"),
                                                              QStringLiteral("--gtest_filter=ConceptChangeStopChild.*")});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForFinished(60000));
        // A normal exit would mean the child did not reach the kill. Its output is printed to show
        // why.
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();
    }
};

}  // namespace

TEST_P(MissedConceptChangeTest, TheTermbaseTakesTheRenameAtItsOpenAndTheEntryKeepsItsConcept)
{
    const MissedCase &c = GetParam();
    // Entry 20 in the closed termbase is tied to DOG, so the test can check which concept the
    // entry ends up tied to.
    editFile(closed, "INSERT INTO elements VALUES (20, '0.3', 3)");
    editFile(closed, "INSERT INTO TE_CONCEPTS VALUES (20, 'DOG')");

    if (c.how == Missed::LockedByAnotherInstance) {
        // Another instance publishing the termbase's entries, say: it holds the write
        // lock longer than a command waits for it, through every command below.
        WriterMeanwhile other(closed, {}, std::chrono::seconds(c.newDogAfter ? 13 : 7));
        // Each command that cannot reach the locked termbase shows one "could not be updated" box,
        // so a second one is expected when a new DOG is also added.
        boxes.expect("TermBase " + closed + " could not be updated");
        renameConcept("DOG", "HOUND");
        if (c.newDogAfter) {
            boxes.expect("TermBase " + closed + " could not be updated");
            addConcept("dog", "ANIMAL");
        }
        // If the lock had been released before the commands ended, they could have reached the
        // termbase, and the case would not test a missed change.
        EXPECT_TRUE(other.holding()) << "the commands ended while the other instance still held the termbase";
        EXPECT_TRUE(other.finish());
    } else {
        changedAndStopped(c.newDogAfter);
    }
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    // The closed termbase still holds DOG, proving the change missed it.
    ASSERT_TRUE(conceptsOf(closed).contains("DOG")) << "the termbase was not reached";

    // The user opens the termbase.
    boxes.expect("was brought in step");
    files.answer(closed);
    QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("open")), Qt::LeftButton);
    // Comparing the termbase's concepts with the ontology may take a while after the click, so the
    // test waits up to 20 seconds for it to finish.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->comparingConcepts(); }, 20000));
    ASSERT_EQ(TermbasePath, closed);
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    // When a box was shown, the last one must name the rename it applied.
    if (!boxes.asked().empty()) {
        EXPECT_TRUE(boxes.asked().back().prompt.contains("DOG to HOUND")) << boxes.asked().back().prompt.toStdString();
    }

    const QStringList concepts = conceptsOf(closed);
    EXPECT_TRUE(concepts.contains("HOUND"));
    // With a new DOG added after the rename, DOG must be present only as that new concept. Entry
    // 20 must still move to HOUND.
    EXPECT_EQ(concepts.contains("DOG"), c.newDogAfter) << "DOG is there only as the new concept";
    EXPECT_EQ(fileValue(closed, "SELECT Concept FROM TE_CONCEPTS WHERE elemID = 20").toString(), "HOUND")
        << "the entry is tied to the concept renamed";
    // The termbase ties exactly one entry, entry 20, so a count of one means it kept a concept.
    EXPECT_EQ(fileValue(closed, "SELECT count(*) FROM TE_CONCEPTS").toInt(), 1) << "no entry lost its concept";
    QStringList ontology;
    // Every ontology concept except the root is listed in the order ORDER BY gives, and the
    // termbase's list must match it exactly.
    db::Statement st(OntologyDB, "SELECT Concept FROM CONCEPTS WHERE Concept <> ? ORDER BY Concept");
    for (st.bind(1, RootConcept); st.step();)
        ontology << st.column(0).toString();
    EXPECT_EQ(concepts, ontology) << "in step with the ontology";
}

namespace {

// Each way a change is missed is run both without and with a new DOG added after the rename.
const MissedCase missedCases[] = {
    {"Locked", Missed::LockedByAnotherInstance, false},
    {"Stopped", Missed::StoppedBetweenTheCommits, false},
    {"LockedThroughTheRenameAndANewDog", Missed::LockedByAnotherInstance, true},
    {"StoppedAfterTheRenameAndANewDog", Missed::StoppedBetweenTheCommits, true},
};

// The case's own text names each instantiation in the test output.
std::string missedCaseName(const ::testing::TestParamInfo<MissedCase> &info) { return info.param.what; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(TheWaysAChangeIsMissed, MissedConceptChangeTest, ::testing::ValuesIn(missedCases), missedCaseName);

TEST_F(MissedConceptChangeTest, TheOntologysOpenDeliversTheRenameToEveryTermbaseAndDropsIt)
{
    for (const QString &path : {closed, open}) {
        // Both termbases get entry 20 tied to DOG. The editor is then closed so neither termbase
        // is open when the change is made.
        editFile(path, "INSERT INTO elements VALUES (20, '0.3', 3)");
        editFile(path, "INSERT INTO TE_CONCEPTS VALUES (20, 'DOG')");
    }
    editor->mnuFileClose->trigger();
    // The child renames DOG and is killed, so the change stays undelivered when the ontology is
    // opened again.
    changedAndStopped(false);
    ASSERT_TRUE(conceptsOf(closed).contains("DOG")) << "no termbase was reached";

    // The user opens the ontology again.
    const QString ontology = OntologyPath;
    // Reopening the ontology delivers the pending rename to every linked termbase, with no box
    // shown.
    openOntology(ontology);
    ASSERT_EQ(OntologyPath, ontology);
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    for (const QString &path : {closed, open}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(conceptsOf(path).contains("HOUND"));
        EXPECT_FALSE(conceptsOf(path).contains("DOG"));
        EXPECT_EQ(fileValue(path, "SELECT Concept FROM TE_CONCEPTS WHERE elemID = 20").toString(), "HOUND");
    }
    // The pending change is dropped only after every linked termbase has it.
    EXPECT_EQ(OntologyDB.scalar("SELECT count(*) FROM PendingConceptChanges").toInt(), 0)
        << "every termbase has it, so the ontology keeps it no longer";
}
