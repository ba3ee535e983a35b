/*
 * Builds a small termbase whose entries are tied to the ontology's DOG and CAT, then checks the
 * HTML entry pages written from it. Pages are compared with stored expected pages and checked for
 * escaping, control characters, error messages and republishing. The Entries fixture fills the
 * element tree, the typed value tables and the pointers. Each test then calls WriteTermEntryPage
 * or ReadTermEntryPage, or the lower ElementValueHtml and ElementTreeHtml, and reads back what
 * they produced. ScriptedMessageBoxes collects every message box shown, so a test lists the
 * prompts it expects and compares them with what was asked.
 */
#include "PagesFixture.h"
#include "ontology/ConceptCommands.h"
#include "publish/PageFileNames.h"
#include "publish/PublishOntology.h"
#include "support/ScriptedMessageBoxes.h"
#include "termbase/TermbaseFixture.h"

#include <QDateTime>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace {

// One row for the termbase's elements table: the element id, its category id as stored there, and
// its parent element's id.
struct Element {
    qint64 id;
    const char *category;
    qint64 parent;
};

// Two entries of a termbase for the ontology's DOG and CAT, with an element of every
// kind of value, data nested three deep, sections with and without terms, and an entry
// without a concept for cross-references to lead to.
struct Entries : OpenTermbase {
    FixedPageDate date;
    // Folder the pages are written to; page() maps an entry name to its file inside it.
    TestFolder out;
    Entries()
    {
        // Only the ontology side: TE_CONCEPTS below ties elements 100 and 129 to these two names.
        OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DOG', 'OBJECT'), ('CAT', 'OBJECT')");
        // Listed parents first: every parent id here appears earlier in the array, or is 1 or 3.
        const Element elements[] = {
            // back matter the entries point at
            {900, "x4", 1}, {901, "x2", 1}, {902, "x2", 1}, {903, "x5", 1}, {904, "x5", 1}, {905, "x3", 1},
            {906, "x1", 1},
            // DOG: entry-level data three deep
            {100, "0.3", 3}, {101, "4", 100}, {102, "8", 100}, {103, "8", 102}, {104, "8", 103}, {105, "x7", 100},
            {106, "8", 105},
            // CAT and an entry without a concept
            {129, "0.3", 3}, {131, "0.4", 129}, {130, "1", 131},
            {150, "0.3", 3}, {152, "0.4", 150}, {151, "1", 152},
            // DOG's English section: a note, a term with one element of every rendering, a bare term
            {110, "0.4", 100}, {111, "8", 110}, {112, "1", 110},
            {113, "2.1", 112}, {114, "10.4.1", 112}, {115, "3.4", 112}, {116, "5.5.1", 112}, {117, "5.5.2", 112},
            {118, "10.21.1", 112}, {119, "10.21.1", 112}, {120, "10.6.1", 112}, {121, "10.18", 112},
            {122, "10.18", 112}, {123, "9.2.1", 112}, {124, "10.2.2.1", 112}, {125, "10.20", 112},
            {126, "1", 110},
            // a section in a language without a name of its own, and one without a language
            {140, "0.4", 100}, {141, "0.4", 100},
        };
        // One prepared statement is rebound and run once per array row, with the category
        // converted from Latin-1.
        db::Statement add(TermbaseDB, "INSERT INTO elements (elemID, categoryID, parentID) VALUES (?, ?, ?)");
        for (const Element &e : elements)
            add.bindAll({e.id, QString::fromLatin1(e.category), e.parent}).run();
        // Entry 150 gets no concept, so pointers at its term 151 lead to an entry without one.
        TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (100, 'DOG'), (129, 'CAT')");
        // Term 112 holds angle brackets that every page must escape; 126 is a second, bare term in
        // the same section 110.
        TermbaseDB.execute("INSERT INTO TERMS VALUES (112, 'dog <canis>', 'en'), (126, 'hound', 'en'), "
                           "(130, 'cat', 'en'), (151, 'orphan', 'en')");
        // Section 140 gets a language code and 141 none; note 102 gets 'en', which
        // ElementValueHtml reports as its language.
        TermbaseDB.execute("INSERT INTO elements_use_lang VALUES (110, 'en'), (140, 'fi'), (131, 'en'), (102, 'en')");
        // Values with ampersands, angle brackets and quotes, and in 904 an address with a
        // javascript scheme, for the escaping and link tests to act on.
        TermbaseDB.execute("INSERT INTO text_values VALUES (900, 'Zoology & <pets>'), (903, 'https://example.org/dog?a=1&b=\"2\"'), "
                           "(904, 'javascript:alert(1)'), (905, 'A. Person'), (906, 'Book <1>'), "
                           "(102, 'An entry note'), (103, 'A note on the note'), (104, 'The deepest note'), "
                           "(106, 'Inside a container'), (111, 'A note on the section'), (121, 'see also'), "
                           "(122, 'leads nowhere')");
        // File references with a blank, and with an ampersand and quotes; the page percent-encodes
        // the blank in an img src.
        TermbaseDB.execute("INSERT INTO ref_values VALUES (901, 'dog pic.png'), (902, 'bark&\"growl\".wav')");
        TermbaseDB.execute("INSERT INTO picklist_values VALUES (113, 'fullForm')");
        TermbaseDB.execute("INSERT INTO number_values VALUES (115, 42)");
        // Bound as a QDate so the column gets a date value, which ElementValueHtml returns with
        // QDate's type id.
        db::Statement dated(TermbaseDB, "INSERT INTO date_values VALUES (114, ?)");
        dated.bind(1, QDate(2025, 12, 24)).run();
        // 120 and 121 lead to CAT's term 130, 122 and 123 to the conceptless entry's term 151, 118
        // and 119 to the two addresses, 116 and 117 to the files, and 101, 124 and 125 to the back
        // matter.
        TermbaseDB.execute("INSERT INTO pointers (elemID, targetID) VALUES (101, 900), (116, 901), (117, 902), "
                           "(118, 903), (119, 904), (120, 130), (121, 130), (122, 151), (123, 151), (124, 905), "
                           "(125, 906)");
    }
    QString page(const QString &name) const { return out.file(PageFileName(name)); }
};

}  // namespace

