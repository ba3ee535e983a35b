/*
 * Sets up a dialog's keys from its widget tree. arrangeDialogKeys does three things: it orders Tab
 * by walking the dialog's layouts, lets Tab enter an exclusive option group only at its checked
 * button, and clears auto-default on every push button; a single EnterKeys filter then routes
 * Enter. collectLayout and collectWidget call each other to flatten nested layouts, tab widgets
 * and splitters into one list of controls. enterPresses ties a box to a button through a dynamic
 * property that the filter reads. focusFirstBox walks the focus chain that this ordering set.
 */
#include "DialogKeys.h"

#include "CommandBoundary.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

namespace ui {

namespace {

// The dynamic property that enterPresses sets on a box, holding its button as a QObject pointer.
const char *const EnterButtonProperty = "lxEnterButton";

bool readOnlyText(const QWidget *w)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(w))
        return line->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(w))
        return plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(w))
        return rich->isReadOnly();
    return false;
}

// Only such a box keeps Enter for its lines; in a read-only text edit, Enter goes to the dialog.
bool multiLine(const QWidget *w)
{
    return (qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w)) && !readOnlyText(w);
}

// A control that takes typing or a choice.
bool isBox(const QWidget *w)
{
    return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w) ||
           qobject_cast<const QTextEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
           qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w) ||
           qobject_cast<const QAbstractSlider *>(w);
}

// One stop of Tab: a control, not a holder of controls.
bool isControl(const QWidget *w)
{
    // The last case takes custom widgets that accept Tab focus but hold no layout and no child
    // widgets; a widget that holds others is descended into instead.
    return isBox(w) || qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QTabBar *>(w) ||
           (w->focusPolicy() & Qt::TabFocus && w->layout() == nullptr && w->findChildren<QWidget *>().isEmpty());
}

void collectWidget(QWidget *w, QList<QWidget *> &out);

// The items of a layout in the order it shows them.
void collectLayout(QLayout *layout, QList<QWidget *> &out)
{
    // Sort key of one layout item: grid and form layouts report a real row and column, while a box
    // layout keeps row 0 and orders by column.
    struct Placed {
        int row, column, index;
        QLayoutItem *item;
    };
    std::vector<Placed> items;
    for (int i = 0; i < layout->count(); ++i) {
        // Defaults to row 0 and column i, so a plain box layout keeps the order in which its items
        // were added.
        Placed p{0, i, i, layout->itemAt(i)};
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            int rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &p.row, &p.column, &rowSpan, &columnSpan);
        } else if (auto *form = qobject_cast<QFormLayout *>(layout)) {
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &p.row, &role);
            // In a form layout the label (column 0) comes before its field (column 1) on the same
            // row.
            p.column = role == QFormLayout::LabelRole ? 0 : 1;
        } else if (auto *box = qobject_cast<QBoxLayout *>(layout)) {
            // A reversed box shows its last item first; columns of -i invert the order, so items
            // 0, 1, 2 get 0, -1, -2 and are walked 2, 1, 0.
            if (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop)
                p.column = -i;
        }
        items.push_back(p);
    }
    // Rows are compared before columns, so a grid is read row by row. A nested layout in one cell
    // is collected whole at that place, so it is finished before the next cell.
    std::stable_sort(items.begin(), items.end(), [](const Placed &a, const Placed &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    for (const Placed &p : items) {
        if (QWidget *w = p.item->widget())
            collectWidget(w, out);
        else if (QLayout *inner = p.item->layout())
            collectLayout(inner, out);
    }
}

void collectWidget(QWidget *w, QList<QWidget *> &out)
{
    // Stops at separate windows, so a child dialog's controls stay out of this dialog's order.
    if (w->isWindow())
        return;
    // The tab bar comes first, then every page in tab order, including pages not currently shown.
    if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
        out << tabs->tabBar();
        for (int i = 0; i < tabs->count(); ++i)
            collectWidget(tabs->widget(i), out);
        return;
    }
    if (isControl(w)) {
        // A control that hands its focus to a proxy is left out of the order.
        if (!w->focusProxy())
            out << w;
        return;
    }
    if (auto *splitter = qobject_cast<QSplitter *>(w)) {
        for (int i = 0; i < splitter->count(); ++i)
            collectWidget(splitter->widget(i), out);
        return;
    }
    if (QLayout *layout = w->layout()) {
        collectLayout(layout, out);
        return;
    }
    // A holder with no layout: its direct children, in the order of its children list.
    for (QWidget *child : w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        collectWidget(child, out);
}

void orderTabByLayout(QWidget *dialog)
{
    QList<QWidget *> order;
    if (QLayout *layout = dialog->layout())
        collectLayout(layout, order);
    // Widgets that never take focus are dropped first, so they do not sit in the chain. Each
    // neighbouring pair is then linked: the order a, b, c gives a before b and b before c.
    order.erase(std::remove_if(order.begin(), order.end(), [](const QWidget *w) { return w->focusPolicy() == Qt::NoFocus; }),
                order.end());
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order.at(i), order.at(i + 1));
}

