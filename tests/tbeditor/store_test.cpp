// Storing through the value editor: term entries, terms with their language sections,
// values of every kind and their changes, references to the record chosen, and a
// failure that leaves the file as it was.

#include "ElementsFixture.h"
#include "ui/DataList.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QGroupBox>

namespace {

// Parent element ids that the reference test files its person records and its files under, through
// record() and element().
constexpr qint64 Persons = 7, Files = 6;

}  // namespace

using StoreTest = ElementsTest;

TEST_F(StoreTest, BuildingAnEntryWithTermsInSeveralLanguages)
{
    // A term entry for a concept, from the toolbar, with the entries' container selected.
    click(3);
    toolbar("concept");
    ASSERT_FALSE(editor->dbcConcepts->isHidden());
    ASSERT_TRUE(editor->dbcConcepts->findFirst([](const QString &t) { return t == "DOG"; }));
    editor->cmdAssert->click();
    // count() returns the query's first value as a number, so here it yields the new entry's
    // element id rather than a row count.
    const qint64 dog = count("SELECT elemID FROM TE_CONCEPTS WHERE Concept = 'DOG'");
    ASSERT_GT(dog, 0);
    EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {dog}), 3);
    EXPECT_EQ(editor->EntryCount, 1);
    EXPECT_EQ(editor->StatusBar1->panelText(2), "1 Term Entries");
    EXPECT_TRUE(node(dog).isValid()) << "the entries' branch shows the new entry";

    // A second entry for the same concept is refused, wherever the first one is.
    click(3);
    // Category 0.3 is the term-entry category, the one counted at the end of this block.
    chooseCategory("0.3");
    ASSERT_TRUE(editor->dbcConcepts->findFirst([](const QString &t) { return t == "DOG"; }));
    boxes.expect("TermEntry exists!");
    editor->cmdAssert->click();
    // One element of category 0.3 still exists after the refused Assert, so nothing was stored.
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = '0.3'"), 1);

    // newSection is true when the term's language has no section under the entry yet. "dog"
    // creates the en section, "hound" reuses it, and "perro" creates an es section.
    struct Case {
        const char *term;
        const char *langID;
        bool newSection;
    } cases[] = {{"dog", "en", true}, {"hound", "en", false}, {"perro", "es", true}};
    qint64 terms = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.term);
        // The new ids are checked against the last id taken. With before = 10, "dog" gives section
        // 11 and term 12; "hound" then gets 13 on its own, and "perro" gets section 14 and term
        // 15.
        const qint64 before = editor->LastElemID;
        click(dog);
        toolbar("term");
        ASSERT_FALSE(editor->txtData->isHidden());
        editor->txtData->setPlainText(c.term);
        chooseLanguage(c.langID);
        editor->cmdAssert->click();
        const qint64 t = count("SELECT elemID FROM TERMS WHERE term = ?", {c.term});
        // A term's parent is the language section that took it.
        const qint64 s = count("SELECT parentID FROM elements WHERE elemID = ?", {t});
        // The comparison langID = ? returns 1 when it is true, so count() reads it as a yes or no.
        EXPECT_EQ(count("SELECT langID = ? FROM TERMS WHERE elemID = ?", {c.langID, t}), 1);
        // The section, not the term, holds the language in elements_use_lang.
        EXPECT_EQ(TermbaseDB.scalar("SELECT langID FROM elements_use_lang WHERE elemID = ?", {s}).toString(), c.langID);
        EXPECT_EQ(count("SELECT count(*) FROM elements_use_lang WHERE elemID = ?", {t}), 0)
            << "a term carries its language in its own row";
        EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {s}), dog);
        if (c.newSection) {
            EXPECT_EQ(s, before + 1) << "the section first";
            EXPECT_EQ(t, before + 2);
        } else {
            EXPECT_EQ(t, before + 1);
        }
        EXPECT_EQ(editor->TermCount, ++terms);
        EXPECT_EQ(editor->StatusBar1->panelText(3), QString::number(terms) + " Terms");
        EXPECT_TRUE(editor->txtData->toPlainText().isEmpty());
        // The entry open at the section that took the term.
        EXPECT_TRUE(editor->Tree1->isExpanded(node(dog)));
        EXPECT_TRUE(editor->Tree1->isExpanded(node(s)));
        EXPECT_TRUE(node(t).isValid());
    }
    // The three terms leave two sections of category 0.4 under the entry: one for en and one for
    // es.
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = '0.4' AND parentID = ?", {dog}), 2);
}

