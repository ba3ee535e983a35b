/*
 * Builds the about dialog: a logo, a version label filled in when the form loads, three links to
 * documents kept in the application folder, and OK and Information buttons. Each link label
 * carries a bare file name. Activating it hands that name to openDocument, which resolves it
 * against the application folder and opens it with the desktop's handler, or tells the user it is
 * missing. The Information button tries a fixed list of system-information programs in order and
 * starts the first one that runs. Every handler is wrapped by ui::command with the dialog window
 * as its context.
 */
#include "frmAbout.h"

#include "Version.h"
#include "ui/CommandBoundary.h"
#include "ui/App.h"
#include "ui/MsgBox.h"
#include "ui/PlainText.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Only the visible text is HTML-escaped; the href is the file name as given, and linkActivated
// hands it back unchanged as target. The tooltip shows the full path with native separators.
QLabel *link(QWidget *parent, const QString &text, const QString &fileName)
{
    auto *l = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(fileName, text.toHtmlEscaped()), parent);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    l->setToolTip(ui::plainToolTip(QDir::toNativeSeparators(frmAbout::documentPath(fileName))));
    // The parent is the connection's context object, so Qt drops the connection when the parent is
    // destroyed.
    QObject::connect(l, &QLabel::linkActivated, parent, ui::command(parent, [](const QString &target) { frmAbout::openDocument(target); }));
    return l;
}

}  // namespace

frmAbout::frmAbout() : ui::Form(new QDialog)
{
    // Every widget below is a child of this window, so Qt deletes it together with the window.
    QWidget *w = window();
    setCaption(QStringLiteral("About Lexvarin(TM)"));

    auto *logo = new QLabel(w);
    logo->setPixmap(QIcon(QStringLiteral(":/icons/tree.xpm")).pixmap(48, 48));
    lblVersion = new QLabel(w);
    lblReadme = link(w, QStringLiteral("Read me"), QStringLiteral("README.md"));
    lblLicence = link(w, QStringLiteral("Licence"), QStringLiteral("LICENSE"));
    lblHelp = link(w, QStringLiteral("Help on data categories"), QStringLiteral("DCHelp.html"));

    cmdOK = new QPushButton(QStringLiteral("OK"), w);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("&Information..."), w);
    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(w, [this] { cmdOK_Click(); }));
    QObject::connect(cmdSysInfo, &QPushButton::clicked, w, ui::command(w, [this] { cmdSysInfo_Click(); }));

    auto *text = new QVBoxLayout;
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblReadme);
    text->addWidget(lblLicence);
    text->addWidget(lblHelp);
    auto *top = new QHBoxLayout;
    top->addWidget(logo, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto *all = new QVBoxLayout(w);
    all->addLayout(top);
    all->addStretch();
    all->addLayout(buttons);
}

void frmAbout::Form_Load() { lblVersion->setText(QStringLiteral("Lexvarin. Version ") + versionText()); }

void frmAbout::cmdOK_Click() { unload(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

QStringList frmAbout::systemInformationPrograms()
{
    return {QStringLiteral("msinfo32"), QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"),
            QStringLiteral("kinfocenter")};
}

// findExecutable searches the executable path and returns an empty string when the name is not
// found. A program that is found but fails to start is skipped as well. For example, if the first
// name is missing and the second starts, the loop returns after the second and the message never
// shows.
void frmAbout::StartSysInfo()
{
    for (const QString &name : systemInformationPrograms()) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return;
    }
    // Reached only when every candidate was either not found or failed to start.
    ui::msgBox(QStringLiteral("La información del sistema no está disponible en este momento"));
}

// With an application folder of /opt/x, the name LICENSE resolves to /opt/x/LICENSE.
QString frmAbout::documentPath(const QString &fileName) { return QDir(ui::appPath()).filePath(fileName); }

void frmAbout::openDocument(const QString &fileName)
{
    const QString path = documentPath(fileName);
    // The existence check comes first so the user gets a message naming the path; the result of
    // openUrl is not checked.
    if (!QFileInfo::exists(path)) {
        ui::msgBox(QStringLiteral("The document %1 is not there.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
