// Content of a termbase too large for a row or a page, as a file made elsewhere may hold
// it: a term of megabytes shows in the element tree as one bounded line, back-matter
// records of that size and number fill the value editor's list as bounded rows in one
// insertion, and an attached text file shows as plain text.

#include "ElementsFixture.h"
#include "publish/PageView.h"
#include "publish/TextFileView.h"
#include "termbase/TermbasePaths.h"
#include "ui/ItemRows.h"
#include "ui/RowText.h"

#include <QPlainTextDocumentLayout>
#include <QSignalSpy>

namespace {

constexpr qint64 Persons = 7, Files = 6;

const QString HugeText = QString(300000, QLatin1Char('t')) + QStringLiteral("\nsecond line");

void expectOneBoundedLine(const QString &shown)
{
    EXPECT_LE(shown.size(), ui::RowTextChars + 1);
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')));
    EXPECT_FALSE(shown.isEmpty());
}

}  // namespace

using LongContentTest = ElementsTest;

TEST_F(LongContentTest, AHugeTermOrRecordShowsOneBoundedLineAndIsTakenWhole)
{
    const qint64 dog = entry("DOG");
    const qint64 huge = term(section(dog, "en"), HugeText, "en");
    const qint64 person = record("x10.2.2", Persons, HugeText);

    // The tree, painted with the term's row in view.
    click(huge);
    editor->Tree1->repaint();
    expectOneBoundedLine(node(huge).data(Qt::DisplayRole).toString());
    EXPECT_EQ(node(huge).data(Qt::EditRole).toString(), HugeText) << "the label edited in place is the whole term";

    // The records offered for a reference, and the one chosen pointed at.
    click(dog);
    chooseCategory("10.2.2.1");
    ASSERT_EQ(editor->lstData->count(), 1);
    expectOneBoundedLine(editor->lstData->item(0)->text());
    EXPECT_EQ(ui::wholeText(*editor->lstData->item(0)), HugeText);
    editor->lstData->setCurrentRow(0);
    const qint64 id = editor->LastElemID + 1;
    editor->cmdAssert->click();
    EXPECT_EQ(count("SELECT targetID FROM pointers WHERE elemID = ?", {id}), person);
}

TEST_F(LongContentTest, TheRecordsOfferedAreListedInOneInsertion)
{
    constexpr int Records = 4000;
    {
        db::Transaction tx(TermbaseDB);
        for (int i = 0; i < Records; ++i)
            record("x10.2.2", Persons, QStringLiteral("person %1").arg(i));
        tx.commit();
    }
    const qint64 dog = entry("DOG");
    click(dog);
    QSignalSpy inserted(editor->lstData->model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(editor->lstData->model(), &QAbstractItemModel::dataChanged);
    chooseCategory("10.2.2.1");
    ASSERT_EQ(editor->lstData->count(), Records);
    // Each record's item given its key in the list would make the list find it among the
    // others and lay them out again: the records would cost the square of their number.
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_GT(editor->lstData->item(Records - 1)->data(Qt::UserRole).toLongLong(), 0);
}

TEST_F(LongContentTest, AnAttachedTextFileShowsAsPlainTextAndAPageTakesItsPlaceAgain)
{
    QByteArray text;
    for (int i = 0; text.size() < 200000; ++i)
        text += QByteArray::number(10000000 + i) + '\n';
    {
        QFile f(QDir(TermbaseBackFolder()).filePath("lines.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    const qint64 file = element("x5.5", Files);
    row("ref_values", file, "lines.txt");
    const qint64 dog = entry("DOG");
    term(section(dog, "en"), "hound", "en");
    editor->SetBrowseMode();
    click(file);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->TextView->textComing(); }, 60000));
    // A page's layout sets out every line it holds; a plain-text view only those it shows.
    EXPECT_TRUE(editor->TextView->isVisible());
    EXPECT_FALSE(editor->Browser->isVisible());
    EXPECT_NE(qobject_cast<QPlainTextDocumentLayout *>(editor->TextView->document()->documentLayout()), nullptr);
    EXPECT_EQ(editor->TextView->toPlainText(), QString::fromLatin1(text));
    EXPECT_EQ(editor->TextView->document()->blockCount(), text.count('\n') + 1);

    click(dog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->Browser->pageComing(); }));
    EXPECT_TRUE(editor->Browser->isVisible());
    EXPECT_FALSE(editor->TextView->isVisible());
    EXPECT_TRUE(editor->Browser->toPlainText().contains("hound"));
    editor->SetEditMode();
}
