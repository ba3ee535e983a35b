/*
 * Takes over the installed pop-up menu backend for as long as the object lives, and puts the
 * previous one back on destruction. Tests queue answers with choose or chooseNothing before the
 * code under test pops a menu. Each popup records the menu into shown and uses up the front of the
 * script. An unscripted popup, or script entries left at destruction, fail the test.
 */
#include "ScriptedPopupMenus.h"

#include <QMenu>
#include "ui/Installed.h"

#include <gtest/gtest.h>

namespace {
QString plainText(QString text)
{
    // A doubled "&&" is a literal ampersand, so it is parked as \x01 while single access-key
    // ampersands are removed: "Save && &Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}
}  // namespace

const PoppedItem *PoppedMenu::item(const QString &text) const
{
    // The pointer points into items and stays valid only while that vector is unchanged.
    for (const PoppedItem &i : items)
        if (i.text == text)
            return &i;
    return nullptr;
}

ScriptedPopupMenus::ScriptedPopupMenus() : m_previous(ui::installed<ui::PopupMenuBackend>()) { ui::setPopupMenuBackend(this); }

ScriptedPopupMenus::~ScriptedPopupMenus()
{
    ui::setPopupMenuBackend(m_previous);
    for (const auto &s : m_script)
        ADD_FAILURE() << "expected pop-up menu never came (choice: " << (s ? s->toStdString() : "none") << ")";
}

ScriptedPopupMenus &ScriptedPopupMenus::choose(const QString &itemText)
{
    m_script.push_back(itemText);
    return *this;
}

ScriptedPopupMenus &ScriptedPopupMenus::chooseNothing()
{
    m_script.push_back(std::nullopt);
    return *this;
}

void ScriptedPopupMenus::popup(QMenu &menu, const QPoint &at)
{
    PoppedMenu popped{plainText(menu.title()), {}, at};
    QAction *chosen = nullptr;
    // The script is only peeked here and popped later, so an unexpected menu is still recorded
    // before it fails.
    const std::optional<QString> choice =
        m_script.empty() ? std::nullopt : m_script.front();
    // "Go To... > Relation": the item of a submenu, through the submenu's item.
    const QStringList path = choice ? choice->split(QStringLiteral(" > ")) : QStringList();
    for (QAction *a : menu.actions()) {
        if (a->isSeparator())
            continue;
        popped.items.push_back({plainText(a->text()), a->isEnabled(), a->isVisible(), a->isChecked()});
        // When several items share the text, the last one wins.
        if (choice && popped.items.back().text == path.front())
            chosen = a;
    }
    // Each further segment of the path descends only through an enabled, visible submenu;
    // otherwise chosen becomes null and is reported as a missing item.
    for (qsizetype level = 1; chosen && level < path.size(); ++level) {
        QAction *inner = nullptr;
        if (chosen->menu() && chosen->isEnabled() && chosen->isVisible())
            for (QAction *a : chosen->menu()->actions())
                if (!a->isSeparator() && plainText(a->text()) == path.at(level))
                    inner = a;
        chosen = inner;
    }
    m_shown.push_back(popped);
    if (m_script.empty()) {
        ADD_FAILURE() << "unexpected pop-up menu " << popped.title.toStdString();
        return;
    }
    m_script.pop_front();
    if (!choice)
        return;
    if (!chosen) {
        ADD_FAILURE() << "pop-up menu " << popped.title.toStdString() << " has no item " << choice->toStdString();
        return;
    }
    if (!chosen->isVisible() || !chosen->isEnabled()) {
        ADD_FAILURE() << "item " << choice->toStdString() << " of pop-up menu " << popped.title.toStdString()
                      << " cannot be chosen: it is hidden or disabled";
        return;
    }
    // Triggering runs the action's handlers synchronously, inside popup.
    chosen->trigger();
}