// All cases write into one folder, so DOG's page from the first case is overwritten by the second
// before that one is compared.
TEST(TermEntryPage, MatchesTheGoldenPages)
{
    Entries t;
    ScriptedMessageBoxes boxes;
    struct Case {
        QString entry;
        qint64 elemID;
        bool structures;
        QString golden;
    };
    const Case cases[] = {
        {"DOG", 100, false, "entry-every-value.html"},
        {"DOG", 100, true, "entry-with-structures.html"},
        {"CAT", 129, false, "entry-plain.html"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.golden.toStdString());
        // Only the first flag after the folder differs between the two DOG cases; the other four
        // are true throughout.
        WriteTermEntryPage(c.entry, c.elemID, t.out.path(), c.structures, true, true, true, true);
        expectGolden(t.page(c.entry), c.golden);
        // Besides matching the expected file byte for byte, the page must parse as well formed.
        EXPECT_TRUE(isWellFormedPage(fileBytes(t.page(c.entry))));
    }
    // Complete data must raise no message box in any case.
    EXPECT_TRUE(boxes.asked().empty());
}

// A run of many pages reads the termbase's element tree once and asks it for every page's
// elements and every cross-reference's entry: each page is the one read entry by entry,
// with the same messages, however damaged the tree it meets.
TEST(TermEntryPage, ARunReadingTheTreeOnceWritesThePagesReadEntryByEntry)
{
    // BIRD's entry 180: term 183 sits inside term 182, 184 and 185 point at ids 999 and 998 that
    // are no elements, 186 points at DOG's term 126, and term 187 has no TERMS row.
    Entries t;
    // An entry with a term inside a term, cross-references to an element deleted behind
    // the relations' back and to one under an entry of another concept, and a term
    // without its TERMS row after them.
    TermbaseDB.execute("INSERT INTO elements VALUES (180, '0.3', 3), (181, '0.4', 180), (182, '1', 181), "
                       "(183, '1', 182), (184, '10.6.1', 182), (185, '10.18', 182), (186, '9.2.1', 182), "
                       "(187, '1', 181)");
    TermbaseDB.execute("INSERT INTO CONCEPTS (Concept) VALUES ('BIRD')");
    TermbaseDB.execute("INSERT INTO TE_CONCEPTS VALUES (180, 'BIRD')");
    TermbaseDB.execute("INSERT INTO TERMS VALUES (182, 'bird', 'en'), (183, 'fowl', 'en')");
    TermbaseDB.execute("INSERT INTO text_values VALUES (185, 'gone')");
    // Foreign keys are off only while these pointer rows go in, so targets without elements can be
    // stored; they are switched on again at once.
    TermbaseDB.execute("PRAGMA foreign_keys = OFF");
    TermbaseDB.execute("INSERT INTO pointers (elemID, targetID) VALUES (184, 999), (185, 998), (186, 126)");
    TermbaseDB.execute("PRAGMA foreign_keys = ON");
    // Read once, after every row is in, and shared by all cases.
    const ElementsSnapshot elements = ElementsSnapshot::read();
    const QString gl001 = QStringLiteral("Element not found. Fatal Error. Please report. Error Code GL001");
    struct Case {
        QString entry;
        qint64 elemID;
        QStringList messages;
    } cases[] = {
        {"DOG", 100, {}},
        {"CAT", 129, {}},
        {"ORPHAN", 150, {}},
        {"BIRD", 180, {gl001, gl001, "Element not found. Fatal Error"}},
        {"GONE", 999, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        // Renders one page, reading entry by entry when tree is null; the boxes live only for this
        // render, so each render must show exactly the case's prompts, in order.
        const auto page = [&](const ElementsSnapshot *tree) {
            ScriptedMessageBoxes boxes;
            for (const QString &m : c.messages)
                boxes.expect(m);
            // ReadTermEntryPage returns a callable; the page text is produced only when it is
            // called here.
            const QString text = ReadTermEntryPage(c.entry, c.elemID, true, true, true, true, true, nullptr, tree)();
            EXPECT_EQ(boxes.prompts(), c.messages);
            return text;
        };
        const QString byEntry = page(nullptr);
        // Compared as std::string so a mismatch prints both pages in full.
        EXPECT_EQ(page(&elements).toStdString(), byEntry.toStdString());
        if (c.entry == "BIRD") {
            // Pointer 186 leads to term 126 under entry 100, so the link goes to DOG's page.
            EXPECT_TRUE(byEntry.contains("<a href =\"DOG.html\">DOG</a>"));
        }
    }
}

TEST(TermEntryPage, AJavascriptAddressIsNoLinkAndEveryTextIsEscaped)
{
    Entries t;
    // Every flag false, which leaves the values these checks look at on the page.
    WriteTermEntryPage("DOG", 100, t.out.path(), false, false, false, false, false);
    const QString page = QString::fromUtf8(fileBytes(t.page("DOG")));
    // The javascript address in 904 appears only as text followed by a break, while 903's address
    // is linked with its ampersand and quotes escaped.
    EXPECT_FALSE(page.contains("href =\"javascript"));
    EXPECT_TRUE(page.contains("javascript:alert(1)<br>"));
    EXPECT_TRUE(page.contains("<a href =\"https://example.org/dog?a=1&amp;b=&quot;2&quot;\">"));
    EXPECT_TRUE(page.contains("dog &lt;canis&gt;"));
    EXPECT_TRUE(page.contains("<img src=\"dog%20pic.png\" alt =\"dog pic.png\">"));
    EXPECT_TRUE(page.contains("<a href =\"CAT.html\">CAT</a>"));
}

TEST(TermEntryPage, ControlCharactersFromOutsideNeverReachThePage)
{
    Entries t;
    // A NUL, the other C0 controls, DEL and a C1 control, between a tab and a line break
    // that pages may hold.
    QString odd = QStringLiteral("a") + QChar(0) + QChar(0x01) + QChar(0x08) + QChar(0x0B) + QChar(0x0C) + QChar(0x1B) +
                  QChar(0x1F) + QChar(0x7F) + QChar(0x85) + QChar(0x9F) + QStringLiteral("\tb\nc");
    // Term and note get the same string, so its rendering must appear twice on the page.
    TermbaseDB.execute("UPDATE TERMS SET term = ? WHERE elemID = 112", {odd});
    TermbaseDB.execute("UPDATE text_values SET value = ? WHERE elemID = 102", {odd});
    WriteTermEntryPage("DOG", 100, t.out.path(), false, false, false, false, false);
    const QString page = QString::fromUtf8(fileBytes(t.page("DOG")));
    // Apart from CR, LF and tab, no character of the page may be of Unicode category Cc.
    for (const QChar c : page) {
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n') && c != QLatin1Char('\t')) {
            EXPECT_NE(c.category(), QChar::Other_Control) << "U+" << QString::number(c.unicode(), 16).toStdString();
        }
    }
    // Ten controls stand between "a" and the tab, each becoming one replacement character; the
    // line feed comes out as CR LF.
    const QString shown = QStringLiteral("a") + QString(10, QChar(QChar::ReplacementCharacter)) + QStringLiteral("\tb\r\nc");
    EXPECT_EQ(page.count(shown), 2) << "the term and the note, each character marked where it stood";
}

