// The relations and attributes of the current concept (or, for an attribute or relation
// concept, its domains and ranges) in lstRels and lstAttrs: filling, the pop-ups, adding
// through the relation dialog, deleting and following an item.

#include "frmOntoEdit.h"
#include "ontology/ConceptTypes.h"

#include "PaneCommands.h"
#include "db/Text.h"
#include "frmEditRel.h"
#include "ontology/Global.h"
#include "ontology/LocalSlots.h"
#include "ui/CommandBoundary.h"
#include "ui/Forms.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"
#include "ui/PopupMenu.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTreeWidget>
#include <vector>

namespace {

// Types 3 and 4 get the domain and range panes and their menus; every other type gets the relation
// and attribute panes.
bool isSlotConcept(int type) { return type == 3 || type == 4; }


// A pane's rows: each row's text, and its key, relation or attribute and related concept
// or value, which the commands act on.
class PaneRows {
public:
    // Texts and marks are appended together, so index i in both always belongs to one row.
    void add(const QString &text, qint64 key, const QString &relation, const QString &target)
    {
        m_texts << text;
        m_marks.push_back({key, relation, target});
    }
    void fill(QListWidget &list) const
    {
        // The i-th list item gets the i-th mark's key, relation and target in the roles the
        // commands read back: RowKeyRole for deletion, and RelationRole and TargetRole for going
        // to a concept.
        ui::fillList(list, m_texts, [this](QListWidgetItem &item, qsizetype i) {
            const Mark &m = m_marks[size_t(i)];
            item.setData(frmOntoEdit::RowKeyRole, m.key);
            item.setData(frmOntoEdit::RelationRole, m.relation);
            item.setData(frmOntoEdit::TargetRole, m.target);
        });
    }

private:
    // What a row points at: its database key, the relation or attribute name, and the related
    // concept or value.
    struct Mark {
        qint64 key;
        QString relation, target;
    };
    QStringList m_texts;
    std::vector<Mark> m_marks;
};


}  // namespace

void frmOntoEdit::buildPropertyCommands()
{
    QWidget *w = window();
    const auto item = [this](QMenu *menu, const QString &caption, void (frmOntoEdit::*handler)()) {
        return ui::addMenuItem(menu, caption, this, handler);
    };
    mnuRel->setTitle(QStringLiteral("Relationship"));
    mnuRelAdd = item(mnuRel, QStringLiteral("&Add relation"), &frmOntoEdit::mnuRelAdd_Click);
    mnuRelDelete = item(mnuRel, QStringLiteral("&Delete selected relation"), &frmOntoEdit::mnuRelDelete_Click);
    mnuGoTo->setTitle(QStringLiteral("&Go To..."));
    // The Go To submenu hangs inside the relation menu; its action is kept in mnuRelGoTo so
    // lstRels_MouseUp can enable or disable the whole submenu.
    mnuRelGoTo = mnuRel->addMenu(mnuGoTo);
    mnuRelGoToRel = item(mnuGoTo, QStringLiteral("&Relation"), &frmOntoEdit::mnuRelGoToRel_Click);
    mnuRelGoToConcept = item(mnuGoTo, QStringLiteral("Related &Concept"), &frmOntoEdit::mnuRelGoToConcept_Click);
    mnuAttr->setTitle(QStringLiteral("Attribute"));
    mnuAttrAdd = item(mnuAttr, QStringLiteral("&Add attribute"), &frmOntoEdit::mnuAttrAdd_Click);
    mnuAttrDelete = item(mnuAttr, QStringLiteral("&Delete selected attribute"), &frmOntoEdit::mnuAttrDelete_Click);
    mnuISAAdd = item(mnuISA, QStringLiteral("&Add IS-A link"), &frmOntoEdit::mnuISAAdd_Click);
    mnuISAEdit = item(mnuISA, QStringLiteral("&Edit selected link"), &frmOntoEdit::mnuISAEdit_Click);
    mnuISADelete = item(mnuISA, QStringLiteral("&Delete selected link"), &frmOntoEdit::mnuISADelete_Click);
    mnuDomainAdd = item(mnuDomain, QStringLiteral("&Add Domain"), &frmOntoEdit::mnuDomainAdd_Click);
    mnuDomainDelete = item(mnuDomain, QStringLiteral("&Delete selected Domain"), &frmOntoEdit::mnuDomainDelete_Click);
    mnuRangeAdd = item(mnuRange, QStringLiteral("&Add Range"), &frmOntoEdit::mnuRangeAdd_Click);
    mnuRangeDelete = item(mnuRange, QStringLiteral("&Delete selected Range"), &frmOntoEdit::mnuRangeDelete_Click);
    mnuInheritGoToAttr = item(mnuInherit, QStringLiteral("Go to &Attribute"), &frmOntoEdit::mnuInheritGoToAttr_Click);
    mnuInheritGoToValue = item(mnuInherit, QStringLiteral("Go to &Value"), &frmOntoEdit::mnuInheritGoToValue_Click);
    mnuInheritGoToFrom = item(mnuInherit, QStringLiteral("Go to '&From'"), &frmOntoEdit::mnuInheritGoToFrom_Click);
    mnuInherit->addSeparator();
    mnuInheritCopy = item(mnuInherit, QStringLiteral("&Copy to Clipboard"), &frmOntoEdit::mnuInheritCopy_Click);

    // A context-menu request calls the mouse-up handler with the right button, so it passes the
    // same button check as a real right click.
    ui::onPopupRequest(lstRels, ui::command(w, [this] { lstRels_MouseUp(Qt::RightButton); }));
    ui::onPopupRequest(lstAttrs, ui::command(w, [this] { lstAttrs_MouseUp(Qt::RightButton); }));
    ui::onPopupRequest(lstISA, ui::command(w, [this] { lstISA_MouseUp(Qt::RightButton); }));
    ui::onPopupRequest(lvwInherit, ui::command(w, [this] { lvwInherit_MouseUp(Qt::RightButton); }));
    QObject::connect(lstRels, &QListWidget::itemDoubleClicked, w, ui::command(w, [this] { lstRels_DblClick(); }));

    // Setting these from code (clearing the panes) runs the same handlers as a click.
    QObject::connect(optOff, &QRadioButton::toggled, w, ui::command(w, [this](bool on) { if (on) optOff_Click(); }));
    // As with optOff, only the button turning on runs its handler, so switching between options
    // runs one handler, not two.
    QObject::connect(optCumulative, &QRadioButton::toggled, w, ui::command(w, [this](bool on) { if (on) optCumulative_Click(); }));
    QObject::connect(optExclusive, &QRadioButton::toggled, w, ui::command(w, [this](bool on) { if (on) optExclusive_Click(); }));
    // The check boxes run their handlers on both states.
    QObject::connect(chkInhAttrs, &QCheckBox::toggled, w, ui::command(w, [this] { chkInhAttrs_Click(); }));
    QObject::connect(chkInhRels, &QCheckBox::toggled, w, ui::command(w, [this] { chkInhRels_Click(); }));
    lvwInherit->header()->setSectionsClickable(true);
    // Header sections count from 0 and lvwInherit_ColumnClick takes columns from 1: clicking the
    // first header gives section 0, passed on as column 1.
    QObject::connect(lvwInherit->header(), &QHeaderView::sectionClicked, w,
                     ui::command(w, [this](int section) { lvwInherit_ColumnClick(section + 1); }));

    lblNewRel.onChange(ui::partOfCommand(w, [this] { lblNewRel_Change(); }));
    lblNewAttr.onChange(ui::partOfCommand(w, [this] { lblNewAttr_Change(); }));
}

