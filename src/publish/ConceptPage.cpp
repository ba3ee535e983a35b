// The concept page and its Conceptual Structures table.

#include "HTMLStuff.h"
#include "PageFileNames.h"
#include "PageText.h"
#include "ontology/Global.h"

namespace {


// Where a table's facts come from: the snapshot of a bulk run, or the engine.
struct Facts {
    // Null when the facts come from the engine, one query per call. Set for a bulk run, whose
    // snapshot answers every method below instead.
    const HierarchySnapshot *snapshot;

    QStringList parents(const QString &c) const { return snapshot ? snapshot->parents(c) : GetParents(c); }
    QStringList children(const QString &c) const { return snapshot ? snapshot->children(c) : GetChildren(c); }
    // Both sources give the list in SortStrings order: the snapshot sorts it itself, and the
    // engine's list is sorted here.
    QStringList descendants(const QString &c) const
    {
        if (snapshot)
            return snapshot->sortedDescendants(c);
        QStringList list = GetDescendants(c);
        SortStrings(list);
        return list;
    }
    QStringList ancestors(const QString &c) const
    {
        if (snapshot)
            return snapshot->sortedAncestors(c);
        QStringList list = GetAncestors(c);
        SortStrings(list);
        return list;
    }
    std::vector<RelationRow> relations(const QString &c) const
    {
        return snapshot ? snapshot->relations(c) : GetRelationRows(c);
    }
    std::vector<AttributeRow> attributes(const QString &c) const
    {
        return snapshot ? snapshot->attributes(c) : GetAttributeRows(c);
    }
    // The engine path has ComputeInherited fill the Inherit table, then reads it back. It uses
    // RSInherit when that cursor is open; otherwise it opens a cursor of its own, which the
    // optional owns and closes when the method returns. appendInheritedRow groups adjacent rows
    // with the same attribute, so the order of the rows matters.
    std::vector<InheritedRow> inherited(const QString &c, const QString &include) const
    {
        if (snapshot)
            return snapshot->inherited(c, QStringLiteral("x"), include);
        ComputeInherited(c, QStringLiteral("x"), include);
        std::optional<db::TableCursor> own;
        db::TableCursor *rs = RSInherit ? &*RSInherit : &own.emplace(OntologyDB, QStringLiteral("Inherit"), QStringLiteral("Attr"));
        std::vector<InheritedRow> rows;
        // An empty table gives no rows, and moveFirst is never called on it.
        if (rs->isEmpty())
            return rows;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            rows.push_back({rs->text(QStringLiteral("Attr")), rs->text(QStringLiteral("Value")),
                            rs->text(QStringLiteral("From"))});
        return rows;
    }
};

// Links are most of a large page: they are appended in place, and an identifier that
// needs no escaping (the usual one) is copied as it is.
void appendLinkTarget(QString &out, const QString &x)
{
    // A name that is already a valid file name is appended as it is with ".html", with no string
    // built. Any other name goes through PageHref.
    if (PageFileNameIsIdentifier(x)) {
        out += x;
        out += QLatin1String(".html");
    } else {
        out += PageHref(x);
    }
}

// The text is escaped only when needHtmlEscape finds a character that needs it; otherwise it is
// appended without a copy.
void appendText(QString &out, const QString &x)
{
    if (needsHtmlEscape(x))
        out += htmlEscape(x);
    else
        out += x;
}

// Each name becomes a small link followed by a line break, so a hierarchy row lists one concept
// per line.
void appendHierarchyLink(QString &out, const QString &x)
{
    out += QLatin1String("<small><a href = \"");
    appendLinkTarget(out, x);
    out += QLatin1String("\">");
    appendText(out, x);
    out += QLatin1String(" </a> </small><br>");
}

QString slotLink(const QString &x)
{
    QString out = QStringLiteral("<a href = \"");
    appendLinkTarget(out, x);
    out += QLatin1String("\">");
    appendText(out, x);
    out += QLatin1String("</a>");
    return out;
}

// Opens a two-cell row: the bold label, then the value cell, which RowEnd closes after the
// entries.
QString rowOpening(const QString &label)
{
    return QStringLiteral("<tr><td><strong>") + label + QStringLiteral("</strong></td><td>");
}

const QString RowEnd = QStringLiteral("</td></tr>");
const QString Indent = QStringLiteral("<small>&nbsp;&nbsp;&nbsp; ");

// Closes the <small> that each relation or attribute entry opens.
QString defaultSuffix(bool isDefault)
{
    return isDefault ? QStringLiteral("&nbsp;(by default)</small><br>") : QStringLiteral("</small><br>");
}

// An empty list writes no row at all, so the table has no empty ISA, SUBCLASSES, DESCENDANTS or
// ANCESTORS row. The reserve allows about 64 characters per link.
void appendHierarchyRow(QString &out, const QString &label, const QStringList &names)
{
    if (names.isEmpty())
        return;
    out += rowOpening(label);
    out.reserve(out.size() + names.size() * 64);
    for (const QString &n : names)
        appendHierarchyLink(out, n);
    out += RowEnd;
}

// The value of an inherited row with its " (by default)" split off; `link` says whether
// the value names a concept.
QString inheritedValue(const QString &value, bool link)
{
    // Example: "RED" with DefaultSuffix becomes "RED (by default) (from ". The caller then appends
    // the source link and the closing ")".
    const bool isDefault = value.endsWith(DefaultSuffix);
    const QString bare = isDefault ? value.chopped(DefaultSuffix.size()) : value;
    // A linked value is escaped through slotLink. A plain value is always escaped.
    return (link ? slotLink(bare) : htmlEscape(bare)) +
           (isDefault ? QStringLiteral(" (by default) (from ") : QStringLiteral(" (from "));
}

// Adjacent rows with the same attribute share one label. For example, (COLOR, RED, APPLE), (COLOR,
// GREEN, LEAF) gives "COLOR : RED (from APPLE)" and then an indented "GREEN (from LEAF)".
void appendInheritedRow(QString &out, const QString &label, const std::vector<InheritedRow> &rows, bool links)
{
    if (rows.empty())
        return;
    out += rowOpening(label);
    QString previous;
    for (const InheritedRow &r : rows) {
        // Both branches open a <small>, which the ")</small><br>" below closes.
        if (r.attr != previous)
            out += QStringLiteral("<small>") + slotLink(r.attr) + QStringLiteral("  : ");
        else
            out += Indent;
        out += inheritedValue(r.value, links) + slotLink(r.from) + QStringLiteral(")</small><br>");
        previous = r.attr;
    }
    out += RowEnd;
}

// Together with RootConcept, these concepts get a page with no Conceptual Structures table.
const QStringList ExcludedTopConcepts{
    "OBJECT",          "EVENT",          "PROPERTY",      "RELATION",      "ATTRIBUTE",     "PHYSICAL-OBJECT",
    "MENTAL-OBJECT",   "INTANGIBLE-OBJECT", "SOCIAL-OBJECT", "PHYSICAL-EVENT", "MENTAL-EVENT", "SOCIAL-EVENT"};

}  // namespace

