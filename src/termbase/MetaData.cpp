#include "MetaData.h"

#include "TermbaseSchema.h"
#include "db/Schema.h"
#include "ontology/Global.h"

namespace {

// The data categories of a new termbase are shown in English, as a tree.
const QString NewTermbaseLanguage = QStringLiteral("en");
const QString NewTermbaseLayout = QStringLiteral("tree");

// The lowest MetaID first: reading and writing back meet on the same row.
db::TableCursor metaDataCursor(const db::Database &termbase)
{
    return db::TableCursor(termbase, QStringLiteral("MetaData"), QStringLiteral("langID"));
}

// Fields that refuse the empty text get Null for it, so a row read with a Null there
// can be written back as it was.
QVariant orNull(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }
QVariant orNull(const QDate &date) { return date.isValid() ? QVariant(date) : QVariant(); }

db::DbError noMetaData()
{
    return db::DbError(db::err::ObjectNotFound, QStringLiteral("The termbase has no properties record (MetaData)."));
}

}  // namespace

void WriteFirstMetaData(db::Database &termbase, const TermbaseInfoRecord &typed)
{
    const QDate today = QDate::currentDate();
    db::TableCursor row = metaDataCursor(termbase);
    row.addNew();
    row.setField(QStringLiteral("Name"), typed.Name);
    row.setField(QStringLiteral("Created"), today);
    row.setField(QStringLiteral("Modified"), today);
    row.setField(QStringLiteral("Owner"), typed.Owner);
    row.setField(QStringLiteral("Author"), typed.Author);
    row.setField(QStringLiteral("Contact"), typed.Contact);
    row.setField(QStringLiteral("Description"), typed.Description);
    row.setField(QStringLiteral("Ontology"), OntologyPath);
    row.setField(QStringLiteral("DCLang"), NewTermbaseLanguage);
    row.setField(QStringLiteral("DCList"), NewTermbaseLayout);
    row.update();
}

void ReadTermbaseMetaData(TermbaseInfoRecord &info)
{
    info = TermbaseInfoRecord();
    db::TableCursor row = metaDataCursor(TermbaseDB);
    if (row.eof())
        throw noMetaData();
    // The row goes back into the file at close, where the field's own checks judge it: a
    // value another program stored beyond them (a DCLang of "english", a 40-character
    // Name) would have every close refused. So an option outside its field, or Null,
    // reads as a new termbase has it, and a text the user wrote is cut to its field.
    static const db::Schema schema = termbaseSchema();
    const auto field = [&](const char *name) -> const db::Field & {
        return db::schemaField(schema, QStringLiteral("MetaData"), QLatin1String(name));
    };
    const auto stored = [&](const char *name) { return row.field(QLatin1String(name)); };
    const auto text = [&](const char *name) { return db::textWithin(field(name), stored(name)); };
    const auto option = [&](const char *name, const QVariant &fallback) {
        return db::valueWithin(field(name), stored(name), fallback);
    };
    info.Name = text("Name");
    info.Created = option("Created", QDate()).toDate();
    info.Modified = option("Modified", QDate()).toDate();
    info.Owner = text("Owner");
    info.Author = text("Author");
    info.Description = text("Description");
    info.Contact = text("Contact");
    // Never written back: the path is compared as it is stored.
    info.Ontology = row.text(QStringLiteral("Ontology"));
    info.DCLang = option("DCLang", NewTermbaseLanguage).toString();
    info.CSBrowser = option("CSBrowser", false).toBool();
    info.DCList = option("DCList", NewTermbaseLayout).toString();
}

QString ReadTermbaseOntology(const db::Database &termbase)
{
    db::TableCursor row = metaDataCursor(termbase);
    if (row.eof())
        throw noMetaData();
    return row.text(QStringLiteral("Ontology"));
}

void BindTermbaseToOntology(db::Database &termbase)
{
    db::TableCursor row = metaDataCursor(termbase);
    if (row.eof())
        throw noMetaData();
    row.edit();
    row.setField(QStringLiteral("Modified"), QDate::currentDate());
    row.setField(QStringLiteral("Ontology"), OntologyPath);
    row.update();
}

void WriteTermbaseMetaData()
{
    db::TableCursor row = metaDataCursor(TermbaseDB);
    if (row.eof())
        throw noMetaData();
    row.edit();
    row.setField(QStringLiteral("Name"), orNull(TermbaseInfo.Name));
    row.setField(QStringLiteral("Created"), orNull(TermbaseInfo.Created));
    row.setField(QStringLiteral("Modified"), QDate::currentDate());
    row.setField(QStringLiteral("Owner"), TermbaseInfo.Owner);
    row.setField(QStringLiteral("Author"), TermbaseInfo.Author);
    row.setField(QStringLiteral("Description"), TermbaseInfo.Description);
    row.setField(QStringLiteral("Contact"), TermbaseInfo.Contact);
    row.setField(QStringLiteral("DCLang"), orNull(TermbaseInfo.DCLang));
    row.setField(QStringLiteral("DCList"), orNull(TermbaseInfo.DCList));
    row.setField(QStringLiteral("CSBrowser"), TermbaseInfo.CSBrowser);
    row.update();
}
