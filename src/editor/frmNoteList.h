#pragma once
// "Notes Management": the working notes of every concept, to review, edit and delete.
// Modeless; it shows the notes as they are when it fills itself.

#include "app/ConceptFollowers.h"
#include "ui/Form.h"

class QPushButton;
class QTreeWidget;

class frmNoteList : public ui::Form, public ConceptFollower {
public:
    frmNoteList();

    QTreeWidget *ListView1;  // "Concept", "Date", "Note"; several items selectable
    QPushButton *cmdEdit;
    QPushButton *cmdDelete;
    QPushButton *cmdClose;

    void FillNoteList();
    void cmdEdit_Click();
    void ListView1_DblClick() { cmdEdit_Click(); }
    void cmdDelete_Click();
    void cmdClose_Click() { unload(); }
    // A concept deleted takes its note with it, a renamed one keeps it under its new name.
    void followConceptChanges(const ConceptChanges &changes) override;

protected:
    void Form_Load() override;
};
