// The term-entry page: entry-level data, the entry's conceptual structures, and one table
// per language section with its terms.

#include "HTMLStuff.h"
#include "PageFileNames.h"
#include "PageText.h"
#include "db/Database.h"
#include "db/Text.h"
#include "files/FolderName.h"
#include "termbase/DataCategories.h"
#include "termbase/ElementTree.h"
#include "termbase/Elements.h"
#include "termbase/ElementsSnapshot.h"
#include "termbase/Global.h"
#include "ui/MsgBox.h"
#include "db/Keys.h"

#include <QLocale>
#include <QUrl>
#include <algorithm>

namespace {

// The category IDs of terms and language sections. isWanted compares the same literals.
const QString TermCategory = QStringLiteral("1");
const QString SectionCategory = QStringLiteral("0.4");

struct ElementRow {
    qint64 elemID = 0;
    QString categoryID;
};

// Shows the message and returns. Every caller then returns or stops, so the page goes on being
// built from what has been read so far.
void fatal(const QString &message)
{
    ui::errorBox(message);
}

// The children of an element, in the order they were made.
enum class Children { NotTerms, NotSections, Sections, Terms };

// NotTerms keeps everything except terms, and NotSections keeps everything except sections.
// Sections and Terms keep only their own category.
bool isWanted(const QString &category, Children which)
{
    switch (which) {
    case Children::NotTerms:
        return category != QLatin1String("1");
    case Children::NotSections:
        return category != QLatin1String("0.4");
    case Children::Sections:
        return category == QLatin1String("0.4");
    case Children::Terms:
        return category == QLatin1String("1");
    }
    return false;
}

// The element tree of the entry a page is being written for, read in one query, or the
// run's tree read once for all its pages: a page reads the children of every element it
// shows.
using LoadedTree = QHash<qint64, std::vector<ElementRow>>;
// These are file-scope pointers that children() consults. LoadEntryTree sets them for one page and
// clears them at its end, so only one page can be read through them at a time.
const LoadedTree *loadedTree = nullptr;
const ElementsSnapshot *runElements = nullptr;

class LoadEntryTree {
public:
    // When the run has an element snapshot, it is used as it is and nothing is read. Otherwise the
    // entry's whole subtree is read once and grouped by parent, keeping the order in which
    // ReadSubtree returns it.
    LoadEntryTree(qint64 entry, const ElementsSnapshot *elements)
    {
        if (elements) {
            runElements = elements;
            return;
        }
        for (SubtreeElement &e : ReadSubtree(entry))
            m_tree[e.parentID].push_back({e.elemID, std::move(e.categoryID)});
        loadedTree = &m_tree;
    }
    // Clearing both pointers makes children() fall back to one query per parent once the page is
    // done.
    ~LoadEntryTree()
    {
        loadedTree = nullptr;
        runElements = nullptr;
    }
    // A copy would leave loadedTree pointing at the m_tree of whichever object was destroyed
    // first.
    LoadEntryTree(const LoadEntryTree &) = delete;
    LoadEntryTree &operator=(const LoadEntryTree &) = delete;

private:
    LoadedTree m_tree;
};

// Sources are tried in order: the run snapshot, then the loaded entry tree, and last a query per
// parent ordered by elemID. In that query, rows whose elemID is not a key are skipped.
std::vector<ElementRow> children(qint64 parent, Children which)
{
    std::vector<ElementRow> rows;
    if (runElements) {
        for (const ElementsSnapshot::Child &c : runElements->children(parent))
            if (const QString &category = runElements->category(c); isWanted(category, which))
                rows.push_back({c.elemID, category});
        return rows;
    }
    if (loadedTree) {
        const auto it = loadedTree->constFind(parent);
        if (it != loadedTree->cend())
            for (const ElementRow &e : *it)
                if (isWanted(e.categoryID, which))
                    rows.push_back(e);
        return rows;
    }
    db::Statement st(TermbaseDB, QStringLiteral("SELECT elemID, categoryID FROM elements WHERE parentID = ? "
                                                "ORDER BY elemID"));
    st.bind(1, parent);
    while (st.step()) {
        const auto id = db::keyOf(st.column(0));
        if (!id)
            continue;
        ElementRow e{*id, st.column(1).toString()};
        if (isWanted(e.categoryID, which))
            rows.push_back(std::move(e));
    }
    return rows;
}

// The first value of a one-column query on an element, or a null QVariant.
QVariant valueOf(const QString &sql, qint64 key)
{
    db::Statement st(TermbaseDB, sql);
    st.bind(1, key);
    return st.step() ? st.column(0) : QVariant();
}

std::optional<qint64> pointerTarget(qint64 elemID)
{
    // Empty when the element has no pointer row or its targetID is not a key.
    return db::keyOf(valueOf(QStringLiteral("SELECT targetID FROM pointers WHERE elemID = ?"), elemID));
}

// The value of the target's row in a value table; empty when the pointer or the row is missing.
QString targetValue(qint64 elemID, const QString &table)
{
    const auto target = pointerTarget(elemID);
    if (!target)
        return {};
    // The table name is pasted into the SQL text. It is only ever called here with the literals
    // ref_values and text_values.
    return valueOf(QStringLiteral("SELECT value FROM ") + table + QStringLiteral(" WHERE elemID = ?"), *target).toString();
}

QString elementLanguage(qint64 elemID)
{
    return valueOf(QStringLiteral("SELECT langID FROM elements_use_lang WHERE elemID = ?"), elemID).toString();
}

// The entry page a cross-reference leads to: its target's entry, as a link.
QString entryLink(qint64 elemID)
{
    const auto target = pointerTarget(elemID);
    if (!target)
        return {};
    // The target's entry name comes from the run snapshot when there is one and from the database
    // otherwise. An empty name gives no link.
    const QString entry = runElements ? runElements->entryOf(*target) : GetEntryElement(*target);
    if (entry.isEmpty())
        return {};
    return QStringLiteral("<a href =\"") + PageHref(entry) + QStringLiteral("\">") + htmlEscape(entry) +
           QStringLiteral("</a><br>");
}

// The pattern is matched by db::likeMatch, with letter case significant.
bool matches(const QString &category, const char *pattern)
{
    return db::likeMatch(category, QLatin1String(pattern), Qt::CaseSensitive);
}

// These predicates choose the branch of elementValue that renders an element. Through
// IsHtmlValueCategory, they also decide whether its value is already HTML.
bool isPicture(const QString &c) { return c == QLatin1String("5.5.1"); }
bool isAttachedFile(const QString &c) { return c == QLatin1String("5.3x") || matches(c, "5.5.?"); }
bool isUrl(const QString &c) { return c == QLatin1String("10.21.1"); }
bool isRecordText(const QString &c) { return c == QLatin1String("4") || matches(c, "10.2.2.*") || c == QLatin1String("10.20"); }
bool isCrossReference(const QString &c)
{
    return c == QLatin1String("10.6.1") || c == QLatin1String("3.5x") || c == QLatin1String("3.2x") ||
           matches(c, "10.18.?") || matches(c, "9.2.*");
}
bool isDescribedCrossReference(const QString &c) { return c == QLatin1String("10.18"); }

bool linksOutside(const QString &url)
{
    const QString scheme = QUrl(url.trimmed()).scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp") ||
           scheme == QLatin1String("mailto");
}

// A linear search of DCTable; nullptr for a category it does not hold.
const DataCategoryRow *categoryRow(const QString &categoryID)
{
    for (const DataCategoryRow &row : DCTable)
        if (row.categoryID == categoryID)
            return &row;
    return nullptr;
}

// The value tables a category's value type may name; nothing else is ever read.
bool isValueTable(const QString &valueType)
{
    return valueType == QLatin1String("text") || valueType == QLatin1String("picklist") ||
           valueType == QLatin1String("date") || valueType == QLatin1String("number");
}

// ElementValueHtml for an element whose category is known.
void elementValue(qint64 elemID, const QString &category, QVariant &value, QString &valueType, QString &language)
{
    // A term's text and language come from TERMS rather than a value table. valueType is set only
    // in the generic branch further down.
    if (category == TermCategory) {
        db::Statement st(TermbaseDB, QStringLiteral("SELECT term, langID FROM TERMS WHERE elemID = ?"));
        st.bind(1, elemID);
        if (!st.step()) {
            fatal(QStringLiteral("Element not found. Fatal Error. Error Code TB009"));
            return;
        }
        value = st.column(0).toString();
        language = st.column(1).toString();
        return;
    }
    // A section holds no value of its own, only its language.
    if (category == SectionCategory) {
        language = elementLanguage(elemID);
        return;
    }
    if (isPicture(category) || isAttachedFile(category)) {
        const QString file = targetValue(elemID, QStringLiteral("ref_values"));
        // An empty file name leaves an empty value. The other cases build HTML with the file name
        // escaped.
        if (file.isEmpty())
            value = QString();
        else if (!IsPlainFileName(file))  // a file made elsewhere: the name is shown, nothing is linked
            value = htmlEscape(file) + QStringLiteral("<br>");
        else if (isPicture(category))
            value = QStringLiteral("<br>\r\n<img src=\"") + fileHref(file) + QStringLiteral("\" alt =\"") +
                    htmlEscape(file) + QStringLiteral("\"><br>");
        else
            value = QStringLiteral("<a href =\"") + fileHref(file) + QStringLiteral("\">") + htmlEscape(file) +
                    QStringLiteral("</a><br>");
        language.clear();
        return;
    }
    if (isUrl(category)) {
        const QString url = targetValue(elemID, QStringLiteral("text_values"));
        if (url.isEmpty())
            value = QString();
        else if (linksOutside(url))  // a javascript: or data: address is never a live link
            value = QStringLiteral("<a href =\"") + htmlEscape(url) + QStringLiteral("\">") + htmlEscape(url) +
                    QStringLiteral("</a><br>");
        else
            value = htmlEscape(url) + QStringLiteral("<br>");
        language.clear();
        return;
    }
    if (isRecordText(category)) {
        value = targetValue(elemID, QStringLiteral("text_values"));
        language.clear();
        return;
    }
    // Gives the incoming value, escaped, then ": " and the link. With no resolvable target entry,
    // the value is empty.
    if (isCrossReference(category)) {
        const QString link = entryLink(elemID);
        value = link.isEmpty() ? QString() : htmlEscape(value.toString()) + QStringLiteral(": ") + link;
        language.clear();
        return;
    }
    if (isDescribedCrossReference(category)) {
        // The description is the element's own text row. The link is appended only when the target
        // entry resolves.
        const QString description = htmlEscape(
            valueOf(QStringLiteral("SELECT value FROM text_values WHERE elemID = ?"), elemID).toString());
        const QString link = entryLink(elemID);
        value = link.isEmpty() ? description : description + QStringLiteral(": ") + link;
        language.clear();
        return;
    }
    // Any category not handled above must be in DCTable; an unknown one is reported as fatal and
    // leaves the outputs untouched.
    const DataCategoryRow *row = categoryRow(category);
    if (!row) {
        fatal(QStringLiteral("Element not found. Fatal Error. Please report."));
        return;
    }
    valueType = row->value_type;
    // Container and none categories carry no value, so value stays as the caller passed it.
    if (valueType == QLatin1String("container") || valueType == QLatin1String("none"))
        return;
    // An unknown value type falls back to "text" so the statement can still be built. The
    // condition below short-circuits, so such a statement is never stepped and is reported as
    // fatal.
    db::Statement st(TermbaseDB, QStringLiteral("SELECT value FROM ") +
                                     (isValueTable(valueType) ? valueType : QStringLiteral("text")) +
                                     QStringLiteral("_values WHERE elemID = ?"));
    st.bind(1, elemID);
    if (!isValueTable(valueType) || !st.step()) {
        fatal(QStringLiteral("Element not found. Fatal Error"));
        return;
    }
    value = st.column(0);
    // The language is read only when the category's needs_lang is exactly the string "True".
    language = row->needs_lang == QLatin1String("True") ? elementLanguage(elemID) : QString();
}

// A stored value as the page shows it: dates and numbers in the system's formats.
QString shownValue(const QVariant &value)
{
    // A date-time shows only its date part, in the locale's short format.
    switch (value.typeId()) {
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime().date(), QLocale::ShortFormat);
    default:
        return value.toString();
    }
}

