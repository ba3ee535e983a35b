// A value a colleague's file holds (a subset's name, a Name, an identifier, a filler, a
// data category's name) is shown as the text it is by every label, panel, tooltip and
// title that shows it, however much it looks like markup. Each case plants the value with
// plain SQL in a closed file, opens the file as the user does, goes where the user sees
// the value and reads what is shown there.

#include "publish/frmOntoNav.h"
#include "publish/frmPartTree.h"
#include "tbeditor/TBEditorFixture.h"
#include "termbase/ElementTree.h"
#include "tools/frmOntoOptions.h"
#include "support/UserClicks.h"
#include "ui/DataList.h"
#include "ui/Forms.h"
#include "ui/StatusBar.h"
#include "ui/Toolbar.h"

#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QListWidget>
#include <QTextDocument>
#include <QToolTip>
#include <QWindow>
#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The text the user reads where Qt shows text in this format.
QString seen(const QString &text, Qt::TextFormat format)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument page;
    page.setHtml(text);
    return page.toPlainText();
}

QString seenIn(const QLabel *label) { return label ? seen(label->text(), label->textFormat()) : QStringLiteral("(none)"); }

// A window's title as its frame shows it.
QString seenTitle(QWidget *window)
{
    window->show();
    return window->windowHandle() ? window->windowHandle()->title() : QStringLiteral("(no frame)");
}

// A frame's title as drawn: "&&" is one "&", a single "&" marks the next letter.
QString seenFrameTitle(const QGroupBox *box)
{
    const QString title = box->title();
    QString shown;
    for (qsizetype i = 0; i < title.size(); ++i) {
        if (title[i] == QLatin1Char('&') && i + 1 < title.size())
            ++i;
        shown += title[i];
    }
    return shown;
}

// The tooltip that shows where the mouse rests on the widget at.
QString seenToolTip(QWidget *widget, QPoint at)
{
    QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &rest);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible()) {
            const QString shown = seenIn(static_cast<QLabel *>(w));
            QToolTip::hideText();
            return shown;
        }
    return QStringLiteral("(no tooltip)");
}

class StoredTextTest : public TBEditorTest {
public:
    // The ontology closed, changed with plain SQL as a colleague's tool would, and opened.
    void reopenOntology(const QStringList &statements, const QVariant &value)
    {
        const QString path = OntologyPath;
        main->mnuFileClose_Click();
        for (const QString &sql : statements) {
            editFile(path, sql, sql.count(QLatin1Char('?')) ? QVariantList{value} : QVariantList{});
            if (sql.contains(QLatin1String("SET Name")))
                expectNameRefusedAsFolder();
        }
        openOntology(path);
        ASSERT_EQ(OntologyPath, path);
    }
    // A new termbase, closed, changed the same way, and opened.
    void termbaseWith(const QString &sql, const QVariant &value)
    {
        const QString path = closedTermbase(QStringLiteral("Kin"), QStringLiteral("kin.lxb"));
        editFile(path, sql, {value});
        if (sql.contains(QLatin1String("SET Name")))
            expectNameRefusedAsFolder();
        openTermbase(path);
        ASSERT_EQ(TermbasePath, path);
        activate();
    }
    // Markup is no folder name: the open says so, and so does each window that would
    // publish under the Name.
    void expectNameRefusedAsFolder() { boxes.expect(QStringLiteral("cannot be part of a folder name")); }
    // A concept named by the value below OBJECT, planted in the closed ontology.
    void conceptNamed(const QString &value)
    {
        reopenOntology({"INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)",
                        "INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')"},
                       value);
    }
    std::shared_ptr<frmPartTree> partTreeOfDog()
    {
        main->GoToConcept(QStringLiteral("DOG"));
        main->mnuTreeSelConcept_Click();
        const auto trees = ui::forms().ofType<frmPartTree>();
        return trees.empty() ? nullptr : trees.back();
    }
    // The row's tooltip in the part tree's panel, once the user clicked the row.
    QString partTreeRowTip(QListWidget *(frmPartTree::*list))
    {
        const auto tree = partTreeOfDog();
        if (!tree)
            return QStringLiteral("(no tree)");
        tree->show();
        QApplication::setActiveWindow(tree->window());
        tree->ToolBar1->button(QStringLiteral("properties"))->trigger();
        QListWidget *rows = (*tree).*list;
        if (rows->count() == 0)
            return QStringLiteral("(no rows)");
        clickRow(rows, rows->model()->index(0, 0));
        return seenToolTip(rows->viewport(), centreOf(rows, rows->model()->index(0, 0)));
    }

