/*
 * Builds the naming dialog and checks what the user typed before the caller's store runs. The
 * caption in lblStart decides which box is enabled (lblStart_Change) and which checks OK runs. OK
 * cleans the text in place and refuses bad input with a message, leaving the dialog up. Once the
 * input passes, OK calls store, writes "OK" into lblStart and hides; Cancel writes "Cancel" and
 * hides. The language list is a one-choice list: a click checks a row through chooseRow, and
 * selectedLanguage reads the checked row back.
 */
#include "frmNames.h"

#include "ui/CommandBoundary.h"
#include "ui/MultiLineBox.h"
#include "ui/OneChoiceList.h"
#include "ui/Heading.h"
#include "ui/TypedKeyFilter.h"

#include "ontology/ConceptCommands.h"
#include "ontology/Global.h"
#include "ui/Forms.h"
#include "ui/MsgBox.h"
#include "ui/Twips.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// cmdOK_Click leaves this caption in lblStart, which tells the caller a confirmed edit from a
// cancel.
const QString OK = QStringLiteral("OK");

}  // namespace

frmNames::frmNames() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Naming & Defining"));
    txtConcept = new QLineEdit(w);
    installTypedKeyFilter(txtConcept, [](int key) { return KeyFilterConceptName(key); });
    txtDef = ui::multiLineBox(w);
    txtName = new QLineEdit(w);
    lvwLangs = new QTreeWidget(w);
    lvwLangs->setHeaderLabels({QStringLiteral("Language"), QStringLiteral("ISO")});
    lvwLangs->setRootIsDecorated(false);
    lvwLangs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwLangs->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwLangs->header()->setSectionsClickable(true);
    ui::makeOneChoice(lvwLangs);
    cmdOK = new QPushButton(QStringLiteral("&OK"), w);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), w);
    setCancelButton(cmdCancel);

    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(w, [this] { cmdOK_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(w, [this] { cmdCancel_Click(); }));
    QObject::connect(lvwLangs, &QTreeWidget::itemClicked, w, ui::command(w, [this](QTreeWidgetItem *row) { lvwLangs_ItemClick(row); }));
    // The header gives a 0-based section, and the handler takes a 1-based column and subtracts the
    // one again: a click on ISO (section 1) passes 2 and sorts column 1.
    QObject::connect(lvwLangs->header(), &QHeaderView::sectionClicked, w,
                     ui::command(w, [this](int section) { lvwLangs_ColumnClick(section + 1); }));
    lblStart.onChange(ui::partOfCommand(w, [this] { lblStart_Change(); }));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(w);
    all->addWidget(heading(QStringLiteral("LANGUAGE-INDEPENDENT IDENTIFIER"), w));
    all->addWidget(txtConcept);
    all->addWidget(heading(QStringLiteral("DEFINITION"), w));
    all->addWidget(txtDef, 1);
    all->addWidget(heading(QStringLiteral("LANGUAGE-DEPENDENT NAME"), w));
    all->addWidget(txtName);
    all->addWidget(lvwLangs, 1);
    all->addLayout(buttons);
    w->resize(420, 460);
}

void frmNames::Form_Load()
{
    // The widths are given in twips and converted to pixels: 1350 for Language and 700 for ISO.
    lvwLangs->header()->resizeSection(0, ui::twipsToPixels(1350));
    lvwLangs->header()->resizeSection(1, ui::twipsToPixels(700));
    for (const LanguageRow &language : GetLanguages()) {
        // Only languages marked show get a row. Each row is checkable and starts unchecked, so
        // nothing is chosen until a click or selectLanguage checks one.
        if (!language.show)
            continue;
        auto *row = new QTreeWidgetItem(lvwLangs, {language.name, language.id});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    // The ontology's default language is tried first, then "en", then the first row. With an empty
    // list nothing is checked, and OK in Name mode then asks for a language.
    if (!selectLanguage(OntologyInfo.DefLang) && !selectLanguage(QStringLiteral("en")) && lvwLangs->topLevelItemCount() > 0)
        lvwLangs_ItemClick(lvwLangs->topLevelItem(0));

    // Centred vertically on the main window.
    if (const auto main = ui::forms().count() > 0 ? ui::forms().at(0) : nullptr) {
        QWidget *owner = main->window();
        // Only y changes, so the dialog keeps its x and its middle lines up with the middle of
        // forms().at(0).
        window()->move(window()->x(), owner->y() + owner->height() / 2 - window()->height() / 2);
    }
}

bool frmNames::selectLanguage(const QString &code)
{
    if (code.isEmpty())
        return false;
    for (int i = 0; i < lvwLangs->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = lvwLangs->topLevelItem(i);
        // The ISO column is compared without case, so "EN" matches a row "en".
        if (row->text(1).compare(code, Qt::CaseInsensitive) == 0) {
            lvwLangs_ItemClick(row);
            return true;
        }
    }
    // An unlisted code gets a row only when a name is known for it and the mode is "Name";
    // otherwise this returns false, so Form_Load goes on to its next choice.
    const QString name = GetLanguageName(code);
    if (name.isEmpty() || lblStart.caption() != QStringLiteral("Name"))
        return false;
    auto *row = new QTreeWidgetItem(lvwLangs, {name, code});
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, Qt::Unchecked);
    lvwLangs_ItemClick(row);
    return true;
}