// The line an element is shown by; empty for a term or a section, which only hold others.
QString elementLine(const ElementRow &e)
{
    // Terms and sections give no line, so renderRows writes nothing for them and opens no
    // blockquote.
    if (e.categoryID == TermCategory || e.categoryID == SectionCategory)
        return {};
    QVariant value = QString();
    QString valueType;
    QString language;
    elementValue(e.elemID, e.categoryID, value, valueType, language);
    // HTML categories had their parts escaped when elementValue built them; every other value is
    // escaped here.
    const QString shown = IsHtmlValueCategory(e.categoryID) ? value.toString() : htmlEscape(shownValue(value));
    QString out;
    // When the value is empty, the label is left out, but the language and "<br>" are still
    // written. So every element other than a term or a section gives a non-empty line.
    if (!shown.isEmpty())
        out += QStringLiteral("<strong>") + htmlEscape(GetDataCategoryName(e.categoryID)) +
               QStringLiteral(": </strong>") + shown;
    if (!language.isEmpty())
        out += QStringLiteral(" <em> (") + htmlEscape(language) + QStringLiteral(")</em>");
    return out + QStringLiteral("<br>\r\n");
}

// The rows and every element below them, each element's line followed by what lies below
// it, in a blockquote unless the element is a term or a section; a blockquote that would
// hold nothing is left out. A file may nest its elements as deep as it likes, so the
// levels are kept on a stack of our own, and a level's blockquote is opened once
// something is written inside it.
QString renderRows(const std::vector<ElementRow> &rows)
{
    struct Level {
        std::vector<ElementRow> rows;
        size_t next = 0;
        bool quoted = false;  // the rows lie below an element shown by a line
        bool opened = false;  // its blockquote is written
    };
    QString out;
    std::vector<Level> levels;
    // The top level is not quoted, so the given rows are not wrapped in a blockquote.
    levels.push_back({rows});
    size_t unopened = 0;  // the levels below this one have opened their blockquotes
    while (!levels.empty()) {
        Level &level = levels.back();
        // When a level is done, its blockquote is closed if it was opened. unopened is then
        // clamped so that the deeper levels of the next sibling are checked afresh.
        if (level.next == level.rows.size()) {
            if (level.opened)
                out += QStringLiteral("\r\n</blockquote>");
            levels.pop_back();
            unopened = std::min(unopened, levels.size());
            continue;
        }
        // The row is copied because the push below may reallocate levels, which invalidates the
        // reference `level`.
        const ElementRow e = level.rows[level.next++];
        const QString line = elementLine(e);
        if (!line.isEmpty()) {
            // Before the first line inside it, each quoted level from the outermost unchecked one
            // inward opens its blockquote. For example, a note whose child has a line gives the
            // note's line, then "<blockquote>", the child's line and "</blockquote>".
            for (; unopened < levels.size(); ++unopened)
                if (Level &above = levels[unopened]; above.quoted && !above.opened) {
                    out += QStringLiteral("\r\n<blockquote>");
                    above.opened = true;
                }
            out += line;
        }
        const bool holder = e.categoryID == TermCategory || e.categoryID == SectionCategory;
        // Terms are excluded from the children, since the section table shows them in rows of
        // their own. Children of a term or section are not quoted.
        levels.push_back({children(e.elemID, Children::NotTerms), 0, !holder});
    }
    return out;
}

