// The data categories offered under the current element, the pick of a cross-reference's
// target with its rules, Go To, and browse mode's attached files.

#include "ElementsFixture.h"
#include "publish/PageView.h"
#include "publish/TextFileView.h"
#include "support/ScriptedPopupMenus.h"
#include "support/UserKeys.h"
#include "ui/Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QTextDocument>
#include <functional>
#include <QTest>
#include "publish/PageView.h"
#include "publish/TextFileView.h"
#include "publish/HTMLStuff.h"
#include "ontology/HierarchyFixture.h"
#include "ui/MousePointer.h"
#include <QTimer>
#include <algorithm>

namespace {

// Parent element for every file-reference element the browse-mode tests add; each test creates a
// fresh element of category x5.5 under it and stores the file name in ref_values.
constexpr qint64 Files = 6;

}  // namespace

// Adds a small entry to the elements fixture before each test: entry DOG with an en section, the
// terms dog and hound in it, and a note of category 8 under hound that holds text. The note gives
// the tests a target that is not a term.
class CrossReferenceTest : public ElementsTest {
protected:
    // Element IDs created by SetUp. They stay zero until SetUp runs, and the tests refer to the
    // elements by these names rather than by number.
    qint64 dog = 0, en = 0, dogTerm = 0, houndTerm = 0, note = 0;

    void SetUp() override
    {
        ElementsTest::SetUp();
        dog = entry("DOG");
        en = section(dog, "en");
        dogTerm = term(en, "dog", "en");
        houndTerm = term(en, "hound", "en");
        note = element("8", houndTerm);
        row("text_values", note, "a note");
        // The note is revealed in the element tree before any test starts.
        editor->RevealElement(note);
    }

    // Sets DCList to "list" or "tree" and re-enters edit mode so the editor shows the categories
    // in that form. The assertion checks that ListView1 appears only for the list. Tests end with
    // showCategoriesAsList(false) so the tree form is left in place.
    void showCategoriesAsList(bool asList)
    {
        TermbaseInfo.DCList = asList ? "list" : "tree";
        editor->SetEditMode();
        ASSERT_EQ(editor->ListView1->isVisible(), asList);
    }

    // Opens the branches down to the node and clicks it, as the user does during the pick.
    void pick(qint64 elemID) { click(elemID); }
};

TEST_F(CrossReferenceTest, CategoriesAreOfferedByTheCurrentElement)
{
    // The same checks run twice, once with the categories as a tree and once as a list, because
    // the editor offers them through either view.
    for (bool asList : {false, true}) {
        SCOPED_TRACE(asList ? "list" : "tree");
        showCategoriesAsList(asList);
        // Element 3 is clicked first so that the click on dog selects a different node rather than
        // repeating the current selection.
        click(3);
        click(dog);
        struct Case {
            const char *categoryID;
            bool active;
        } cases[] = {{"1", true}, {"5.1", true}, {"8", true}, {"10.18", true}, {"0.3", false}, {"2.1", false}};
        for (const Case &c : cases) {
            SCOPED_TRACE(c.categoryID);
            EXPECT_EQ(nodeImage(category(c.categoryID)), c.active ? "active" : "inactive");
        }
        // Only the tree form has the nDC node and parent nodes that can be expanded, so these
        // checks are skipped for the list.
        if (!asList) {
            EXPECT_EQ(nodeKey(editor->Tree2->currentItem()), "nDC");
            EXPECT_TRUE(category("5.1")->parent()->isExpanded()) << "every allowed category in view";
        }
        // An inactive category cannot be chosen.
        chooseCategory("2.1");
        EXPECT_TRUE(editor->fraEdit->isHidden());
        // Choosing another category clears the editor of the one before.
        chooseCategory("5.1");
        // Text typed under 5.1 must not carry over: after category 1 is chosen, txtData is empty
        // and lblEdit names the new category.
        editor->txtData->setPlainText("draft");
        chooseCategory("1");
        EXPECT_TRUE(editor->txtData->toPlainText().isEmpty());
        EXPECT_FALSE(editor->lstLang->isHidden());
        EXPECT_EQ(editor->lblEdit->text(), "1");
    }
    showCategoriesAsList(false);
}

