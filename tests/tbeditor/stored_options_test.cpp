// Properties and options that a file made elsewhere brings beyond what its fields hold:
// opened through the windows, the file closes without a word and keeps a later change.

#include "TBEditorFixture.h"

#include <QAction>

namespace {

// Stores a value the file's own checks would refuse, as another program may have.
void storeBeyondChecks(const QString &path, const QString &field, const QVariant &value)
{
    db::Database d = db::Database::open(path);
    d.execute(QStringLiteral("PRAGMA ignore_check_constraints = 1"));
    d.execute(QStringLiteral("UPDATE MetaData SET \"%1\" = ?").arg(field), {value});
}

}  // namespace

class StoredOptionsTest : public TBEditorTest {
protected:
    // Opens the file through its window's File menu, changes the Author in Properties and
    // closes it through the menu again; no message may come.
    void openChangeAndClose(bool termbase, const QString &path, const QString &author)
    {
        files.answer(path);
        (termbase ? editor->mnuFileOPen : main->mnuFileOPen)->trigger();
        ASSERT_EQ(termbase ? TermbasePath : OntologyPath, path);
        modals.expect<frmProperties>([&](frmProperties &d) {
            d.txtAuthor->setText(author);
            d.cmdOK->click();
        });
        (termbase ? editor->mnuFileProperties : main->mnuFileProperties)->trigger();
        (termbase ? editor->mnuFileClose : main->mnuFileClose)->trigger();
        EXPECT_TRUE((termbase ? TermbasePath : OntologyPath).isEmpty());
    }
};

TEST_F(StoredOptionsTest, AValueBeyondItsFieldIsReadSoThatTheCloseSavesTheProperties)
{
    const QString termbase = closedTermbase(QStringLiteral("Kin"), QStringLiteral("kin.lxb"));
    const QString ontology = OntologyPath;
    const QString fortyLetters(40, QLatin1Char('N'));
    struct Case {
        bool termbase;
        const char *field;
        QVariant stored;
        QVariant kept;  // what the file holds after the close
    } cases[] = {
        {false, "ActiveSet", 300, 1},
        {false, "ActiveSet", std::numeric_limits<qint64>::max(), 1},
        {false, "ListTop", -1, 0},
        {false, "MaxParents", 1000, 2},
        {false, "MaxParents", 2.5, 2},
        {false, "AutoName", QStringLiteral("two"), 0},
        {false, "Naming", QStringLiteral("yes"), true},
        {false, "DefLang", QStringLiteral("english"), QStringLiteral("en")},
        {false, "Name", fortyLetters, fortyLetters.left(25)},
        {false, "Description", QString(300, QLatin1Char('d')), QString(255, QLatin1Char('d'))},
        {true, "DCLang", QStringLiteral("english"), QStringLiteral("en")},
        {true, "DCList", QString(60, QLatin1Char('l')), QStringLiteral("tree")},
        {true, "Name", fortyLetters, fortyLetters.left(25)},
        {true, "Owner", QString(151, QLatin1Char('o')), QString(150, QLatin1Char('o'))},
    };
    // The termbases first: closing the ontology takes the termbase editor with it.
    std::stable_sort(std::begin(cases), std::end(cases), [](const Case &a, const Case &b) { return a.termbase > b.termbase; });
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 = %3").arg(c.termbase ? "termbase" : "ontology", c.field, c.stored.toString()).toStdString());
        const QString path = c.termbase ? termbase : ontology;
        if (!c.termbase && !OntologyPath.isEmpty())
            main->mnuFileClose->trigger();
        storeBeyondChecks(path, QLatin1String(c.field), c.stored);
        const QString author = QStringLiteral("Author of ") + QLatin1String(c.field);
        openChangeAndClose(c.termbase, path, author);
        const QString field = QStringLiteral("SELECT \"%1\" FROM MetaData").arg(QLatin1String(c.field));
        EXPECT_EQ(fileValue(path, field).toString(), c.kept.toString());
        EXPECT_EQ(fileValue(path, QStringLiteral("SELECT Author FROM MetaData")).toString(), author)
            << "a change made after the open reaches the file";
    }
}