TEST(TermEntryPage, ATermWithoutItsTermRowIsReportedAndThePageStillEnds)
{
    Entries t;
    // Entry 160: section 161 holds term 162 without a TERMS row, then term 163 with one; section
    // 164 is empty.
    TermbaseDB.execute("INSERT INTO elements VALUES (160, '0.3', 3), (161, '0.4', 160), (162, '1', 161), "
                       "(163, '1', 161), (164, '0.4', 160)");
    TermbaseDB.execute("INSERT INTO TERMS VALUES (163, 'after the gap', 'en')");
    ScriptedMessageBoxes boxes;
    boxes.expect("Element not found. Fatal Error");
    WriteTermEntryPage("BROKEN", 160, t.out.path(), false, false, false, false, false);
    ASSERT_EQ(boxes.asked().size(), 1u);
    EXPECT_EQ(boxes.asked().front().icon, ui::Icon::Critical);
    EXPECT_EQ(boxes.asked().front().title, "Error");
    const QByteArray page = fileBytes(t.page("BROKEN"));
    // After the failure the page still closes its body and html with CR LF, and the term after the
    // missing one never appears.
    EXPECT_TRUE(page.endsWith("</BODY>\r\n</HTML>\r\n"));
    EXPECT_TRUE(isWellFormedPage(page));
    EXPECT_FALSE(page.contains("after the gap"));
    // The next page is written whole.
    WriteTermEntryPage("CAT", 129, t.out.path(), false, false, false, false, false);
    EXPECT_TRUE(fileBytes(t.page("CAT")).contains("<strong>cat</strong>"));
}

