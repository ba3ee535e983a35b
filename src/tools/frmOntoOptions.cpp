/*
 * Builds the ontology's four-tab options dialog, fills it when loaded and writes the Misc Options
 * and Languages tabs back when OK is pressed. The constructor builds the tabs in a fixed order and
 * connects each button through ui::command on the window. Form_Load opens the Subsets and
 * TermBases cursors, fills the lists from them and from the languages, and only then sets the
 * controls from OntologyInfo. Form_Unload drops both cursors. cmdOK_Click checks the parent
 * maximum, ticks the default language, gathers every choice through chosenOptions and stores it
 * before hiding the dialog.
 */
#include "frmOntoOptions.h"

#include "UpDown.h"
#include "ontology/Global.h"
#include "termbase/TermbaseLinks.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogKeys.h"
#include "ui/TypeAhead.h"
#include "ui/MsgBox.h"
#include "ui/PlainText.h"
#include "ui/StatusBar.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The range the parent maximum may take. typedMaxParents and UpDown1 both use it, and the message
// in cmdOK_Click spells out "1 to 9" in words, so the text must change with these numbers.
constexpr int lowestMaxParents = 1;
constexpr int highestMaxParents = 9;

QPushButton *button(const QString &caption, const QString &toolTip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(toolTip);
    return b;
}

// A flat, read-only list: no expand decoration on the rows and no in-place editing.
QTreeWidget *listView(const QStringList &headers, QWidget *parent)
{
    auto *l = new QTreeWidget(parent);
    l->setRootIsDecorated(false);
    l->setHeaderLabels(headers);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return l;
}

// The subset's name takes three quarters of the list and its count the rest less a
// margin, measured on the list as laid out: before the dialog is shown it has no width
// of its own yet, and the name would be cut off.
class SubsetColumns : public ui::EventFilter {
public:
    // The filter sits on the viewport, so resize events report the width the rows really have,
    // without the frame.
    explicit SubsetColumns(QTreeWidget *list) : EventFilter(list, list), m_list(list)
    {
        list->viewport()->installEventFilter(this);
    }

protected:
    bool filter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            // For example, a viewport 400 pixels wide gives the name 300 pixels and the count 100
            // pixels less the 80-twip margin.
            const int width = static_cast<QResizeEvent *>(event)->size().width();
            m_list->setColumnWidth(0, width * 3 / 4);
            m_list->setColumnWidth(1, width / 4 - ui::twipsToPixels(80));
        }
        // Returning false lets the viewport handle its resize as usual.
        return false;
    }

private:
    QTreeWidget *m_list;
};

// The maximum typed, when it is one the option can hold.
std::optional<int> typedMaxParents(const QString &text)
{
    bool ok = false;
    // The text is trimmed first, so " 3 " is taken as 3, while "", "abc", "0" and "10" all give
    // nullopt.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < lowestMaxParents || n > highestMaxParents)
        return std::nullopt;
    return n;
}

}  // namespace

frmOntoOptions::frmOntoOptions() : ui::Form(new QDialog)
{
    QWidget *w = window();
    setCaption(QStringLiteral("Options"));
    // Tabs are added in a fixed order, so each one's index is its place in the calls below.
    SSTab1 = new QTabWidget(w);
    const auto tab = [&](const QString &caption) {
        auto *page = new QWidget(SSTab1);
        SSTab1->addTab(page, caption);
        return page;
    };
    buildSubsetsTab(tab(QStringLiteral("Subsets")));
    buildDatabasesTab(tab(QStringLiteral("Databases")));
    buildMiscTab(tab(QStringLiteral("Misc Options")));
    buildLanguagesTab(tab(QStringLiteral("Languages")));

    cmdOK = new QPushButton(QStringLiteral("OK"), w);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), w);
    setCancelButton(cmdCancel);
    QObject::connect(cmdOK, &QPushButton::clicked, w, ui::command(window(), [this] { cmdOK_Click(); }));
    QObject::connect(cmdCancel, &QPushButton::clicked, w, ui::command(window(), [this] { cmdCancel_Click(); }));

    // Two panels; panel 2 shows the current phase of linking a termbase.
    StatusBar1 = new ui::StatusBar(2, w);
    ProgressBar1 = new QProgressBar(w);
    // Hidden until showLinkPhase shows it during linking.
    ProgressBar1->setVisible(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *all = new QVBoxLayout(w);
    all->addWidget(SSTab1);
    all->addLayout(buttons);
    all->addWidget(StatusBar1);
    w->resize(480, 400);
}