bool IsExcludedFromStructures(const QString &conceptId)
{
    // The match is exact: a different letter case is not excluded.
    return conceptId == RootConcept || ExcludedTopConcepts.contains(conceptId, Qt::CaseSensitive);
}

// All database reading for a page happens here, so ConceptPageText only formats. A concept with no
// CONCEPTS row gets an empty definition, and its page then omits the definition.
ConceptPageFacts ReadConceptPageFacts(const QString &Concept, bool IncludeAncestors, bool IncludeDescendants,
                                      bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                                      const HierarchySnapshot *snapshot)
{
    ConceptPageFacts f;
    {
        // The block limits the statement's lifetime to the definition read, before the structures
        // are read.
        db::Statement st(OntologyDB, QStringLiteral("SELECT Definition FROM CONCEPTS WHERE Concept = ?"));
        st.bind(1, Concept);
        if (st.step())
            f.definition = st.column(0).toString();
    }
    f.structures = !IsExcludedFromStructures(Concept);
    if (f.structures)
        f.table = ReadStructuresFacts(Concept, IncludeAncestors, IncludeDescendants, IncludeInheritedRelations,
                                      IncludeInheritedAttributes, snapshot);
    return f;
}

// Each Include flag that is false skips a read. The list stays empty, and StructuresTableText then
// leaves its row out.
StructuresFacts ReadStructuresFacts(const QString &Concept, bool IncludeAncestors, bool IncludeDescendants,
                                    bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                                    const HierarchySnapshot *snapshot)
{
    // Aggregate initialization: a null snapshot sends every read to the engine.
    const Facts facts{snapshot};
    StructuresFacts t;
    t.parents = facts.parents(Concept);
    // Subclasses are shown only beside the parents: a concept without parents has none.
    if (!t.parents.isEmpty())
        t.children = facts.children(Concept);
    if (IncludeDescendants)
        t.descendants = facts.descendants(Concept);
    if (IncludeAncestors)
        t.ancestors = facts.ancestors(Concept);
    t.relations = facts.relations(Concept);
    t.attributes = facts.attributes(Concept);
    if (IncludeInheritedRelations)
        t.inheritedRelations = facts.inherited(Concept, QStringLiteral("rels"));
    if (IncludeInheritedAttributes)
        t.inheritedAttributes = facts.inherited(Concept, QStringLiteral("attrs"));
    return t;
}