QString frmNames::selectedLanguage() const
{
    const QTreeWidgetItem *row = ui::checkedRow(lvwLangs);
    return row ? row->text(1) : QString();
}

void frmNames::lvwLangs_ItemClick(QTreeWidgetItem *picked) { ui::chooseRow(lvwLangs, picked); }

void frmNames::lvwLangs_ColumnClick(int column)
{
    // Each click sorts ascending and never toggles. The scroll keeps the current row in view after
    // the rows move.
    lvwLangs->sortItems(column - 1, Qt::AscendingOrder);
    if (QTreeWidgetItem *row = lvwLangs->currentItem())
        lvwLangs->scrollToItem(row);
}

void frmNames::lblStart_Change()
{
    const QString mode = lblStart.caption();
    lvwLangs->setToolTip(QStringLiteral("Use Lexvarin's options s to Add/Remove languages"));
    // Each mode enables exactly one input: Name enables the name box and the languages, Rename the
    // identifier, and any other word the definition.
    const bool name = mode == QStringLiteral("Name");
    const bool rename = mode == QStringLiteral("Rename");
    txtConcept->setEnabled(rename);
    txtName->setEnabled(name);
    lvwLangs->setEnabled(name);
    txtDef->setEnabled(!name && !rename);
    if (name)
        txtName->setToolTip(QStringLiteral("Enter name, then click OK"));
    else if (rename)
        txtConcept->setToolTip(QStringLiteral("Modify identifier, then click OK"));
    else
        txtDef->setToolTip(QStringLiteral("Edit the text, then click OK"));
}

void frmNames::cmdOK_Click()
{
    const QString mode = lblStart.caption();
    if (mode == QStringLiteral("Name")) {
        // The cleaned text is written back into the box, so the checks and store both see the text
        // without double quotes. The length limit counts QString units.
        txtName->setText(ReplaceDoubleQuotes(txtName->text()));
        if (txtName->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Concept name cannot be the empty string!"));
            return;
        }
        if (txtName->text().size() > NameMaxLength) {
            ui::msgBox(QStringLiteral("A name can have at most %1 characters.").arg(NameMaxLength));
            return;
        }
        if (selectedLanguage().isEmpty()) {
            ui::msgBox(QStringLiteral("Choose the language of the name."));
            return;
        }
    } else if (mode == QStringLiteral("Rename")) {
        txtConcept->setText(ReplaceDoubleQuotes(txtConcept->text()));
        if (OntologyInfo.Naming)
            txtConcept->setText(NormalizeConceptName(txtConcept->text()));
        if (txtConcept->text().isEmpty()) {
            ui::msgBox(QStringLiteral("Concept Identifier cannot be the empty string!"));
            return;
        }
        // The limit depends on ConceptType, which the caller sets before showing the dialog.
        const QString tooLong = IdentifierLengthProblem(txtConcept->text(), ConceptType);
        if (!tooLong.isEmpty()) {
            ui::msgBox(tooLong);
            return;
        }
    } else if (mode == QStringLiteral("Definition")) {
        txtDef->setPlainText(ReplaceDoubleQuotes(txtDef->toPlainText()));
        if (txtDef->toPlainText().isEmpty()) {
            if (ui::msgBox(QStringLiteral("Do you want to remove this definition?"), ui::Buttons::YesNo) != ui::Answer::Yes)
                return;
            // After Yes, an emptied definition is stored as "Undefined"; No returns and leaves the
            // dialog up with the empty box.
            txtDef->setPlainText(QStringLiteral("Undefined"));
        }
    }
    // With no store set, OK still reports "OK" and hides.
    if (store)
        store();
    lblStart.setCaption(OK);
    hide();
}

void frmNames::cmdCancel_Click()
{
    lblStart.setCaption(QStringLiteral("Cancel"));
    hide();
}
