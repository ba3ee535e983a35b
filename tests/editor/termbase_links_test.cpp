// The questions about the linked termbases when a change of concepts is delivered: a file
// that is gone, a termbase bound to another ontology, a termbase that fails while the
// others change.

#include "app/TermbaseLinkQuestions.h"
#include "support/PlainSql.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedMessageBoxes.h"
#include "termbase/LinkedFiles.h"
#include "termbase/TermbaseFixture.h"
#include "termbase/TermbaseFile.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Answer = ui::Answer;

// The change recorded as the command that made it records it, then delivered with the
// questions the notice asks.
bool deliver(const ConceptChanges &changes, ui::CommonDialog &dialog)
{
    // The change is recorded first and delivered second, in the order the command that makes it
    // uses; only the linked flag of the result reaches the tests, which expect it true while any
    // termbase stays linked.
    recordConceptChanges(changes);
    return DeliverConceptChangesAsking(dialog).linked;
}

}  // namespace

// ---- Checking the links ------------------------------------------------------------------

TEST(CheckTermbaseLinks, AMissingFileIsFoundAgainOrUnlinked)
{
    // Outcome fixes what linkedPaths() must hold after the check: Unlinked leaves only kept,
    // Relocated leaves kept followed by the moved path.
    enum Outcome { Unlinked, Relocated };
    struct Case {
        const char *what;
        // play scripts the boxes and file dialogs a case expects before CheckTermbaseLinks runs;
        // the WorkingOntology is passed so a case can make further files in the same folder.
        std::function<void(ScriptedMessageBoxes &, ScriptedFileDialogs &, WorkingOntology &, const QString &moved)>
            play;
        Outcome outcome;
    } cases[] = {
        {"No",
         [](auto &boxes, auto &, auto &, auto &) {
             boxes.expect("can't be found", Answer::No).expect("Link will be deleted");
         },
         Unlinked},
        {"Yes, then the dialog cancelled",
         [](auto &boxes, auto &files, auto &, auto &) {
             boxes.expect("can't be found", Answer::Yes).expect("Link will be deleted");
             // Accepting the search but cancelling the file dialog ends as No does, with the
             // unlink notice.
             files.cancel();
         },
         Unlinked},
        {"Yes, and the moved file chosen",
         [](auto &boxes, auto &files, auto &, auto &moved) {
             boxes.expect("can't be found", Answer::Yes);
             files.answer(moved);
         },
         Relocated},
        {"the ontology chosen by mistake, then the moved file",
         [](auto &boxes, auto &files, auto &, auto &moved) {
             // Choosing the ontology file is refused as no termbase and the question is asked
             // again; the second answer, the moved file, is accepted.
             boxes.expect("can't be found", Answer::Yes)
                 .expect("Not a Lexvarin Termbase - " + OntologyPath)
                 .expect("can't be found", Answer::Yes);
             files.answer(OntologyPath).answer(moved);
         },
         Relocated},
        {"a termbase of another ontology chosen, then No",
         [](auto &boxes, auto &files, auto &w, auto &) {
             // The other termbase is bound to a different ontology, and its own link row is
             // deleted, so it enters the check only when chosen and never shows in linkedPaths().
             const QString other = w.create("other.lxb", "Other");
             onFile(other, "UPDATE MetaData SET Ontology = '/elsewhere/other.ont'");
             OntologyDB.execute("DELETE FROM TermBases WHERE DBName = ?", {other});
             boxes.expect("can't be found", Answer::Yes)
                 .expect("belongs to the ontology /elsewhere/other.ont")
                 .expect("can't be found", Answer::No)
                 .expect("Link will be deleted");
             // Choosing it is refused with the ontology it belongs to; the question repeats and No
             // drops the link.
             files.answer(other);
         },
         Unlinked},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorkingOntology w;
        const QString kept = w.create("kept.lxb", "Kept");
        // gone.lxb is renamed to moved.lxb, so its link points at a missing file while kept.lxb is
        // still found.
        const QString path = w.create("gone.lxb", "Gone");
        const QString moved = w.file("moved.lxb");
        ASSERT_TRUE(QFile::rename(path, moved));
        {
            // The scripts live only in this block, which ends before the links are read.
            ScriptedMessageBoxes boxes;
            ScriptedFileDialogs files;
            c.play(boxes, files, w, moved);
            ui::CommonDialog dialog;
            CheckTermbaseLinks(dialog);
            // Whatever file was chosen, the shared dialog's fileName must be empty afterwards.
            EXPECT_TRUE(dialog.fileName.isEmpty()) << "the dialog's file name is reset";
            for (const auto &asked : files.asked()) {
                EXPECT_EQ(asked.filter, "Termbase Files (*.lxb)|*.lxb|All files (*.*)|*.*|");
                EXPECT_EQ(asked.initDir, w.folder);
            }
            // Prompts are matched by their kind, so their full text is pinned whatever order a
            // case asks them in.
            for (const auto &box : boxes.asked()) {
                if (box.prompt.contains("can't be found")) {
                    EXPECT_EQ(box.prompt, "TermBase " + path + " can't be found. Do you want to find it?");
                } else if (box.prompt.startsWith("Link")) {
                    EXPECT_EQ(box.prompt, "Link will be deleted. You can link databases from the \"Options dialog box\"");
                }
            }
        }
        // In both outcomes kept comes first; a relocated link is expected after it, under the
        // moved path.
        EXPECT_EQ(linkedPaths(), (c.outcome == Unlinked ? QStringList{kept} : QStringList{kept, moved}));
    }
}