TEST_F(StoreTest, ATermNeedsALanguageAndEveryValueOneToStore)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    const qint64 elements = count("SELECT count(*) FROM elements");
    struct Case {
        const char *what;
        qint64 parent;
        const char *categoryID;
        std::function<void()> type;
        const char *message;
    } cases[] = {
        {"no language", dog, "1", [&] { editor->txtData->setPlainText("hound"); },
         "This element requires a language to be specified"},
        {"no term", dog, "1", [&] { chooseLanguage("en"); }, "You must specify a value"},
        {"no text", dog, "5.2", [&] {}, "You must specify a value"},
        {"no picklist value", t, "2.1", [&] {}, "You must specify a value"},
        {"number 0", t, "3.4", [&] { editor->sldData->setValue(0); }, "You must specify a value"},
        {"no date", dog, "10.4.1", [&] { editor->mskData->setText(""); }, "You must specify a value"},
        {"31 February", dog, "10.4.1", [&] { editor->mskData->setText("31/02/2024"); }, "This is not a date"},
        {"month 13", dog, "10.4.1", [&] { editor->mskData->setText("01/13/2024"); }, "This is not a date"},
    };
    // Each case clicks a parent, chooses a category and types a partial value. The expected box
    // must then appear when Assert is clicked, and the element count must not change.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.parent);
        chooseCategory(c.categoryID);
        c.type();
        boxes.expect(c.message);
        editor->cmdAssert->click();
        // No expected box is left pending, so the message named for the case was the one shown.
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(count("SELECT count(*) FROM elements"), elements);
        click(3);  // another element, so that the next click reads its own
    }
}

TEST_F(StoreTest, EveryKindOfValueIsStoredAndChanged)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    struct Case {
        const char *categoryID;
        qint64 parent;
        std::function<void()> type;  // in the value editor of a new element
        const char *table;
        QVariant stored;
        std::function<void()> change;  // in the value editor of the element clicked
        QVariant changed;
        const char *langID;  // the language stored with it, then changed to "es"
    } cases[] = {
        {"8", dog, [&] { editor->txtData->setPlainText("a note"); }, "text_values", "a note",
         [&] { editor->txtData->setPlainText("a better note"); }, "a better note", "en"},
        {"2.1", t, [&] { editor->lstData->setCurrentRow(1); }, "picklist_values", "synonym",
         [&] { chooseItem(*editor->lstData, 2); }, "quasi-synonym", nullptr},
        {"3.4", t, [&] { editor->sldData->setValue(7); }, "number_values", 7, [&] { editor->sldData->setValue(9); }, 9,
         nullptr},
        {"10.4.1", dog, [&] { editor->mskData->setText("29/02/2024"); }, "date_values", QDate(2024, 2, 29),
         [&] { editor->mskData->setText("01/03/2024"); }, QDate(2024, 3, 1), nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.categoryID);
        click(c.parent);
        chooseCategory(c.categoryID);
        c.type();
        if (c.langID)
            chooseLanguage(c.langID);
        // The new element takes the next id after LastElemID, so its id is known before Assert is
        // clicked.
        const qint64 id = editor->LastElemID + 1;
        editor->cmdAssert->click();
        EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {id}), c.parent);
        const QString read = QStringLiteral("SELECT value FROM %1 WHERE elemID = ?").arg(c.table);
        EXPECT_EQ(TermbaseDB.scalar(read, {id}), c.stored);
        // Only the note case (category 8) stores a language row. Picklist, number and date values
        // carry none.
        EXPECT_EQ(count("SELECT count(*) FROM elements_use_lang WHERE elemID = ?", {id}), c.langID ? 1 : 0);
        EXPECT_TRUE(node(id).isValid()) << "the parent shows its new element";

        // Clicked, the element offers its value, and Edit stores the change.
        click(id);
        if (QLatin1String(c.categoryID) == QLatin1String("8")) {
            EXPECT_EQ(editor->txtData->toPlainText(), "a note");
            EXPECT_EQ(editor->lstLang->currentItem()->text(), "en");
            chooseLanguage("es");
        }
        // The stored date is shown in the day/month/year form it was typed in.
        if (QLatin1String(c.categoryID) == QLatin1String("10.4.1")) {
            EXPECT_EQ(editor->mskData->text(), "29/02/2024");
        }
        ASSERT_FALSE(editor->cmdEdit->isHidden());
        c.change();
        editor->cmdEdit->click();
        EXPECT_EQ(TermbaseDB.scalar(read, {id}), c.changed);
        if (c.langID) {
            EXPECT_EQ(TermbaseDB.scalar("SELECT langID FROM elements_use_lang WHERE elemID = ?", {id}).toString(), "es");
        }
    }

    // A value row gone behind the window's back: TB004, and nothing else changes.
    const qint64 note = editor->LastElemID - 3;
    // The four cases each added one element, the note first, so LastElemID - 3 is the note: with
    // ids 11 to 14 it is 11. Element 3 is clicked first so that clicking the note loads its own
    // value.
    click(3);
    click(note);
    // The value row is removed after the click has loaded it, so Edit has no row to change.
    TermbaseDB.execute("DELETE FROM text_values WHERE elemID = ?", {note});
    editor->txtData->setPlainText("again");
    boxes.expect("Error Code TB004.");
    editor->cmdEdit->click();
    EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE elemID = ?", {note}), 0);
}