TEST_F(CrossReferenceTest, ThePickFollowsItsRulesWithTheCategoriesAsTreeOrList)
{
    const QString fifty(50, QLatin1Char('d'));
    // Each case starts a pick from dogTerm under the pointer category given. It then scripts the
    // description box (answer) and any refusal (message) before the click, and checks for either a
    // stored cross-reference whose text begins with storedText or for nothing stored.
    struct Case {
        const char *what;
        const char *pointerCategory;
        std::function<qint64()> target;
        std::function<void()> answer;  // the description box, where there is one
        const char *message;           // a refusal, or nullptr
        const char *storedText;        // the cross-reference's text when stored
    } cases[] = {
        {"itself", "10.18", [&] { return dogTerm; }, {}, "An element can't be cross-referenced to itself!", nullptr},
        {"a language section", "10.18", [&] { return en; }, {}, "Element can't be cross-referenced.", nullptr},
        {"an entry", "9.2.1", [&] { return dog; }, {}, "Element can't be cross-referenced.", nullptr},
        {"a note for a typed category", "9.2.1", [&] { return note; }, {},
         "Not a valid cross-reference for term. Only terms, can be cross-referenced  by an element of this kind.",
         nullptr},
        {"a term, typed", "9.2.1", [&] { return houndTerm; }, {}, nullptr, "broader term"},
        {"50 characters", "10.18", [&] { return houndTerm; },
         [&] { inputs.answer("Enter a description for this cross-reference.", fifty); }, nullptr, "dddd"},
        {"51 characters", "10.18", [&] { return houndTerm; },
         [&] { inputs.answer("Enter a description", fifty + "d"); }, "That isn't short... Try again.", nullptr},
        {"cancelled", "10.18", [&] { return houndTerm; }, [&] { inputs.cancel("Enter a description"); }, "", nullptr},
        {"a note, described", "10.18", [&] { return note; }, [&] { inputs.answer("Enter a description", "see the note"); },
         nullptr, "see the note"},
    };
    for (bool asList : {false, true}) {
        showCategoriesAsList(asList);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(asList ? "list: " : "tree: ") + c.what);
            click(3);
            click(dogTerm);
            boxes.expect("Select the cross-referenced element on the elements tree.");
            chooseCategory(c.pointerCategory);
            ASSERT_TRUE(editor->XRefMode);
            EXPECT_EQ(editor->XRefSourceID, dogTerm);
            EXPECT_FALSE(editor->ToolBar1->isEnabled()) << "the rest of the window waits for the pick";
            EXPECT_FALSE(editor->fraEdit->isEnabled());
            // The description box opens inside the click on the target, so its answer has to be
            // scripted before pick() runs.
            if (c.answer)
                c.answer();
            // Only a non-empty message is scripted as an expected box. The cancelled case has an
            // empty message, so no box is expected for it.
            if (c.message && *c.message)
                boxes.expect(c.message);
            // LastElemID is recorded before the pick because a stored cross-reference takes the
            // next ID, last + 1.
            const qint64 last = editor->LastElemID;
            const qint64 target = c.target();
            pick(target);
            EXPECT_FALSE(boxes.pending());
            EXPECT_FALSE(editor->XRefMode);
            EXPECT_TRUE(editor->ToolBar1->isEnabled());
            EXPECT_TRUE(editor->fraEdit->isEnabled());
            if (c.storedText) {
                // With one new element per stored pick, the new ID is last + 1. For example, if
                // LastElemID is 40 before the pick, the cross-reference is element 41.
                const qint64 id = last + 1;
                EXPECT_EQ(editor->LastElemID, id);
                EXPECT_EQ(TermbaseDB.scalar("SELECT categoryID FROM elements WHERE elemID = ?", {id}).toString(),
                          c.pointerCategory);
                // count() is used here to read the single integer the query yields: the parentID
                // of the new element, which must be dogTerm.
                EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {id}), dogTerm);
                EXPECT_TRUE(TermbaseDB.scalar("SELECT value FROM text_values WHERE elemID = ?", {id})
                                .toString()
                                .startsWith(c.storedText));
                EXPECT_EQ(count("SELECT targetID FROM pointers WHERE elemID = ?", {id}), target);
                // The source shows its new cross-reference and is the current element.
                EXPECT_EQ(editor->Tree1->currentIndex(), node(dogTerm));
                // After the store the source stays the current element, and the new child appears
                // under it with the "xref" image.
                EXPECT_EQ(editor->CurrentElemID, dogTerm);
                EXPECT_TRUE(node(id).isValid());
                EXPECT_EQ(nodes().image(node(id)), "xref");
            } else {
                // When the pick is refused or cancelled, nothing is added and the clicked target
                // becomes the current element, as an ordinary click would make it.
                EXPECT_EQ(editor->LastElemID, last);
                EXPECT_EQ(editor->CurrentElemID, target);
            }
        }
    }
    // Three cases store per pass ("a term, typed", "50 characters", "a note, described"), and
    // there are two passes (tree and list), giving 6 elements in 10.18 or 9.2.1. Two of these hold
    // the 50-character text, one from each pass.
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID IN ('10.18', '9.2.1')"), 6);
    EXPECT_EQ(count("SELECT count(*) FROM text_values t JOIN elements e ON e.elemID = t.elemID "
                    "WHERE e.categoryID IN ('10.18', '9.2.1') AND length(t.value) = 50"),
              2);
    showCategoriesAsList(false);
}

