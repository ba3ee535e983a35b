// The run of the reports dialog: one page per selected concept or entry, into the folder
// of txtPath, with the progress shown and each item deselected once done.

#include "frmGenHTML.h"

#include "ConceptSelectionList.h"
#include "ConceptSelectionPanel.h"
#include "OutputFolder.h"
#include "ReportPages.h"
#include "ui/BusyRun.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"
#include "ui/ProgressSteps.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QProgressBar>

void frmGenHTML::GenerateSelectedReports()
{
    OutputFolder = txtPath->text();
    if (!OutputFolder.isEmpty() && !OutputFolder.endsWith(QLatin1Char('/')) && !OutputFolder.endsWith(QDir::separator()))
        OutputFolder += QDir::separator();
    if (!EnsureOutputFolder(OutputFolder, caption()))
        return;

    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    const std::vector<int> rows = lstConcepts->selectedRows();
    const int total = int(rows.size());
    ReportPages::Include include;
    include.ancestors = chkAncestors->isChecked();
    include.descendants = chkDescendants->isChecked();
    include.inheritedRelations = chkInhRels->isChecked();
    include.inheritedAttributes = chkInhAttrs->isChecked();
    // The choice of this run only: the termbase's own option is left as it is stored.
    include.structures = chkCSReport->isChecked();

    Run run(*this, total);
    // The run shows itself, and keeps painting, from its set-up on.
    ui::BusyRun busy;
    busy.paintNow();
    int count = 0;
    ui::ProgressSteps progress(*ProgressBar1, [this, total](qint64 done) {
        showStatus(QStringLiteral("Generated ") + QString::number(done) + QStringLiteral(" out of ") +
                   QString::number(total));
    });
    ReportPages pages(m_termbase, OutputFolder, include, total, busy.keepPainting());
    // Each row is told as its page is saved, so that a failure leaves selected the row of
    // the page that failed and every row after it.
    for (int row : rows) {
        const QString item = lstConcepts->text(row);
        pages.write(item, [&, row, item](bool written) {
            if (!written) {
                progress.showNow();
                ui::msgBox(QStringLiteral("Concept ") + item + QStringLiteral(" is no longer part of the TermBase!"),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
            }
            lstConcepts->setSelected(row, false);
            progress.set(++count);
            busy.paint();
        });
    }
    pages.finish();
    run.complete();
}
