// The value editor: which categories may be added under the current element, the choice
// of one, and the input control set up for it.

#include "frmTBEDitor.h"

#include "termbase/DataCategories.h"
#include "termbase/ElementStore.h"
#include "termbase/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/DataList.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"
#include "ui/PlainText.h"

#include <QApplication>
#include <QDate>
#include <map>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

// Shown when a referring or "ref" category has no back-matter records to choose from.
const QString NoRecordsMessage =
    QStringLiteral("No elements of this kind have been added to the TermBase's ") +
    QStringLiteral("backmatter. In order to add new elements click on the container ") +
    QStringLiteral("under the 'backmatter' folder in the elements tree, then click on the desired category ") +
    QStringLiteral("in the 'data categories' tree.");

// Runs a handler when the control is clicked.
class ClickFilter : public ui::EventFilter {
public:
    // Returning false from filter lets the press still reach the control, so the cursor is placed
    // as usual. Installed on txtData's viewport, which is the widget that receives a
    // QPlainTextEdit's mouse presses.
    ClickFilter(QWidget *control, std::function<void()> onClick)
        : EventFilter(control, control), m_onClick(std::move(onClick))
    {
    }

protected:
    bool filter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            m_onClick();
        return false;
    }

private:
    std::function<void()> m_onClick;
};

// Enter in any box of the value editor presses its default button (Assert for a new
// element, Edit for a stored value), as in a dialog. The multi-line box keeps a line
// break for Ctrl+Enter; Tab and Shift+Tab leave it as they leave every other box. Escape
// in any of them gives the focus back to the element tree, the value left as it is.
class ValueEditorKeys : public ui::EventFilter {
public:
    ValueEditorKeys(QGroupBox *frame, QPlainTextEdit *text, std::initializer_list<QPushButton *> buttons,
                    QWidget *tree)
        : EventFilter(frame, frame), m_text(text), m_buttons(buttons), m_tree(tree)
    {
        // Without this, Tab would insert a tab character into the value instead of moving the
        // focus.
        text->setTabChangesFocus(true);
        // The text box consumes Enter itself, so the frame would never see it; the filter watches
        // the box directly.
        text->installEventFilter(this);
        // The other boxes leave Enter to their parent.
        frame->installEventFilter(this);
    }

protected:
    bool filter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Consumed, so the key neither reaches the box nor closes any dialog.
        if (key->key() == Qt::Key_Escape) {
            m_tree->setFocus(Qt::OtherFocusReason);
            return true;
        }
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Plain Enter is taken for the default button, so a line break needs Ctrl+Enter and is
        // inserted here by hand.
        if (watched == m_text && (key->modifiers() & Qt::ControlModifier)) {
            m_text->insertPlainText(QStringLiteral("\n"));
            return true;
        }
        // A button with the focus answers Enter itself.
        if (qobject_cast<QPushButton *>(QApplication::focusWidget()))
            return false;
        // Checked in the order given: Edit, then Assert. ShowValueEditor makes Assert the default
        // and showValueForModification makes Edit the default, so at most one normally qualifies.
        for (QPushButton *button : m_buttons)
            if (button->isDefault() && !button->isHidden() && button->isEnabled()) {
                button->click();
                return true;
            }
        // With no usable default button, Enter goes on to the box.
        return false;
    }

private:
    QPlainTextEdit *m_text;
    // Copied from the initializer list, so the caller's braces need not outlive the filter.
    std::vector<QPushButton *> m_buttons;
    // Receives the focus on Escape.
    QWidget *m_tree;
};

// Row i gets records[i].elemID, so the list rows and the records must stay in the same order.
void fillRecords(QListWidget &list, const std::vector<BackMatterRecord> &records)
{
    QStringList texts;
    texts.reserve(qsizetype(records.size()));
    for (const BackMatterRecord &r : records)
        texts << r.text;
    // The record itself, so that one of two records of equal text can be chosen.
    ui::fillList(list, texts, [&](QListWidgetItem &item, qsizetype i) { item.setData(Qt::UserRole, records[size_t(i)].elemID); });
}

