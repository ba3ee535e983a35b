/*
 * Finds, from the schema's foreign keys, every table column that refers to CONCEPTS, with the
 * table name matched without regard to case. It gives nothing when any table refers in turn to one
 * of those referring tables.
 */
#include "ConceptReferences.h"

#include "Global.h"
#include "db/Text.h"

#include <QStringList>

std::optional<std::vector<ConceptReference>> ConceptReferences()
{
    std::vector<ConceptReference> out;
    QStringList referring;
    db::Statement st(OntologyDB, QStringLiteral("SELECT m.name, f.\"table\", f.\"from\" FROM sqlite_schema m, "
                                                "pragma_foreign_key_list(m.name) f WHERE m.type = 'table'"));
    std::vector<std::pair<QString, QString>> parents;  // child table, parent table
    while (st.step()) {
        const QString table = st.column(0).toString();
        const QString parent = st.column(1).toString();
        parents.push_back({table, parent});
        if (db::sameText(parent, QStringLiteral("CONCEPTS"))) {
            out.push_back({table, st.column(2).toString()});
            referring << table;
        }
    }
    // This runs as a second pass because a child table may be listed before the table it refers to
    // is known to refer to CONCEPTS.
    for (const auto &[table, parent] : parents)
        if (referring.contains(parent, Qt::CaseInsensitive))
            return std::nullopt;
    return out;
}