void frmOntoOptions::buildSubsetsTab(QWidget *tab)
{
    ListView1 = listView({QStringLiteral("Subset"), QStringLiteral("Concepts")}, tab);
    new SubsetColumns(ListView1);
    // Clicking a header sorts the list through ListView1_ColumnClick.
    ListView1->header()->setSectionsClickable(true);
    lblActiveSubset = ui::plainLabel(tab);
    txtNewSubset = new QLineEdit(tab);
    txtNewSubset->setToolTip(QStringLiteral("New Subset Definition"));
    cmdAdd = new QPushButton(QStringLiteral("&Add"), tab);
    ui::enterPresses(txtNewSubset, cmdAdd);
    cmdRemove = new QPushButton(QStringLiteral("&Remove"), tab);
    cmdActivate = new QPushButton(QStringLiteral("&Activate"), tab);
    cmdTransfer = new QPushButton(QStringLiteral("&Transfer..."), tab);
    QWidget *w = window();
    QObject::connect(cmdAdd, &QPushButton::clicked, tab, ui::command(w, [this] { cmdAdd_Click(); }));
    QObject::connect(cmdRemove, &QPushButton::clicked, tab, ui::command(w, [this] { cmdRemove_Click(); }));
    QObject::connect(cmdActivate, &QPushButton::clicked, tab, ui::command(w, [this] { cmdActivate_Click(); }));
    QObject::connect(cmdTransfer, &QPushButton::clicked, tab, ui::command(w, [this] { cmdTransfer_Click(); }));
    QObject::connect(ListView1->header(), &QHeaderView::sectionClicked, tab,
                     ui::command(w, [this](int column) { ListView1_ColumnClick(column); }));

    auto *grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("Active Subset:"), tab), 0, 0);
    grid->addWidget(lblActiveSubset, 0, 1, 1, 2);
    // The list spans rows 1 to 4 beside the three stacked buttons, and row 4 lets it grow below
    // them.
    grid->addWidget(ListView1, 1, 0, 4, 2);
    grid->addWidget(cmdActivate, 1, 2);
    grid->addWidget(cmdRemove, 2, 2);
    grid->addWidget(cmdTransfer, 3, 2);
    grid->addWidget(txtNewSubset, 5, 0, 1, 2);
    grid->addWidget(cmdAdd, 5, 2);
}

void frmOntoOptions::buildDatabasesTab(QWidget *tab)
{
    ListView2 = listView({QStringLiteral("Linked Databases")}, tab);
    ListView2->setToolTip(QStringLiteral("Databases using this ontology"));
    cmdLink = button(QStringLiteral("&Link..."), QStringLiteral("Assign existing database to this ontology"), tab);
    cmdRelease = button(QStringLiteral("&Release"), QStringLiteral("Release selected database"), tab);
    QObject::connect(cmdLink, &QPushButton::clicked, tab, ui::command(window(), [this] { cmdLink_Click(); }));
    QObject::connect(cmdRelease, &QPushButton::clicked, tab, ui::command(window(), [this] { cmdRelease_Click(); }));

    auto *side = new QVBoxLayout;
    side->addWidget(cmdLink);
    side->addWidget(cmdRelease);
    side->addStretch();
    auto *row = new QHBoxLayout(tab);
    row->addWidget(ListView2, 1);
    row->addLayout(side);
}

