/*
 * Checks that the pointer set for the screen and for one window reads back as set, and that
 * MousePointerGuard puts each pointer back when its scope ends, whether by a thrown error or
 * normally.
 */
#include "ui/Form.h"
#include "ui/MousePointer.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {
class PlainForm : public ui::Form {
public:
    PlainForm() : Form(new QWidget) {}
};
}  // namespace

TEST(MousePointer, SetAndReadForTheScreenAndAWindow)
{
    const auto form = ui::makeForm<PlainForm>();
    // The list goes back to Hourglass after Arrow and ends on Default, so both a return to an
    // earlier value and a return to the starting pointer are read back.
    for (ui::MousePointer p : {ui::MousePointer::Hourglass, ui::MousePointer::Arrow, ui::MousePointer::Hourglass,
                               ui::MousePointer::Default}) {
        SCOPED_TRACE(int(p));
        ui::setScreenMousePointer(p);
        form->setMousePointer(p);
        EXPECT_EQ(ui::screenMousePointer(), p);
        EXPECT_EQ(form->mousePointer(), p);
    }
}

TEST(MousePointer, TheGuardRestoresThePointerWhenAnErrorUnwinds)
{
    const auto form = ui::makeForm<PlainForm>();
    form->setMousePointer(ui::MousePointer::Arrow);
    try {
        ui::MousePointerGuard screen(ui::MousePointer::Hourglass);
        ui::MousePointerGuard window(*form, ui::MousePointer::Hourglass);
        EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Hourglass);
        EXPECT_EQ(form->mousePointer(), ui::MousePointer::Hourglass);
        throw std::runtime_error("the command failed");
    } catch (const std::runtime_error &) {
    }
    // The unwinding destroyed both guards: the screen is back at Default and the window at the
    // Arrow set before the guards.
    EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Default);
    EXPECT_EQ(form->mousePointer(), ui::MousePointer::Arrow);

    {
        ui::MousePointerGuard outer(ui::MousePointer::Hourglass);
        {
            // When the inner guard is destroyed it must restore Hourglass, the value outer set,
            // not the screen's first pointer.
            ui::MousePointerGuard inner(ui::MousePointer::Arrow);
        }
        EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Hourglass) << "guards nest";
    }
    EXPECT_EQ(ui::screenMousePointer(), ui::MousePointer::Default);
}