// With the keys, the arrows only move the highlight during the pick: Enter or Space picks
// the node shown, Escape gives the pick up with nothing stored.
TEST_F(CrossReferenceTest, TheKeysPickTheNodeShownOrGiveThePickUp)
{
    // Each case presses its keys in order. Every key except the last must leave XRefMode on and
    // store nothing, and the last key either picks the highlighted node or gives the pick up.
    struct Case {
        const char *what;
        std::vector<Qt::Key> keys;
        std::function<qint64()> stored;  // the target stored, 0: none
        std::function<qint64()> shown;   // the current element afterwards
    } cases[] = {
        {"Down, then Enter", {Qt::Key_Down, Qt::Key_Return}, [&] { return houndTerm; }, [&] { return dogTerm; }},
        {"Down, then keypad Enter", {Qt::Key_Down, Qt::Key_Enter}, [&] { return houndTerm; }, [&] { return dogTerm; }},
        {"Down, then Space", {Qt::Key_Down, Qt::Key_Space}, [&] { return houndTerm; }, [&] { return dogTerm; }},
        {"Up past a section and back down, then Enter", {Qt::Key_Up, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return},
         [&] { return houndTerm; }, [&] { return dogTerm; }},
        {"Down, then Escape", {Qt::Key_Down, Qt::Key_Escape}, [] { return qint64(0); }, [&] { return houndTerm; }},
        {"Escape at once", {Qt::Key_Escape}, [] { return qint64(0); }, [&] { return dogTerm; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        click(3);
        click(dogTerm);
        boxes.expect("Select the cross-referenced element on the elements tree.");
        chooseCategory("9.2.1");
        ASSERT_TRUE(editor->XRefMode);
        // The pick is made with the keys, so the element tree must hold focus as soon as XRefMode
        // starts.
        ASSERT_EQ(QApplication::focusWidget(), editor->Tree1) << "the pick is made in the element tree";
        const qint64 last = editor->LastElemID;
        // Every key before the last is checked to only move the highlight. The last key's effect
        // is checked after the loop.
        for (size_t i = 0; i < c.keys.size(); ++i) {
            if (i + 1 < c.keys.size()) {
                press(c.keys[i]);
                EXPECT_TRUE(editor->XRefMode) << "an arrow only moves the highlight";
                EXPECT_EQ(editor->LastElemID, last);
            } else {
                press(c.keys[i]);
            }
        }
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        EXPECT_FALSE(editor->XRefMode);
        EXPECT_TRUE(editor->ToolBar1->isEnabled());
        EXPECT_TRUE(editor->Tree2->isEnabled());
        // A nonzero stored() means a cross-reference to that target was added under dogTerm as
        // element last + 1. Zero means LastElemID is unchanged.
        if (const qint64 target = c.stored()) {
            ASSERT_EQ(editor->LastElemID, last + 1);
            EXPECT_EQ(count("SELECT parentID FROM elements WHERE elemID = ?", {last + 1}), dogTerm);
            EXPECT_EQ(count("SELECT targetID FROM pointers WHERE elemID = ?", {last + 1}), target);
        } else {
            EXPECT_EQ(editor->LastElemID, last) << "nothing stored";
        }
        // After Escape the current element is wherever the highlight was left: houndTerm after
        // Down, or dogTerm if Escape came at once.
        EXPECT_EQ(editor->CurrentElemID, c.shown());
        EXPECT_EQ(editor->Tree1->currentIndex(), node(c.shown()));
    }
}

TEST_F(CrossReferenceTest, GoToRevealsTheTargetOrSaysThePointerIsMissing)
{
    // This cross-reference has a pointer row to dogTerm. The one made below, broken, has text but
    // no pointer row, which drives the TB001 case.
    const qint64 xref = element("10.18", note);
    row("text_values", xref, "see the dog");
    pointer(xref, dogTerm);
    const qint64 broken = element("10.18", note);
    row("text_values", broken, "nowhere");

    ScriptedPopupMenus menus;
    click(xref);
    // The root is collapsed and only the xref element revealed, so dogTerm's node is not already
    // on show when Go To is chosen.
    editor->collapseNode(nodes().rootNode());
    editor->RevealElement(xref);
    // The popup menu opens inside the right-click, so the item to choose is scripted before
    // clickNode.
    menus.choose("Go to x-ref'ed element");
    clickNode(node(xref), Qt::RightButton);
    EXPECT_EQ(editor->Tree1->currentIndex(), node(dogTerm));
    EXPECT_EQ(editor->CurrentElemID, dogTerm) << "the target is the current element for what follows";

    menus.choose("Go to x-ref'ed element");
    // For a pointer with no target, the TB001 box is shown and the selection stays on the broken
    // element.
    boxes.expect("Data integrity error. Error Code TB001.");
    click(broken, Qt::RightButton);
    EXPECT_EQ(editor->Tree1->currentIndex(), node(broken));
}

TEST_F(CrossReferenceTest, BrowseModeShowsAttachedFilesAndRunsNone)
{
    // The back folder of the Kin termbase must already exist, since attached files are written
    // into it and looked up there.
    const QString back = TermbaseFolder + "Kin-back/";
    ASSERT_TRUE(QDir(back).exists());
    struct Case {
        const char *fileName;
        bool present;
        const char *shown;  // what the page view then holds
    } cases[] = {
        {"tool.exe", true, "tool.exe"},  // its name and folder, never run
        {"notes.txt", true, "plain words"},
        {"gone.png", false, nullptr},
    };
    // All three cases run in browse mode; edit mode is restored at the end for the tests that
    // follow.
    editor->SetBrowseMode();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        if (c.present) {
            QFile f(back + c.fileName);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("plain words");
        }
        // Each case adds its own file-reference element under Files, so every click opens a node
        // that has not been shown before.
        const qint64 file = element("x5.5", Files);
        row("ref_values", file, c.fileName);
        // The page view is cleared so that the contains() checks see only what this click
        // produced.
        editor->Browser->clear();
        // For a missing file, the box names the full path with the platform's native separators,
        // for example back + "gone.png".
        if (!c.present)
            boxes.expect(QStringLiteral("Target file ") + QDir::toNativeSeparators(back + c.fileName) + " not found.");
        click(file);
        EXPECT_FALSE(boxes.pending());
        if (c.shown) {
            // A text file shows as plain text, anything else in the page view.
            if (QString::fromLatin1(c.fileName).endsWith(".txt")) {
                // A text file is loaded asynchronously, so the check waits until textComing()
                // reports that the text has arrived.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->TextView->textComing(); }));
                EXPECT_TRUE(editor->TextView->toPlainText().contains(c.shown));
            } else {
                EXPECT_TRUE(editor->Browser->toPlainText().contains(c.shown));
            }
        }
        // For tool.exe the page must name the back folder; either separator style is accepted.
        if (QLatin1String(c.fileName) == QLatin1String("tool.exe")) {
            EXPECT_TRUE(editor->Browser->toPlainText().contains(QDir::toNativeSeparators(QDir(back).absolutePath())) ||
                        editor->Browser->toPlainText().contains(QDir(back).absolutePath()));
        }
        EXPECT_TRUE(editor->fraEdit->isHidden());
    }
    editor->SetEditMode();
}

TEST_F(CrossReferenceTest, BrowseModeReadsBigFilesWhileTheWindowWorks)
{
    const QString back = TermbaseFolder + "Kin-back/";
    // Lines of every ending, blank lines, and a line of letters longer than the view lays
    // out in one piece, in a file many pieces long.
    QByteArray text;
    for (int i = 0; text.size() < 300000; ++i)
        text += "line " + QByteArray::number(i) + (i % 3 == 0 ? "\r\n" : "\n") + (i % 7 == 0 ? "\n" : "");
    // A single 100000-letter line and a last "end" line follow, so the file ends beyond anything
    // the view lays out in one piece.
    text += QByteArray(100000, 'w') + "\nend\n";
    {
        QFile f(back + "big.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // A 300 by 200 image saved as PNG is the non-text case. Its size is compared with what the
    // document loads.
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(back + "big.png"));

    struct Case {
        const char *fileName;
        std::function<void()> expectShown;
    } cases[] = {
        {"big.txt",
         [&] {
             // What the user copies of it is the file's text, its lines ended as a text view ends them.
             editor->TextView->setFocus();
             keys::press(Qt::Key_A, Qt::ControlModifier);
             keys::press(Qt::Key_C, Qt::ControlModifier);
             // Select-all and copy in the text view must give the whole file, with each CRLF
             // turned into LF.
             EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8(text).replace("\r\n", "\n"));
         }},
        {"big.png",
         [&] {
             // The picture is referenced in the page's HTML by its file URL, and the document's
             // image resource for that URL has the picture's size.
             const QUrl shown = QUrl::fromLocalFile(QFileInfo(back + "big.png").absoluteFilePath());
             EXPECT_TRUE(editor->Browser->toHtml().contains(shown.toString()));
             const QVariant read = editor->Browser->document()->resource(QTextDocument::ImageResource, shown);
             EXPECT_EQ(read.value<QImage>().size(), picture.size());
         }},
    };
    editor->SetBrowseMode();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName);
        const qint64 file = element("x5.5", Files);
        row("ref_values", file, c.fileName);
        editor->Browser->clear();
        click(file);
        const auto coming = [&] { return editor->Browser->pageComing() || editor->TextView->textComing(); };
        // Right after the click, a page or text must still be coming, which shows that the read
        // happens off the GUI thread. The wait allows up to 60 seconds.
        EXPECT_TRUE(coming()) << "read off the window's thread";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !coming(); }, 60000));
        c.expectShown();
    }
    editor->SetEditMode();
}

