/*
 * Shows a small stay-on-top tool window with a centred, wrapped message. WaitWindow ties it to a
 * scope: construction loads the form (or reuses a loaded one), sets the text, sizes it, centres it
 * over the given form and shows it; destruction unloads it.
 */
#include "frmWait.h"

#include "ui/CommandBoundary.h"
#include "ui/Forms.h"
#include "ui/PlainText.h"

#include <QLabel>
#include <QVBoxLayout>

frmWait::frmWait() : ui::Form(new QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint))
{
    QWidget *w = window();
    setCaption(QStringLiteral("Please wait"));
    lblMess = ui::plainLabel(w);
    lblMess->setAlignment(Qt::AlignCenter);
    lblMess->setWordWrap(true);
    lblMess->setMinimumWidth(240);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addWidget(lblMess);
    ui::registerWaitWindow(w);
}

WaitWindow::WaitWindow(const ui::Form &over, const QString &message) : m_wait(ui::loadedOrNew<frmWait>())
{
    m_wait->load();
    m_wait->lblMess->setText(message);
    QWidget *w = m_wait->window();
    w->adjustSize();
    const QRect owner = over.window()->frameGeometry();
    // For an owner at (100,100) sized 800x600 and a wait window 240x80, the wait window moves to
    // (380,360).
    w->move(owner.left() + owner.width() / 2 - w->width() / 2, owner.top() + owner.height() / 2 - w->height() / 2);
    m_wait->show();
    // repaint draws at once rather than on a later event-loop pass, so the message is visible
    // while the caller's work blocks.
    w->repaint();
}

WaitWindow::~WaitWindow() { m_wait->unload(); }
