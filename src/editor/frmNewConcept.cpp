/*
 * Builds the add-concept dialog and writes each concept the user confirms. Add cleans the
 * identifier and the definition in place, then refuses an empty name, a missing parent, a concept
 * that is its own parent, an overlong identifier and a name already in use. For a relation it
 * opens a second instance in inverse mode and checks the inverse before anything is written. The
 * new rows and their default names go into one transaction; only after the commit are the changes
 * told to the followers and to the main window's lblNewCpt. The parent list is refilled whenever
 * the type changes and takes in later changes through followConceptChanges.
 */
#include "frmNewConcept.h"

#include "ui/TypedKeyFilter.h"
#include "frmOntoEdit.h"
#include "app/ConceptListFollow.h"
#include "app/ConceptNotice.h"
#include "db/Text.h"
#include "ontology/ConceptCommands.h"
#include "ontology/ConceptList.h"
#include "ontology/Global.h"
#include "ui/CommandBoundary.h"
#include "ui/MultiLineBox.h"
#include "ui/DataList.h"
#include "ui/Forms.h"
#include "ui/MousePointer.h"
#include "ui/MsgBox.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString ErrorTitle = QStringLiteral("Error");

// The identifier is wrapped in QuoteChar and set on its own line by the \r\n breaks.
QString inUse(const QString &what, const QString &identifier)
{
    return QStringLiteral("The string you have used to name the %1 \r\n(").arg(what) + QuoteChar + identifier +
           QuoteChar + QStringLiteral(")\r\nis already in use. Please, try again.");
}

}  // namespace

frmNewConcept::frmNewConcept() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Add Concept"));
    txtConcept = new QLineEdit(w);
    // With the naming restriction on, each typed key follows the identifier rule.
    installTypedKeyFilter(txtConcept, [](int key) { return OntologyInfo.Naming ? NormalizeConceptKey(key) : key; });
    txtDef = ui::multiLineBox(w);
    auto *fraCptType = new QGroupBox(QStringLiteral("Concept Type"), w);
    auto *types = new QVBoxLayout(fraCptType);
    // Slot 0 is empty, so button i matches type number i; optCType[0] stays null.
    const char *captions[] = {"", "Object", "Event", "Attribute", "Relation"};
    for (int i = 1; i <= 4; ++i) {
        optCType[size_t(i)] = new QRadioButton(QString::fromLatin1(captions[i]), fraCptType);
        types->addWidget(optCType[size_t(i)]);
        // i is captured by value, so each button passes its own type number.
        QObject::connect(optCType[size_t(i)], &QRadioButton::clicked, w, ui::command(w, [this, i] { optCType_Click(i); }));
    }
    dblParents = new ui::DataList(w);
    cmdAdd = new QPushButton(QStringLiteral("&Add"), w);
    cmdAdd->setDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Close"), w);
    setCancelButton(cmdClose);
    cmdAddInv = new QPushButton(QStringLiteral("&OK"), w);
    // Only the inverse copy shows this button, through makeInverseDialog.
    cmdAddInv->setVisible(false);
    QObject::connect(cmdAdd, &QPushButton::clicked, w, ui::command(w, [this] { cmdAdd_Click(); }));
    QObject::connect(cmdClose, &QPushButton::clicked, w, ui::command(w, [this] { cmdClose_Click(); }));
    QObject::connect(cmdAddInv, &QPushButton::clicked, w, ui::command(w, [this] { cmdAddInv_Click(); }));

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("IDENTIFIER"), w));
    left->addWidget(txtConcept);
    auto *lblDef = new QLabel(QStringLiteral("DEFINITION"), w);
    left->addWidget(lblDef);
    left->addWidget(txtDef, 1);
    left->addWidget(fraCptType);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("PARENT CONCEPT"), w));
    right->addWidget(dblParents, 1);
    auto *top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdAdd);
    buttons->addWidget(cmdAddInv);
    buttons->addWidget(cmdClose);
    auto *all = new QVBoxLayout(w);
    all->addLayout(top, 1);
    all->addLayout(buttons);
    w->resize(520, 380);
}

frmNewConcept::~frmNewConcept() = default;