void frmOntoOptions::buildMiscTab(QWidget *tab)
{
    fraParents = new QGroupBox(QStringLiteral("Parents"), tab);
    // The "2" stays when showOptions finds a stored maximum outside the range.
    txtNoParents = new QLineEdit(QStringLiteral("2"), fraParents);
    txtNoParents->setMaximumWidth(40);
    UpDown1 = new UpDown(txtNoParents, lowestMaxParents, highestMaxParents, fraParents);
    UpDown1->onChange = [this] { UpDown1_Change(); };
    // textChanged fires on typing and on setText alike, including the one in showOptions.
    QObject::connect(txtNoParents, &QLineEdit::textChanged, fraParents, ui::command(window(), [this] { txtNoParents_Change(); }));
    auto *parents = new QHBoxLayout(fraParents);
    parents->addWidget(new QLabel(QStringLiteral("Maximum:"), fraParents));
    parents->addWidget(txtNoParents);
    parents->addWidget(UpDown1);
    parents->addStretch();

    fraConcepts = new QGroupBox(QStringLiteral("Search List"), tab);
    optMy = new QRadioButton(QStringLiteral("View only the Active Subset"), fraConcepts);
    optTop = new QRadioButton(QStringLiteral("View everything except relationships"), fraConcepts);
    optEvery = new QRadioButton(QStringLiteral("View everything including relationships"), fraConcepts);
    auto *concepts = new QVBoxLayout(fraConcepts);
    // The three buttons share fraConcepts as parent, so Qt makes them mutually exclusive.
    for (QRadioButton *o : {optMy, optTop, optEvery})
        concepts->addWidget(o);

    Frame1 = new QGroupBox(QStringLiteral("Concept Identifiers"), tab);
    chkNameRestrict = new QCheckBox(QStringLiteral("Apply naming restrictions"), Frame1);
    auto *identifiers = new QVBoxLayout(Frame1);
    identifiers->addWidget(new QLabel(QStringLiteral("Only upper-case ASCII and hyphens"), Frame1));
    identifiers->addWidget(chkNameRestrict);

    auto *all = new QVBoxLayout(tab);
    all->addWidget(fraParents);
    all->addWidget(fraConcepts);
    all->addWidget(Frame1);
    all->addStretch();
}

void frmOntoOptions::buildLanguagesTab(QWidget *tab)
{
    lvwLangs = listView({QStringLiteral("Language"), QStringLiteral("ISO")}, tab);
    // Space checks the current language, but not in the middle of a typed search.
    ui::keepBlanksInTypeAhead(lvwLangs);

    Frame2 = new QGroupBox(QStringLiteral("Default Language"), tab);
    cbxLangs = new QComboBox(Frame2);
    auto *defaults = new QVBoxLayout(Frame2);
    defaults->addWidget(new QLabel(QStringLiteral("Default for concept naming"), Frame2));
    defaults->addWidget(cbxLangs);

    Frame3 = new QGroupBox(QStringLiteral("Automatic naming"), tab);
    chkAddNames = new QCheckBox(QStringLiteral("Use automatic naming"), Frame3);
    chkAddNames->setToolTip(QStringLiteral("Names will be added for the default language"));
    // optAsIs and optConvert share Frame3 and exclude each other; the check box in the same frame
    // is not part of that group.
    optAsIs = new QRadioButton(QStringLiteral("Same as Identifier"), Frame3);
    optConvert = new QRadioButton(QStringLiteral("Remove naming restrictions"), Frame3);
    // Only a click of the user's: filling the dialog ticks the box without a word.
    QObject::connect(chkAddNames, &QCheckBox::clicked, Frame3, ui::command(window(), [this] { chkAddNames_Click(); }));
    auto *naming = new QVBoxLayout(Frame3);
    naming->addWidget(chkAddNames);
    naming->addWidget(optAsIs);
    naming->addWidget(optConvert);

    auto *side = new QVBoxLayout;
    side->addWidget(Frame2);
    side->addWidget(Frame3);
    side->addStretch();
    auto *row = new QHBoxLayout(tab);
    row->addWidget(lvwLangs, 1);
    row->addLayout(side);
}

// ---- Loading and unloading ---------------------------------------------------------------

void frmOntoOptions::Form_Load()
{
    // The cursors must exist before the fill calls below, which walk them.
    RSSubsets.emplace(OntologyDB, QStringLiteral("Subsets"), QStringLiteral("Subset_ID"));
    FillSubsetList();
    // FillLinkedTermbases requeries this cursor before it reads it.
    RSTermBases.emplace(OpenTermbaseLinkRows());
    FillLinkedTermbases();
    fillLanguages();
    // Last, after fillLanguages, which has already selected the default language in cbxLangs.
    showOptions();
}

