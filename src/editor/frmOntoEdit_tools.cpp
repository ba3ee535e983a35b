// Commands of the main window that open the ontology's tool windows.

#include "frmOntoEdit.h"

#include "tools/frmImport.h"
#include "tools/frmBatchNaming.h"
#include "tools/frmOntoOptions.h"

#include <memory>

void frmOntoEdit::mnuToolsOptions_Click()
{
    RunOntologyOptions(*this);
    // Whatever the answer: the caller that asked for the options relies on a list built
    // under the options now in force, and the counts follow subsets removed and concepts
    // moved between subsets.
    InitRSListConcepts();
}

void frmOntoEdit::mnuFileImport_Click()
{
    const auto import = ui::makeForm<frmImport>();
    import->load();
    import->showModal(*this);
    import->unload();
    // Definitions and links the import gave to concepts already there show in the panes.
    if (!CurrentConcept.isEmpty())
        ShowConcept();
}

void frmOntoEdit::mnuToolsBatchNaming_Click()
{
    const auto dialog = ui::makeForm<frmBatchNaming>();
    // After each action the names pane shows the current concept's names as they now are.
    dialog->showConceptNames = [this] { FillNamesList(); };
    dialog->load();
    dialog->showModal(*this);
}