TEST_F(CrossReferenceTest, BrowseModeShowsTheEntryPageWrittenOnceUnderItsMappedName)
{
    const QString publish = TermbaseFolder + "Kin-publish/";
    // A concept with dots and slashes tests the file-name mapping of entry pages.
    TermbaseDB.execute("INSERT INTO CONCEPTS (Concept) VALUES ('../A/B')");
    const qint64 odd = entry("../A/B");
    term(section(odd, "en"), "slashed", "en");
    const qint64 cat = entry("CAT");
    {
        QFile old(publish + "CAT.html");
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("<html><body>written before</body></html>");
    }
    // From the case with "../A/B", each dot becomes _2E and each slash _2F, giving
    // _2E_2E_2FA_2FB.html inside Kin-publish. CAT.html is written beforehand and must be shown as
    // it is.
    struct Case {
        qint64 entry;
        const char *file;   // in the publish folder
        const char *shown;  // on the page
    } cases[] = {
        {dog, "DOG.html", "hound"},
        {odd, "_2E_2E_2FA_2FB.html", "slashed"},  // the name never leaves the folder
        {cat, "CAT.html", "written before"},      // an existing page is shown unchanged
    };
    editor->SetBrowseMode();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        // Each case clicks its entry, and the page must then exist in the publish folder and be
        // the page shown. Element 3 is clicked afterwards so the next entry click is a change of
        // selection.
        click(c.entry);
        EXPECT_TRUE(QFile::exists(publish + c.file));
        EXPECT_EQ(QFileInfo(editor->Browser->currentPage().path).fileName(), c.file);
        EXPECT_TRUE(editor->Browser->toPlainText().contains(c.shown));
        click(3);
    }
    // No .html file may appear directly in the termbase folder, which shows that the mapped name
    // kept the "../" page inside Kin-publish.
    EXPECT_EQ(QDir(TermbaseFolder).entryList(QDir::Files).filter(".html").size(), 0) << "no page outside its folder";
    editor->SetEditMode();
}

