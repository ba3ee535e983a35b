// Storing what the value editor holds: a new element under the selected one (Assert),
// or the changed value of the selected element (Edit).

#include "frmTBEDitor.h"

#include "app/ConceptNotice.h"
#include "termbase/DataCategories.h"
#include "termbase/ElementStore.h"
#include "termbase/Global.h"
#include "termbase/TermbaseFile.h"
#include "ui/DataList.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// What the first visible input control holds, in the order the controls are read.
struct TypedValue {
    // Set by readTypedValue to the first control it finds shown, so when several are shown the
    // earlier one in its order wins; None means no input control is shown at all.
    enum Control { None, Text, List, Refs, Slider, Concepts, Date } control = None;
    QVariant value;      // the text, the number, or the date as typed
    qint64 recordID = 0;  // the record a list item stands for
    // A slider value counts as empty only at 0, so a slider moved to 0 reads as no value. Any
    // other control is empty when its text is empty; for a list, that happens when no row is
    // selected.
    bool isEmpty() const
    {
        return control == None || (control == Slider ? value.toLongLong() == 0 : value.toString().isEmpty());
    }
};

// isHidden reflects only the control's own hide() or show(), so a control stays shown here even
// while fraEdit itself is hidden.
bool shown(const QWidget *control) { return !control->isHidden(); }

// The current row counts only while it is also selected, so a current but deselected row gives an
// empty string, which TypedValue::isEmpty treats as no value.
QString selectedText(const QListWidget &list)
{
    const QListWidgetItem *item = list.currentItem();
    return item && item->isSelected() ? ui::wholeText(*item) : QString();
}