TEST_F(StoreTest, AReferencePointsAtTheRecordChosenAmongRecordsOfEqualText)
{
    const qint64 dog = entry("DOG");
    // Two records with the same text, "jdoe", make the list show that text twice. Only the row
    // chosen tells them apart.
    record("x10.2.2", Persons, "jdoe");  // an earlier record of the same text
    const qint64 second = record("x10.2.2", Persons, "jdoe");
    const qint64 fileA = element("x5.5", Files);
    // Both files carry the same text, "pic.png", for the same reason.
    row("ref_values", fileA, "pic.png");
    const qint64 fileB = element("x5.5", Files);
    row("ref_values", fileB, "pic.png");
    struct Case {
        const char *categoryID;
        QListWidget *list;
        qint64 target;
    } cases[] = {{"10.2.2.1", editor->lstData, second}, {"5.5.1", editor->lstRefs, fileB}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.categoryID);
        click(dog);
        chooseCategory(c.categoryID);
        ASSERT_EQ(c.list->count(), 2) << "records of equal text are listed as often as they occur";
        c.list->setCurrentRow(1);
        const qint64 id = editor->LastElemID + 1;
        editor->cmdAssert->click();
        EXPECT_EQ(count("SELECT targetID FROM pointers WHERE elemID = ?", {id}), c.target);
        // A reference is stored as a pointer row only, with no text value beside it.
        EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE elemID = ?", {id}), 0);
        click(3);
    }

    // A record gone between listing and Assert: no element is left pointing at nothing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.categoryID);
        click(dog);
        chooseCategory(c.categoryID);
        c.list->setCurrentRow(1);
        // The target is deleted after it was chosen in the list and before Assert is clicked.
        TermbaseDB.execute("DELETE FROM elements WHERE elemID = ?", {c.target});
        const qint64 elements = count("SELECT count(*) FROM elements");
        // The two categories report the missing target in different words: file references with
        // TB005, person records with the back-matter message.
        boxes.expect(QLatin1String(c.categoryID) == QLatin1String("5.5.1") ? "Error Code TB005" : "no longer in the back matter");
        editor->cmdAssert->click();
        EXPECT_EQ(count("SELECT count(*) FROM elements"), elements);
        click(3);
    }

    // A kind of record the back matter does not hold yet is told, and no editor opens.
    click(dog);
    // The box is expected before the category is chosen, because choosing 10.20 is what shows it,
    // before any Assert.
    boxes.expect("No elements of this kind have been added to the TermBase's backmatter.");
    chooseCategory("10.20");
    EXPECT_TRUE(editor->fraEdit->isHidden());
}

