// A concept whose stored content is huge, as a file made elsewhere may hold it: going to
// it shows each pane's rows as one bounded line each, keeps the whole value for the
// commands, fills the panes of many rows in one insertion each, and sets a definition of
// megabytes out in paragraphs the box lays out one at a time.

#include "PanesFixture.h"
#include "db/Database.h"
#include "ontology/Global.h"
#include "ui/ItemRows.h"
#include "ui/ReadingBox.h"
#include "ui/RowText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTreeWidget>
#include <functional>

namespace {

// Longer than any row shows, with a second line.
const QString HugeId = QStringLiteral("HUGE-") + QString(300000, QLatin1Char('X'));
const QString HugeValue = QString(200000, QLatin1Char('v')) + QStringLiteral("\nsecond line");

class LongContentTest : public PanesTest {
protected:
    // Rows written as a colleague's tool writes them, past the checks of the fields' sizes.
    static void plant(const QString &sql, const QVariantList &params)
    {
        db::Database other = db::Database::open(OntologyPath);
        other.execute(QStringLiteral("PRAGMA ignore_check_constraints = ON"));
        other.execute(sql, params);
    }
    // Goes to the concept as the user does: its identifier typed into the search box.
    void typeConcept(const QString &id)
    {
        main->InitRSListConcepts();
        showPane(main->lstRels);
        main->txtCptSearch->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), main->txtCptSearch);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), id);
        QApplication::processEvents();
        ASSERT_EQ(main->CurrentConcept, id);
    }
    // Goes to the concept by a click on its row of the concept list, read again first
    // unless asked not to.
    void clickConcept(const QString &id, bool readAgain = true)
    {
        if (readAgain)
            main->InitRSListConcepts();
        showPane(main->lstRels);
        const int row = main->RSListConcepts ? main->dblConcepts->source()->find(id) : -1;
        ASSERT_GE(row, 0);
        clickRow(main->dblConcepts, main->dblConcepts->model()->index(row, 0));
        ASSERT_EQ(main->CurrentConcept, id);
    }
};

void expectOneBoundedLine(const QModelIndex &row)
{
    ASSERT_TRUE(row.isValid());
    const QString shown = row.data(Qt::DisplayRole).toString();
    EXPECT_LE(shown.size(), ui::RowTextChars + 1);
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
    EXPECT_FALSE(shown.isEmpty());
}

QModelIndex rowOf(QListWidget *list, int row) { return list->model()->index(row, 0); }

}  // namespace