// Back-matter records made as soon as their category is chosen.
const std::map<QString, void (frmTBEDitor::*)()> recordMadeAtOnce = {
    {QStringLiteral("x10.20"), &frmTBEDitor::AddBibliographicRecord},
    {QStringLiteral("x10.2.2"), &frmTBEDitor::AddResponsible},
    {QStringLiteral("xx4"), &frmTBEDitor::AddSubjectFieldSet},
    {QStringLiteral("x10.21.1"), &frmTBEDitor::AddUrl},
    {QStringLiteral("x10.21.2"), &frmTBEDitor::AddFpi},
};

// The numbers the slider offers for a new value.
constexpr int SliderMinimum = 0;
// A new value is offered from 0 to 100 with ticks every 10; setSliderValue widens this range for
// stored values outside it.
constexpr int SliderMaximum = 100;

// Returns the first row with this ID, or nullptr when the category is not in DCTable.
const DataCategoryRow *categoryRow(const QString &categoryID)
{
    for (const DataCategoryRow &row : DCTable)
        if (row.categoryID == categoryID)
            return &row;
    return nullptr;
}

}  // namespace

// Creates every input control inside fraEdit, stacked in one fixed order, and leaves them all
// hidden. ShowValueEditor later shows the one a category needs. Every other method here uses these
// pointers, so this must run first, and Tree1 must already exist for the key filter.
void frmTBEDitor::buildValueEditor(QWidget *parent)
{
    fraEdit = new QGroupBox(parent);
    txtElem = new QLineEdit(fraEdit);
    txtElem->setReadOnly(true);
    txtElem->setToolTip(QStringLiteral("Selected Element"));
    txtDC = new QLineEdit(fraEdit);
    txtDC->setReadOnly(true);
    txtDC->setToolTip(QStringLiteral("Selected Data Category"));
    // Hidden holder of the chosen category ID that cmdAssert_Click reads back.
    lblEdit = ui::plainLabel(fraEdit);
    lblEdit->hide();
    txtData = new QPlainTextEdit(fraEdit);
    txtData->setToolTip(QStringLiteral("Type in value"));
    // QPlainTextEdit receives mouse presses on its viewport, so the filter goes there.
    txtData->viewport()->installEventFilter(new ClickFilter(txtData, [this] { txtData_Click(); }));
    lstData = new QListWidget(fraEdit);
    lstData->setToolTip(QStringLiteral("Choose a value from the list"));
    lstRefs = new QListWidget(fraEdit);
    sldData = new QSlider(Qt::Horizontal, fraEdit);
    sldData->setRange(SliderMinimum, SliderMaximum);
    sldData->setTickPosition(QSlider::TicksBelow);
    sldData->setTickInterval(10);
    mskData = new QLineEdit(fraEdit);
    // Digits only, with '_' as the blank; when nothing is typed, text() is just the separators,
    // "//", which readTypedValue treats as empty.
    mskData->setInputMask(QStringLiteral("99/99/9999;_"));
    mskData->setToolTip(QStringLiteral("Click to change the current date"));
    dbcConcepts = new ui::DataList(fraEdit);
    dbcConcepts->setToolTip(QStringLiteral("Pick a Concept from the list"));
    lstLang = new QListWidget(fraEdit);
    lstLang->setToolTip(QStringLiteral("ISO language code"));
    cmdAssert = new QPushButton(QStringLiteral("&Assert"), fraEdit);
    cmdEdit = new QPushButton(QStringLiteral("&Edit"), fraEdit);

    auto *layout = new QVBoxLayout(fraEdit);
    for (QWidget *control : std::initializer_list<QWidget *>{txtElem, txtDC, lblEdit, txtData, lstData, lstRefs, sldData,
                                                              mskData, dbcConcepts, lstLang})
        layout->addWidget(control);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAssert);
    buttons->addWidget(cmdEdit);
    layout->addLayout(buttons);
    // Edit is listed first, so it would win Enter if both buttons were ever the default.
    new ValueEditorKeys(fraEdit, txtData, {cmdEdit, cmdAssert}, Tree1);
    QObject::connect(cmdAssert, &QPushButton::clicked, window(), ui::command(window(), [this](bool) { cmdAssert_Click(); }));
    QObject::connect(cmdEdit, &QPushButton::clicked, window(), ui::command(window(), [this](bool) { cmdEdit_Click(); }));
    // The editor starts hidden and cleared.
    HideValueControls();
}