// Opens each section's table. The caller appends the language name and closes the heading cell.
const QString TableHead = QStringLiteral("<table border=\"2\" cellpadding=\"2\" > <tr><td colspan= \"2\"><center><strong> ");

}  // namespace

// Values of these categories are built as HTML in elementValue, so elementLine must not escape
// them again.
bool IsHtmlValueCategory(const QString &c)
{
    return isPicture(c) || isAttachedFile(c) || isUrl(c) || isCrossReference(c) || isDescribedCrossReference(c);
}

QString SectionLanguageName(const QString &langID)
{
    static const QHash<QString, QString> names{{"en", "English"}, {"es", "Spanish"}, {"fr", "French"},
                                               {"de", "German"},  {"it", "Italian"}, {"nl", "Dutch"},
                                               {"sv", "Swedish"}, {"no", "Norwegian"}, {"da", "Danish"}};
    // An ID that is not in the table is shown as it is; for example, "pt" gives "pt".
    return names.value(langID, langID);
}

void ElementValueHtml(qint64 ElemID, QVariant &Value, QString &ValueType, QString &Language)
{
    // A missing element row gives a null category, which is reported as fatal and leaves the
    // outputs untouched.
    const QVariant category = valueOf(QStringLiteral("SELECT categoryID FROM elements WHERE elemID = ?"), ElemID);
    if (category.isNull()) {
        fatal(QStringLiteral("Element not found. Fatal Error. Error Code TB008."));
        return;
    }
    elementValue(ElemID, category.toString(), Value, ValueType, Language);
}

