#pragma once
// The add-concept dialog: one concept after another, each with an identifier, a
// definition, a type and one parent of its own type (or the root). A relation comes with
// its inverse, asked for in a second, modal copy of the dialog before anything is written;
// both are written together. What was stored is told to every window that shows
// concepts, this one among them, and the main window is asked through its lblNewCpt to
// show it.

#include "app/ConceptFollowers.h"
#include "ui/Form.h"

#include "ontology/ConceptCommands.h"

#include <array>
#include <memory>
#include <optional>

class ConceptList;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataList;
}

class frmNewConcept : public ui::Form, public ConceptFollower {
public:
    frmNewConcept();
    ~frmNewConcept() override;

    QLineEdit *txtConcept;
    QPlainTextEdit *txtDef;
    std::array<QRadioButton *, 5> optCType{};  // 1 Object, 2 Event, 3 Attribute, 4 Relation
    ui::DataList *dblParents;
    QPushButton *cmdAdd;
    QPushButton *cmdClose;
    QPushButton *cmdAddInv;  // OK of the inverse copy

    // True for the copy that asks for the inverse of a relation.
    bool isInverseDialog() const { return m_inverse; }
    int selectedType() const;

    void optCType_Click(int index);
    void cmdAdd_Click();
    void cmdAddInv_Click();
    void cmdClose_Click();
    // The parents list takes in what was added, removed or renamed.
    void followConceptChanges(const ConceptChanges &changes) override;

protected:
    void Form_Load() override;

private:
    void FillParentList();
    // Asks for the inverse of the relation in the modal copy; nothing when it was refused
    // or cancelled (the refusal told).
    std::optional<NewRelation> AskInverseRelation(const QString &relation);
    void makeInverseDialog();
    QString cleanIdentifier(const QString &typed) const;

    std::shared_ptr<ConceptList> m_parents;
    bool m_inverse = false;
    bool m_confirmed = false;
};