// The page of an entry whose concept has many descendants is written as the navigator
// writes a long page: under the hourglass, the event loop turning, shown once it is whole
// and the same as publishing writes it.
TEST_F(CrossReferenceTest, BrowseModeWritesALongEntryPageWithTheEventLoopTurning)
{
    IsALinks links;
    // 12000 is-a links form a tree eight wide. DOG-1 to DOG-8 sit under DOG, then (k-1)/8 picks
    // the parent: DOG-9 to DOG-16 go under DOG-1 and DOG-17 under DOG-2. This spreads DOG-1 to
    // DOG-12000 over five levels below DOG.
    for (int k = 1; k <= 12000; ++k)
        links.emplace_back(QStringLiteral("DOG-%1").arg(k), k <= 8 ? QStringLiteral("DOG") : QStringLiteral("DOG-%1").arg((k - 1) / 8));
    addIsA(links);
    const QString page = TermbaseFolder + "Kin-publish/DOG.html";
    const auto shownPage = [&] { return QFileInfo(editor->Browser->currentPage().path).fileName(); };
    TermbaseInfo.CSBrowser = true;
    editor->SetBrowseMode();
    // The same page is asked for in two ways: by a click on the entry, and by Refresh with the
    // entry revealed.
    QAction *refresh = editor->ToolBar1->button("refresh");
    struct Case {
        const char *what;
        std::function<void()> before, ask;
    } cases[] = {
        {"a click on the entry", [&] { click(3); }, [&] { click(dog); }},
        // The entry selected from the container shown, as a reveal leaves it.
        {"Refresh",
         [&] {
             click(3);
             editor->RevealElement(dog);
         },
         [&] { refresh->trigger(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // The page is removed so that each case writes it anew rather than showing the earlier
        // file.
        QFile::remove(page);
        // Turns of the event loop while the page is written: under the hourglass, before
        // the view is given the page.
        int turnsWhileWritten = 0;
        // A zero-interval timer fires on each turn of the event loop. Turns are counted only while
        // the hourglass is shown and the page has not yet been handed to the view.
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            if (ui::screenMousePointer() == ui::MousePointer::Hourglass && !editor->Browser->pageComing())
                ++turnsWhileWritten;
        });
        turns.start();
        c.ask();
        // The hourglass must already be showing when the request returns.
        EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Hourglass);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ui::screenMousePointer() == ui::MousePointer::Default && !editor->Browser->pageComing(); },
            60000));
        turns.stop();
        // More than one counted turn shows the event loop kept running while the page was written.
        EXPECT_GT(turnsWhileWritten, 1);
        EXPECT_EQ(shownPage(), "DOG.html");
        EXPECT_TRUE(editor->Browser->toPlainText().contains("hound"));
    }
    QFile shown(page);
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    const QByteArray written = shown.readAll();
    shown.close();
    // The page is written again by the publishing call into the same folder. Byte equality with
    // what browse mode wrote, and a link to DOG-12000.html, show the page is identical and
    // complete.
    WriteTermEntryPage("DOG", dog, TermbaseFolder + "Kin-publish", true, true, true, true, true);
    QFile again(page);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(written, again.readAll());
    EXPECT_TRUE(written.contains("DOG-12000.html"));
    editor->SetEditMode();
}

