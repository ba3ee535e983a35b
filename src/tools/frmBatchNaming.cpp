/*
 * Builds and runs the batch naming dialog: a concept selection panel beside a language list in
 * which the checked row is the chosen one, with options for the name form and for adding or
 * removing. OK hands the selected concepts' texts to the ontology-level AddBatchNames or
 * RemoveBatchNames through runOverSelection. runOverSelection shows progress, deselects each
 * concept as the action reports it done, and reselects them if the action throws. After an action
 * that returns, the opener's names pane is refreshed through the showConceptNames callback, when
 * one is set.
 */
#include "frmBatchNaming.h"

#include "ontology/BatchNames.h"
#include "ontology/Global.h"
#include "ontology/SelectionLists.h"
#include "publish/ConceptSelectionList.h"
#include "publish/ConceptSelectionPanel.h"
#include "ui/BusyRun.h"
#include "ui/CommandBoundary.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"
#include "ui/OneChoiceList.h"
#include "ui/StatusBar.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Only these three options are set here; every other option keeps the value Options is constructed
// with.
ConceptSelectionPanel::Options batchNamingPanel()
{
    ConceptSelectionPanel::Options o;
    o.allCaption = QStringLiteral("All");
    o.filterExpressionKeys = false;
    o.rootSubhierarchy = true;
    return o;
}

}  // namespace

frmBatchNaming::frmBatchNaming() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Batch Naming"));

    Panel = new ConceptSelectionPanel(batchNamingPanel(), w);
    // lstConcepts is the panel's own list, so the selecting and deselecting below act on what the
    // panel shows.
    lstConcepts = Panel->lstConcepts;
    Panel->setSource(ListOntologyConcepts);
    Panel->setStatus([this](const QString &text) { StatusBar1->setPanelText(2, text); });

    lvwLangs = new QTreeWidget(w);
    lvwLangs->setRootIsDecorated(false);
    lvwLangs->setHeaderLabels({QStringLiteral("Language"), QStringLiteral("ISO")});
    lvwLangs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwLangs->header()->setSectionsClickable(true);
    // After makeOneChoice, chosenLanguage reads the checked row.
    ui::makeOneChoice(lvwLangs);

    Frame1 = new QGroupBox(QStringLiteral("Naming options"), w);
    optAsIs = new QRadioButton(QStringLiteral("Same as Identifier"), Frame1);
    optConvert = new QRadioButton(QStringLiteral("Remove restrictions"), Frame1);
    optConvert->setChecked(true);
    auto *naming = new QVBoxLayout(Frame1);
    naming->addWidget(optAsIs);
    naming->addWidget(optConvert);

    Frame2 = new QGroupBox(QStringLiteral("Action"), w);
    Frame2->setToolTip(QStringLiteral("Add or remove names in the selected language"));
    optAdd = new QRadioButton(QStringLiteral("Add names"), Frame2);
    optRemove = new QRadioButton(QStringLiteral("Remove names"), Frame2);
    optAdd->setChecked(true);
    auto *action = new QVBoxLayout(Frame2);
    action->addWidget(optAdd);
    action->addWidget(optRemove);

    // The languages get a column of their own beside the panel, as tall as the concept
    // list: under the panel's own options they would show a few rows only.
    auto *languages = new QVBoxLayout;
    languages->addWidget(lvwLangs, 1);
    languages->addWidget(Frame1);
    languages->addWidget(Frame2);

    cmdOK = new QPushButton(QStringLiteral("&OK"), w);
    cmdOK->setDefault(true);
    cmdOK->setEnabled(false);  // while no language is checked
    cmdCancel = new QPushButton(QStringLiteral("&Close"), w);
    setCancelButton(cmdCancel);
    ProgressBar1 = new QProgressBar(w);
    ProgressBar1->setVisible(false);
    StatusBar1 = new ui::StatusBar(2, w);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *columns = new QHBoxLayout;
    columns->addWidget(Panel, 1);
    columns->addLayout(languages);
    auto *all = new QVBoxLayout(w);
    all->addLayout(columns, 1);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    w->resize(780, 630);

    // Each handler runs inside ui::command, the command boundary that a failure rethrown by
    // runOverSelection reaches.
    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdOK_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdCancel_Click(); }));
    QObject::connect(lvwLangs->header(), &QHeaderView::sectionClicked, w,
                     ui::command(w, [this](int column) { lvwLangs_ColumnClick(column); }));
    QObject::connect(lvwLangs, &QTreeWidget::itemClicked, w,
                     ui::command(w, [this](QTreeWidgetItem *item, int) { lvwLangs_ItemClick(item); }));
    // Whatever moves the highlight or a check, a language is chosen: OK is offered.
    QObject::connect(lvwLangs, &QTreeWidget::currentItemChanged, w,
                     ui::command(w, [this] { cmdOK->setEnabled(!chosenLanguage().isEmpty()); }));
}