TEST(ElementValueHtml, GivesEachCategoryItsValueTypeAndLanguage)
{
    Entries t;
    struct Case {
        qint64 elemID;
        QVariant value;
        QString valueType;
        QString language;
        QString message;  // part of the message box it shows; empty: none
    };
    // Every call starts from the value "in". It is kept for section 110, container 105 and the
    // missing 999 (which also shows TB008), and becomes "in: " plus a link for 120. 101 gets its
    // target's text unescaped, 123 clears it because its target entry has no concept, and 122,
    // pointing at the same entry, gets its own text instead.
    const Case cases[] = {
        {112, "dog <canis>", "", "en", ""},
        {110, "in", "", "en", ""},
        {114, QDate(2025, 12, 24), "date", "", ""},
        {115, 42, "number", "", ""},
        {113, "fullForm", "picklist", "", ""},
        {102, "An entry note", "text", "en", ""},
        {105, "in", "container", "", ""},
        {101, "Zoology & <pets>", "", "", ""},
        {120, "in: <a href =\"CAT.html\">CAT</a><br>", "", "", ""},
        {123, "", "", "", ""},
        {122, "leads nowhere", "", "", ""},
        {999, "in", "", "", "Error Code TB008."},
        {103, "A note on the note", "text", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elemID);
        ScriptedMessageBoxes boxes;
        if (!c.message.isEmpty())
            boxes.expect(c.message);
        QVariant value = QStringLiteral("in");
        QString valueType;
        QString language;
        // Results come back through the reference arguments; comparing type ids tells a date or
        // number apart from the same text.
        ElementValueHtml(c.elemID, value, valueType, language);
        EXPECT_EQ(value.toString(), c.value.toString());
        EXPECT_EQ(value.typeId(), c.value.typeId());
        EXPECT_EQ(valueType, c.valueType);
        EXPECT_EQ(language, c.language);
    }
}

