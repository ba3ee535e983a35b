// A command whose work grows with the data keeps every window painting while its work
// goes on, and no window closes under it: each command here is run as the user runs it,
// with the termbase editor open on a linked termbase, over enough concepts that its work
// takes many paint intervals; a timer that fires at every turn of the event loop looks,
// while the hourglass shows, at the files as another program reads them.

#include "tbeditor/TBEditorFixture.h"
#include "editor/frmNames.h"
#include "termbase/LinkedFiles.h"
#include "tools/frmImport.h"
#include "tools/frmOntoOptions.h"
#include "ui/MousePointer.h"

#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <functional>

namespace {

using ui::Answer;

constexpr int Many = 12000;
// The linked termbase takes added concepts fast: an import needs more to take a while there.
constexpr int ManyImported = 40000;

class LongCommandTest : public TBEditorTest {
protected:
    // Many concepts below parent with plain statements, fanOut to a parent, as another
    // program writes them: "<prefix>-1" to "<prefix>-<count>".
    void plant(const QString &parent, const QString &prefix, int count, int fanOut, int subset = 1)
    {
        db::Transaction tx(OntologyDB);
        for (int k = 1; k <= count; ++k) {
            const QString id = QStringLiteral("%1-%2").arg(prefix).arg(k);
            OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES (?, 1, ?)", {id, subset});
            OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES (?, ?)",
                               {id, k <= fanOut ? parent : QStringLiteral("%1-%2").arg(prefix).arg((k - 1) / fanOut)});
        }
        tx.commit();
    }

    // The hourglass shows on some window: a command is running.
    static bool hourglass()
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(), [](const QWidget *w) {
            return w->isVisible() && ui::mousePointer(*w) == ui::MousePointer::Hourglass;
        });
    }

    // Runs the command with a timer that fires at every turn of the event loop: the first
    // turn while the hourglass shows and the work is under way closes the main window.
    struct Watched {
        int turnsUnderWay = 0;
        bool closedUnderWay = false;
    };
    Watched watch(const std::function<void()> &run, const std::function<bool()> &underWay)
    {
        Watched w;
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            if (w.turnsUnderWay > 0 || !hourglass() || !underWay())
                return;
            ++w.turnsUnderWay;
            // The user closes the main window meanwhile.
            w.closedUnderWay = main->window()->close() || !main->window()->isVisible();
        });
        turns.start();
        run();
        return w;
    }

    static bool holds(const QString &path, const QString &table, const QString &identifier)
    {
        return !fileValue(path, QStringLiteral("SELECT 1 FROM %1 WHERE Concept = ?").arg(table), {identifier}).isNull();
    }
};

}  // namespace

