// Browse mode: an entry's page, or an attached file, in the page view, a text file in the
// text view beside it. Nothing shown here is ever run: pictures, HTML tables and plain
// text are shown as they are, any other file only by its name and folder.

#include "frmTBEDitor.h"

#include <QFileInfo>
#include "db/FileFailure.h"
#include "publish/HTMLStuff.h"
#include "publish/OutputFolder.h"
#include "publish/PageFileNames.h"
#include "publish/PageView.h"
#include "publish/TextFileView.h"
#include "ui/CommandBoundary.h"
#include "termbase/Global.h"
#include "termbase/TermbasePaths.h"

#include <QDir>
#include <QUrl>

namespace {

enum class FileView { Picture, Page, Text, NameOnly };

FileView viewOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    static const QStringList pictures = {"png", "jpg", "jpeg", "gif", "bmp", "svg"};
    static const QStringList pages = {"htm", "html"};
    static const QStringList texts = {"txt", "text", "csv"};
    if (pictures.contains(suffix))
        return FileView::Picture;
    if (pages.contains(suffix))
        return FileView::Page;
    if (texts.contains(suffix))
        return FileView::Text;
    return FileView::NameOnly;
}

}  // namespace

void frmTBEDitor::showFileInBrowser(const QString &path)
{
    dropPageWrite();
    const QFileInfo file(path);
    const FileView view = viewOf(path);
    showTextView(view == FileView::Text);
    switch (view) {
    // Read off the window's thread, however big the file.
    case FileView::Picture:
        Browser->showPicture(file.absoluteFilePath());
        break;
    case FileView::Page:
        Browser->showPage(file.absoluteFilePath());
        break;
    case FileView::Text:
        TextView->showTextFile(file.absoluteFilePath());
        break;
    case FileView::NameOnly:
        Browser->setHtml(QStringLiteral("<p>") + file.fileName().toHtmlEscaped() + QStringLiteral("</p><p>") +
                         file.absolutePath().toHtmlEscaped() + QStringLiteral("</p>"));
        break;
    }
}

void frmTBEDitor::showTextView(bool text)
{
    if (TextView->isHidden() == !text)
        return;
    TextView->setVisible(text);
    Browser->setVisible(!text);
    if (text)
        Browser->clear();
    else
        TextView->clear();
}

void frmTBEDitor::showEntryPageOf(const QModelIndex &node, qint64 clickedID)
{
    const QString entryName = Tree1Nodes->text(node);
    const QString page = QDir(TermbasePublishFolder()).filePath(PageFileName(entryName));
    // A page written before is shown as it is; Refresh writes it anew.
    if (!QFileInfo::exists(page)) {
        writeEntryPage(entryName, clickedID);
        return;
    }
    dropPageWrite();
    Browser->showPage(page);
}

void frmTBEDitor::writeEntryPage(const QString &entryName, qint64 entryElemID)
{
    dropPageWrite();
    const QString folder = TermbasePublishFolder();
    const QString page = QDir(folder).filePath(PageFileName(entryName));
    RequireFolder(folder);  // the folder goes with the termbase's Name, which may have changed
    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    // The page is written beside the old one and then takes its place: a failure leaves
    // the old page as it was.
    const bool written = pageWriter.writeEntry(entryName, entryElemID, folder, TermbaseInfo.CSBrowser,
                                               [this, page](std::exception_ptr failed) {
                                                   // The view takes the hourglass over until the page's first screen is painted.
                                                   WriteHourglass.reset();
                                                   ui::runCommand(window(), [&] {
                                                       if (failed)
                                                           std::rethrow_exception(failed);
                                                       Browser->showPage(page);
                                                   });
                                               });
    if (written)
        Browser->showPage(page);
    else
        WriteHourglass.emplace(ui::MousePointer::Hourglass);
}

void frmTBEDitor::dropPageWrite()
{
    pageWriter.drop();
    WriteHourglass.reset();
}
