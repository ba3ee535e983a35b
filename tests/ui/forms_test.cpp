/*
 * Tests the form collection and form lifetimes: load order, lookup by type and caption, hiding
 * versus unloading, closing by the frame, Esc and the close box pressing Cancel, nested modal
 * shows, and that no watcher reaches a form once its members are destroyed. The test forms append
 * each load and unload to the shared `events` list, and the fixture clears that list before each
 * test, so most assertions compare the exact sequence of lifecycle calls. Forms are made only
 * through ui::makeForm. Modal shows are driven by ScriptedModals, which runs one queued script per
 * form shown modally and reports shows without a script and scripts never used.
 */
#include "support/FormsCleanup.h"
#include "support/ScriptedModals.h"
#include "support/UserKeys.h"
#include "ui/CommandBoundary.h"
#include "ui/Form.h"
#include "ui/Forms.h"

#include <QDialog>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// Shared log of lifecycle calls across all test forms; tests narrow it with filter("unload") or
// filter("cancel") when other entries would get in the way.
QStringList events;

class TestForm : public ui::Form {
public:
    // The window defaults to a plain QWidget; NamesForm passes a QDialog instead. The caption is
    // set in the body, after the base Form has taken the window.
    explicit TestForm(const QString &caption, QWidget *window = new QWidget) : Form(window)
    {
        setCaption(caption);
    }
    // Member initializers run after the Form base is built, so window() is already valid here; the
    // tests read this box after an unload to show that controls outlive it.
    QLineEdit *txtValue = new QLineEdit(window());
    // Copied into `cancel` at the end of Form_Unload, so true makes every unload or close-box
    // attempt leave the form loaded.
    bool cancelUnload = false;
    // Runs inside the unload before the cancel is decided, which lets one form unload another
    // while it is itself unloading.
    std::function<void()> whenUnloading;

protected:
    void Form_Load() override { events << "load " + caption(); }
    void Form_Unload(bool &cancel) override
    {
        // Logged before the cancel is applied, so a refused unload still appears; the
        // frame-closing test expects "unload Note" twice for one refusal and one success.
        events << "unload " + caption();
        if (whenUnloading)
            whenUnloading();
        cancel = cancelUnload;
    }
};

class MainForm : public TestForm {
public:
    MainForm() : TestForm("Ontology Editor") {}
};
class PickerForm : public TestForm {
public:
    explicit PickerForm(const QString &caption = "Add ISA link") : TestForm(caption) {}
};
class NamesForm : public TestForm {
public:
    NamesForm() : TestForm("Naming & Defining", new QDialog) {}
    // The cast holds because the only constructor hands the base a new QDialog.
    QDialog *dialog() const { return static_cast<QDialog *>(window()); }
};

// A window whose Cancel hides it, as the find window's does.
class CancelForm : public TestForm {
public:
    explicit CancelForm(QWidget *window) : TestForm("Find", window)
    {
        // Registered as the cancel button, so Esc and the close box press it; its handler only
        // hides, so the form stays loaded afterwards.
        cmdCancel = new QPushButton("&Cancel", this->window());
        setCancelButton(cmdCancel);
        QObject::connect(cmdCancel, &QPushButton::clicked, [this] {
            events << "cancel";
            hide();
        });
    }
    QPushButton *cmdCancel;
};

class Forms : public ::testing::Test {
protected:
    void SetUp() override { events.clear(); }
    FormsCleanup cleanup;
};

// Captions in the order the given forms appear, for comparing snapshots with one assertion.
QStringList captions(const std::vector<std::shared_ptr<ui::Form>> &forms)
{
    QStringList out;
    for (const auto &f : forms)
        out << f->caption();
    return out;
}

}  // namespace