// Both cursors are dropped, and a later load opens them again in Form_Load.
void frmOntoOptions::Form_Unload(bool &)
{
    RSSubsets.reset();
    RSTermBases.reset();
}

void frmOntoOptions::fillLanguages()
{
    // Both lists are cleared so that a second fill does not show every language twice.
    cbxLangs->clear();
    lvwLangs->clear();
    lvwLangs->setColumnWidth(0, ui::twipsToPixels(1410));
    lvwLangs->setColumnWidth(1, ui::twipsToPixels(700));
    for (const LanguageRow &language : GetLanguages()) {
        auto *item = new QTreeWidgetItem(lvwLangs, {language.name, language.id});
        // Checkable but never editable; the tick marks a working language.
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(0, language.show ? Qt::Checked : Qt::Unchecked);
        // Each combo item carries the language id as its data, which chosenOptions and cmdOK_Click
        // read back.
        cbxLangs->addItem(language.name, language.id);
    }
    // If DefLang is not among the languages, findData gives -1 and the combo has no selection;
    // chosenOptions then keeps the stored DefLang.
    cbxLangs->setCurrentIndex(cbxLangs->findData(OntologyInfo.DefLang));
}

void frmOntoOptions::showOptions()
{
    // A maximum the option cannot hold leaves the box as designed.
    if (typedMaxParents(QString::number(OntologyInfo.MaxParents)))
        txtNoParents->setText(QString::number(OntologyInfo.MaxParents));
    (OntologyInfo.ListTop == 1 ? optMy : OntologyInfo.ListTop == 2 ? optTop : optEvery)->setChecked(true);
    // ListTop 1 selects optMy and 2 selects optTop; any other value selects optEvery.
    chkNameRestrict->setChecked(OntologyInfo.Naming);

    const bool naming = OntologyInfo.AutoName != 0;
    chkAddNames->setChecked(naming);
    optAsIs->setEnabled(naming);
    optConvert->setEnabled(naming);
    // With naming off, neither radio button is checked; chkAddNames_Click chooses optAsIs once the
    // box is ticked.
    if (naming)
        (OntologyInfo.AutoName == 1 ? optAsIs : optConvert)->setChecked(true);
}

// ---- Misc Options and Languages ----------------------------------------------------------

namespace {

// A snapshot of the dialog: the full record to store, plus one (ISO id, ticked) pair for each
// language row.
struct ChosenOptions {
    OntologyInfoRecord info;
    std::vector<std::pair<QString, bool>> shown;  // Lang_ID, working language
};

ChosenOptions chosenOptions(const frmOntoOptions &d)
{
    // Starts from OntologyInfo, so fields these tabs do not show are carried over unchanged.
    // ActiveSet is one of them; cmdActivate_Click sets it directly.
    ChosenOptions c{OntologyInfo, {}};
    // Text that is not a valid maximum keeps the stored value, although cmdOK_Click rejects it
    // before this call.
    c.info.MaxParents = typedMaxParents(d.txtNoParents->text()).value_or(OntologyInfo.MaxParents);
    // With no radio button checked, 3 (everything, including relationships) is stored.
    c.info.ListTop = d.optMy->isChecked() ? 1 : d.optTop->isChecked() ? 2 : 3;
    const QString defLang = d.cbxLangs->currentData().toString();
    if (!defLang.isEmpty())
        c.info.DefLang = defLang;
    c.info.Naming = d.chkNameRestrict->isChecked();
    // A ticked box with neither mode checked stores 1.
    c.info.AutoName = !d.chkAddNames->isChecked() ? 0 : d.optConvert->isChecked() ? 2 : 1;
    for (int i = 0; i < d.lvwLangs->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = d.lvwLangs->topLevelItem(i);
        c.shown.push_back({item->text(1), item->checkState(0) == Qt::Checked});
    }
    return c;
}

}  // namespace