void frmNewConcept::Form_Load()
{
    // setChecked from code does not emit clicked, so the parent list is filled here rather than
    // through optCType_Click.
    optCType[1]->setChecked(true);
    FillParentList();
}

int frmNewConcept::selectedType() const
{
    for (int i = 1; i <= 4; ++i)
        if (optCType[size_t(i)]->isChecked())
            return i;
    // With no button checked, the type falls back to 1, Object.
    return 1;
}

void frmNewConcept::FillParentList()
{
    // The list is kept in m_parents so followConceptChanges can update it. If parentsOfType
    // throws, the old list stays bound.
    m_parents = ConceptList::parentsOfType(OntologyDB, selectedType());
    dblParents->bind(m_parents);
}

void frmNewConcept::optCType_Click(int index)
{
    // The button is checked here too, so a call from code (makeInverseDialog) shows the type as
    // chosen.
    optCType[size_t(index)]->setChecked(true);
    try {
        FillParentList();
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
}

QString frmNewConcept::cleanIdentifier(const QString &typed) const
{
    // Double quotes are replaced first, then the name is normalised when the naming restriction is
    // on.
    const QString text = ReplaceDoubleQuotes(typed);
    return OntologyInfo.Naming ? NormalizeConceptName(text) : text;
}

void frmNewConcept::cmdAdd_Click()
{
    // The cleaned values are written back, so the user sees what will be stored.
    txtConcept->setText(cleanIdentifier(txtConcept->text()));
    txtDef->setPlainText(ReplaceDoubleQuotes(txtDef->toPlainText()));
    const QString identifier = txtConcept->text();
    const QString definition = txtDef->toPlainText();
    const QString parent = dblParents->text();
    const int type = selectedType();

    if (identifier.isEmpty()) {
        ui::msgBox(QStringLiteral("You must specify a concept name"), ui::Buttons::Ok, ui::Icon::Exclamation, ErrorTitle);
        return;
    }
    if (parent.isEmpty()) {
        ui::msgBox(QStringLiteral("You must make this concept \r\na CHILD of an existent concept."), ui::Buttons::Ok,
                   ui::Icon::Exclamation, ErrorTitle);
        return;
    }
    if (db::sameText(parent, identifier)) {
        ui::msgBox(QStringLiteral("A concept can't have itself as its superordinate concept."), ui::Buttons::Ok,
                   ui::Icon::Information, ErrorTitle);
        return;
    }
    const QString tooLong = IdentifierLengthProblem(identifier, type);
    if (!tooLong.isEmpty()) {
        ui::msgBox(tooLong, ui::Buttons::Ok, ui::Icon::Exclamation, ErrorTitle);
        return;
    }

    // The main window may be absent, so every use below checks it.
    const auto main = ui::forms().first<frmOntoEdit>();
    // The guard holds the hourglass through every return below, the error path included.
    const ui::MousePointerGuard hourglass(*this, ui::MousePointer::Hourglass);
    try {
        // The lookup runs inside the try, so its database error is reported like any other.
        if (ConceptExists(identifier)) {
            ui::msgBox(inUse(QStringLiteral("concept"), identifier), ui::Buttons::Ok, ui::Icon::Critical,
                       QStringLiteral("error"));
            return;
        }
        std::optional<NewRelation> inverse;
        if (type == RelationType) {
            // A refused or cancelled inverse returns with nothing written and the fields left as
            // typed.
            inverse = AskInverseRelation(identifier);
            if (!inverse)
                return;
        }
        // The rows and their default names are one command: when any of it fails, the
        // ontology is left as it was.
        ConceptChanges added;
        {
            db::Transaction tx(OntologyDB);
            // The relation last, so it is the one shown.
            added = inverse ? AddRelationPair({identifier, parent, definition}, *inverse)
                            : AddConcept(identifier, definition, type, parent);
            // Each stored concept, the inverse included, gets its default name inside the same
            // transaction.
            for (const QString &id : added.added)
                AddDefaultConceptName(id);
            tx.commit();
        }
        // Only what is stored reaches the termbases and the windows, this one's parents
        // among them, in one notice; the main window then shows the last one.
        TellConceptChanges(added);
        if (main) {
            // Clearing the caption first makes the second write a change even when it already held
            // this identifier, so the main window reacts each time.
            main->lblNewCpt.setCaption({});
            main->lblNewCpt.setCaption(added.added.back());
        }
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
        if (main) {
            try {
                // After a failure, the main window's concept list is reloaded. An error in that
                // reload is dropped.
                main->InitRSListConcepts();
            } catch (const db::DbError &) {
                // The message above already tells what went wrong with the file.
            }
        }
        return;
    }

    // On success the parent choice and both boxes are cleared for the next concept; the type stays
    // as chosen.
    dblParents->setCurrentRow(-1);
    txtConcept->clear();
    txtDef->clear();
    txtConcept->setFocus();
}

void frmNewConcept::makeInverseDialog()
{
    // The type is fixed to Relation, which also fills the relation parents. The other three types
    // are disabled, Add is swapped for OK, and Close becomes Cancel.
    m_inverse = true;
    setCaption(QStringLiteral("Add Inverse Relation"));
    optCType_Click(RelationType);
    for (int i = 1; i <= 3; ++i)
        optCType[size_t(i)]->setEnabled(false);
    cmdAdd->setEnabled(false);
    cmdAdd->setVisible(false);
    cmdAdd->setDefault(false);
    cmdAddInv->setVisible(true);
    cmdAddInv->setEnabled(true);
    cmdAddInv->setDefault(true);
    cmdClose->setText(QStringLiteral("&Cancel"));
}

std::optional<NewRelation> frmNewConcept::AskInverseRelation(const QString &relation)
{
    // The copy is loaded before makeInverseDialog, so its Relation setting overrides the Object
    // default of Form_Load. It opens at this window's x, halfway down.
    const auto dialog = ui::makeForm<frmNewConcept>();
    dialog->load();
    dialog->window()->move(window()->x(), window()->y() + window()->height() / 2);
    dialog->makeInverseDialog();
    dialog->showModal(*this);

    // Closed or cancelled, the dialog answers nothing.
    const QString inverse = dialog->m_confirmed ? cleanIdentifier(dialog->txtConcept->text()) : QString();
    const QString inverseParent = dialog->m_confirmed ? dialog->dblParents->text() : QString();
    const QString inverseDefinition = ReplaceDoubleQuotes(dialog->txtDef->toPlainText());
    // The values are read before the copy is unloaded.
    dialog->unload();

    const auto refuse = [](const QString &why) -> std::optional<NewRelation> {
        ui::msgBox(why, ui::Buttons::Ok, ui::Icon::Exclamation);
        return std::nullopt;
    };
    if (inverse.isEmpty())
        return refuse(QStringLiteral("You must specify an inverse relation"));
    if (inverseParent.isEmpty())
        return refuse(QStringLiteral("You must specify a parent for the new relation"));
    if (db::sameText(inverse, relation))
        return refuse(QStringLiteral("A relation and its inverse can't have the same name!"));
    if (db::sameText(inverse, inverseParent))
        return refuse(QStringLiteral("A concept can't have itself as its superordinate concept."));
    const QString tooLong = IdentifierLengthProblem(inverse, RelationType);
    if (!tooLong.isEmpty())
        return refuse(tooLong);
    // Existence is checked last. A database error here propagates to the try in cmdAdd_Click.
    if (ConceptExists(inverse))
        return refuse(inUse(QStringLiteral("inverse relation"), inverse));

    return NewRelation{inverse, inverseParent, inverseDefinition};
}

void frmNewConcept::cmdAddInv_Click()
{
    // OK only hides the copy, so AskInverseRelation can still read its boxes before unloading it.
    m_confirmed = true;
    hide();
}

void frmNewConcept::cmdClose_Click() { unload(); }

void frmNewConcept::followConceptChanges(const ConceptChanges &changes)
{
    // Only changes of the ontology's concepts are taken in, and only once FillParentList has bound
    // a list.
    if (changes.of == ConceptChanges::Of::Ontology && m_parents)
        FollowConceptChangesIn(*dblParents, *m_parents, changes);
}