TEST_F(LongContentTest, EveryRowOfAHugeStoredValueShowsOneBoundedLineAndTheCommandsTakeItWhole)
{
    plant("INSERT INTO CONCEPTS (Concept, Definition, Type, Subset_ID) VALUES (?, 'd', 1, 1)", {HugeId});
    plant("INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')", {HugeId});
    plant("INSERT INTO ISA (Concept, ISA) VALUES ('CAR', ?)", {HugeId});
    plant("INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CAR', 'HAS-PART', ?)", {HugeId});
    plant("INSERT INTO ATTRIBUTES (Concept, Attribute, \"Default\", Value) VALUES ('OBJECT', 'COLOR', 0, ?)", {HugeValue});
    plant("INSERT INTO Names (Concept, Lang_ID, Name) VALUES ('CAR', 'en', ?)", {HugeValue});

    struct Case {
        const char *view;
        std::function<QModelIndex()> show;  // the row of the huge value, shown
        std::function<void(const QModelIndex &)> whole;  // what takes the whole value from it
    } cases[] = {
        {"concept list",
         [&] {
             clickConcept(HugeId);
             return main->dblConcepts->model()->index(main->dblConcepts->currentRow(), 0);
         },
         [&](const QModelIndex &) { EXPECT_EQ(main->CurrentConcept, HugeId); }},
        {"IS-A",
         [&] {
             typeConcept("CAR");
             showPane(main->lstISA);
             return rowOf(main->lstISA, 0);
         },
         [&](const QModelIndex &row) {
             doubleClickRow(main->lstISA, row);
             EXPECT_EQ(main->CurrentConcept, HugeId) << "the parent gone to";
         }},
        {"subclasses",
         [&] {
             typeConcept("OBJECT");
             showPane(main->lstSubclasses);
             return main->lstSubclasses->model()->index(main->lstSubclasses->source()->find(HugeId), 0);
         },
         [&](const QModelIndex &) {}},
        {"relations",
         [&] {
             typeConcept("CAR");
             showPane(main->lstRels);
             return rowOf(main->lstRels, 0);
         },
         [&](const QModelIndex &row) {
             EXPECT_EQ(main->lstRels->item(row.row())->data(frmOntoEdit::TargetRole).toString(), HugeId);
         }},
        {"attributes",
         [&] {
             typeConcept("OBJECT");
             showPane(main->lstAttrs);
             return rowOf(main->lstAttrs, 0);
         },
         [&](const QModelIndex &row) {
             EXPECT_EQ(main->lstAttrs->item(row.row())->data(frmOntoEdit::TargetRole).toString(), HugeValue);
         }},
        {"names",
         [&] {
             typeConcept("CAR");
             showPane(main->lvwNames);
             return main->lvwNames->model()->index(0, 1);
         },
         [&](const QModelIndex &row) {
             EXPECT_EQ(ui::wholeText(*main->lvwNames->topLevelItem(row.row()), 1), HugeValue);
         }},
        {"inherited",
         [&] {
             typeConcept("CAR");
             showPane(main->lvwInherit);
             main->optCumulative->setChecked(true);
             main->chkInhAttrs->setChecked(true);
             for (int i = 0; i < main->lvwInherit->topLevelItemCount(); ++i)
                 if (ui::wholeText(*main->lvwInherit->topLevelItem(i), 1) == HugeValue)
                     return main->lvwInherit->model()->index(i, 1);
             return QModelIndex();
         },
         [&](const QModelIndex &row) {
             EXPECT_EQ(ui::wholeText(*main->lvwInherit->topLevelItem(row.row()), 2), "OBJECT") << "inherited from";
             main->optOff->setChecked(true);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.view);
        const QModelIndex row = c.show();
        expectOneBoundedLine(row);
        if (row.isValid())
            c.whole(row);
    }
}

TEST_F(LongContentTest, ThePanesOfAConceptOfManyRowsAreFilledInOneInsertionEach)
{
    // Rows made with plain statements, as another tool writes them.
    db::Transaction tx(OntologyDB);
    db::Statement rel(OntologyDB, "INSERT INTO RELATIONS (Concept1, Rel, Concept2) VALUES ('CAR', 'HAS-PART', ?)");
    db::Statement attr(OntologyDB, "INSERT INTO ATTRIBUTES (Concept, Attribute, \"Default\", Value) VALUES ('CAR', 'COLOR', 0, ?)");
    constexpr int Rows = 5000;
    for (int i = 0; i < Rows; ++i) {
        rel.bind(1, i % 2 ? QStringLiteral("WHEEL") : QStringLiteral("ENGINE"));
        rel.step();
        rel.reset();
        attr.bind(1, QStringLiteral("shade %1").arg(i));
        attr.step();
        attr.reset();
    }
    tx.commit();

    struct Pane {
        const char *what;
        QListWidget *list;
    } panes[] = {{"relations", main->lstRels}, {"attributes", main->lstAttrs}};
    typeConcept("WHEEL");
    main->InitRSListConcepts();  // the list read again shows its first concept
    std::vector<std::unique_ptr<QSignalSpy>> inserted, changed;
    for (const Pane &p : panes) {
        inserted.push_back(std::make_unique<QSignalSpy>(p.list->model(), &QAbstractItemModel::rowsInserted));
        changed.push_back(std::make_unique<QSignalSpy>(p.list->model(), &QAbstractItemModel::dataChanged));
    }
    clickConcept("CAR", false);
    for (size_t i = 0; i < std::size(panes); ++i) {
        SCOPED_TRACE(panes[i].what);
        EXPECT_EQ(panes[i].list->count(), Rows);
        // An item given data in its list makes the list find it among all the others and
        // lay them out again: a row at a time, the rows cost the square of their number.
        EXPECT_EQ(inserted[i]->size(), 1);
        EXPECT_EQ(changed[i]->size(), 0);
        EXPECT_TRUE(panes[i].list->uniformItemSizes()) << "many rows laid out by measuring one";
        EXPECT_GT(panes[i].list->item(Rows - 1)->data(frmOntoEdit::RowKeyRole).toLongLong(), 0);
    }
}

TEST_F(LongContentTest, AHugeDefinitionIsSetOutInParagraphsTheBoxLaysOutOneAtATime)
{
    // A definition of four hundred thousand characters, blanks only every thousand, and
    // one run of letters with no blank at all.
    QString definition;
    while (definition.size() < 400000)
        definition += QString(999, QLatin1Char('w')) + QLatin1Char(' ');
    definition += QString(100000, QLatin1Char('z'));
    OntologyDB.execute("UPDATE CONCEPTS SET Definition = ? WHERE Concept = 'CAR'", {definition});
    typeConcept("CAR");
    const QTextDocument *shown = main->txtDef->document();
    // Laid out whole as one paragraph, it would be laid out at once as soon as any of it shows.
    EXPECT_GT(shown->blockCount(), 10);
    for (QTextBlock b = shown->begin(); b.isValid(); b = b.next())
        ASSERT_LE(b.length(), ui::ReadingParagraphChars + 1024 + 1);
    // Nothing but the paragraphs' ends is added: the box holds the stored text.
    EXPECT_EQ(main->txtDef->toPlainText().remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
              QString(definition).remove(QLatin1Char(' ')));
}