TEST_F(StoreTest, AFailureMidCommandLeavesTheFileAsItWas)
{
    const qint64 dog = entry("DOG");
    term(section(dog, "en"), "dog", "en");
    // The temporary trigger aborts every insert into TERMS. The section row, inserted first, must
    // therefore be undone with the failed term.
    TermbaseDB.execute("CREATE TEMP TRIGGER fail BEFORE INSERT ON TERMS BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    const qint64 elements = count("SELECT count(*) FROM elements");
    const qint64 last = editor->LastElemID;
    // The first term of a language: a section and a term, or nothing.
    boxes.expect("injected failure");
    // es has no section yet, so this Assert needs both a section and a term. The checks below show
    // that neither row remains and that LastElemID is back where it was.
    assertText(dog, "1", "perro", "es");
    EXPECT_EQ(count("SELECT count(*) FROM elements"), elements);
    EXPECT_EQ(count("SELECT count(*) FROM elements_use_lang WHERE langID = 'es'"), 0);
    EXPECT_EQ(editor->LastElemID, last);
    EXPECT_EQ(editor->TermCount, 0) << "as opened: the count is never raised for what was not stored";
}

TEST_F(StoreTest, AFullDiskNamesTheFileAndSaysTheTermWasNotStored)
{
    const qint64 dog = entry("DOG");
    // The file may not grow by a page: a long term needs several.
    TermbaseDB.execute("PRAGMA max_page_count = " + QString::number(count("PRAGMA page_count")));
    boxes.expect("The term was not stored.");
    // A 20000-character term cannot fit in the pages already allocated, so the insert runs out of
    // room.
    assertText(dog, "1", QString(20000, QLatin1Char('w')), "en");
    ASSERT_FALSE(boxes.asked().empty());
    // The last box shown must name the termbase file that could not grow.
    EXPECT_TRUE(boxes.asked().back().prompt.contains(TermbasePath)) << boxes.asked().back().prompt.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM TERMS"), 0);
    EXPECT_EQ(editor->TermCount, 0);
}

TEST_F(StoreTest, ASectionWithoutItsLanguageIsToldNotSkippedInSilence)
{
    const qint64 dog = entry("DOG");
    // This section of category 0.4 has no row in elements_use_lang. The box must report its
    // element id.
    const qint64 broken = element("0.4", dog);
    boxes.expect(QStringLiteral("language section without its language (element %1)").arg(broken));
    assertText(dog, "1", "dog", "en");
    // The term is still stored once, elsewhere than under the broken section, which stays empty.
    EXPECT_EQ(count("SELECT count(*) FROM TERMS WHERE term = 'dog'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE parentID = ?", {broken}), 0);
}

TEST_F(StoreTest, EnterStoresTabMovesOnAndCtrlEnterKeepsALineBreak)
{
    const qint64 dog = entry("DOG");
    const qint64 t = term(section(dog, "en"), "dog", "en");
    // The element with the highest id is the one just stored by the keys.
    const QString newest = QStringLiteral(" WHERE elemID = (SELECT max(elemID) FROM elements)");
    struct Case {
        const char *what;
        qint64 parent;
        const char *categoryID;
        QWidget *box;                // where the focus is once the category is chosen
        std::function<void()> keys;  // typed there
        QString sql;                 // the new element's value
        QVariant stored;
    } cases[] = {
        {"a term, its language picked after Tab and Shift+Tab back", dog, "1", editor->txtData,
         [&] {
             // Tab moves from the term box to the language list, where "en" picks the language.
             // Shift+Tab returns to the term, "nd" completes "hound", and Return stores it.
             type("hou");
             press(Qt::Key_Tab);
             type("en");
             press(Qt::Key_Tab, Qt::ShiftModifier);
             type("nd");
             press(Qt::Key_Return);
         },
         "SELECT term || '/' || langID FROM TERMS" + newest, "hound/en"},
        {"a note of two lines", dog, "8", editor->txtData,
         [&] {
             type("line one");
             // Ctrl+Return adds a line break to the note instead of storing it.
             press(Qt::Key_Return, Qt::ControlModifier);
             type("line two");
             press(Qt::Key_Tab);
             type("en");
             // The keypad Enter key stores just as Return does.
             press(Qt::Key_Enter);
         },
         "SELECT value FROM text_values" + newest, "line one\nline two"},
        {"a date", dog, "10.4.1", editor->mskData, [&] { press(Qt::Key_Return); }, "SELECT value FROM date_values" + newest,
         QDate::currentDate()},
        {"a number", t, "3.4", editor->sldData,
         [&] {
             press(Qt::Key_Right);
             press(Qt::Key_Return);
         },
         "SELECT value FROM number_values" + newest, 6},
    };
    // The date case presses only Return, so the date box's starting value, today's date, is what
    // gets stored.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(c.parent);
        chooseCategory(c.categoryID);
        // Choosing a category must leave the focus in that category's value box, so the typed keys
        // land there.
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        const qint64 id = editor->LastElemID;
        c.keys();
        EXPECT_GT(editor->LastElemID, id) << "stored";
        EXPECT_EQ(TermbaseDB.scalar(c.sql), c.stored);
        click(3);
    }
}