void frmTBEDitor::Tree2_NodeClick(QTreeWidgetItem *node) { chooseCategory(node); }
void frmTBEDitor::ListView1_ItemClick(QTreeWidgetItem *item) { chooseCategory(item); }

// Nothing can be added until txtElem shows a current element. The category ID is the node key
// without its first character.
void frmTBEDitor::chooseCategory(QTreeWidgetItem *node)
{
    if (!node || txtElem->text().isEmpty())
        return;
    // An inactive category is not allowed under the current element; deselecting it undoes the
    // click.
    if (nodeImage(node) == QLatin1String("inactive")) {
        node->setSelected(false);
        return;
    }
    txtDC->setText(node->text(0));
    ShowValueEditor(nodeKey(node).mid(1));
}

void frmTBEDitor::MarkValidCategories()
{
    // Repaints stay off while every node's image changes, and come back on at the end.
    Tree2->setUpdatesEnabled(false);
    // Collapsing first leaves open only the branches that lead to an allowed category.
    Tree2->collapseAll();
    Tree2->clearSelection();
    // Without a current element nothing may be added.
    const QSet<QString> valid = CurrentCategory.isEmpty() ? QSet<QString>() : ValidChildCategories(CurrentCategory);
    // The iterator visits nested nodes too, not just the top level.
    for (QTreeWidgetItemIterator it(Tree2); *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (valid.contains(nodeKey(node).mid(1))) {
            setNodeImage(node, QStringLiteral("active"), &imlIconsTree1);
            // Every allowed category is in view: its branch is opened down to it.
            for (QTreeWidgetItem *up = node->parent(); up; up = up->parent())
                up->setExpanded(true);
            node->setExpanded(true);
        } else {
            setNodeImage(node, QStringLiteral("inactive"), &imlIconsTree1);
        }
    }
    Tree2->setCurrentItem(Tree2->topLevelItem(0));
    // ListView1 is flat, so only its top-level items need marking.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = ListView1->topLevelItem(i);
        const bool active = valid.contains(nodeKey(item).mid(1));
        setNodeImage(item, active ? QStringLiteral("active") : QStringLiteral("inactive"), &imlIconsTree1);
        // Ghosted: the item reads as unavailable, and a click on it is undone.
        item->setForeground(0, active ? ListView1->palette().text() : ListView1->palette().brush(QPalette::Disabled,
                                                                                                    QPalette::Text));
    }
    Tree2->setUpdatesEnabled(true);
}