TEST_F(Forms, TheCollectionKeepsLoadOrderAndFindsByType)
{
    auto main = ui::makeForm<MainForm>();
    auto picker = ui::makeForm<PickerForm>();
    auto second = ui::makeForm<PickerForm>("Add Domain");
    auto names = ui::makeForm<NamesForm>();
    main->load();
    second->load();
    picker->show();  // showing loads
    main->load();    // loading twice changes nothing
    names->load();

    EXPECT_EQ(events, (QStringList{"load Ontology Editor", "load Add Domain", "load Add ISA link",
                                   "load Naming & Defining"}));
    // Four, not five: the second main->load() adds nothing to the collection.
    ASSERT_EQ(ui::forms().count(), 4);
    EXPECT_EQ(ui::forms().at(0), main) << "the form loaded first is form 0";
    EXPECT_EQ(captions(ui::forms().snapshot()),
              (QStringList{"Ontology Editor", "Add Domain", "Add ISA link", "Naming & Defining"}));

    // Results keep load order, so the "Add Domain" picker, loaded before the shown one, comes
    // first.
    const auto pickers = ui::forms().ofType<PickerForm>();
    ASSERT_EQ(pickers.size(), 2u);
    EXPECT_EQ(pickers[0], second);
    EXPECT_EQ(pickers[1], picker);
    EXPECT_EQ(ui::forms().first<NamesForm>(), names);
    // ofType matches derived classes too: every form here derives from TestForm.
    EXPECT_EQ(ui::forms().ofType<TestForm>().size(), 4u);

    EXPECT_EQ(ui::forms().findByCaption("Add Domain"), second);
    // A leading "*" matches any prefix; the "* LINK" lookup returning nullptr shows the match is
    // case-sensitive.
    EXPECT_EQ(ui::forms().findByCaption("* link"), picker);
    EXPECT_EQ(ui::forms().findByCaption("Naming & Defining"), names);
    EXPECT_EQ(ui::forms().findByCaption("* LINK"), nullptr);

    second->unload();
    EXPECT_EQ(captions(ui::forms().snapshot()), (QStringList{"Ontology Editor", "Add ISA link", "Naming & Defining"}));
    // With one PickerForm still loaded, loadedOrNew returns it; once that one is unloaded it makes
    // a fresh, unloaded one.
    EXPECT_EQ(ui::loadedOrNew<PickerForm>(), picker) << "the loaded one while there is one";
    picker->unload();
    const auto fresh = ui::loadedOrNew<PickerForm>();
    EXPECT_NE(fresh, picker);
    EXPECT_FALSE(fresh->isLoaded());
}

TEST_F(Forms, ALoopOverTheSnapshotSurvivesFormsUnloadingOthers)
{
    auto main = ui::makeForm<MainForm>();
    auto tbeditor = ui::makeForm<TestForm>("TermBase Editor");
    auto find = ui::makeForm<PickerForm>("Find");
    auto note = ui::makeForm<TestForm>("Note");
    for (const auto &f : {std::static_pointer_cast<TestForm>(main), std::static_pointer_cast<TestForm>(find), tbeditor,
                          note})
        f->load();
    tbeditor->whenUnloading = [&] { find->unload(); };  // the editor takes its own windows with it
    note->cancelUnload = true;

    // The snapshot is a copy, so unloads inside the loop cannot disturb it. Load order is main,
    // find, tbeditor, note; walking down to index 1 tries note (cancelled), then tbeditor (which
    // unloads find), then find, already gone, leaving main untouched.
    const auto open = ui::forms().snapshot();
    for (size_t i = open.size() - 1; i >= 1; --i)
        open[i]->unload();

    EXPECT_EQ(events.filter("unload"), (QStringList{"unload Note", "unload TermBase Editor", "unload Find"}))
        << "each form unloads once, the one already gone is skipped";
    EXPECT_EQ(captions(ui::forms().snapshot()), (QStringList{"Ontology Editor", "Note"}))
        << "a form that cancels its unload stays";
    EXPECT_TRUE(note->isLoaded());
    note->cancelUnload = false;  // the next test starts with no form open
}

TEST_F(Forms, HideKeepsTheFormLoadedAndUnloadKeepsItReadable)
{
    auto main = ui::makeForm<MainForm>();
    auto picker = ui::makeForm<PickerForm>();
    main->show();
    picker->show();
    picker->txtValue->setText("CAR");

    picker->hide();
    EXPECT_TRUE(picker->isLoaded());
    EXPECT_FALSE(picker->isShown());
    EXPECT_FALSE(picker->window()->isVisible());
    EXPECT_EQ(picker->txtValue->text(), "CAR");

    // Unloading removes the form from the collection but not its widgets, which stay readable
    // through the caller's shared_ptr.
    picker->unload();
    EXPECT_FALSE(picker->isLoaded());
    EXPECT_EQ(ui::forms().count(), 1);
    EXPECT_EQ(picker->txtValue->text(), "CAR") << "the caller reads the controls after the unload";
    picker->unload();  // again: nothing runs
    EXPECT_EQ(events.filter("unload"), QStringList{"unload Add ISA link"});
}