QString ElementTreeHtml(db::QueryCursor &rows)
{
    std::vector<ElementRow> list;
    // Both columns must exist in the cursor. Rows whose elemID is not a key are skipped.
    const int id = rows.columns().require(QStringLiteral("elemID"));
    const int category = rows.columns().require(QStringLiteral("categoryID"));
    for (qsizetype r = 0; r < rows.recordCount(); ++r)
        if (const auto elemID = db::keyOf(rows.valueAt(r, id)))
            list.push_back({*elemID, rows.valueAt(r, category).toString()});
    // The cursor is rewound so that the caller can walk it again after rendering.
    rows.moveFirst();
    return renderRows(list);
}

TermEntryPageFacts ReadTermEntryPageFacts(const QString &EntryName, qint64 EntryElemID, bool IncludeStructures,
                                          bool IncludeAncestors, bool IncludeDescendants,
                                          bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                                          const HierarchySnapshot *snapshot, const ElementsSnapshot *elements)
{
    // A page reads a score of rows; one read of the file for all of them, instead of the
    // engine taking and giving up its lock for each, and a page of one moment of the file.
    db::Transaction reading(TermbaseDB, db::Transaction::Kind::Read);
    // The tree is loaded inside the read transaction and lives until the function returns, so
    // every children() call for this page uses it.
    const LoadEntryTree tree(EntryElemID, elements);
    TermEntryPageFacts facts;
    facts.name = EntryName;
    // Everything under the entry except its sections: the entry-level data that heads the page.
    facts.entryData = renderRows(children(EntryElemID, Children::NotSections));
    facts.structures = IncludeStructures;
    if (IncludeStructures)
        facts.table = ReadStructuresFacts(EntryName, IncludeAncestors, IncludeDescendants, IncludeInheritedRelations,
                                          IncludeInheritedAttributes, snapshot);
    bool broken = false;
    for (const ElementRow &section : children(EntryElemID, Children::Sections)) {
        facts.sections << TableHead + htmlEscape(SectionLanguageName(elementLanguage(section.elemID))) +
                              QStringLiteral("</strong></center> </td></tr>");
        // A section is a holder with no line, so its own data renders without a surrounding
        // blockquote.
        const QString sectionData = renderRows({section});
        if (!sectionData.isEmpty())
            facts.sections << QStringLiteral("<tr><td colspan= \"2\">") + sectionData + QStringLiteral("</td></tr>");
        // Each term gets a row with its text on the left and its subtree on the right; a single
        // space fills an empty cell.
        for (const ElementRow &term : children(section.elemID, Children::Terms)) {
            db::Statement termRow(TermbaseDB, QStringLiteral("SELECT term FROM TERMS WHERE elemID = ?"));
            termRow.bind(1, term.elemID);
            // When a term has no TERMS row, the damage is reported once. The current table is
            // still closed below, and then the loop over sections ends.
            if (!termRow.step()) {
                // The entry is damaged: say so once and end the page properly with what it has.
                fatal(QStringLiteral("Element not found. Fatal Error"));
                broken = true;
                break;
            }
            const QString text = termRow.column(0).toString();
            termRow.reset();
            const QString cell = renderRows({term});
            facts.sections << QStringLiteral("<tr><td><strong>") + htmlEscape(text) +
                                  QStringLiteral("</strong></td><td>") + (cell.isEmpty() ? QStringLiteral(" ") : cell) +
                                  QStringLiteral("</td></tr>");
        }
        facts.sections << QStringLiteral("</table><p></p>");
        if (broken)
            break;
    }
    reading.commit();
    return facts;
}

