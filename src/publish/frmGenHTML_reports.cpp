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
    ReportPages pages(m_termbase, OutputFolder, include, total, busy.keepPainting());
    // Each row is told as its page is saved, so that a failure leaves selected the row of
    // the page that failed and every row after it.
    for (int row : rows) {
        const QString item = lstConcepts->text(row);
        pages.write(item, [&, row, item](bool written) {
            if (!written)
                ui::msgBox(QStringLiteral("Concept ") + item + QStringLiteral(" is no longer part of the TermBase!"),
                           ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Error"));
            if (ProgressBar1->value() < ProgressBar1->maximum())
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            ++count;
            lstConcepts->setSelected(row, false);
            showStatus(QStringLiteral("Generated ") + QString::number(count) + QStringLiteral(" out of ") +
                       QString::number(total));
            busy.paint();
        });
    }
    pages.finish();
    run.complete();
}