// ---- Keeping the termbases in step ------------------------------------------------------

TEST(SyncConcepts, EachChangeReachesEveryLinkedTermbaseOneOfThemOpen)
{
    struct Case {
        const char *what;
        ConceptChanges changes;
        // absent is checked without letter case, present exactly; growth is the change in concept
        // count against first's count before delivery, e.g. -1 for removing CAT, 0 for adding
        // "dog" where DOG exists.
        QStringList absent;   // afterwards, in both termbases
        QStringList present;
        int growth;
    } cases[] = {
        {"an addition", ConceptChanges::adding({"HORSE"}), {}, {"HORSE", "DOG", "CAT"}, 1},
        {"an addition the termbase has in another letter case", ConceptChanges::adding({"dog"}), {}, {"DOG"}, 0},
        {"a deletion", ConceptChanges::removing({"CAT"}), {"CAT"}, {"DOG"}, -1},
        {"a rename", ConceptChanges::renaming("DOG", "HOUND"), {"DOG"}, {"HOUND", "CAT"}, 0},
        {"a rename of a concept the termbases lack", ConceptChanges::renaming("WHALE", "EEL"), {"EEL", "WHALE"},
         {"DOG", "CAT"}, 0},
        {"a deletion with its purged concepts and an addition, in one", {ConceptChanges::Of::Ontology, {"HORSE"}, {"CAT", "DOG"}, {}},
         {"CAT", "DOG"}, {"HORSE", "OBJECT"}, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorkingOntology w;
        const QString first = w.create("first.lxb", "First");
        const QString second = w.create("second.lxb", "Second");
        // DOG is added to first only, and before is taken from first; since both termbases are
        // held to before plus growth, second must start with the same count.
        addEntry(first, "DOG");
        const qsizetype before = conceptsOf(first).size();
        // second stays open during delivery, so the update must reach a termbase that is already
        // held.
        OpenedTermbase open = OpenTermbaseFile(second);  // the termbase editor holds it meanwhile
        ASSERT_FALSE(open.refused);

        ui::CommonDialog dialog;
        EXPECT_TRUE(deliver(c.changes, dialog));

        for (const QString &path : {first, second}) {
            SCOPED_TRACE(path.toStdString());
            const QStringList concepts = conceptsOf(path);
            for (const QString &a : c.absent)
                EXPECT_FALSE(concepts.contains(a, Qt::CaseInsensitive)) << a.toStdString();
            for (const QString &p : c.present)
                EXPECT_TRUE(concepts.contains(p)) << p.toStdString();
            EXPECT_EQ(concepts.size(), before + c.growth);
        }
        // Only first holds an entry for DOG, so only there the TE_CONCEPTS row with elemID 20 must
        // name HOUND after the rename.
        if (!c.changes.renamed.empty() && c.changes.renamed.front().from == "DOG") {
            EXPECT_EQ(valueIn(first, "SELECT Concept FROM TE_CONCEPTS WHERE elemID = 20").toString(), "HOUND")
                << "the term entry follows its concept";
        }
        // The open recordset is searched for the first present concept without reopening the file.
        open.RSConcepts->seek(c.present.first());
        EXPECT_FALSE(open.RSConcepts->noMatch()) << "the open termbase sees the change at once";
    }
}

TEST(SyncConcepts, ATermbaseThatFailsIsReportedAndTheOthersAreStillUpdated)
{
    WorkingOntology w;
    const QString colliding = w.create("colliding.lxb", "Colliding");
    // colliding already holds HOUND, the name DOG is renamed to below.
    onFile(colliding, "INSERT INTO CONCEPTS VALUES ('HOUND')");
    const QString replaced = w.create("replaced.lxb", "Replaced");
    // The termbase file is replaced by plain text at the same path, so the link stays but the
    // update fails.
    QFile::remove(replaced);
    w.ontology.dir.write("TermBases/replaced.lxb", "a file put where the termbase was");
    const QString sound = w.create("sound.lxb", "Sound");
    // A colleague's tool gave this one a trigger: it is not opened, so it is not written.
    const QString trapped = w.create("trapped.lxb", "Trapped");
    // The trigger ignores every update of CONCEPTS; the bytes are taken after it exists, so the
    // later comparison shows the file was not written at all.
    plainSql(trapped, "CREATE TRIGGER kept BEFORE UPDATE ON CONCEPTS BEGIN SELECT RAISE(IGNORE); END");
    const QByteArray trappedBytes = fileBytes(trapped);

    addEntry(colliding, "DOG");

    ScriptedMessageBoxes boxes;
    // Exactly these two failures are scripted, in this order; the trapped one must name the
    // trigger and its table.
    boxes.expect("TermBase " + replaced + " could not be updated")
        .expect("TermBase " + trapped + " could not be updated: The file '" + trapped +
                "' holds the trigger \"kept\" on the table CONCEPTS");
    ui::CommonDialog dialog;
    EXPECT_TRUE(deliver(ConceptChanges::renaming("DOG", "HOUND"), dialog));
    // Every scripted box must have been shown.
    EXPECT_FALSE(boxes.pending());
    EXPECT_EQ(fileBytes(trapped), trappedBytes);

    EXPECT_FALSE(conceptsOf(colliding).contains("DOG"))
        << "a termbase that held the new identifier already takes the rename all the same";
    EXPECT_EQ(valueIn(colliding, "SELECT Concept FROM TE_CONCEPTS WHERE elemID = 20").toString(), "HOUND")
        << "and the entry of the concept renamed follows it";
    // sound, listed after the failing termbases, still takes the rename.
    EXPECT_TRUE(conceptsOf(sound).contains("HOUND"));
    EXPECT_FALSE(conceptsOf(sound).contains("DOG"));
    EXPECT_EQ(linkedPaths(), (QStringList{colliding, replaced, sound, trapped})) << "failures unlink nothing";
}

TEST(SyncConcepts, ATermbaseBoundElsewhereIsNotWrittenAndMayBeUnlinked)
{
    // No keeps the foreign link and Yes drops it; the foreign file stays untouched either way
    // while own still loses CAT.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "unlinked" : "kept");
        WorkingOntology w;
        const QString foreign = w.create("foreign.lxb", "Foreign");
        onFile(foreign, "UPDATE MetaData SET Ontology = '/elsewhere/other.ont'");
        const QString own = w.create("own.lxb", "Own");
        const QByteArray bytes = fileBytes(foreign);

        ScriptedMessageBoxes boxes;
        boxes.expect("TermBase " + foreign + " belongs to the ontology /elsewhere/other.ont", answer);
        ui::CommonDialog dialog;
        EXPECT_TRUE(deliver(ConceptChanges::removing({"CAT"}), dialog));

        // The bytes taken before delivery prove the foreign termbase was not written.
        EXPECT_EQ(fileBytes(foreign), bytes);
        EXPECT_FALSE(conceptsOf(own).contains("CAT"));
        EXPECT_EQ(linkedPaths(), (answer == Answer::Yes ? QStringList{own} : QStringList{foreign, own}));
    }
}

// The missing file is asked about before the change; after No deletes the only link, delivery
// returns false, and a second delivery with no links returns false too.
TEST(SyncConcepts, AMovedFileIsAskedForBeforeTheChangeAndWithoutLinksNobodyIsTold)
{
    WorkingOntology w;
    const QString path = w.create("gone.lxb", "Gone");
    QFile::remove(path);
    {
        ScriptedMessageBoxes boxes;
        boxes.expect("can't be found", Answer::No).expect("Link will be deleted");
        ui::CommonDialog dialog;
        EXPECT_FALSE(deliver(ConceptChanges::adding({"HORSE"}), dialog))
            << "the only link went, so there is no termbase editor to tell";
    }
    EXPECT_TRUE(linkedPaths().isEmpty());
    // none is given no expectations, so no box is scripted for the delivery without links.
    ScriptedMessageBoxes none;
    ui::CommonDialog dialog;
    EXPECT_FALSE(deliver(ConceptChanges::adding({"HORSE"}), dialog));
}
