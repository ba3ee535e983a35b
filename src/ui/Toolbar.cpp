/*
 * Keeps toolbar buttons findable by key and by a number from 1 in the order added, separators
 * counted too; each shows image(imageKey), and a click passes its key to m_onClick inside
 * runCommand.
 */
#include "Toolbar.h"

#include "CommandBoundary.h"

#include <QMainWindow>

#include <QAction>

namespace ui {

Toolbar::Toolbar(QWidget *parent) : QToolBar(parent) {}

void Toolbar::addImage(const QString &key, const QIcon &icon) { m_images.insert(key, icon); }

QAction *Toolbar::addButton(const QString &key, const QString &imageKey, const QString &toolTip)
{
    QAction *a = addAction(image(imageKey), QString());
    a->setToolTip(toolTip);
    a->setData(key);
    // Kept so the button can be found later by key or number.
    m_buttons.push_back({key, imageKey, a});
    // A button's command runs inside the window's boundary, whatever the handler does.
    connect(a, &QAction::triggered, this, [this, key] {
        runCommand(this, [&] {
            if (m_onClick)
                m_onClick(key);
        });
    });
    return a;
}

// A separator takes a number but has an empty key, which every key lookup skips, so it is never
// found by key.
void Toolbar::addSeparatorButton() { m_buttons.push_back({QString(), QString(), addSeparator()}); }

QAction *Toolbar::button(int index) const
{
    if (index < 1 || index > buttonCount())
        return nullptr;
    return m_buttons[size_t(index - 1)].action;
}

QAction *Toolbar::button(const QString &key) const
{
    // Where keys repeat, the first button added wins, here and in the lookups below.
    for (const Button &b : m_buttons)
        if (!b.key.isEmpty() && b.key == key)
            return b.action;
    return nullptr;
}

QString Toolbar::key(int index) const
{
    if (index < 1 || index > buttonCount())
        return {};
    return m_buttons[size_t(index - 1)].key;
}

void Toolbar::setButtonImage(const QString &key, const QString &imageKey)
{
    for (Button &b : m_buttons)
        if (!b.key.isEmpty() && b.key == key) {
            b.image = imageKey;
            b.action->setIcon(image(imageKey));
            return;
        }
}

QString Toolbar::buttonImage(const QString &key) const
{
    for (const Button &b : m_buttons)
        if (!b.key.isEmpty() && b.key == key)
            return b.image;
    return {};
}

Toolbar *Toolbar::addTo(QMainWindow *window, std::function<void(const QString &key)> handler)
{
    auto *bar = new Toolbar(window);
    // QMainWindow's saveState and restoreState tell toolbars apart by object name.
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    window->addToolBar(bar);
    bar->onButtonClick(std::move(handler));
    return bar;
}

}  // namespace ui
