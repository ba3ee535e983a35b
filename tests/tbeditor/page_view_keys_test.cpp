// The keys a reader uses in the page view, in every window that shows one: the navigator,
// the termbase editor's browse mode and the help on data categories.

#include "ElementsFixture.h"
#include "publish/OutputFolder.h"
#include "publish/PageView.h"
#include "publish/frmOntoNav.h"
#include "support/UserKeys.h"
#include "tbeditor/frmDCHelp.h"
#include "termbase/TermbasePaths.h"
#include "ui/App.h"

#include <QScrollBar>
#include <QTest>
#include <functional>

namespace {

// A page longer than any window: line 0 at its top, the last line at its end.
QByteArray longPage(const char *what)
{
    QByteArray html = "<html><body>";
    for (int i = 0; i < 400; ++i)
        html += "<p>" + QByteArray(what) + " line " + QByteArray::number(i) + "</p>";
    return html + "</body></html>";
}

void writePage(const QString &path, const QByteArray &html)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(html);
}

class PageViewKeysTest : public ElementsTest {
protected:
    // The window's page view, shown with the long page, the window active and the focus
    // in the view as a click into the page puts it.
    void focusPage(PageView &view)
    {
        QWidget *window = view.window();
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !view.pageComing(); }));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_EQ(QApplication::focusWidget(), &view);
        ASSERT_GT(view.verticalScrollBar()->maximum(), 0) << "the page is longer than the view";
    }
};

}  // namespace

TEST_F(PageViewKeysTest, HomeAndEndWithOrWithoutCtrlGoToTheTopAndTheEndInEveryWindow)
{
    struct Window {
        const char *what;
        std::function<PageView *()> show;  // the window with the long page
    } windows[] = {
        {"navigator",
         [this]() -> PageView * {
             writePage(QDir(OntologyPublishFolder()).filePath("ALL.html"), longPage("navigator"));
             main->mnuToolsOntoNav_Click();
             return ui::forms().first<frmOntoNav>()->Browser;
         }},
        {"browse mode",
         [this]() -> PageView * {
             const qint64 dog = entry("DOG");
             QDir().mkpath(TermbasePublishFolder());
             writePage(QDir(TermbasePublishFolder()).filePath("DOG.html"), longPage("entry"));
             editor->SetBrowseMode();
             click(dog);
             return editor->Browser;
         }},
        {"data-category help",
         [this]() -> PageView * {
             writePage(QDir(ui::appPath()).filePath("DCHelp.html"), longPage("help"));
             editor->ToolBar1_ButtonClick("help");
             return ui::forms().first<frmDCHelp>()->Browser;
         }},
    };
    struct Key {
        const char *what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool toEnd;
    } const keys[] = {
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, true},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, false},
        {"End", Qt::Key_End, Qt::NoModifier, true},
        {"Home", Qt::Key_Home, Qt::NoModifier, false},
        {"keypad Ctrl+End", Qt::Key_End, Qt::ControlModifier | Qt::KeypadModifier, true},
        {"keypad Ctrl+Home", Qt::Key_Home, Qt::ControlModifier | Qt::KeypadModifier, false},
    };
    for (const Window &w : windows) {
        SCOPED_TRACE(w.what);
        PageView *view = w.show();
        ASSERT_TRUE(view);
        focusPage(*view);
        QScrollBar &bar = *view->verticalScrollBar();
        for (const Key &k : keys) {
            SCOPED_TRACE(k.what);
            bar.setValue(bar.maximum() / 2);
            keys::press(k.key, k.modifiers);
            EXPECT_EQ(bar.value(), k.toEnd ? bar.maximum() : bar.minimum());
        }
    }
}