QString TermEntryPageText(const TermEntryPageFacts &facts)
{
    // Built from the facts alone, in this order: head, entry data with a rule, the structures
    // table with a rule, the section pieces, then the end.
    PageBuffer page;
    page.writeHead(facts.name);
    if (!facts.entryData.isEmpty())
        page.write(facts.entryData + QStringLiteral("\r\n<hr>\r\n<p></p>"));
    if (facts.structures)
        page.write(StructuresTableText(facts.table) + QStringLiteral("\r\n<hr>\r\n<p></p>"));
    for (const QString &piece : facts.sections)
        page.write(piece);
    page.writeEnd();
    return page.text();
}

std::function<QString()> ReadTermEntryPage(const QString &EntryName, qint64 EntryElemID, bool IncludeStructures,
                                          bool IncludeAncestors, bool IncludeDescendants,
                                          bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                                          const HierarchySnapshot *snapshot, const ElementsSnapshot *elements)
{
    // All reading happens now, inside the call. The returned function owns the facts and makes the
    // text only when it is called.
    TermEntryPageFacts facts =
        ReadTermEntryPageFacts(EntryName, EntryElemID, IncludeStructures, IncludeAncestors, IncludeDescendants,
                               IncludeInheritedRelations, IncludeInheritedAttributes, snapshot, elements);
    return [facts = std::move(facts)] { return TermEntryPageText(facts); };
}

void WriteTermEntryPage(const QString &EntryName, qint64 EntryElemID, const QString &Folder, bool IncludeStructures,
                        bool IncludeAncestors, bool IncludeDescendants, bool IncludeInheritedRelations,
                        bool IncludeInheritedAttributes, const HierarchySnapshot *snapshot)
{
    // The returned function is called at once, so reading, making the text and saving all happen
    // in this one call.
    savePage(pagePath(Folder, PageFileName(EntryName)),
             ReadTermEntryPage(EntryName, EntryElemID, IncludeStructures, IncludeAncestors, IncludeDescendants,
                               IncludeInheritedRelations, IncludeInheritedAttributes, snapshot)());
}
