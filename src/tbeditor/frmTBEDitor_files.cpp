// Attached and context files: picked in the file dialog, checked before anything is
// copied, then copied into the back and publish folders and recorded by name.

#include "frmTBEDitor.h"

#include "files/FolderName.h"
#include "files/Temporaries.h"
#include "publish/PageFileNames.h"
#include "publish/PersonPage.h"
#include "termbase/AttachedFiles.h"
#include "termbase/DataCategories.h"
#include "termbase/Global.h"
#include "termbase/TermbasePaths.h"
#include "ui/App.h"
#include "ui/MsgBox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Builds the dialog filter as label|pattern pairs joined by "|". Category x11.1 gets the KWIC list
// and any other category gets the media list; both end with All Files.
QString dialogFilter(const QString &categoryID)
{
    if (categoryID == QLatin1String("x11.1"))
        return QStringLiteral("KWIC files(*.cnc;*.dat;*txt;*.doc)") + QStringLiteral("|*.cnc;*.dat;*txt;*.doc|") +
               QStringLiteral("All Files(*.*)|*.*");
    return QStringLiteral("Graphics Files(*.gif;*.jpg;*jpeg;*.bmp;*.pcx;*.png)") +
           QStringLiteral("|*.gif;*.jpg;*jpeg;*.bmp;*.pcx;*.png|") +
           QStringLiteral("Sound Files(*.wav;*.au;*.mp3)|*.wav; *.au;*.mp3|") +
           QStringLiteral("Video Files(*.avi;*.mpg;*.mov)|*.avi;*.mpg;*.mov|") +
           QStringLiteral("Table Files(*.html;*.htm)|*.html;*.htm|") +
           QStringLiteral("Program Files(*.exe;*.com;*.bin)|*.exe;*.com;*.bin|") + QStringLiteral("All Files(*.*)|*.*");
}

}  // namespace

// Attaches a file picked in the open dialog under categoryID. Only x5.5 and x11.1 are handled, and
// any other category returns at once without showing the dialog. Each refusal below shows its box
// and returns.
void frmTBEDitor::AddFileElement(const QString &categoryID)
{
    if (categoryID != QLatin1String("x5.5") && categoryID != QLatin1String("x11.1"))
        return;
    // Before the file is picked: a Name that names no folder of the termbase's own says so.
    const QString back = TermbaseBackFolder(), publish = TermbasePublishFolder();
    // With cancelError set, Cancel comes back as a DbError numbered DialogCancelled, which the
    // catch below tells apart from a real failure.
    dlgCommonDialog.cancelError = true;
    dlgCommonDialog.filter = dialogFilter(categoryID);
    dlgCommonDialog.filterIndex = 1;
    dlgCommonDialog.defaultExt.clear();
    dlgCommonDialog.initDir = ui::appPath();
    dlgCommonDialog.fileName.clear();
    try {
        dlgCommonDialog.showOpen();
    } catch (const db::DbError &e) {
        // fileName is cleared on every way out, so the next use of the shared dialog starts empty.
        dlgCommonDialog.fileName.clear();
        if (e.number() == db::err::DialogCancelled)
            return;  // Cancel: nothing copied, nothing said
        // Any dialog error other than Cancel goes on to the caller.
        throw;
    }
    const QString source = dlgCommonDialog.fileName;
    dlgCommonDialog.fileName.clear();
    // Only the last path component is kept, and the copy is stored under it. A path with no file
    // part gives an empty name, and nothing is done.
    const QString name = QFileInfo(source).fileName();
    if (name.isEmpty())
        return;
    if (!IsPlainFileName(name)) {
        ui::msgBox(QStringLiteral("A file named ") + name +
                       QStringLiteral(" cannot be kept: its name holds a character that other systems take for part "
                                      "of a path (\\ or :) or a control character. Rename the file first."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }

    // Every check before anything is copied.
    const qint64 container = FileContainer(categoryID);
    // A zero container means the element that should hold files of this category was not found.
    if (container == 0) {
        ui::msgBox(QStringLiteral("Element not found. Critical Error. Please Report. Error Code TB003."), ui::Buttons::Ok,
                   ui::Icon::Critical);
        return;
    }
    const std::optional<FileRecord> known = FileRecordNamed(name);
    // A name already recorded under another category is refused, because the copy is kept by name
    // alone in the back folder.
    if (known && known->categoryID != categoryID) {
        ui::msgBox(QStringLiteral("A file named ") + name + QStringLiteral(" is kept already as ") +
                       GetDataCategoryName(known->categoryID) + QStringLiteral(". Rename the file to keep it as ") +
                       GetDataCategoryName(categoryID) + QStringLiteral("."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Refuses ontoback.jpg in any letter case, and any name for which IdentifierForPageFile finds
    // a page.
    if (name.compare(QLatin1String("ontoback.jpg"), Qt::CaseInsensitive) == 0 ||
        !IdentifierForPageFile(TermbaseDB, name).isEmpty()) {
        ui::msgBox(QStringLiteral("A file named ") + name +
                       QStringLiteral(" would replace a page of the published termbase. Rename the file first."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // Attached files and the pages written beside them never take each other's place.
    if (IsPersonPageFileName(name)) {
        ui::msgBox(QStringLiteral("A file named ") + name +
                       QStringLiteral(" would take the place of a person's page, which the termbase keeps under "
                                      "such names. Rename the file first."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    if (IsTemporaryName(name)) {
        ui::msgBox(QStringLiteral("A file named ") + name +
                       QStringLiteral(" cannot be kept: names of that form are those of the files Lexvarin writes "
                                      "before they take their places. Rename the file first."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        return;
    }
    // An existing copy in the back folder passes without a question when it is the picked file
    // itself or has the same contents. Otherwise the user must confirm the replacement.
    const QString kept = FileInFolder(back, name);
    if (QFileInfo::exists(kept) && !IsOwnCopy(kept, source) &&
        !SameContents(kept, source)) {
        // known is empty when no record names the file, so such a copy lists no referring entries.
        const QStringList entries = known ? EntriesReferringTo(known->elemID) : QStringList();
        const QString referring = entries.isEmpty()
                                      ? QStringLiteral("No entry refers to it.")
                                      : QStringLiteral("Entries that refer to it: ") + entries.join(QStringLiteral(", ")) +
                                            QStringLiteral(".");
        // Any answer but Yes leaves the existing copy and the records as they were.
        if (ui::msgBox(QStringLiteral("A file named ") + name + QStringLiteral(" with other contents is kept already. ") +
                           referring + QStringLiteral("\r\nReplace it with the file picked?"),
                       ui::Buttons::YesNo, ui::Icon::Exclamation, QStringLiteral("Confirm overwrite")) != ui::Answer::Yes)
            return;
    }
    // Reached only after every check has passed: the file is copied and recorded under the
    // container found above.
    AttachFile(categoryID, container, source, back, publish, LastElemID);
}