TEST(ElementValueHtml, ReportsWhatIsMissingAndLeavesTheValue)
{
    Entries t;
    // Three elements under section 110 with no value rows: a term without its TERMS row, an
    // element of the note's category without text, and one whose category is removed next.
    TermbaseDB.execute("INSERT INTO elements VALUES (170, '1', 110), (171, '8', 110), (172, '3.4', 110)");
    // A category the termbase's table of data categories does not hold.
    std::erase_if(DCTable, [](const DataCategoryRow &r) { return r.categoryID == "3.4"; });
    struct Case {
        qint64 elemID;
        QString message;
    };
    const Case cases[] = {
        {170, "Element not found. Fatal Error. Error Code TB009"},
        {171, "Element not found. Fatal Error"},
        {172, "Element not found. Fatal Error. Please report."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.elemID);
        ScriptedMessageBoxes boxes;
        boxes.expect(c.message);
        // Preset so each case shows that a failure leaves value and language untouched.
        QVariant value = QStringLiteral("kept");
        QString valueType;
        QString language = QStringLiteral("xx");
        ElementValueHtml(c.elemID, value, valueType, language);
        EXPECT_EQ(value, QVariant(QStringLiteral("kept")));
        EXPECT_EQ(language, "xx");
        ASSERT_EQ(boxes.asked().size(), 1u);
        EXPECT_EQ(boxes.asked().front().prompt, c.message);
    }
}

TEST(ElementTreeHtml, RendersARowSetWithItsSubElementsInBlockquotes)
{
    Entries t;
    // A cursor over 101 and 102 only; the expected text shows their descendants nested one
    // blockquote per level, with text escaped and 102's language appended.
    db::QueryCursor rows = db::QueryCursor::snapshot(TermbaseDB, "SELECT * FROM elements WHERE elemID IN (101, 102) "
                                                                 "ORDER BY elemID");
    // Left at its last row before the call; the output still starts at the first row, and the
    // cursor ends at position 0.
    rows.moveLast();
    EXPECT_EQ(ElementTreeHtml(rows).toStdString(),
              "<strong>subject field: </strong>Zoology &amp; &lt;pets&gt;<br>\r\n"
              "<strong>note: </strong>An entry note <em> (en)</em><br>\r\n"
              "\r\n<blockquote><strong>note: </strong>A note on the note<br>\r\n"
              "\r\n<blockquote><strong>note: </strong>The deepest note<br>\r\n"
              "\r\n</blockquote>\r\n</blockquote>");
    EXPECT_EQ(rows.position(), 0);
}

