// Working notes through the main window's note command and the notes window, with the
// note dialog answered by a script.

#include "PanesFixture.h"
#include "editor/frmNote.h"
#include "editor/frmNoteList.h"
#include "ontology/ConceptNotes.h"
#include "ui/Forms.h"
#include "ui/Toolbar.h"
#include "ui/Twips.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The four ways the note dialog can be left: its three buttons, or closing the window by its
// frame.
enum class Press { OK, Cancel, Delete, Frame };

// Builds a script for the note dialog. The text is set only when one is given, so nullopt leaves
// what the dialog opened with, while an empty string clears it. The button is pressed afterwards.
std::function<void(frmNote &)> answer(Press press, std::optional<QString> text = std::nullopt)
{
    return [press, text](frmNote &d) {
        if (text)
            d.txtNote->setPlainText(*text);
        switch (press) {
        case Press::OK: d.cmdOK->click(); break;
        case Press::Cancel: d.cmdCancel->click(); break;
        case Press::Delete: d.cmdDelete->click(); break;
        case Press::Frame: d.closeByFrame(); break;
        }
    };
}

// Writes the row straight into the table, as if another window had written it. A null QDate stores
// a note with no date, which the notes window shows as an empty date column.
void addNote(const QString &conceptId, const QString &text, const QDate &date)
{
    OntologyDB.execute("INSERT INTO Notes (Concept, Note, \"Date\") VALUES (?, ?, ?)", {conceptId, text, date});
}

// Each row as concept and note text joined by '|', taken from columns 0 and 2. The date column 1
// is left out so these lists do not depend on the date format, which the tests check separately.
QStringList listed(const QTreeWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(0) + '|' + list->topLevelItem(i)->text(2);
    return out;
}

}  // namespace