TEST_F(LongCommandTest, TheWindowsPaintWhileTheWorkGoesOnAndNoneCloses)
{
    OntologyDB.execute("INSERT INTO Subsets (Subset_ID, Subset) VALUES (2, 'Many')");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('DEEP', 1, 1), ('WIDE', 1, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('DEEP', 'OBJECT'), ('WIDE', 'OBJECT')");
    plant("DEEP", "DEEP", Many, 8);
    plant("WIDE", "WIDE", Many, Many);
    plant("OBJECT", "SUB", Many, 8, 2);
    newTermbase("Kin");  // linked: it takes every concept
    const QString termbase = TermbasePath;
    ASSERT_TRUE(conceptsOf(termbase).contains(QStringLiteral("DEEP-%1").arg(Many)));
    main->InitRSListConcepts();
    main->show();
    QByteArray imported;
    for (int k = 1; k <= ManyImported; ++k)
        imported += QStringLiteral("(NEW-%1 IS-A VALUE %2 1)\r\n")
                        .arg(k)
                        .arg(k == 1 ? QStringLiteral("OBJECT") : QStringLiteral("NEW-%1").arg(k / 2))
                        .toUtf8();
    const QString importFile = dir.write("many.oxp", imported);

    struct Case {
        const char *what;
        std::function<void()> run;
        // While the hourglass shows: the command's own work is still under way, as the
        // files stand for another program.
        std::function<bool()> underWay;
        std::function<bool()> done;
    } cases[] = {
        {"Delete, a concept with many descendants",
         [&] {
             main->GoToConcept("DEEP");
             boxes.expect("Are you sure you want to delete this concept?", Answer::Yes);
             main->mnuConceptDelete->trigger();
         },
         [&] { return holds(OntologyPath, "CONCEPTS", "DEEP"); },
         [&] {
             return !holds(OntologyPath, "CONCEPTS", QStringLiteral("DEEP-%1").arg(Many)) &&
                    !holds(termbase, "CONCEPTS", QStringLiteral("DEEP-%1").arg(Many));
         }},
        {"Rename, a concept with many children",
         [&] {
             main->GoToConcept("WIDE");
             modals.expect<frmNames>([](frmNames &d) {
                 d.txtConcept->setText("BROAD");
                 d.cmdOK->click();
             });
             main->mnuConceptEdit->trigger();
         },
         [&] { return holds(OntologyPath, "CONCEPTS", "WIDE"); },
         [&] {
             return fileValue(OntologyPath, "SELECT count(*) FROM ISA WHERE ISA = 'BROAD'").toInt() == Many &&
                    holds(termbase, "CONCEPTS", "BROAD");
         }},
        {"Import, many concepts reaching the linked termbase",
         [&] {
             files.answer(importFile);
             modals.expect<frmImport>([](frmImport &d) {
                 d.cmdOpenFile->click();
                 d.cmdCheckFile->click();
                 d.cmdImport->click();
                 d.cmdClose->click();
             });
             main->mnuFileImport->trigger();
         },
         // The ontology has them, the linked termbase is being given them.
         [&] {
             return holds(OntologyPath, "CONCEPTS", QStringLiteral("NEW-%1").arg(ManyImported)) &&
                    !holds(termbase, "CONCEPTS", QStringLiteral("NEW-%1").arg(ManyImported));
         },
         [&] { return holds(termbase, "CONCEPTS", QStringLiteral("NEW-%1").arg(ManyImported)); }},
        {"Options, a subset of many concepts removed",
         [&] {
             modals.expect<frmOntoOptions>([&](frmOntoOptions &d) {
                 for (int i = 0; i < d.ListView1->topLevelItemCount(); ++i)
                     if (d.ListView1->topLevelItem(i)->text(0) == "Many")
                         d.ListView1->setCurrentItem(d.ListView1->topLevelItem(i));
                 boxes.expect("Are you sure you want to remove subset", Answer::Yes);
                 d.cmdRemove->click();
                 d.cmdOK->click();
             });
             main->mnuToolsOptions->trigger();
         },
         [&] { return holds(OntologyPath, "CONCEPTS", QStringLiteral("SUB-%1").arg(Many)); },
         [&] { return !holds(termbase, "CONCEPTS", QStringLiteral("SUB-%1").arg(Many)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Watched w = watch(c.run, c.underWay);
        EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
        EXPECT_GT(w.turnsUnderWay, 0) << "the event loop turned while the work went on";
        EXPECT_FALSE(w.closedUnderWay) << "no window closes under the work";
        EXPECT_TRUE(main->window()->isVisible());
        EXPECT_TRUE(c.done());
    }
}

TEST_F(LongCommandTest, LinkingATermbaseTheOntologyOutgrewKeepsTheWindowsPainting)
{
    // A termbase made and linked, then unlinked and closed while the ontology grows.
    const QString termbase = closedTermbase("Far", "far.lxb");
    OntologyDB.execute("DELETE FROM TermBases");
    OntologyDB.execute("INSERT INTO CONCEPTS (Concept, Type, Subset_ID) VALUES ('FAR', 1, 1)");
    OntologyDB.execute("INSERT INTO ISA (Concept, ISA) VALUES ('FAR', 'OBJECT')");
    plant("FAR", "FAR", Many, 8);
    main->show();
    files.answer(termbase);
    boxes.expect(" concepts were added to ");
    const Watched w = watch(
        [&] {
            modals.expect<frmOntoOptions>([](frmOntoOptions &d) {
                d.cmdLink->click();
                d.cmdOK->click();
            });
            main->mnuToolsOptions->trigger();
        },
        [&] { return !holds(termbase, "CONCEPTS", QStringLiteral("FAR-%1").arg(Many)); });
    EXPECT_FALSE(boxes.pending()) << boxes.prompts().join(" | ").toStdString();
    EXPECT_GT(w.turnsUnderWay, 0) << "the event loop turned while the lists were compared and the termbase written";
    EXPECT_FALSE(w.closedUnderWay) << "no window closes under the work";
    EXPECT_TRUE(main->window()->isVisible());
    EXPECT_TRUE(holds(termbase, "CONCEPTS", QStringLiteral("FAR-%1").arg(Many)));
}