    using TBEditorTest::boxes;
    using TBEditorTest::editor;
    using TBEditorTest::main;
    using TBEditorTest::modals;
    using TBEditorTest::newTermbase;
};

struct Case {
    const char *where;
    // What the user sees there once the value was planted; %1 stands for the value.
    const char *shown;
    std::function<QString(StoredTextTest &, const QString &value)> see;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.where; }

const Case cases[] = {
    {"main window's panel: the subset of the concept clicked", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"INSERT INTO Subsets (Subset_ID, Subset) VALUES (7, ?)",
                           "UPDATE CONCEPTS SET Subset_ID = 7 WHERE Concept = 'DOG'"},
                          v);
         f.main->show();
         QApplication::setActiveWindow(f.main->window());
         for (int i = 0; i < f.main->tbsEdit->count(); ++i)
             if (f.main->tbsEdit->widget(i)->isAncestorOf(f.main->dblConcepts))
                 f.main->tbsEdit->setCurrentIndex(i);
         ui::DataList *list = f.main->dblConcepts;
         for (int row = 0; row < list->rowCount(); ++row) {
             const QModelIndex index = list->model()->index(row, 0);
             if (index.data().toString() == QLatin1String("DOG"))
                 clickRow(list, index);
         }
         EXPECT_EQ(f.main->CurrentConcept, "DOG");
         return seenIn(f.main->StatusBar1->panelLabel(1));
     }},
    {"main window's title: the ontology's Name", "Ontology Editor - %1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"UPDATE MetaData SET Name = ?"}, v);
         return seenTitle(f.main->window());
     }},
    {"main window's panel: the termbase's Name", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.termbaseWith("UPDATE MetaData SET Name = ?", v);
         return seenIn(f.main->StatusBar1->panelLabel(1));
     }},
    {"termbase editor's title: the termbase's Name", "TermBase Editor - %1",
     [](StoredTextTest &f, const QString &v) {
         f.termbaseWith("UPDATE MetaData SET Name = ?", v);
         return seenTitle(f.editor->window());
     }},
    {"termbase editor's panel: the ontology's Name", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"UPDATE MetaData SET Name = ?"}, v);
         f.newTermbase(QStringLiteral("Kin"));
         return seenIn(f.editor->StatusBar1->panelLabel(1));
     }},
    {"value editor's frame: the data category's name", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.termbaseWith("UPDATE datcats_names SET name = ? WHERE categoryID = '0.3'", v);
         f.editor->RevealElement(EntriesContainerID);
         f.editor->Tree1->selectionModel()->clearSelection();
         const QModelIndex body = f.editor->Tree1Nodes->findKey(ElementKey(EntriesContainerID));
         QTest::mouseClick(f.editor->Tree1->viewport(), Qt::LeftButton, {}, f.editor->Tree1->visualRect(body).center());
         QTest::mouseClick(f.editor->ToolBar1->widgetForAction(f.editor->ToolBar1->button("concept")), Qt::LeftButton);
         EXPECT_EQ(f.editor->lblEdit->text(), "0.3");
         return seenFrameTitle(f.editor->fraEdit);
     }},
    {"Options: the active subset", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"INSERT INTO Subsets (Subset_ID, Subset) VALUES (7, ?)", "UPDATE MetaData SET ActiveSet = 7"}, v);
         QString shown = QStringLiteral("(no dialog)");
         f.modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
             shown = seenIn(d.lblActiveSubset);
             d.cmdCancel->click();
         });
         f.main->mnuToolsOptions_Click();
         return shown;
     }},
    {"part tree's panel: the ontology's Name", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"UPDATE MetaData SET Name = ?"}, v);
         const auto tree = f.partTreeOfDog();
         return tree ? seenIn(tree->StatusBar1->panelLabel(2)) : QStringLiteral("(no tree)");
     }},
    {"part tree's title and panel: its top concept", "%1 - %1 partial tree / %1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"UPDATE MetaData SET Name = ?", "INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)",
                           "INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')"},
                          v);
         f.main->GoToConcept(v);
         f.main->mnuTreeSelConcept_Click();
         const auto trees = ui::forms().ofType<frmPartTree>();
         if (trees.empty())
             return QStringLiteral("(no tree)");
         return seenTitle(trees.back()->window()) + " / " + seenIn(trees.back()->StatusBar1->panelLabel(1));
     }},
    {"part tree's relation row: its tooltip", "PART-OF : %1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, 1)",
                           "INSERT INTO ISA (Concept, ISA) VALUES (?, 'OBJECT')",
                           "INSERT INTO RELATIONS (Concept1, Rel, \"Default\", Concept2) VALUES ('DOG', 'PART-OF', 0, ?)"},
                          v);
         return f.partTreeRowTip(&frmPartTree::lstRels);
     }},
    {"part tree's attribute row: its tooltip", "COLOR : %1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"INSERT INTO ATTRIBUTES (Concept, Attribute, \"Default\", Value) VALUES ('DOG', 'COLOR', 0, ?)"}, v);
         return f.partTreeRowTip(&frmPartTree::lstAttrs);
     }},
    {"navigator's title: the ontology's Name", "Ontology Navigator - %1",
     [](StoredTextTest &f, const QString &v) {
         f.reopenOntology({"UPDATE MetaData SET Name = ?"}, v);
         f.expectNameRefusedAsFolder();
         f.main->mnuToolsOntoNav_Click();
         const auto nav = ui::forms().first<frmOntoNav>();
         return nav ? seenTitle(nav->window()) : QStringLiteral("(no navigator)");
     }},
    {"navigator's node: its tooltip", "%1",
     [](StoredTextTest &f, const QString &v) {
         f.conceptNamed(v);
         f.main->mnuToolsOntoNav_Click();
         const auto nav = ui::forms().first<frmOntoNav>();
         if (!nav)
             return QStringLiteral("(no navigator)");
         nav->show();
         QApplication::setActiveWindow(nav->window());
         const ConceptTreeModel::Node *node = nav->FindExactConcept(v);
         if (!node)
             return QStringLiteral("(no node)");
         const QModelIndex index = nav->TreeModel->indexOf(node);
         nav->Tree1->scrollTo(index);
         return seenToolTip(nav->Tree1->viewport(), centreOf(nav->Tree1, index));
     }},
};

// Values that a label left to guess reads as a page: bold text, and a picture that it
// would load from a path the value names. Both fit a Name's 25 characters.
const QString values[] = {QStringLiteral("<b>x</b> &[*]"), QStringLiteral("<img src=gone.png>")};

class ShowingAStoredValue : public StoredTextTest, public ::testing::WithParamInterface<std::tuple<Case, QString>> {};

}  // namespace

TEST_P(ShowingAStoredValue, ShowsItAsTheTextItIs)
{
    const auto &[c, value] = GetParam();
    const QString expected = QString::fromUtf8(c.shown).arg(value);
    EXPECT_EQ(c.see(*this, value), expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, ShowingAStoredValue, ::testing::Combine(::testing::ValuesIn(cases), ::testing::ValuesIn(values)));
