/*
 * Builds the reports dialog and runs its set-up, its commands and the shared instance's opening.
 * The constructor lays the concept selection panel beside the Include choices, above the output
 * folder and the buttons, and wires each button through ui::command. Setting lblStart's caption
 * runs lblStart_Change, which reads the mode word and fills the panel for that mode. Later concept
 * and list changes reach the list through the follow methods, and OK hands the selection to the
 * export or the report run, each of which holds a Run for its length.
 */
#include "frmGenHTML.h"

#include "ConceptSelectionList.h"
#include "ConceptSelectionPanel.h"
#include "OutputFolder.h"
#include "frmDirSel.h"
#include "ontology/SelectionLists.h"
#include "termbase/EntryConcepts.h"
#include "termbase/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/Forms.h"
#include "ui/Like.h"
#include "ui/MsgBox.h"
#include "ui/StatusBar.h"

#include <QCheckBox>
#include <QDir>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

frmGenHTML::frmGenHTML() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Generate HTML Reports"));

    Panel = new ConceptSelectionPanel({}, w);
    lstConcepts = Panel->lstConcepts;
    // The panel's status goes to the status bar's second panel, and its refresh button reruns the
    // set-up for the current mode.
    Panel->setStatus([this](const QString &text) { showStatus(text); });
    Panel->setRefresh([this] { cmdRefresh_Click(); });

    fraInclude = new QGroupBox(QStringLiteral("Include"), w);
    chkAncestors = new QCheckBox(QStringLiteral("Ancestors"), fraInclude);
    chkAncestors->setChecked(true);
    chkDescendants = new QCheckBox(QStringLiteral("Descendants"), fraInclude);
    chkDescendants->setChecked(true);
    chkInhRels = new QCheckBox(QStringLiteral("Inherited Relations"), fraInclude);
    chkInhAttrs = new QCheckBox(QStringLiteral("Inherited Attributes"), fraInclude);
    auto *include = new QVBoxLayout(fraInclude);
    for (QCheckBox *c : {chkAncestors, chkDescendants, chkInhRels, chkInhAttrs})
        include->addWidget(c);
    chkCSReport = new QCheckBox(QStringLiteral("Include Conceptual Structures"), w);
    // Shown only by lblStart_Change, for termbase reports.
    chkCSReport->setVisible(false);
    Panel->sideColumn()->addWidget(fraInclude);
    Panel->sideColumn()->addWidget(chkCSReport);
    Panel->sideColumn()->addStretch();

    lblOutput = new QLabel(QStringLiteral("Output:"), w);
    txtPath = new QLineEdit(w);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."), w);
    cmdOK = new QPushButton(QStringLiteral("&OK"), w);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Close"), w);
    setCancelButton(cmdCancel);
    ProgressBar1 = new QProgressBar(w);
    ProgressBar1->setVisible(false);
    StatusBar1 = new ui::StatusBar(2, w);

    auto *output = new QHBoxLayout;
    output->addWidget(lblOutput);
    output->addWidget(txtPath, 1);
    output->addWidget(cmdBrowse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(w);
    all->addWidget(Panel, 1);
    all->addLayout(output);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    w->resize(620, 480);

    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdOK_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdCancel_Click(); }));
    QObject::connect(cmdBrowse, &QPushButton::clicked, w, ui::command(w, [this](bool) { cmdBrowse_Click(); }));
    // Every change of the mode word reruns the set-up, so a caption reset to "" and then to the
    // same word fills the dialog afresh.
    lblStart.onChange(ui::partOfCommand(window(), [this] { lblStart_Change(); }));
}

void frmGenHTML::showStatus(const QString &text) { StatusBar1->setPanelText(2, text); }

// The panel is set not ready from here until the Run is destroyed, and the bar restarts at 0 of
// total.
frmGenHTML::Run::Run(frmGenHTML &dialog, int total) : m_dialog(dialog)
{
    m_dialog.ProgressBar1->setMaximum(total);
    m_dialog.ProgressBar1->setValue(0);
    m_dialog.ProgressBar1->setVisible(true);
    m_dialog.Panel->setReady(false);
}

frmGenHTML::Run::~Run()
{
    m_dialog.ProgressBar1->setVisible(false);
    m_dialog.Panel->setReady(true);
    // A completed run leaves its own last status; one cut short shows what is still selected.
    if (!m_completed)
        m_dialog.Panel->showSelectionCount();
}

// ---------------------------------------------------------------------------------------
// The set-up