// Writes a header row, then sections in a fixed order. Any empty list is left out. SUBCLASSES
// appears only with ISA, matching the read side.
QString StructuresTableText(const StructuresFacts &t)
{
    QString out = QStringLiteral("<p></p><table border=\"2\" cellpadding=\"2\" > <tr><td colspan= \"2\"><center>"
                                 "<strong> Conceptual Structures </strong></center> </td></tr>");
    // This check also guards against children filled in StructuresFacts that were not built by
    // ReadStructuresFacts.
    if (!t.parents.isEmpty()) {
        appendHierarchyRow(out, QStringLiteral("ISA"), t.parents);
        appendHierarchyRow(out, QStringLiteral("SUBCLASSES"), t.children);
    }
    appendHierarchyRow(out, QStringLiteral("DESCENDANTS"), t.descendants);
    appendHierarchyRow(out, QStringLiteral("ANCESTORS"), t.ancestors);

    // Adjacent rows with the same relation share one label; the others are indented. Every entry
    // ends with defaultSuffix, which closes its <small>.
    if (!t.relations.empty()) {
        out += rowOpening(QStringLiteral("RELATIONS"));
        QString previous;
        for (const RelationRow &r : t.relations) {
            if (r.rel != previous)
                out += QStringLiteral("<small>") + slotLink(r.rel) + QStringLiteral(" : ") + slotLink(r.concept2);
            else
                out += Indent + slotLink(r.concept2);
            out += defaultSuffix(r.isDefault);
            previous = r.rel;
        }
        out += RowEnd;
    }
    if (!t.attributes.empty()) {
        out += rowOpening(QStringLiteral("ATTRIBUTES"));
        QString previous;
        for (const AttributeRow &a : t.attributes) {
            if (a.attribute != previous)
                out += QStringLiteral("<small>") + slotLink(a.attribute) + QStringLiteral(" : ") + htmlEscape(a.value);
            else
                out += Indent + htmlEscape(a.value);
            out += defaultSuffix(a.isDefault);
            previous = a.attribute;
        }
        out += RowEnd;
    }
    // Inherited relation values name concepts and are linked; inherited attribute values are not.
    appendInheritedRow(out, QStringLiteral("INHERITED<br>RELATIONS"), t.inheritedRelations, true);
    appendInheritedRow(out, QStringLiteral("INHERITED<br>ATTRIBUTES"), t.inheritedAttributes, false);
    out += QStringLiteral("</table><p></p>");
    return out;
}

// Reads and formats in one call, for callers that need only the table.
QString ConceptStructuresTable(const QString &Concept, bool IncludeAncestors, bool IncludeDescendants,
                               bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                               const HierarchySnapshot *snapshot)
{
    return StructuresTableText(ReadStructuresFacts(Concept, IncludeAncestors, IncludeDescendants,
                                                   IncludeInheritedRelations, IncludeInheritedAttributes, snapshot));
}

// Formats only and reads nothing from the database. This is why ConceptPageWriter::save can call
// it on its own thread.
QString ConceptPageText(const QString &Concept, const ConceptPageFacts &facts)
{
    PageBuffer page;
    page.writeHead(Concept);
    // The definition is escaped. A page with an empty definition goes straight to the table.
    if (!facts.definition.isEmpty())
        page.write(QStringLiteral("<strong>Definition</strong>: ") + htmlEscape(facts.definition) +
                   QStringLiteral("\r\n<hr>\r\n"));
    if (facts.structures)
        page.write(StructuresTableText(facts.table) + QStringLiteral("\r\n<hr>\r\n<p></p>"));
    page.writeEnd();
    return page.text();
}

// Reads now and returns a closure that formats later. The closure holds its own copies of the
// identifier and the facts, so it can run after this call returns.
std::function<QString()> ReadConceptPage(const QString &Concept, bool IncludeAncestors, bool IncludeDescendants,
                                        bool IncludeInheritedRelations, bool IncludeInheritedAttributes,
                                        const HierarchySnapshot *snapshot)
{
    ConceptPageFacts facts = ReadConceptPageFacts(Concept, IncludeAncestors, IncludeDescendants,
                                                  IncludeInheritedRelations, IncludeInheritedAttributes, snapshot);
    return [Concept, facts = std::move(facts)] { return ConceptPageText(Concept, facts); };
}

void WriteConceptPage(const QString &Concept, const QString &Folder, bool IncludeAncestors, bool IncludeDescendants,
                      bool IncludeInheritedRelations, bool IncludeInheritedAttributes, const HierarchySnapshot *snapshot)
{
    // Reads, formats and saves at once. The file path comes from the folder and PageFileName.
    savePage(pagePath(Folder, PageFileName(Concept)),
             ReadConceptPage(Concept, IncludeAncestors, IncludeDescendants, IncludeInheritedRelations,
                             IncludeInheritedAttributes, snapshot)());
}