// Hiding the previous controls clears ChosenCategory, so it is set after that. Branch order
// matters: the IDs "1" and "0.3" come first, then referring categories, records made at once, the
// GI name and finally the value type. The early returns for no records, or a cross-reference from
// the root, a folder or an xref, skip the final setup and leave lblEdit unchanged.
void frmTBEDitor::ShowValueEditor(const QString &categoryID)
{
    // HideValueControls runs only when the frame is visible, so lists may still hold old items;
    // the branches below clear lstData themselves.
    if (!fraEdit->isHidden())
        HideValueControls();
    ChosenCategory = categoryID;
    const DataCategoryRow *row = categoryRow(categoryID);
    // For an unknown category, every attribute is empty and no branch shows a control.
    const QString valueType = row ? row->value_type : QString();
    const bool needsLang = row && row->needs_lang == QLatin1String("True");
    const QString name = row ? row->Name : QString();
    const QString giName = row ? row->GI_name : QString();
    // Titles the frame with the category name minus its shortcut marker, then focuses the control.
    const auto show = [&](QWidget *control) {
        control->show();
        fraEdit->setTitle(ui::plainShortcutText(name));
        fraEdit->show();
        control->setFocus();
    };

    if (categoryID == QLatin1String("1")) {
        show(txtData);
    } else if (categoryID == QLatin1String("0.3")) {
        show(dbcConcepts);
    } else if (IsReferringCategory(categoryID)) {
        const std::vector<BackMatterRecord> records = ListBackMatterRecords(BackMatterCategoryOf(categoryID));
        if (records.empty()) {
            ui::msgBox(NoRecordsMessage, ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        lstData->clear();
        fillRecords(*lstData, records);
        show(lstData);
    } else if (const auto made = recordMadeAtOnce.find(categoryID); made != recordMadeAtOnce.end()) {
        (this->*made->second)();
        ReselectElementNode();
    } else if (giName == QLatin1String("refObject")) {
        AddFileElement(categoryID);
        ReselectElementNode();
    } else if (giName == QLatin1String("ref")) {
        const std::vector<BackMatterRecord> files = FillReferenceList(categoryID);
        if (files.empty()) {
            ui::msgBox(NoRecordsMessage, ui::Buttons::Ok, ui::Icon::Exclamation);
            return;
        }
        fillRecords(*lstRefs, files);
        show(lstRefs);
    } else if (giName == QLatin1String("ptr")) {
        const QString image = Tree1Nodes->image(selectedNode());
        if (image == QLatin1String("termbase") || image == QLatin1String("folder") || image == QLatin1String("xref"))
            return;
        ui::msgBox(QStringLiteral("Select the cross-referenced element on the elements tree. ") +
                       QStringLiteral("Expand branches by clicking on the '+' symbol"),
                   ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("New Cross-reference"));
        // The next click on the element tree goes to pickCrossReferenceTarget, with the current
        // element as the source.
        XRefMode = true;
        XRefSourceID = CurrentElemID;
        LockEditorUI();
    } else if (valueType == QLatin1String("text")) {
        show(txtData);
    } else if (valueType == QLatin1String("picklist")) {
        lstData->clear();
        ui::fillList(*lstData, PicklistValues(categoryID));
        show(lstData);
    } else if (valueType == QLatin1String("number")) {
        // A new number starts at 5, the value Assert also restores.
        setSliderValue(5);
        show(sldData);
    } else if (valueType == QLatin1String("date")) {
        // A new date starts as today.
        mskData->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        show(mskData);
    }
    if (needsLang)
        lstLang->show();
    cmdAssert->setEnabled(true);
    cmdAssert->setDefault(true);
    cmdEdit->setDefault(false);
    // Read back by cmdAssert_Click as the category to store.
    lblEdit->setText(categoryID);
}

// A value of 250 sets the range to 0..250, and a value of -3 sets it to -3..100. The next call
// with 5 restores 0..100, because each call starts again from the defaults.
void frmTBEDitor::setSliderValue(int value)
{
    // A stored value beyond the slider's range widens it: a value is shown as it is
    // stored, and never changed by being shown.
    sldData->setRange(std::min(SliderMinimum, value), std::max(SliderMaximum, value));
    sldData->setValue(value);
}

// Returns false when the editor is hidden or disabled, or when no input control is shown; lstLang
// is never focused here.
bool frmTBEDitor::focusValueEditor()
{
    if (fraEdit->isHidden() || !fraEdit->isEnabled())
        return false;
    // The input control storing reads, in the order it reads them.
    for (QWidget *control : std::initializer_list<QWidget *>{txtData, lstData, lstRefs, sldData, mskData, dbcConcepts})
        if (!control->isHidden()) {
            control->setFocus(Qt::OtherFocusReason);
            return true;
        }
    return false;
}

// Clears and hides every input control and forgets the chosen category. lblEdit's text and
// cmdAssert are left as they were.
void frmTBEDitor::HideValueControls()
{
    fraEdit->hide();
    fraEdit->setTitle(QString());
    txtData->clear();
    txtData->hide();
    lstData->clear();
    lstRefs->clear();
    lstRefs->hide();
    lstData->hide();
    sldData->hide();
    lstLang->hide();
    dbcConcepts->hide();
    mskData->setText(QString());
    mskData->hide();
    cmdEdit->hide();
    ChosenCategory.clear();
}

// A text beginning with "Enter" is cleared when the box is pressed, so typing starts in an empty
// box.
void frmTBEDitor::txtData_Click()
{
    if (txtData->toPlainText().startsWith(QLatin1String("Enter")))
        txtData->clear();
}