void frmOntoEdit::ShowLocalProperties()
{
    // Both panes are cleared and their headings set before the empty-concept check, so with no
    // concept the panes are empty but titled for the current type.
    lstRels->clear();
    lstAttrs->clear();
    const bool slotPanes = isSlotConcept(CurrentType);
    lblRels->setText(slotPanes ? QStringLiteral("LOCAL DOMAINS") : QStringLiteral("LOCAL RELATIONS"));
    lblAttrs->setText(slotPanes ? QStringLiteral("LOCAL RANGES") : QStringLiteral("LOCAL ATTRIBUTES"));
    if (CurrentConcept.isEmpty())
        return;
    try {
        // All rows are gathered before either list is filled, so a failed read leaves both panes
        // empty.
        PaneRows rels, attrs;
        if (!slotPanes) {
            for (const RelationRow &r : GetRelationRows(CurrentConcept))
                rels.add(RelationItemText(r), r.id, r.rel, r.concept2);
            for (const AttributeRow &a : GetAttributeRows(CurrentConcept))
                attrs.add(AttributeItemText(a), a.id, a.attribute, a.value);
        } else {
            // Domains are always concepts; ranges are concepts for a relation concept and values
            // for any other slot concept, which mnuRangeAdd_Click and mnuRangeDelete_Click follow.
            for (const RelationRow &r : GetSlotRelationRows(CurrentConcept, DomainSlot))
                rels.add(SlotItemText(r.concept2, r.isDefault), r.id, r.rel, r.concept2);
            if (CurrentType == RelationType) {
                for (const RelationRow &r : GetSlotRelationRows(CurrentConcept, RangeSlot))
                    attrs.add(SlotItemText(r.concept2, r.isDefault), r.id, r.rel, r.concept2);
            } else {
                for (const AttributeRow &a : GetSlotAttributeRows(CurrentConcept, RangeSlot))
                    attrs.add(SlotItemText(a.value, a.isDefault), a.id, a.attribute, a.value);
            }
        }
        rels.fill(*lstRels);
        attrs.fill(*lstAttrs);
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
}

void frmOntoEdit::lstRels_MouseUp(Qt::MouseButton button)
{
    // There is no pop-up without a current concept or on the root concept, which is compared with
    // db::sameText.
    if (button != Qt::RightButton || CurrentConcept.isEmpty() || db::sameText(CurrentConcept, RootConcept))
        return;
    const bool selected = selectedItem(*lstRels) != nullptr;
    // Slot concepts get the domain menu; others get the relation menu, whose Delete and Go To
    // entries need a selected row.
    if (isSlotConcept(CurrentType)) {
        mnuDomainDelete->setEnabled(selected);
        ui::popupMenu(*mnuDomain);
    } else {
        mnuRelDelete->setEnabled(selected);
        mnuRelGoTo->setEnabled(selected);
        ui::popupMenu(*mnuRel);
    }
}

void frmOntoEdit::lstAttrs_MouseUp(Qt::MouseButton button)
{
    if (button != Qt::RightButton || CurrentConcept.isEmpty() || db::sameText(CurrentConcept, RootConcept))
        return;
    const bool selected = selectedItem(*lstAttrs) != nullptr;
    // This is the same split as lstRels_MouseUp: ranges for slot concepts, attributes otherwise.
    if (isSlotConcept(CurrentType)) {
        mnuRangeDelete->setEnabled(selected);
        ui::popupMenu(*mnuRange);
    } else {
        mnuAttrDelete->setEnabled(selected);
        ui::popupMenu(*mnuAttr);
    }
}

void frmOntoEdit::mnuRelAdd_Click()
{
    // The dialog is shown modally and unloaded here; nothing is read back from it in this method.
    auto dialog = ui::makeForm<frmEditRel>();
    dialog->load();
    dialog->arrange(QStringLiteral("Add Relation"), CurrentConcept);
    dialog->lblStart.setCaption({});
    dialog->lblStart.setCaption(CurrentConcept);
    dialog->showModal(*this);
    dialog->unload();
}

void frmOntoEdit::mnuAttrAdd_Click()
{
    auto dialog = ui::makeForm<frmEditRel>();
    dialog->load();
    dialog->arrange(QStringLiteral("Add Attribute"), CurrentConcept);
    // The caption is emptied before it is set, so the set always starts from an empty caption.
    dialog->lblStart.setCaption({});
    dialog->lblStart.setCaption(QStringLiteral("Start"));
    // Unlike mnuRelAdd_Click, the dialog is shown without waiting and is not unloaded here, so it
    // stays open after this returns.
    dialog->show();
}

void frmOntoEdit::mnuRelDelete_Click()
{
    QListWidgetItem *item = selectedItem(*lstRels);
    if (!item)
        return;
    // The key is copied out, so the lambda does not hold the list item.
    const qint64 key = item->data(RowKeyRole).toLongLong();
    if (deleteAfterAsking(QStringLiteral("Confirm deletion of relation:\r\n") + CurrentConcept + QStringLiteral(" : ") +
                              item->text(),
                          QStringLiteral("relation"), [key] { return DeleteRelationPair(key); }))
        TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::mnuAttrDelete_Click()
{
    QListWidgetItem *item = selectedItem(*lstAttrs);
    // Unlike the relation delete, this also returns when no concept is current.
    if (CurrentConcept.isEmpty() || !item)
        return;
    const qint64 key = item->data(RowKeyRole).toLongLong();
    // The prompt shows only the row text, without the concept.
    if (deleteAfterAsking(QStringLiteral("Confirm deletion of Attribute:\r\n") + item->text(),
                          QStringLiteral("attribute-value pair"), [key] { return DeleteAttributeRow(key); }))
        TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::mnuRelGoToRel_Click()
{
    // This goes to the relation name stored in RelationRole, while a double click goes to the
    // concept stored in TargetRole.
    if (QListWidgetItem *item = selectedItem(*lstRels))
        GoToConcept(item->data(RelationRole).toString());
}

void frmOntoEdit::lstRels_DblClick()
{
    if (QListWidgetItem *item = selectedItem(*lstRels))
        GoToConcept(item->data(TargetRole).toString());
}

void frmOntoEdit::lblNewRel_Change()
{
    // An empty caption is ignored; any other caption tells the slot-list followers.
    if (!lblNewRel.caption().isEmpty())
        TellListFollowers(SharedList::Slots);
}

void frmOntoEdit::lblNewAttr_Change()
{
    if (!lblNewAttr.caption().isEmpty())
        TellListFollowers(SharedList::Slots);
}

// Dialogs are found by what they are, whatever their captions say: captions carry names
// the user typed.
void frmOntoEdit::FollowCurrentConceptInRelationDialogs()
{
    // Only dialogs whose Mode is exactly AddRel or AddAttr take the new current concept into
    // txtConcept1; other open relation dialogs keep theirs.
    for (const auto &d : ui::forms().ofType<frmEditRel>())
        if (d->Mode == QLatin1String("AddRel") || d->Mode == QLatin1String("AddAttr"))
            d->txtConcept1->setText(CurrentConcept);
}
