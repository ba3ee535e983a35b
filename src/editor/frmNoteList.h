#pragma once
// "Notes Management": the working notes of every concept, to review, edit and delete.
// Modeless; it follows every note written or deleted, here or in the main window.

#include "app/ConceptFollowers.h"
#include "app/ListFollowers.h"
#include "ui/Form.h"

class QPushButton;
class QTreeWidget;

class frmNoteList : public ui::Form, public ConceptFollower, public ListFollower {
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
    // A note written or deleted here or in the main window shows, the notes selected kept.
    void followListChange(SharedList list) override;

protected:
    void Form_Load() override;
};