TEST_F(StoreTest, AStoredNumberIsShownAsItIsAndNeverChangedByShowingIt)
{
    const qint64 t = term(section(entry("DOG"), "en"), "dog", "en");
    // 250 and -3 lie outside the slider's 0 to 100 scale, and 42 lies inside it. All three must be
    // shown and stored unchanged.
    for (int stored : {250, -3, 42}) {
        SCOPED_TRACE(stored);
        const qint64 n = element("3.4", t);
        TermbaseDB.execute("INSERT INTO number_values (elemID, value) VALUES (?, ?)", {n, stored});
        click(n);
        ASSERT_FALSE(editor->sldData->isHidden());
        EXPECT_EQ(editor->sldData->value(), stored);
        // Edit without any change must write back exactly the value that was shown.
        editor->cmdEdit->click();
        EXPECT_EQ(count("SELECT value FROM number_values WHERE elemID = ?", {n}), stored);
        click(3);
    }
    // A new number starts at 5 on the slider's own scale.
    click(t);
    chooseCategory("3.4");
    EXPECT_EQ(editor->sldData->value(), 5);
    EXPECT_EQ(editor->sldData->minimum(), 0);
    EXPECT_EQ(editor->sldData->maximum(), 100);
}

// A category reached with the arrow keys is chosen by Enter or Space, in the tree and in
// the list alike, and opens the value editor a click opens.
TEST_F(StoreTest, TheKeysChooseACategoryAsAClickDoes)
{
    const qint64 dog = entry("DOG");
    struct Key {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keysPressed[] = {
        {"Enter", Qt::Key_Return, {}},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
        {"Space", Qt::Key_Space, {}},
    };
    for (const char *shape : {"tree", "list"}) {
        // DCList sets whether categories appear as a tree or as a list. SetEditMode is called
        // after each setting, so the test runs in that shape.
        TermbaseInfo.DCList = shape;
        editor->SetEditMode();
        for (const Key &k : keysPressed) {
            SCOPED_TRACE(std::string(shape) + " " + k.what);
            click(3);
            click(dog);
            // The text editor stays hidden until a category is chosen.
            ASSERT_TRUE(editor->txtData->isHidden());
            QTreeWidgetItem *note = category("8");
            ASSERT_NE(note, nullptr);
            // The note category's ancestors are expanded so that the Down key can reach it.
            for (QTreeWidgetItem *up = note->parent(); up; up = up->parent())
                up->setExpanded(true);
            categories().setFocus();
            ASSERT_EQ(QApplication::focusWidget(), &categories());
            press(Qt::Key_Home);
            // Down is pressed at most 500 times. If the note is never reached, the loop ends and
            // the assertion below fails.
            for (int i = 0; i < 500 && categories().currentItem() != note; ++i)
                press(Qt::Key_Down);
            ASSERT_EQ(categories().currentItem(), note);
            ASSERT_TRUE(editor->txtData->isHidden()) << "moving to a category chooses nothing";
            press(k.key, k.modifiers);
            EXPECT_FALSE(editor->txtData->isHidden());
            // The chosen category's name is shown in txtDC, as it is after a click.
            EXPECT_EQ(editor->txtDC->text(), note->text(0));
        }
    }
}
