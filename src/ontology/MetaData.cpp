#include "MetaData.h"

#include "Global.h"
#include "OntologyFile.h"
#include "OntologySchema.h"
#include "db/Keys.h"
#include "db/Schema.h"

namespace {

const QString FirstRow = QStringLiteral("(SELECT min(MetaData_ID) FROM MetaData)");

QVariant dateOrNull(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Name and DefLang refuse the empty text: a name nobody gave is stored as Null, as it was read.
QVariant textOrNull(const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); }

}  // namespace

bool ReadOntologyMetaData(OntologyInfoRecord &info)
{
    db::Statement st(OntologyDB, QStringLiteral("SELECT Name, Created, Modified, Owner, Author, Description, Contact, "
                                                "ListTop, DefLang, Naming, AutoName, MaxParents, ActiveSet "
                                                "FROM MetaData WHERE MetaData_ID = ") +
                                     FirstRow);
    if (!st.step())
        return false;
    // The row goes back into the file at close, where the field's own checks judge it: a
    // value another program stored beyond them (a Byte of 300, a 40-character Name) would
    // have every close refused. So an option outside its field, or Null, reads as the
    // field's value in a new ontology, and a text the user wrote is cut to its field.
    const OntologyInfoRecord fresh = NewOntologyInfo({});
    static const db::Schema schema = ontologySchema();
    const auto field = [&](const char *name) -> const db::Field & {
        return db::schemaField(schema, QStringLiteral("MetaData"), QLatin1String(name));
    };
    const auto text = [&](int column, const char *name) { return db::textWithin(field(name), st.column(column)); };
    const auto option = [&](int column, const char *name, const QVariant &fallback) {
        return db::valueWithin(field(name), st.column(column), fallback);
    };
    info.Name = text(0, "Name");
    info.Created = option(1, "Created", QDate()).toDate();
    info.Modified = option(2, "Modified", QDate()).toDate();
    info.Owner = text(3, "Owner");
    info.Author = text(4, "Author");
    info.Description = text(5, "Description");
    info.Contact = text(6, "Contact");
    info.ListTop = option(7, "ListTop", fresh.ListTop).toInt();
    info.DefLang = option(8, "DefLang", fresh.DefLang).toString();
    info.Naming = option(9, "Naming", fresh.Naming).toBool();
    info.AutoName = option(10, "AutoName", fresh.AutoName).toInt();
    info.MaxParents = option(11, "MaxParents", fresh.MaxParents).toInt();
    info.ActiveSet = option(12, "ActiveSet", fresh.ActiveSet).toInt();
    st.reset();
    return true;
}

void WriteOntologyMetaData(const OntologyInfoRecord &info)
{
    const QVariantList values{textOrNull(info.Name), dateOrNull(info.Created), dateOrNull(info.Modified),
                              info.Owner,            info.Author,              info.Description,
                              info.Contact,          info.ListTop,             textOrNull(info.DefLang),
                              info.Naming,           info.AutoName,            info.MaxParents,
                              info.ActiveSet};
    db::Transaction tx(OntologyDB);
    OntologyDB.execute(QStringLiteral("UPDATE MetaData SET Name = ?, Created = ?, Modified = ?, Owner = ?, Author = ?, "
                                      "Description = ?, Contact = ?, ListTop = ?, DefLang = ?, Naming = ?, "
                                      "AutoName = ?, MaxParents = ?, ActiveSet = ? WHERE MetaData_ID = ") +
                           FirstRow,
                       values);
    if (OntologyDB.changes() == 0)
        OntologyDB.execute(QStringLiteral("INSERT INTO MetaData (MetaData_ID, Name, Created, Modified, Owner, Author, "
                                          "Description, Contact, ListTop, DefLang, Naming, AutoName, MaxParents, "
                                          "ActiveSet) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           QVariantList{db::counterKey(OntologyDB, QStringLiteral("MetaData"), QStringLiteral("MetaData_ID"))} +
                               values);
    tx.commit();
}