// Nothing is stored unless the maximum is valid. The check is made here because
// txtNoParents_Change only corrects values above 9.
void frmOntoOptions::cmdOK_Click()
{
    if (!typedMaxParents(txtNoParents->text())) {
        ui::msgBox(QStringLiteral("The maximum number of parents must be a whole number from 1 to 9."),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
        // fraParents' parent is the Misc Options page, so this brings the focused box into view.
        SSTab1->setCurrentWidget(fraParents->parentWidget());
        txtNoParents->setFocus();
        return;
    }
    // The default language is always a working language.
    const QString defLang = cbxLangs->currentData().toString();
    // The tick is set before chosenOptions runs, so that function picks it up. An empty default
    // language ticks nothing.
    for (int i = 0; i < lvwLangs->topLevelItemCount(); ++i)
        if (!defLang.isEmpty() && lvwLangs->topLevelItem(i)->text(1) == defLang)
            lvwLangs->topLevelItem(i)->setCheckState(0, Qt::Checked);
    // Stored before the dialog goes: a failure leaves it up with the user's choices.
    const ChosenOptions chosen = chosenOptions(*this);
    // The languages are written before OntologyInfo, so if this call throws, OntologyInfo is left
    // as it was.
    SetShownLanguages(chosen.shown);
    OntologyInfo = chosen.info;
    // Read through confirmed().
    m_confirmed = true;
    hide();
}

void frmOntoOptions::cmdCancel_Click()
{
    // Nothing has been written, so Cancel only records the answer and hides the dialog.
    m_confirmed = false;
    hide();
}

void frmOntoOptions::chkAddNames_Click()
{
    // The two mode buttons follow the tick, enabled only while it is on.
    const bool on = chkAddNames->isChecked();
    optAsIs->setEnabled(on);
    optConvert->setEnabled(on);
    if (!on)
        return;
    // A tick without a mode would store none: the plain one is taken until the user picks.
    if (!optAsIs->isChecked() && !optConvert->isChecked())
        optAsIs->setChecked(true);
    // The lines are joined with CRLF, and an empty entry gives a blank line before the last
    // sentence.
    ui::msgBox(QStringList{QStringLiteral("This option adds names to concepts as they are entered."),
                           QStringLiteral("Names are entered for the default language only."),
                           QStringLiteral("The options are the following:"),
                           QStringLiteral("- Remove naming restrictions: this is good if you are using the "),
                           QStringLiteral("'Apply naming restrictions' option: letters will be converted to "),
                           QStringLiteral("lower case and hyphens to blanks."),
                           QStringLiteral("- Same as Identifier: the concept's identifier will be kept as entered."),
                           QString(), QStringLiteral("These options also apply to batch conversions.")}
                   .join(QStringLiteral("\r\n")),
               ui::Buttons::Ok, ui::Icon::Information);
}

void frmOntoOptions::txtNoParents_Change()
{
    bool ok = false;
    // Only values above 9 are corrected here. For example, "12" shows the message and becomes "9";
    // that setText fires this handler again, but 9 passes. Zero, negative and non-numeric text
    // wait for OK.
    const int n = txtNoParents->text().trimmed().toInt(&ok);
    if (ok && n > highestMaxParents) {
        ui::msgBox(QStringLiteral("No way!"));
        txtNoParents->setText(QString::number(highestMaxParents));
    }
}

void frmOntoOptions::UpDown1_Change()
{
    // The warning fires only when the arrows land exactly on 3; higher values pass silently.
    if (UpDown1->value() == 3)
        ui::msgBox(QStringLiteral("It is highly advisable to restrict the maximum number of parents ") +
                       QStringLiteral("of each concept to 2!"),
                   ui::Buttons::Ok, ui::Icon::Exclamation);
}

// ---- The Options command ---------------------------------------------------------------

void RunOntologyOptions(ui::Form &owner)
{
    const auto dialog = ui::makeForm<frmOntoOptions>();
    try {
        // load runs Form_Load, whose cursors can raise a DbError, as can anything done while the
        // dialog is shown.
        dialog->load();
        dialog->showModal(owner);
    } catch (const db::DbError &e) {
        ui::errorBox(e.description());
    }
    // Reached after a DbError too, because the catch only reports it. Unloading drops the cursors.
    dialog->unload();
}
