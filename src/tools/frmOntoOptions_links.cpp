// The "Databases" tab of the options dialog: the termbases linked to the ontology.

#include "frmOntoOptions.h"

#include "app/ConceptNotice.h"
#include "ontology/DataFolders.h"
#include "ontology/Global.h"
#include "termbase/Global.h"
#include "termbase/TermbaseLinks.h"
#include "ui/BusyRun.h"
#include "ui/MousePointer.h"
#include "ui/ItemRows.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"

#include <QProgressBar>
#include <QTreeWidget>
#include <optional>

namespace {

// Each list row remembers the position of its TermBases row in the dialog's cursor: a
// link is released by its row, never found again by its path.
constexpr int linkRowRole = Qt::UserRole;

}  // namespace

// Requeries the cursor so that rows added or deleted since the last fill appear, then lists one
// row per TermBases row.
void frmOntoOptions::FillLinkedTermbases()
{
    RSTermBases->requery();
    ListView2->clear();
    // An empty table leaves the list empty, without moving to a first row.
    if (RSTermBases->isEmpty())
        return;
    QList<QTreeWidgetItem *> rows;
    for (RSTermBases->moveFirst(); !RSTermBases->eof(); RSTermBases->moveNext()) {
        rows << ui::treeRow({RSTermBases->text(QStringLiteral("DBName"))});
        // The stored position is valid until the next requery, which is why every change refills
        // the list.
        rows.back()->setData(0, linkRowRole, qlonglong(RSTermBases->position()));
    }
    ui::fillTree(*ListView2, rows);
}

void frmOntoOptions::cmdRelease_Click()
{
    const QTreeWidgetItem *item = ListView2->currentItem();
    // A row is needed that is selected, not merely current, and that has a name.
    if (!item || !item->isSelected() || item->text(0).isEmpty()) {
        ui::msgBox(QStringLiteral("Select a database from list first."), ui::Buttons::Ok, ui::Icon::Information);
        return;
    }
    try {
        RSTermBases->move(item->data(0, linkRowRole).toLongLong());
        RSTermBases->deleteRow();
    } catch (const db::DbError &e) {
        ui::msgBox(e.description());
    }
    // The list is refilled even after a failure, so it matches the table again.
    FillLinkedTermbases();
}

void frmOntoOptions::showLinkPhase(LinkPhase phase, qsizetype maximum)
{
    static const QString words[] = {QStringLiteral("Checking consistency..."), QStringLiteral("Deleting unmatched..."),
                                    QStringLiteral("Adding concepts...")};
    // The text is picked by the phase's integer value, so this array has to follow LinkPhase's
    // order.
    StatusBar1->setPanelText(2, words[int(phase)]);
    // QProgressBar takes an int, so a larger maximum is capped at INT_MAX.
    ProgressBar1->setMaximum(int(std::min<qsizetype>(maximum, INT_MAX)));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // Painted immediately, because linking keeps the event loop busy.
    window()->repaint();
}

void frmOntoOptions::endLinkProgress()
{
    ProgressBar1->setVisible(false);
    StatusBar1->setPanelText(2, {});
}

void frmOntoOptions::cmdLink_Click()
{
    // Linking is refused while a termbase path is set.
    if (!TermbasePath.isEmpty()) {
        ui::msgBox(QStringLiteral("A termbase is open. Close the TermBase Editor and try again."), ui::Buttons::Ok,
                   ui::Icon::Exclamation);
        return;
    }
    QString chosen;
    try {
        // With cancelError set, cancelling the file dialog raises a DbError, which the handler
        // below ignores.
        dlgCommonDialog.cancelError = true;
        dlgCommonDialog.filter = QStringLiteral("Lexvarin TermBase Files (*.lxb)|*.lxb|");
        dlgCommonDialog.filterIndex = 1;
        dlgCommonDialog.initDir = TermBasesFolder();
        dlgCommonDialog.showOpen();
        chosen = dlgCommonDialog.fileName;
        // Cleared so that the next open starts without a name; the catch clears it too.
        dlgCommonDialog.fileName.clear();

        qsizetype added = 0;
        {
            // However linking ends, the pointer, the bar and the panel are put back.
            const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
            // Its destructor runs on every way out of this block: the early return when the user
            // declines, an exception, or the normal end.
            struct EndProgress {
                frmOntoOptions &dialog;
                ~EndProgress() { dialog.endLinkProgress(); }
            } restore{*this};
            // Comparing and linking the lists of a big ontology and termbase takes a while:
            // each runs under a run that keeps the windows painting.
            ui::BusyRun *busy = nullptr;
            // busy is non-null only while a BusyRun exists, so the callbacks never touch one that
            // has ended. A phase change paints at once, while a step only asks for a paint.
            const LinkProgress progress{[this, &busy](LinkPhase p, qsizetype max) {
                                            showLinkPhase(p, max);
                                            if (busy)
                                                busy->paintNow();
                                        },
                                        [this, &busy](qsizetype v) {
                                            ProgressBar1->setValue(int(v));
                                            if (busy)
                                                busy->paint();
                                        }};
            std::optional<TermbaseLink> link;
            {
                ui::BusyRun run;
                busy = &run;
                link.emplace(chosen, progress);
                busy = nullptr;
            }
            endLinkProgress();
            // If the user declines, the return comes before apply, so neither the termbase nor
            // TermBases is changed.
            if (const qsizetype n = link->unmatched().size()) {
                const ui::Answer answer = ui::msgBox(
                    QString::number(n) + QStringLiteral(" concepts used in ") + chosen +
                        QStringLiteral(" didn't match any concept in ") + OntologyPath +
                        QStringLiteral(". If you proceed these concepts will be deleted from your termbase."),
                    ui::Buttons::YesNo, ui::Icon::Exclamation);
                if (answer != ui::Answer::Yes)
                    return;
            }
            {
                ui::BusyRun run;
                busy = &run;
                added = link->apply();
                busy = nullptr;
            }
            // The TermBases row is added only after apply has returned.
            RSTermBases->addNew();
            RSTermBases->setField(QStringLiteral("DBName"), chosen);
            RSTermBases->update();
        }
        // The termbase linked is in step; the others take what they missed.
        DeliverMissedConceptChanges();
        if (added > 0)
            ui::msgBox(QString::number(added) + QStringLiteral(" concepts were added to ") + chosen +
                           QStringLiteral(" in order to make it ") + QStringLiteral("consistent with ") +
                           OntologyPath + QStringLiteral("."),
                       ui::Buttons::Ok, ui::Icon::Information);
        FillLinkedTermbases();
    } catch (const db::DbError &e) {
        dlgCommonDialog.fileName.clear();
        // Cancelling the file dialog ends the command without a message.
        if (e.number() == db::err::DialogCancelled)
            return;
        // A file that is not a database, or lacks an expected object, is reported as not being a
        // termbase.
        if (e.number() == db::err::NotADatabase || e.number() == db::err::ObjectNotFound)
            ShowNotATermbase(chosen);
        else
            ui::msgBox(e.description());
    }
}