// Returns the element ID that fillRecords stored under Qt::UserRole, or 0 when no row is selected.
qint64 selectedRecord(const QListWidget &list)
{
    const QListWidgetItem *item = list.currentItem();
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

// The date typed as dd/mm/yyyy, checked strictly: no day or month out of range.
std::optional<QDate> typedDate(const QString &text)
{
    // fromString returns an invalid date for a day or month out of range, such as a 31st in a
    // 30-day month or a month 13, and also for a partly typed mask.
    const QDate date = QDate::fromString(text, QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Shown by both Assert and Edit when a typed date does not parse.
const QString BadDateMessage = QStringLiteral("This is not a date: type it as dd/mm/yyyy.");

}  // namespace

// Edit passes forAssert false, so lstRefs and dbcConcepts are skipped. When only one of them is
// shown, Edit gets None and does nothing.
static TypedValue readTypedValue(const frmTBEDitor &w, bool forAssert)
{
    TypedValue v;
    // The date mask shows its separators even when nothing is typed.
    const QString dateText = w.mskData->text() == QLatin1String("//") ? QString() : w.mskData->text();
    if (shown(w.txtData)) {
        v = {TypedValue::Text, w.txtData->toPlainText()};
    } else if (shown(w.lstData)) {
        v = {TypedValue::List, selectedText(*w.lstData)};
        v.recordID = selectedRecord(*w.lstData);
    } else if (forAssert && shown(w.lstRefs)) {
        v = {TypedValue::Refs, selectedText(*w.lstRefs)};
        v.recordID = selectedRecord(*w.lstRefs);
    } else if (shown(w.sldData)) {
        // Stored as qint64, so isEmpty's toLongLong check and the Number kind read it directly.
        v = {TypedValue::Slider, qint64(w.sldData->value())};
    } else if (forAssert && shown(w.dbcConcepts)) {
        v = {TypedValue::Concepts, w.dbcConcepts->text()};
    } else if (shown(w.mskData)) {
        // Kept as text here; typedDate parses it only once the caller knows a date is wanted.
        v = {TypedValue::Date, dateText};
    }
    return v;
}

// The checks run in this order: language, category, value, date. The new element then goes through
// one of four stores: term, term entry, referring element or plain value. Each store ends by
// reading its tree node again.
void frmTBEDitor::cmdAssert_Click()
{
    // lstLang is shown only for categories that need a language, so a missing choice there blocks
    // the store.
    if (shown(lstLang) && selectedText(*lstLang).isEmpty()) {
        ui::msgBox(QStringLiteral("This element requires a language to be specified"), ui::Buttons::Ok,
                   ui::Icon::Information, QStringLiteral("Error"));
        lstLang->setFocus();
        return;
    }
    // ShowValueEditor writes the chosen category ID into this hidden label; it stays empty until a
    // category has been chosen.
    const QString category = lblEdit->text();
    if (category.isEmpty())
        return;
    const TypedValue typed = readTypedValue(*this, true);
    if (typed.isEmpty()) {
        ui::errorBox(QStringLiteral("You must specify a value"));
        return;
    }
    std::optional<QDate> date;
    // date is assigned only for a Date control, and the Date case below dereferences it only after
    // this check has passed.
    if (typed.control == TypedValue::Date && !(date = typedDate(typed.value.toString()))) {
        ui::errorBox(BadDateMessage);
        return;
    }
    const QString language = shown(lstLang) ? selectedText(*lstLang) : QString();
    const QModelIndex parentNode = selectedNode();
    const qint64 parentID = Tree1Nodes->elemID(parentNode);

    // Terms are placed by StoreTerm into the entry's language section, which is why the entry node
    // is read again rather than the selected node.
    if (category == QLatin1String("1")) {
        const TermStored stored = StoreTerm(parentID, typed.value.toString(), language, LastElemID);
        TermCount = CountElements(QStringLiteral("1"));
        UpdateStatusCounts();
        // The entry is read again and shown open at the section that took the term.
        const QPersistentModelIndex entry(parentNode);
        rereadNode(entry);
        expandNode(Tree1Nodes->childByKey(entry, ElementKey(stored.sectionID)));
        txtData->clear();
        // For sections with IDs 12 and 15, the message lists "12, 15".
        if (!stored.sectionsWithoutLanguage.empty()) {
            QStringList ids;
            for (qint64 id : stored.sectionsWithoutLanguage)
                ids << QString::number(id);
            ui::msgBox(QStringLiteral("This entry has a language section without its language (element ") +
                           ids.join(QStringLiteral(", ")) +
                           QStringLiteral("). It was left as it is; the term went to the section of its language."),
                       ui::Buttons::Ok, ui::Icon::Exclamation);
        }
        return;
    }
    if (category == QLatin1String("0.3")) {
        const EntryStored stored = StoreTermEntry(parentID, typed.value.toString(), LastElemID);
        if (stored.outcome == EntryOutcome::Exists) {
            ui::msgBox(QStringLiteral("TermEntry exists!"), ui::Buttons::Ok, ui::Icon::Information, QStringLiteral("Error"));
            return;
        }
        if (stored.outcome == EntryOutcome::UnknownConcept) {
            ui::msgBox(QStringLiteral("The concept ") + typed.value.toString() +
                           QStringLiteral(" is not one of this termbase's concepts."),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Error"));
            return;
        }
        // Clearing the concept choice keeps the same concept from being asserted twice by a second
        // Enter.
        dbcConcepts->setCurrentRow(-1);
        EntryCount = CountElements(QStringLiteral("0.3"));
        UpdateStatusCounts();
        rereadNode(parentNode);
        TellConceptChanges(ConceptChanges::adding({typed.value.toString()}, ConceptChanges::Of::TermbaseEntries));
        return;
    }
    // A referring element stores the chosen record's ID; StoreReferringElement returns 0 when that
    // record has left the back matter.
    if (IsReferringCategory(category)) {
        if (StoreReferringElement(parentID, category, typed.recordID, BackMatterCategoryOf(category), LastElemID) == 0) {
            ui::msgBox(QStringLiteral("The record chosen is no longer in the back matter: choose another one."),
                       ui::Buttons::Ok, ui::Icon::Exclamation, QStringLiteral("Error"));
            return;
        }
        ReselectElementNode();
        return;
    }

    // The loop has no break, so with two rows of the same ID the last one is used.
    const DataCategoryRow *row = nullptr;
    for (const DataCategoryRow &r : DCTable)
        if (r.categoryID == category)
            row = &r;
    // A language is stored only for categories whose needs_lang reads "True", even when the list
    // shows one.
    const QString elementLanguage = row && row->needs_lang == QLatin1String("True") ? language : QString();
    ValueKind kind = ValueKind::Text;
    QVariant value = typed.value;
    switch (typed.control) {
    case TypedValue::List: kind = ValueKind::Picklist; break;
    case TypedValue::Refs:
        kind = ValueKind::Reference;
        // A reference stores the record's element ID, not its displayed text.
        value = typed.recordID;
        break;
    case TypedValue::Date:
        kind = ValueKind::Date;
        value = *date;
        break;
    case TypedValue::Slider: kind = ValueKind::Number; break;
    default: break;
    }
    if (StoreValueElement(parentID, category, kind, value, elementLanguage, LastElemID) == 0) {
        ui::msgBox(QStringLiteral("Inconsistency error. Element does not exist. Error Code TB005"), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    // Only the control that gave the value is reset, ready for another value of the same category.
    // The slider returns to 5, where ShowValueEditor starts it.
    switch (typed.control) {
    case TypedValue::Text: txtData->clear(); break;
    case TypedValue::List: lstData->clear(); break;
    case TypedValue::Refs: lstRefs->clear(); break;
    case TypedValue::Date: mskData->setText(QString()); break;
    case TypedValue::Slider: setSliderValue(5); break;
    default: break;
    }
    ReselectElementNode();
}

// Changes the selected element's stored value in place; an emptied value deletes the element
// instead.
void frmTBEDitor::cmdEdit_Click()
{
    const QModelIndex node = selectedNode();
    const qint64 id = Tree1Nodes->elemID(node);
    const TypedValue typed = readTypedValue(*this, false);
    if (typed.control == TypedValue::None)
        return;
    // This includes a slider moved to 0, which deletes the element rather than storing 0.
    if (typed.isEmpty()) {
        mnuElemDelete_Click();
        return;
    }
    ValueKind kind = ValueKind::Text;
    QVariant value = typed.value;
    switch (typed.control) {
    case TypedValue::List: kind = ValueKind::Picklist; break;
    case TypedValue::Slider: kind = ValueKind::Number; break;
    case TypedValue::Date: {
        const std::optional<QDate> date = typedDate(typed.value.toString());
        if (!date) {
            ui::errorBox(BadDateMessage);
            return;
        }
        kind = ValueKind::Date;
        value = *date;
        break;
    }
    default: break;
    }
    // Stays std::nullopt when the list is hidden or has nothing selected, so no language is passed
    // on.
    std::optional<QString> language;
    if (shown(lstLang) && !selectedText(*lstLang).isEmpty())
        language = selectedText(*lstLang);
    if (!UpdateElementValue(id, kind, value, language)) {
        ui::errorBox(QStringLiteral("Element not found. Fatal Error. Error Code TB004."));
        return;
    }
    ReselectElementNode();
}