void frmBatchNaming::Form_Load()
{
    // The panel is kept not ready from before the fill until the subsets are in, as
    // runOverSelection also does while an action runs.
    Panel->setReady(false);
    // An empty list is reported, but the load goes on, so the subsets and the languages are filled
    // anyway.
    if (!Panel->fill())
        ui::msgBox(QStringLiteral("The list of concepts is empty!"), ui::Buttons::Ok, ui::Icon::Critical,
                   QStringLiteral("Error"));
    Panel->fillSubsets();
    Panel->setReady(true);
    fillLanguages();
}

void frmBatchNaming::fillLanguages()
{
    lvwLangs->clear();
    QTreeWidgetItem *defaultLanguage = nullptr;
    for (const LanguageRow &l : GetLanguages()) {
        auto *item = new QTreeWidgetItem(lvwLangs, {l.name, l.id});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        if (l.id == OntologyInfo.DefLang)
            defaultLanguage = item;
    }
    // The default language is the language of an action until the user chooses another.
    ui::chooseRow(lvwLangs, defaultLanguage);
    // When no language matches the default and nothing is checked, chosenLanguage is empty and OK
    // stays disabled.
    cmdOK->setEnabled(!chosenLanguage().isEmpty());
}

QString frmBatchNaming::chosenLanguage() const
{
    const QTreeWidgetItem *item = ui::checkedRow(lvwLangs);
    // Column 1 holds the ISO id, which is the language id the actions take.
    return item ? item->text(1) : QString();
}

void frmBatchNaming::lvwLangs_ItemClick(QTreeWidgetItem *item) { ui::chooseRow(lvwLangs, item); }

void frmBatchNaming::lvwLangs_ColumnClick(int column)
{
    // Sorting always ascends, so a second click on the same header does not reverse the order.
    lvwLangs->sortItems(column, Qt::AscendingOrder);
    if (lvwLangs->currentItem())
        lvwLangs->scrollToItem(lvwLangs->currentItem());
}

void frmBatchNaming::cmdOK_Click()
{
    // OK can be enabled while no concept is selected, so the selection is tested here.
    if (lstConcepts->selCount() == 0) {
        ui::msgBox(QStringLiteral("No concepts have been selected!"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Error"));
        return;
    }
    if (chosenLanguage().isEmpty())
        return;  // OK is not offered then
    if (optAdd->isChecked())
        AddBatchNames();
    else
        RemoveBatchNames();
    // A failed action throws past this line, so the pane is refreshed only after an action that
    // returned.
    ShowConceptNames();
}

void frmBatchNaming::runOverSelection(
    const std::function<void(const QStringList &, const std::function<void(qsizetype)> &)> &action)
{
    // Progress report n refers to rows[n - 1], so rows and concepts must keep one order.
    const std::vector<int> rows = lstConcepts->selectedRows();
    QStringList concepts;
    concepts.reserve(qsizetype(rows.size()));
    for (int row : rows)
        concepts << lstConcepts->text(row);

    ProgressBar1->setMaximum(int(rows.size()));
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    // The hourglass guard and the scope guard undo their changes on every exit, whether a return
    // or a throw: the bar is hidden, the panel is made ready, and its count is shown again.
    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    Panel->setReady(false);
    qsizetype done = 0;
    const auto endRun = qScopeGuard([&] {
        ProgressBar1->setVisible(false);
        Panel->setReady(true);
        Panel->showSelectionCount();
    });
    ui::BusyRun busy;
    try {
        action(concepts, [&](qsizetype n) {
            done = n;
            // n counts from 1; e.g. a report of 3 deselects the third selected row.
            lstConcepts->setSelected(rows[size_t(n - 1)], false);
            if (ProgressBar1->value() < ProgressBar1->maximum())
                ProgressBar1->setValue(int(n));
            busy.paint();
        });
    } catch (...) {
        // Nothing of the action was kept: the concepts stay selected for another try.
        for (qsizetype i = 0; i < done; ++i)
            lstConcepts->setSelected(rows[size_t(i)], true);
        // Only the first done rows were deselected, so exactly those are selected again before the
        // failure goes on to the boundary.
        throw;
    }
}

void frmBatchNaming::AddBatchNames()
{
    const QString lang = chosenLanguage();
    const BatchNameForm form = optAsIs->isChecked() ? BatchNameForm::SameAsIdentifier : BatchNameForm::Label;
    // lang and form are captured by reference, which holds because runOverSelection calls the
    // action before this method returns.
    runOverSelection([&](const QStringList &concepts, const std::function<void(qsizetype)> &progress) {
        ::AddBatchNames(concepts, lang, form, progress);
    });
}

void frmBatchNaming::RemoveBatchNames()
{
    const QString lang = chosenLanguage();
    runOverSelection([&](const QStringList &concepts, const std::function<void(qsizetype)> &progress) {
        ::RemoveBatchNames(concepts, lang, progress);
    });
}

void frmBatchNaming::ShowConceptNames()
{
    if (showConceptNames)
        showConceptNames();
}

void frmBatchNaming::cmdCancel_Click() { unload(); }