void frmGenHTML::lblStart_Change()
{
    const QString word = lblStart.caption();
    if (word.isEmpty())
        return;
    // The word picks the mode: "OntologyExport" matches Ontology* and *Export, giving ontology
    // export; "TermBase" gives termbase reports. A word that matches neither prefix leaves the
    // mode and the lists as they were.
    const bool ontology = ui::Like(word, QStringLiteral("Ontology*"));
    const bool termbase = ui::Like(word, QStringLiteral("TermBase*"));
    if (!ontology && !termbase)
        return;
    m_termbase = !ontology;
    m_export = ui::Like(word, QStringLiteral("*Export"));
    // Every control is set for the mode, so a shared dialog that served an export shows
    // its Include choices again for reports.
    fraInclude->setVisible(!m_export);
    chkCSReport->setVisible(m_termbase && !m_export);
    Panel->fraSelect->setTitle(m_export ? QStringLiteral("Export") : QStringLiteral("Select"));
    if (m_termbase)
        Panel->setSource(ListEntryConcepts);
    else
        Panel->setSource(ListOntologyConcepts);

    Panel->setReady(false);
    // An empty list still gets its subsets filled and the panel made ready again below.
    if (!Panel->fill()) {
        showStatus({});
        ui::msgBox(QStringLiteral("The list of concepts is empty. No reports can be generated!"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("Error"));
    }
    Panel->fillSubsets();
    Panel->setReady(true);
}

void frmGenHTML::followConceptChanges(const ConceptChanges &changes)
{
    // A dialog not started lists nothing yet.
    if (lblStart.caption().isEmpty())
        return;
    // The list keeps its identifier order only when the panel sorts "Alpha".
    const bool identifierOrder = Panel->sortMode() == QLatin1String("Alpha");
    const bool ontology = changes.of == ConceptChanges::Of::Ontology;
    // True for ontology and termbase concept changes, false only for changes to termbase entries.
    const bool termbaseConcepts = changes.of != ConceptChanges::Of::TermbaseEntries;
    if (!m_termbase && ontology) {
        lstConcepts->followConceptChanges(changes.removed, changes.renamed, changes.added, identifierOrder);
    } else if (m_termbase && termbaseConcepts) {
        // The entries follow their concepts where the termbase got the change (it is linked).
        if (!TermbaseDB.isOpen())
            return;
        // A removed concept leaves the list only once no entry is linked to it; while an entry
        // still has it, the row stays.
        QStringList untied;
        for (const QString &id : changes.removed)
            if (!HasEntryFor(id))
                untied << id;
        // A rename is followed only where the entry now sits under the new identifier and no
        // longer under the old one.
        std::vector<ConceptChanges::Renamed> renamed;
        for (const ConceptChanges::Renamed &r : changes.renamed)
            if (HasEntryFor(r.to) && !HasEntryFor(r.from))
                renamed.push_back(r);
        lstConcepts->followConceptChanges(untied, renamed, {}, identifierOrder);
    } else if (m_termbase) {
        lstConcepts->followConceptChanges(changes.removed, {}, changes.added, identifierOrder);
    } else {
        // An ontology dialog ignores termbase changes, so the selection count is left as it is.
        return;
    }
    Panel->showSelectionCount();
}

void frmGenHTML::followListChange(SharedList list)
{
    // A dialog not started offers nothing yet.
    if (list == SharedList::Subsets && !lblStart.caption().isEmpty())
        Panel->fillSubsets();
}

void frmGenHTML::cmdRefresh_Click()
{
    const QString word = lblStart.caption();
    // The caption goes through "" so the set-up runs even though the word stays the same.
    lstConcepts->clear();
    lblStart.setCaption({});
    lblStart.setCaption(word);
}

// ---------------------------------------------------------------------------------------
// Commands

void frmGenHTML::cmdOK_Click()
{
    if (lstConcepts->selCount() == 0) {
        ui::msgBox(QStringLiteral("No concepts have been selected!"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Error"));
        return;
    }
    if (m_export)
        ExportSelectedToOxp();
    else
        GenerateSelectedReports();
}

void frmGenHTML::cmdCancel_Click()
{
    // The path is cleared before unload, so a reused instance gets its folder from
    // ShowOntologyReports.
    txtPath->clear();
    unload();
}

void frmGenHTML::cmdBrowse_Click()
{
    // The folder chooser starts at whatever path is typed, and the text changes only when a
    // different folder is picked.
    OutputFolder = txtPath->text();
    frmDirSel dirSel(OutputFolder);
    if (dirSel.show() && dirSel.folder() != OutputFolder) {
        OutputFolder = dirSel.folder();
        txtPath->setText(OutputFolder);
    }
}

std::shared_ptr<frmGenHTML> ShowOntologyReports(const QString &caption, const QString &modeWord)
{
    std::shared_ptr<frmGenHTML> dialog;
    // An open instance flagged shared is reused; a new one is flagged so later calls find it.
    for (const auto &open : ui::forms().ofType<frmGenHTML>())
        if (open->m_shared)
            dialog = open;
    if (!dialog) {
        dialog = ui::makeForm<frmGenHTML>();
        dialog->m_shared = true;
    }
    dialog->load();
    dialog->setCaption(caption);
    // The separator is appended so that a file name can be joined to the folder as it stands.
    dialog->txtPath->setText(OntologyPublishFolder() + QDir::separator());
    dialog->lblStart.setCaption({});
    // Set after the caption reset, so the set-up reruns even when the mode word is unchanged.
    dialog->lblStart.setCaption(modeWord);
    dialog->show();
    return dialog;
}