// Tab enters a group of option buttons at the one chosen, as the arrows then move the
// choice; left to itself, Qt enters it at whichever had the focus last, the first at first.
void tabIntoChosenOptions(QWidget *dialog)
{
    // Each checked auto-exclusive radio and its auto-exclusive siblings under the same parent form
    // a group. Only the checked one keeps Tab focus; a group with nothing checked keeps the
    // policies it had.
    for (QRadioButton *chosen : dialog->findChildren<QRadioButton *>()) {
        if (!chosen->autoExclusive() || !chosen->isChecked())
            continue;
        for (QRadioButton *o : chosen->parentWidget()->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly))
            if (o->autoExclusive())
                o->setFocusPolicy(o == chosen ? Qt::FocusPolicy(o->focusPolicy() | Qt::TabFocus)
                                              : Qt::FocusPolicy(o->focusPolicy() & ~Qt::TabFocus));
    }
}

QPushButton *defaultButton(QWidget *dialog)
{
    // The first visible default button in findChildren order; with none, Enter presses nothing.
    for (QPushButton *b : dialog->findChildren<QPushButton *>())
        if (b->isDefault() && b->isVisible())
            return b;
    return nullptr;
}

// Enter as the dialog's rule has it, once the control with the focus has left it to the
// dialog (a multi-line box keeps it for its lines, a filter may take it for its box).
class EnterKeys : public EventFilter {
public:
    // Installed on the dialog, so it sees the Enter presses that reach the dialog, before
    // QDialog's own default-button handling.
    explicit EnterKeys(QWidget *dialog) : EventFilter(dialog, dialog), m_dialog(dialog) { dialog->installEventFilter(this); }

protected:
    bool filter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto &k = *static_cast<QKeyEvent *>(event);
        if (k.key() != Qt::Key_Return && k.key() != Qt::Key_Enter)
            return false;
        // Only a plain Enter, from the main keyboard or the keypad, is handled; Shift+Enter and
        // Ctrl+Enter pass on.
        if (k.modifiers() & ~Qt::KeypadModifier)
            return false;
        QWidget *w = QApplication::focusWidget();
        if (!w || w->window() != m_dialog || multiLine(w))
            return false;
        QAbstractButton *button = nullptr;
        // A check box or radio button counts as a box, so Enter on it does not toggle it; it goes
        // to its served button or to the default.
        if (auto *own = qobject_cast<QAbstractButton *>(w); own && !isBox(w))
            button = own;  // a button answers Enter itself
        else if (auto *served = qobject_cast<QAbstractButton *>(w->property(EnterButtonProperty).value<QObject *>()))
            button = served;
        else
            button = defaultButton(m_dialog);
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        // Enter is consumed even when no button was pressed or the button was disabled, so nothing
        // else acts on it.
        return true;
    }

private:
    QWidget *m_dialog;
};

}  // namespace

void enterPresses(QWidget *box, QAbstractButton *button)
{
    // A null button makes the lookup fail, so Enter in that box falls back to the default button.
    box->setProperty(EnterButtonProperty, QVariant::fromValue<QObject *>(button));
}

void arrangeDialogKeys(QWidget *dialog)
{
    orderTabByLayout(dialog);
    tabIntoChosenOptions(dialog);
    // A filter from an earlier call, found among the dialog's children, is kept and no second one
    // is added.
    EnterKeys *enter = nullptr;
    for (QObject *child : dialog->children())
        if ((enter = dynamic_cast<EnterKeys *>(child)))
            break;
    if (!enter)
        new EnterKeys(dialog);
    // With auto-default on, a focused push button would act as the default; turning it off leaves
    // Enter to the one the dialog chose.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setAutoDefault(false);
}

void focusFirstBox(QWidget *dialog)
{
    QWidget *first = nullptr;
    // Walks the focus chain in Tab order and skips widgets that are hidden, disabled, without Tab
    // focus, proxied, read-only or in another window. A read-only name line followed by a combo
    // box gives the combo box.
    for (QWidget *w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain()) {
        if (w->window() != dialog || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
            w->focusProxy() || !isBox(w) || readOnlyText(w))
            continue;
        first = w;
        break;
    }
    if (!first)
        first = defaultButton(dialog);
    if (first)
        first->setFocus(Qt::OtherFocusReason);
}

}  // namespace ui
