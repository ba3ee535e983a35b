// Keys that a file made elsewhere holds in another type than the program writes: every
// open of such a file, and every command that orders its keys, refuses it with the place
// and the value, writing nothing; a command that finds one key by its value passes the
// others over.

#include "db/Schema.h"
#include "db/Text.h"
#include "ontology/OntologySchema.h"
#include "TBEditorFixture.h"
#include "support/UserKeys.h"
#include "termbase/TermbaseSchema.h"
#include "tools/frmOntoOptions.h"

#include <QAction>
#include <QPushButton>

namespace {

// Stores value in the first row of the table (a row of zeros when it has none), past the
// checks and the relations of the file, as another program may have.
void storeInFirstRow(const QString &path, const QString &table, const QString &field, const QVariant &value)
{
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    d.execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    const QString t = db::quoteIdent(table);
    if (d.scalar(QStringLiteral("SELECT count(*) FROM ") + t).toLongLong() == 0) {
        QStringList columns, marks;
        QVariantList zeros;
        for (const QString &c : d.columnNames(table)) {
            columns << db::quoteIdent(c);
            marks << QStringLiteral("?");
            zeros << 0;
        }
        d.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t, columns.join(','), marks.join(',')), zeros);
    }
    d.execute(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT min(rowid) FROM %1)").arg(t, db::quoteIdent(field)),
              {value});
}

struct Key {
    QString table;
    QString field;
    bool text;
};

// Every field a relation of the schema joins, at either end.
std::vector<Key> keysOf(const db::Schema &schema)
{
    std::vector<Key> keys;
    const auto add = [&](const QString &table, const QString &field) {
        for (const Key &k : keys)
            if (k.table == table && k.field == field)
                return;
        const db::FieldType type = db::schemaField(schema, table, field).type;
        keys.push_back({table, field, type == db::FieldType::Text || type == db::FieldType::Memo});
    };
    for (const db::Relation &r : schema.relations) {
        add(r.primaryTable, r.primaryField);
        add(r.foreignTable, r.foreignField);
    }
    return keys;
}

// What another program may have stored there: binary data among texts, text among numbers.
QVariant otherType(const Key &k) { return k.text ? QVariant(QByteArray("SHA")) : QVariant(QStringLiteral("abc")); }
QString shownAs(const Key &k) { return k.text ? QStringLiteral("X'534841' (binary data)") : QStringLiteral("'abc' (text)"); }

}  // namespace

class StoredKeysTest : public TBEditorTest {
protected:
    // A copy of the file with the value stored past its checks.
    QString copyWith(const QString &path, const Key &k, int n)
    {
        const QString copy = QFileInfo(path).path() + QStringLiteral("/case%1.%2").arg(n).arg(QFileInfo(path).suffix());
        EXPECT_TRUE(QFile::copy(path, copy));
        storeInFirstRow(copy, k.table, k.field, otherType(k));
        return copy;
    }
    QString refusal(const Key &k) const
    {
        return QStringLiteral("Table %1 holds %2 in its field %3").arg(k.table, shownAs(k), k.field);
    }
};

TEST_F(StoredKeysTest, EveryKeyOfAnotherTypeRefusesTheFileAtOpen)
{
    const QString termbase = closedTermbase(QStringLiteral("Kin"), QStringLiteral("kin.lxb"));
    const QString ontology = OntologyPath;
    int n = 0;
    // The termbases first, with their working ontology open.
    for (const Key &k : keysOf(termbaseSchema())) {
        SCOPED_TRACE(QStringLiteral("termbase %1.%2").arg(k.table, k.field).toStdString());
        const QString copy = copyWith(termbase, k, ++n);
        const QByteArray before = fileBytes(copy);
        boxes.expect(QStringLiteral("Error 3464 - ") + refusal(k));
        files.answer(copy);
        editor->mnuFileOPen->trigger();
        EXPECT_TRUE(TermbasePath.isEmpty());
        EXPECT_FALSE(TermbaseDB.isOpen());
        EXPECT_EQ(fileBytes(copy), before);
    }
    main->mnuFileClose->trigger();
    for (const Key &k : keysOf(ontologySchema())) {
        SCOPED_TRACE(QStringLiteral("ontology %1.%2").arg(k.table, k.field).toStdString());
        const QString copy = copyWith(ontology, k, ++n);
        const QByteArray before = fileBytes(copy);
        boxes.expect(QStringLiteral("Open Error\r\n") + refusal(k));
        files.answer(copy);
        main->mnuFileOPen->trigger();
        EXPECT_TRUE(OntologyPath.isEmpty());
        EXPECT_FALSE(OntologyDB.isOpen());
        EXPECT_EQ(fileBytes(copy), before);
    }
}

TEST_F(StoredKeysTest, TheCommandsThatOrderATermbasesKeysSayWhyTheyCannotAndTheOthersPassItOver)
{
    const QString path = closedTermbase(QStringLiteral("Kin"), QStringLiteral("kin.lxb"));  // linked by New
    const Key elemID{QStringLiteral("elements"), QStringLiteral("elemID"), false};
    storeInFirstRow(path, elemID.table, elemID.field, otherType(elemID));
    const QByteArray before = fileBytes(path);
    const QString why = refusal(elemID);
    struct Case {
        const char *what;
        std::function<void()> command;  // with the boxes the user meets, in order
        bool refused;
    } cases[] = {
        {"Open in the termbase editor",
         [&] {
             boxes.expect(QStringLiteral("Error 3464 - ") + why);
             files.answer(path);
             editor->mnuFileOPen->trigger();
         },
         true},
        {"Link in the options",
         [&] {
             boxes.expect(why);
             files.answer(path);
             modals.expect<frmOntoOptions>([](frmOntoOptions &d) {
                 d.cmdLink->click();
                 d.cmdCancel->click();
             });
             main->mnuToolsOptions->trigger();
         },
         true},
        // Finding one concept by its identifier never meets the element numbers.
        {"a concept deleted in the ontology",
         [&] {
             keys::focusBox(main->txtCptSearch);
             keys::type(QStringLiteral("DOG"));
             ASSERT_EQ(main->CurrentConcept, QStringLiteral("DOG"));
             boxes.expect(QStringLiteral("Are you sure you want to delete this concept?"), ui::Answer::Yes);
             main->mnuConceptDelete->trigger();
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.command();
        EXPECT_FALSE(boxes.pending());
        EXPECT_TRUE(TermbasePath.isEmpty());
        if (c.refused) {
            EXPECT_EQ(fileBytes(path), before);
        } else {
            EXPECT_EQ(fileValue(path, QStringLiteral("SELECT count(*) FROM CONCEPTS WHERE Concept = 'DOG'")).toInt(), 0);
            EXPECT_EQ(fileValue(path, QStringLiteral("SELECT count(*) FROM elements WHERE elemID = 'abc'")).toInt(), 1);
        }
    }
}