// Publishing again over the pages of the last publish, after a few changes: every page is
// as a publish into an empty folder writes it, and a link planted at a page's name is
// replaced, never written through, whether or not the page changed.
TEST(PublishingAgain, WritesWhatAPublishIntoAnEmptyFolderWritesAndReplacesPlantedLinks)
{
    Entries e;
    OntologyInfo.Name = QStringLiteral("Pets");
    ScriptedMessageBoxes boxes;
    // Outside files get this time, so any write through a link would move it.
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    struct Run {
        const char *what;
        std::function<void(const QString &folder)> publish;
        std::function<void()> change;
        QString unchanged, changed;  // pages the change leaves as they are, and changes
    } runs[] = {
        {"the whole ontology",
         [](const QString &folder) { PublishOntology(folder, [](qsizetype, qsizetype) {}); },
         [] { SetConceptDefinition(QStringLiteral("DOG"), QStringLiteral("A barking animal.")); },
         PageFileName("CAT"), PageFileName("DOG")},
        {"the term entries",
         [](const QString &folder) {
             WriteTermEntryPage("DOG", 100, folder, true, true, true, true, true);
             WriteTermEntryPage("CAT", 129, folder, true, true, true, true, true);
         },
         [] { TermbaseDB.execute("UPDATE TERMS SET term = 'dog-like' WHERE elemID = 126"); },
         PageFileName("CAT"), PageFileName("DOG")},
    };
    for (const Run &r : runs) {
        SCOPED_TRACE(r.what);
        // again receives both publishes, fresh only the final one, and elsewhere holds the files
        // the planted links point at.
        TestFolder again, fresh, elsewhere;
        // Passed with a trailing slash because page names are appended to it directly.
        const QString folder = again.path() + QLatin1Char('/');
        r.publish(folder);
        r.change();
        // The same bytes outside for the page that stays as it is, other bytes for the one
        // that changes; both outside files are an hour old.
        struct Planted {
            QString page, outside;
            QByteArray bytes;
        } planted[] = {{r.unchanged, elsewhere.file("same.html"), fileBytes(folder + r.unchanged)},
                       {r.changed, elsewhere.file("other.html"), "outside"}};
        for (const Planted &p : planted) {
            QFile outside(p.outside);
            ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
            outside.write(p.bytes);
            outside.close();
            // The time is set on a read-only open after the data is written and closed, so no
            // later write moves it.
            ASSERT_TRUE(outside.open(QIODevice::ReadOnly));
            ASSERT_TRUE(outside.setFileTime(anHourAgo, QFileDevice::FileModificationTime));
            outside.close();
            ASSERT_TRUE(QFile::remove(folder + p.page));
            // Each page is replaced by a link to its outside file before the second publish.
            ASSERT_TRUE(QFile::link(p.outside, folder + p.page));
        }
        r.publish(folder);
        r.publish(fresh.path() + QLatin1Char('/'));

        const QStringList pages = QDir(fresh.path()).entryList(QDir::Files);
        ASSERT_FALSE(pages.isEmpty());
        // Both folders must hold the same file names, and each page must be a plain file with the
        // same bytes.
        EXPECT_EQ(QDir(again.path()).entryList(QDir::Files), pages);
        for (const QString &page : pages) {
            SCOPED_TRACE(page.toStdString());
            EXPECT_EQ(fileBytes(again.file(page)), fileBytes(fresh.file(page)));
            EXPECT_FALSE(QFileInfo(again.file(page)).isSymLink());
        }
        for (const Planted &p : planted) {
            SCOPED_TRACE(p.page.toStdString());
            // The outside files must keep their bytes and their hour-old time.
            EXPECT_EQ(fileBytes(p.outside), p.bytes) << "never written through";
            EXPECT_EQ(QFileInfo(p.outside).lastModified(), anHourAgo);
        }
    }
}