TEST_F(Forms, AFormThatUnloadsItselfLivesUntilTheEventLoopRuns)
{
    // A weak pointer, so the test itself does not keep the form alive; after the scope only the
    // open-forms collection holds it.
    std::weak_ptr<PickerForm> watch;
    {
        auto picker = ui::makeForm<PickerForm>("Add Attribute");
        picker->show();  // modeless, and nobody but the open forms keeps it
        watch = picker;
    }
    ASSERT_FALSE(watch.expired());
    QString readAfterUnload;
    QObject::connect(watch.lock()->txtValue, &QLineEdit::returnPressed, [&] {
        // A raw pointer, as a handler has, so nothing in the handler keeps the form alive past its
        // own unload.
        auto self = watch.lock().get();  // what a handler of the form has: the form itself
        self->unload();
        readAfterUnload = self->txtValue->text();
    });
    watch.lock()->txtValue->setText("PART-OF");
    keys::focusBox(watch.lock()->txtValue);
    keys::press(Qt::Key_Return);
    EXPECT_EQ(readAfterUnload, "PART-OF");
    EXPECT_FALSE(watch.expired()) << "released by the event loop, not in mid-handler";
    // Frees the forms whose unload left their release for later, which the test expects the event
    // loop to do.
    FormsCleanup::releaseUnloaded();
    EXPECT_TRUE(watch.expired());
}

TEST_F(Forms, ClosingByTheFrameIsUnloading)
{
    auto main = ui::makeForm<MainForm>();
    auto note = ui::makeForm<TestForm>("Note");
    main->show();
    note->show();
    note->cancelUnload = true;
    note->window()->close();  // the close box
    // The close-box attempt ran Form_Unload, which refused, so the window stays visible and shown.
    EXPECT_TRUE(note->isShown()) << "the form refused to unload";
    EXPECT_TRUE(note->window()->isVisible());

    note->cancelUnload = false;
    note->window()->close();
    EXPECT_FALSE(note->isLoaded());
    EXPECT_FALSE(note->window()->isVisible());
    EXPECT_EQ(events.filter("unload"), (QStringList{"unload Note", "unload Note"}));
}

TEST_F(Forms, EscAndTheCloseBoxPressTheCancelButton)
{
    // Esc goes to the focus widget, which each case first puts on txtValue.
    const auto escape = [](CancelForm &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    const auto closeBox = [](CancelForm &f) { f.window()->close(); };
    struct Case {
        const char *name;
        bool dialog;
        bool cancelEnabled;
        std::function<void(CancelForm &)> user;
        bool shownAfter;
    } cases[] = {
        {"Esc in a dialog", true, true, escape, false},
        {"Esc in a plain window", false, true, escape, false},
        {"the close box of a dialog", true, true, closeBox, false},
        {"the close box of a plain window", false, true, closeBox, false},
        {"Esc while Cancel is disabled", true, false, escape, true},
        {"the close box while Cancel is disabled", true, false, closeBox, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        // Each case is tried on both a QDialog and a plain QWidget window, since the two handle
        // Esc and closing differently.
        auto find = ui::makeForm<CancelForm>(c.dialog ? new QDialog : new QWidget);
        find->cmdCancel->setEnabled(c.cancelEnabled);
        find->show();
        QApplication::setActiveWindow(find->window());
        ASSERT_TRUE(QTest::qWaitForWindowActive(find->window()));
        find->txtValue->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), find->txtValue);

        c.user(*find);
        EXPECT_EQ(find->isShown(), c.shownAfter);
        EXPECT_EQ(find->window()->isVisible(), c.shownAfter);
        EXPECT_TRUE(find->isLoaded()) << "the window's Cancel hides it, and so does every way of leaving it";
        // Exactly one press of Cancel when it is enabled; none while it is disabled, and the
        // window then stays up.
        EXPECT_EQ(events.filter("cancel").size(), c.shownAfter ? 0 : 1);
        find->unload();
    }
}