TEST_F(PanesTest, TheNoteOfTheCurrentConceptByEachButton)
{
    // A note left untouched keeps this date. Pressing OK stamps today's date even when the text is
    // unchanged.
    const QDate old(2003, 4, 5);
    const struct Case {
        const char *what;
        std::optional<QString> existing;
        Press press;
        std::optional<QString> typed;
        bool deleteShown;
        // nullopt means no Notes row at all. An empty string means a row whose text is empty,
        // which a first note accepted with no text still creates.
        std::optional<QString> after;  // nullopt: no note afterwards
    } cases[] = {
        {"a first note", std::nullopt, Press::OK, "check the wheels", false, "check the wheels"},
        {"a first note with no text", std::nullopt, Press::OK, std::nullopt, false, ""},
        {"a text that once meant Cancel", std::nullopt, Press::OK, "Canceladorrr!", false, "Canceladorrr!"},
        {"cancel a first note", std::nullopt, Press::Cancel, "typed", false, std::nullopt},
        {"the frame closes a first note", std::nullopt, Press::Frame, "typed", false, std::nullopt},
        {"change", "old", Press::OK, "new", true, "new"},
        {"OK on the same text", "old", Press::OK, std::nullopt, true, "old"},
        {"cancel a change", "old", Press::Cancel, "new", true, "old"},
        {"the frame keeps the note", "old", Press::Frame, "", true, "old"},
        {"delete", "old", Press::Delete, std::nullopt, true, std::nullopt},
        {"OK with the text cleared deletes", "old", Press::OK, "", true, std::nullopt},
        {"an empty note offers no Delete; OK deletes it", "", Press::OK, std::nullopt, false, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty table, so the count below sees only this case's note.
        OntologyDB.execute("DELETE FROM Notes");
        if (c.existing)
            addNote("CAR", *c.existing, old);
        showConcept("CAR");
        // The script is registered before the command that opens the dialog, and it runs once the
        // dialog is shown.
        modals.expect<frmNote>([&](frmNote &d) {
            EXPECT_EQ(d.caption(), "Note - CAR");
            EXPECT_EQ(d.txtNote->toPlainText(), c.existing.value_or(""));
            // Delete is offered only when a note with text already exists. An existing empty note
            // hides it, as the last case checks.
            EXPECT_EQ(!d.cmdDelete->isHidden(), c.deleteShown);
            answer(c.press, c.typed)(d);
        });
        main->mnuConceptNote_Click();
        const std::optional<NoteRow> note = GetConceptNote("CAR");
        ASSERT_EQ(note.has_value(), c.after.has_value());
        EXPECT_EQ(count("SELECT COUNT(*) FROM Notes"), c.after ? 1 : 0);
        if (note) {
            EXPECT_EQ(note->note, *c.after);
            // Cancel, Frame and Delete never restamp the date. Only OK does.
            EXPECT_EQ(note->date, c.press == Press::OK ? QDate::currentDate() : old);
        }
        // When there was no note before and none after, the button image is not asserted.
        if (c.existing || c.after) {
            EXPECT_EQ(main->ToolBar1->buttonImage("Note"), c.after ? "note-in" : "note-out");
        }
        EXPECT_EQ(main->ConceptHasNote("CAR"), c.after.has_value());
    }
}

TEST_F(PanesTest, NoConceptNoNote)
{
    // With no current concept the command opens no dialog and writes nothing.
    main->CurrentConcept.clear();
    main->mnuConceptNote_Click();  // an unexpected dialog would fail the test
    EXPECT_EQ(count("SELECT COUNT(*) FROM Notes"), 0);
}

TEST_F(PanesTest, TheNotesWindowListsEditsAndDeletesSeveralAtOnce)
{
    addNote("WHEEL", "round", QDate(2020, 1, 2));
    addNote("CAR", "fast", QDate(2021, 3, 4));
    addNote("ENGINE", "", QDate(2022, 5, 6));
    addNote("RUN", "quick", QDate());

    // Called twice on purpose: the second call must reuse the open window rather than add another.
    main->mnuToolsListNotes_Click();
    main->mnuToolsListNotes_Click();
    const auto windows = ui::forms().ofType<frmNoteList>();
    ASSERT_EQ(windows.size(), 1u) << "one notes window";
    frmNoteList &w = *windows.front();
    EXPECT_EQ(w.caption(), "Notes Management");
    // The minimum size is 5000 by 3000 twips, converted to pixels.
    EXPECT_EQ(w.window()->minimumSize(), QSize(ui::twipsToPixels(5000), ui::twipsToPixels(3000)));
    // Rows come sorted by concept, not in the order they were inserted. ENGINE's empty note is
    // still listed.
    EXPECT_EQ(listed(w.ListView1), (QStringList{"CAR|fast", "ENGINE|", "RUN|quick", "WHEEL|round"}));
    EXPECT_EQ(w.ListView1->topLevelItem(0)->text(1), "2021-03-04");
    // RUN's note was stored with a null date, so its date cell is blank.
    EXPECT_EQ(w.ListView1->topLevelItem(2)->text(1), "");

    // With nothing selected, Edit does nothing. Delete shows this message instead of asking for
    // confirmation.
    w.ListView1->clearSelection();
    w.cmdEdit->click();  // nothing selected: no dialog
    boxes.expect("Select one or more notes from the list.");
    w.cmdDelete->click();

    // The current item, row 3, is WHEEL in the sorted list, so Edit opens WHEEL's note.
    w.ListView1->setCurrentItem(w.ListView1->topLevelItem(3));
    modals.expect<frmNote>([](frmNote &d) {
        EXPECT_EQ(d.caption(), "Note - WHEEL");
        EXPECT_EQ(d.txtNote->toPlainText(), "round");
        answer(Press::OK, "round and black")(d);
    });
    w.cmdEdit->click();
    EXPECT_EQ(listed(w.ListView1).last(), "WHEEL|round and black");

    // Rows 0, 1 and 3 are CAR, ENGINE and WHEEL. Answering No leaves all four notes in place.
    for (int i : {0, 1, 3})
        w.ListView1->topLevelItem(i)->setSelected(true);
    boxes.expect("Are you sure you want to delete selected note(s)?", ui::Answer::No);
    w.cmdDelete->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM Notes"), 4);
    for (int i : {0, 1, 3})
        w.ListView1->topLevelItem(i)->setSelected(true);
    // ENGINE's note is removed behind the window's back. Deleting the selection still removes CAR
    // and WHEEL, which leaves only RUN.
    OntologyDB.execute("DELETE FROM Notes WHERE Concept = 'ENGINE'");  // gone meanwhile: skipped
    boxes.expect("Are you sure you want to delete selected note(s)?", ui::Answer::Yes);
    w.cmdDelete->click();
    // The confirmation offers Yes and No.
    EXPECT_EQ(boxes.asked().back().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(listed(w.ListView1), QStringList{"RUN|quick"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM Notes"), 1);

    // Close unloads the window, not just hides it.
    w.cmdClose->click();
    EXPECT_FALSE(w.isLoaded());
}

// A note written in one window shows in the other at once: the notes window lists it, the
// notes the user selected there staying selected, and the main window's Note button shows
// the current concept's note deleted in the notes window.
TEST_F(PanesTest, TheNotesWindowAndTheMainWindowFollowEachOthersNotes)
{
    addNote("WHEEL", "round", QDate(2020, 1, 2));
    main->mnuToolsListNotes_Click();
    const auto w = ui::forms().first<frmNoteList>();
    ASSERT_TRUE(w);
    // The notes window is made active so the click below lands on it rather than the main window.
    QApplication::setActiveWindow(w->window());
    const auto rowOf = [&w](const QString &conceptId) {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (w->ListView1->topLevelItem(i)->text(0) == conceptId)
                return w->ListView1->model()->index(i, 0);
        return QModelIndex();
    };
    // WHEEL is selected before the main window adds CAR's note, so it can be checked that
    // refreshing the list keeps the selection.
    clickRow(w->ListView1, rowOf("WHEEL"));

    showConcept("CAR");
    modals.expect<frmNote>(answer(Press::OK, "fast"));
    main->mnuConceptNote_Click();
    EXPECT_EQ(listed(w->ListView1), (QStringList{"CAR|fast", "WHEEL|round"}));
    ASSERT_EQ(w->ListView1->selectedItems().size(), 1);
    EXPECT_EQ(w->ListView1->selectedItems().front()->text(0), "WHEEL") << "the user's selection stays";
    EXPECT_EQ(main->ToolBar1->buttonImage("Note"), "note-in");

    // Showing the main window's dialog moved activation away, so the notes window is made active
    // again.
    QApplication::setActiveWindow(w->window());
    clickRow(w->ListView1, rowOf("CAR"));
    boxes.expect("Are you sure you want to delete selected note(s)?", ui::Answer::Yes);
    w->cmdDelete->click();
    EXPECT_EQ(listed(w->ListView1), QStringList{"WHEEL|round"});
    EXPECT_EQ(main->ToolBar1->buttonImage("Note"), "note-out") << "CAR, shown in the main window, has no note now";

    showConcept("WHEEL");
    EXPECT_EQ(main->ToolBar1->buttonImage("Note"), "note-in");
    clickRow(w->ListView1, rowOf("WHEEL"));
    // OK with empty text, given from the notes window, deletes the note just as it does from the
    // main window.
    modals.expect<frmNote>(answer(Press::OK, ""));
    w->cmdEdit->click();
    EXPECT_TRUE(listed(w->ListView1).isEmpty());
    EXPECT_EQ(main->ToolBar1->buttonImage("Note"), "note-out") << "the note emptied in the notes window is gone";
}