TEST_F(CrossReferenceTest, BrowseModeShowsAVeryLongTermWhole)
{
    QString longTerm;
    // The term is built from lexeme0&lexeme1&… until it reaches 100000 characters. It has no blank
    // to break at, and its & must be escaped as an entity in the page.
    for (int i = 0; longTerm.size() < 100000; ++i)
        longTerm += QStringLiteral("lexeme%1&").arg(i);  // no blank, and an entity on the page
    term(en, longTerm, "en");
    editor->window()->show();
    QTest::mouseClick(editor->ToolBar1->widgetForAction(editor->ToolBar1->button("browser")), Qt::LeftButton);
    ASSERT_TRUE(editor->mnuEditBrowser->isChecked());
    const QModelIndex entryNode = node(dog);
    // Browse mode is entered and the entry opened with real mouse clicks on the toolbar button and
    // the node's rectangle, as a user would do it.
    editor->Tree1->scrollTo(entryNode);
    QTest::mouseClick(editor->Tree1->viewport(), Qt::LeftButton, {}, editor->Tree1->visualRect(entryNode).center());
    ASSERT_EQ(QFileInfo(editor->Browser->currentPage().path).fileName(), "DOG.html");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Browser->pageComing(); }, 60000));
    // The view may break the term anywhere; what it shows is the term, whole.
    EXPECT_TRUE(editor->Browser->toPlainText().remove(QChar(0x200B)).contains(longTerm));
    // And what the user copies of it is the term as stored.
    QTest::mouseClick(editor->Browser->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    // Clicking inside the page view must give it focus so that Ctrl+A and Ctrl+C act on the page.
    ASSERT_EQ(QApplication::focusWidget(), editor->Browser);
    keys::press(Qt::Key_A, Qt::ControlModifier);
    keys::press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().contains(QString(longTerm)));
    // The copied text must hold the whole term with no zero-width spaces, even if the view inserts
    // them to break the line.
    EXPECT_FALSE(QApplication::clipboard()->text().contains(QChar(0x200B)));
    QFile page(editor->Browser->currentPage().path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(page.readAll());
    // In the written page file, every & in the term appears as &amp; and no zero-width space
    // occurs.
    EXPECT_TRUE(written.contains(QString(longTerm).replace("&", "&amp;"))) << "the page file holds the term unbroken";
    EXPECT_FALSE(written.contains(QChar(0x200B)));
}
