#include "support/ScriptedMessageBoxes.h"
#include "db/Error.h"
#include "ui/Channel.h"
#include "ui/CommandBoundary.h"
#include "ui/MousePointer.h"

#include <QProgressBar>
#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(CommandBoundary, AFailureIsReportedOnceWhereQtCalledInAndTheWindowIsRestored)
{
    struct Case {
        const char *name;
        std::function<void()> failure;
        QString message;
    } cases[] = {
        {"an engine error", [] { throw db::DbError(db::err::ReadOnly, "Cannot update."); }, "Cannot update."},
        {"another exception", [] { throw std::runtime_error("disk full"); }, "The command failed: disk full"},
        {"anything else", [] { throw 42; }, "The command failed for an unknown reason."},
    };
    // Where the failing body runs, inside a command of the window.
    struct Inside {
        const char *name;
        std::function<void(QWidget &window, const std::function<void()> &body)> run;
        bool outerGoesOn;  // the command around it goes on once the failure is reported
    } insides[] = {
        // Qt calls in again from inside the command (a dialog's button in its modal loop):
        // the failure ends there, and the dialog the outer command shows stays up.
        {"a command Qt runs inside the command",
         [](QWidget &window, const std::function<void()> &body) { ui::runCommand(&window, body); }, true},
        // The program calls a channel's handler itself: a failure stops the whole command.
        {"a channel the command writes",
         [](QWidget &window, const std::function<void()> &body) {
             ui::Channel channel;
             channel.onChange(ui::partOfCommand(&window, body));
             channel.setCaption("go");
         },
         false},
    };
    for (const Inside &inside : insides)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(inside.name) + ", " + c.name);
            QWidget window;
            auto *bar = new QProgressBar(&window);
            bar->setRange(0, 10);
            QWidget wait;
            wait.show();
            ui::registerWaitWindow(&wait);
            ScriptedMessageBoxes boxes;
            boxes.expect(c.message);
            bool wentOn = false;
            ui::runCommand(&window, [&] {
                ui::setScreenMousePointer(ui::MousePointer::Hourglass);
                bar->setValue(5);
                inside.run(window, c.failure);
                wentOn = true;
            });
            EXPECT_EQ(wentOn, inside.outerGoesOn);
            EXPECT_EQ(boxes.asked().size(), 1u);
            EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Default);
            EXPECT_EQ(bar->value(), bar->minimum() - 1);
            EXPECT_FALSE(wait.isVisible());
        }
}

TEST(CommandBoundary, AConnectedSlotReceivesTheSignalsArguments)
{
    QWidget window;
    QProgressBar bar(&window);
    int seen = -1;
    QObject::connect(&bar, &QProgressBar::valueChanged, &window, ui::command(&window, [&](int v) { seen = v; }));
    bar.setValue(3);
    EXPECT_EQ(seen, 3);
}
