#include "OutputFolder.h"

#include "db/FileFailure.h"
#include "files/FolderName.h"
#include "files/Temporaries.h"
#include "ontology/Global.h"
#include "ui/MsgBox.h"

#include <QDir>
#include <cerrno>
#include <QFileInfo>

namespace {

// Asking the file system is the only sure test: permissions alone say nothing of a
// read-only mount or a full disk. The probe is one of the program's temporaries, gone again
// at once, and swept like any other should the program stop meanwhile. Empty when it can;
// otherwise the system's reason.
QString whyNoFileIn(const QString &folder)
{
    try {
        HeldTemporary probe(folder);
        return {};
    } catch (const db::DbError &e) {
        return ReasonOf(e);
    }
}

}  // namespace

QString OntologyPublishFolder() { return FolderBesideFile(OntologyFolder, OntologyInfo.Name, QStringLiteral("-publish")); }

bool EnsureOutputFolder(const QString &folder, const QString &title)
{
    const QString shown = QDir::toNativeSeparators(folder);
    if (folder.trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Enter the folder the pages are to be written into."), ui::Buttons::Ok,
                   ui::Icon::Exclamation, title);
        return false;
    }
    const QFileInfo info(QDir::cleanPath(QDir::fromNativeSeparators(folder)));
    if (!info.exists()) {
        if (ui::msgBox(QStringLiteral("The folder ") + shown + QStringLiteral(" does not exist. Create it?"),
                       ui::Buttons::YesNo, ui::Icon::Question, title) != ui::Answer::Yes)
            return false;
        if (const QString reason = MakeFolders(folder); !reason.isEmpty()) {
            ui::msgBox(WithReason(QStringLiteral("The folder ") + shown + QStringLiteral(" cannot be created."), reason),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
            return false;
        }
        return true;
    }
    const QString reason = info.isDir() ? whyNoFileIn(folder) : SystemReason(ENOTDIR);
    if (!reason.isEmpty()) {
        ui::msgBox(WithReason(QStringLiteral("Pages cannot be written into the folder ") + shown + QStringLiteral("."), reason),
                   ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
        return false;
    }
    return true;
}
