/*
 * Shows a frameless, stay-on-top splash with a logo, the product name, a tagline, the operating
 * system's name and the version. Loading sizes the window, centres it on the primary screen and
 * starts a single-shot 3.5-second timer. Three events end it through endSplash: the timer firing,
 * a key pressed on the window, or a click on the frame. endSplash re-enables the window of the
 * first loaded form, restores the default mouse pointer and unloads the splash. SplashEvents
 * routes the key and the click to the form.
 */
#include "frmSplash.h"

#include "Version.h"
#include "ui/CommandBoundary.h"
#include "ui/Forms.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSysInfo>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The splash hears keys on its window and clicks on its frame.
class SplashEvents : public ui::EventFilter {
public:
    explicit SplashEvents(frmSplash &splash) : EventFilter(splash.window(), splash.window()), m_splash(splash) {}

protected:
    // Returning true consumes the key or click so it goes no further; every other event passes
    // through untouched.
    bool filter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && watched == m_splash.window()) {
            m_splash.Form_KeyPress();
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress && watched == m_splash.Frame1) {
            m_splash.Frame1_Click();
            return true;
        }
        return false;
    }

private:
    // This is a reference, so the filter must not be used after the form is gone.
    frmSplash &m_splash;
};

}  // namespace

frmSplash::frmSplash() : ui::Form(new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
{
    QWidget *w = window();
    Frame1 = new QFrame(w);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setLineWidth(2);

    auto *logo = new QLabel(Frame1);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/tree.xpm")).pixmap(64, 64));
    logo->setAlignment(Qt::AlignCenter);
    lblProductName = new QLabel(QStringLiteral("Lexvarin"), Frame1);
    QFont big = lblProductName->font();
    // A 9-point base font becomes 9*2+4 = 22 points.
    big.setPointSize(big.pointSize() * 2 + 4);
    big.setBold(true);
    lblProductName->setFont(big);
    auto *tagline = new QLabel(QStringLiteral("Ontologies and termbases for terminologists"), Frame1);
    lblPlatform = new QLabel(QSysInfo::prettyProductName(), Frame1);
    lblVersion = new QLabel(Frame1);

    auto *inner = new QVBoxLayout(Frame1);
    inner->setContentsMargins(32, 24, 32, 24);
    for (QLabel *l : {logo, lblProductName, tagline, lblPlatform, lblVersion}) {
        l->setAlignment(Qt::AlignCenter);
        inner->addWidget(l);
    }
    auto *outer = new QVBoxLayout(w);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(Frame1);

    tmrSplash = new QTimer(w);
    tmrSplash->setInterval(3500);
    // Single-shot, so the timer fires at most once per start.
    tmrSplash->setSingleShot(true);
    QObject::connect(tmrSplash, &QTimer::timeout, w, ui::command(w, [this] { tmrSplash_Timer(); }));

    // One filter watches both the window and the frame; filter tells them apart by the watched
    // object.
    auto *events = new SplashEvents(*this);
    w->installEventFilter(events);
    Frame1->installEventFilter(events);
}

void frmSplash::Form_Load()
{
    lblVersion->setText(QStringLiteral("Versión ") + versionText());
    QWidget *w = window();
    // Polishing first applies the style and fonts, so sizeHint reflects the enlarged title.
    w->ensurePolished();
    w->resize(w->sizeHint());
    // With no primary screen the window keeps its default position.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // On a 1920x1080 screen the centre is (960,540); a 400x300 window moves to (760,390).
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
    tmrSplash->start();
}

void frmSplash::Form_Unload(bool &)
{
    // Stopping the timer here means it cannot call endSplash after the form has been unloaded.
    tmrSplash->stop();
}

void frmSplash::tmrSplash_Timer() { endSplash(); }
void frmSplash::Form_KeyPress() { endSplash(); }
void frmSplash::Frame1_Click() { endSplash(); }

void frmSplash::endSplash()
{
    if (!isLoaded())
        return;  // a key and the timer can both come; the start-up ends once
    // The main window is the first window loaded, before the splash.
    const auto main = ui::forms().count() > 0 ? ui::forms().at(0) : nullptr;
    // The window is re-enabled only when the first form exists and is not the splash itself.
    if (main && main.get() != this)
        main->window()->setEnabled(true);
    ui::setScreenMousePointer(ui::MousePointer::Default);
    unload();
}
