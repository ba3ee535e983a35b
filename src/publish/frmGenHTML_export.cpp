// The export mode of the reports dialog: the selected concepts written to an export file
// in the folder of txtPath, with the progress shown and each item deselected once done.

#include "frmGenHTML.h"

#include "ConceptSelectionList.h"
#include "ConceptSelectionPanel.h"
#include "exchange/OxpExport.h"
#include "ontology/StringHelpers.h"
#include "ui/BusyRun.h"
#include "ui/InputBox.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"
#include "ui/ProgressSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>

namespace {

// The folder and the name joined by one separator.
QString exportPath(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QDir::separator()))
        return folder + name;
    return folder + QDir::separator() + name;
}

// Enough identifiers to recognise the concepts by, each on the message's one line.
QString someOf(const QStringList &identifiers)
{
    constexpr qsizetype shown = 10;
    QStringList some = identifiers.mid(0, shown);
    for (QString &id : some)
        FlattenLineBreaks(id);
    return some.join(QStringLiteral(", ")) + (identifiers.size() > shown ? QStringLiteral(" ...") : QString());
}

}  // namespace

void frmGenHTML::ExportSelectedToOxp()
{
    const std::vector<int> rows = lstConcepts->selectedRows();
    const int total = int(rows.size());
    const QString name =
        ui::inputBoxOrEmpty(QStringLiteral("Enter output file name: "), QStringLiteral("File Name"), QStringLiteral("export.oxp"));
    if (name.isEmpty())
        return;
    const QString path = exportPath(txtPath->text(), name);
    // The old file is replaced only once the new one is whole, so No and a failure alike
    // leave it as it was.
    if (QFileInfo::exists(path) &&
        ui::msgBox(QStringLiteral("File exists. Overwrite?"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("Confirm overwrite")) != ui::Answer::Yes)
        return;

    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    Run run(*this, total);

    QStringList identifiers;
    identifiers.reserve(total);
    for (int row : rows)
        identifiers << lstConcepts->text(row);
    ui::BusyRun busy;
    int count = 0;
    ui::ProgressSteps progress(*ProgressBar1, [this, &count, total](qint64) {
        showStatus(QStringLiteral("Exported ") + QString::number(count) + QStringLiteral(" out of ") +
                   QString::number(total));
    });
    const OxpExportResult result = ExportConceptsToOxp(path, identifiers, [&](qsizetype at, bool exported) {
        if (exported)
            ++count;
        lstConcepts->setSelected(rows[size_t(at)], false);
        progress.set(at + 1);
        busy.paint();
    });
    progress.showNow();
    run.complete();
    if (!result.missing.isEmpty())
        ui::msgBox(QString::number(result.missing.size()) +
                       QStringLiteral(" concepts are no longer in the ontology and were not exported: ") +
                       someOf(result.missing),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
    if (!result.refused.isEmpty())
        ui::msgBox(QString::number(result.refused.size()) +
                       QStringLiteral(" concepts were not exported: their lines would hold an identifier that the "
                                      "import cannot read back (one with a line break, a double quote, another "
                                      "control character or an unbalanced parenthesis, one that starts or ends with "
                                      "a blank, or one longer than 255 characters): ") +
                       someOf(result.refused),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
}