TEST_F(Forms, ShowingAShownFormBringsItBack)
{
    auto navigator = ui::makeForm<TestForm>("Ontology Navigator");
    navigator->show();
    navigator->window()->showMinimized();
    EXPECT_TRUE(navigator->isShown()) << "minimized is still shown";
    // Showing again restores the minimized window without loading again, so events holds one load
    // only.
    navigator->show();
    EXPECT_FALSE(navigator->window()->isMinimized());
    EXPECT_TRUE(navigator->window()->isVisible());
    EXPECT_EQ(events, QStringList{"load Ontology Navigator"});
}

TEST_F(Forms, AModalShowReturnsWhenTheFormIsHiddenOrUnloaded)
{
    auto main = ui::makeForm<MainForm>();
    main->show();
    struct Case {
        const char *name;
        std::function<void(PickerForm &)> user;
        bool loadedAfter;
    } cases[] = {
        {"OK hides", [](PickerForm &f) { f.hide(); }, true},
        {"Cancel unloads", [](PickerForm &f) { f.unload(); }, false},
        {"the close box", [](PickerForm &f) { f.window()->close(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModals modals;
        // The script runs while the picker is up modally; showModal returns once the script hides
        // or unloads it.
        modals.expect<PickerForm>([&](PickerForm &f) {
            EXPECT_TRUE(f.isShown());
            EXPECT_TRUE(f.window()->isModal());
            f.txtValue->setText("WHEEL");
            c.user(f);
        });
        auto picker = ui::makeForm<PickerForm>();
        picker->showModal(*main);
        EXPECT_FALSE(modals.pending());
        EXPECT_FALSE(picker->isShown());
        EXPECT_EQ(picker->isLoaded(), c.loadedAfter);
        EXPECT_EQ(picker->txtValue->text(), "WHEEL");
        // The modal flag is cleared on return, so the same form shown later with show() is
        // modeless.
        EXPECT_FALSE(picker->window()->isModal()) << "a later modeless show is modeless";
    }
}

TEST_F(Forms, ModalShowsNest)
{
    auto main = ui::makeForm<MainForm>();
    auto addConcept = ui::makeForm<TestForm>("Add Concept");
    main->show();
    addConcept->show();

    ScriptedModals modals;
    QStringList order;
    modals
        .expect<PickerForm>([&](PickerForm &relation) {
            order << "relation shown";
            auto inverse = ui::makeForm<NamesForm>();
            inverse->showModal(relation);  // a dialog of the dialog
            order << "inverse returned: " + inverse->txtValue->text();
            relation.hide();
        })
        .expect<NamesForm>([&](NamesForm &inverse) {
            order << "inverse shown";
            inverse.txtValue->setText("WHOLE-OF");
            inverse.hide();
        });
    auto relation = ui::makeForm<PickerForm>("Add Relation");
    relation->showModal(*addConcept);
    order << "relation returned";
    EXPECT_EQ(order, (QStringList{"relation shown", "inverse shown", "inverse returned: WHOLE-OF",
                                  "relation returned"}));
}

TEST_F(Forms, AModalShowWithoutItsScriptFailsInsteadOfHanging)
{
    auto main = ui::makeForm<MainForm>();
    main->show();
    struct Case {
        const char *name;
        std::function<void(ScriptedModals &)> queue;
        const char *failure;
    } cases[] = {
        {"no script", [](ScriptedModals &) {}, "PickerForm \"Add ISA link\""},
        {"a script for another form", [](ScriptedModals &m) { m.expect<NamesForm>([](NamesForm &) {}); },
         "NamesForm was expected"},
        {"the script leaves it shown", [](ScriptedModals &m) { m.expect<PickerForm>([](PickerForm &) {}); },
         "still shown after its script"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModals modals;
        c.queue(modals);
        auto picker = ui::makeForm<PickerForm>();
        // Each case must report a non-fatal failure with that text rather than block, and the form
        // is then closed as by its frame.
        EXPECT_NONFATAL_FAILURE(picker->showModal(*main), c.failure);
        EXPECT_FALSE(picker->isLoaded()) << "closed, as by its frame";
    }
    // A queued script that no modal show used is reported when the ScriptedModals goes away.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedModals unused;
            unused.expect<PickerForm>([](PickerForm &) {});
        },
        "was never shown");
}

TEST_F(Forms, ADialogHiddenByItsOwnCodeEndsTheModalShowAndEscUnloadsOneWithoutCancel)
{
    auto main = ui::makeForm<MainForm>();
    main->show();
    struct Case {
        const char *name;
        std::function<void(NamesForm &)> user;
        bool loadedAfter;  // hidden, and so read as confirmed
    } cases[] = {
        {"its own code hides it", [](NamesForm &f) { f.dialog()->accept(); }, true},
        {"Esc, as the close box does", [](NamesForm &f) { QTest::keyClick(f.txtValue, Qt::Key_Escape); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedModals modals;
        modals.expect<NamesForm>(c.user);
        auto names = ui::makeForm<NamesForm>();
        names->showModal(*main);
        EXPECT_FALSE(modals.pending());
        EXPECT_EQ(names->isLoaded(), c.loadedAfter);
        EXPECT_FALSE(names->isShown());
        // Unloaded in both cases so each case starts with only the main form loaded.
        names->unload();
    }
}

TEST_F(Forms, AModalShowNeedsARunner)
{
    auto main = ui::makeForm<MainForm>();
    auto picker = ui::makeForm<PickerForm>();
    // Without a runner showModal throws std::logic_error rather than showing.
    ui::setModalRunner(nullptr);
    EXPECT_THROW(picker->showModal(*main), std::logic_error);
    // A form made otherwise would have its window go after its members.
    EXPECT_THROW(TestForm onTheStack("not made by makeForm"), std::logic_error);
}

namespace {

// Set once a form's own members are gone; what calls into the form after that reads them.
bool membersGone = false;
// What the watchers reached, in order, each entry marked if the form's members were already gone.
QStringList reached;

// A window whose search box is watched the ways the program's windows watch theirs.
class WatchedForm : public ui::Form {
public:
    // Wires two watchers on the search box, an event filter and a focusChanged connection, so the
    // last test can check both stop at destruction.
    WatchedForm() : Form(new QWidget)
    {
        QWidget *w = window();
        txtSearch = new QLineEdit(w);
        new QLineEdit(w);  // somewhere for the focus to go
        txtSearch->installEventFilter(new SearchEvents(*this));
        // ui::command wraps the slot; the connection's context is the window, so Qt drops it when
        // the window is destroyed.
        QObject::connect(qApp, &QApplication::focusChanged, w, ui::command(w, [this](QWidget *old, QWidget *) {
                             if (old == txtSearch)
                                 reach("a connection");
                         }));
    }
    // Runs before the base Form destructor, so any call reaching the form while the base tears
    // down the window is logged as "after the members went".
    ~WatchedForm() override { membersGone = true; }

    QLineEdit *txtSearch;

private:
    void reach(const QString &what) { reached << (membersGone ? what + " after the members went" : what); }

    class SearchEvents : public ui::EventFilter {
    public:
        explicit SearchEvents(WatchedForm &form) : EventFilter(form.window(), form.window()), m_form(form) {}

    protected:
        bool filter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::FocusOut)
                m_form.reach("an event filter");
            // Returning false lets the focus-out event still reach the box.
            return false;
        }

    private:
        WatchedForm &m_form;
    };
};

}  // namespace

TEST_F(Forms, NothingCallsIntoAFormOnceItsMembersAreGone)
{
    membersGone = false;
    reached.clear();
    auto form = ui::makeForm<WatchedForm>();
    keys::focusBox(form->txtSearch);
    // Clearing focus sends FocusOut to the filter and focusChanged to the connection, in that
    // order.
    form->txtSearch->clearFocus();
    EXPECT_EQ(reached, (QStringList{"an event filter", "a connection"})) << "both watch the box";

    // The window goes with the focus in the box: the box loses it as it goes, and neither
    // its filter nor its connection may reach the form then.
    reached.clear();
    keys::focusBox(form->txtSearch);
    // Drops the last owner while the box still has focus, so focus leaves it during the teardown.
    form.reset();
    EXPECT_TRUE(membersGone);
    // An empty list: neither watcher reached the form during destruction, whether before or after
    // its members went.
    EXPECT_EQ(reached, QStringList{});
}
