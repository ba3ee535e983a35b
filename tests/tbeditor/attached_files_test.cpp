// Attached and context files: copied into the back and publish folders and recorded once,
// refused where they would take a page's place, and kept in step with their rows after a
// failure at any step and after the program was stopped at any moment.

#include "BackFolders.h"
#include "support/ScriptedPopupMenus.h"
#include "termbase/AttachedFiles.h"
#include "termbase/PendingFiles.h"
#include "ui/CommandBoundary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

constexpr qint64 Files = 6, Persons = 7, Contexts = 15;

const struct {
    AttachStep step;
    const char *name;
} Steps[] = {
    {AttachStep::CopyToBack, "copying to the back folder"},
    {AttachStep::CopyToPublish, "copying to the publish folder"},
    {AttachStep::Record, "recording"},
    {AttachStep::Commit, "committing"},
    {AttachStep::PlaceInBack, "putting the back folder's copy in place"},
    {AttachStep::PlaceInPublish, "putting the publish folder's copy in place"},
};

bool afterCommit(AttachStep s) { return s == AttachStep::PlaceInBack || s == AttachStep::PlaceInPublish; }

// The files of a folder, without its subfolders, copied into another.
void copyFiles(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &f : QDir(from).entryList(QDir::Files | QDir::Hidden))
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f)));
}

// A database file with its journal, when it has one, copied over another's.
void copyWithJournal(const QString &from, const QString &to)
{
    for (const QString &suffix : {QString(), QStringLiteral("-journal")}) {
        QFile::remove(to + suffix);
        if (QFile::exists(from + suffix)) {
            ASSERT_TRUE(QFile::copy(from + suffix, to + suffix));
        }
    }
}

}  // namespace

class AttachedFilesTest : public BackFoldersTest {
protected:
    QTemporaryDir elsewhere;

    void TearDown() override
    {
        AttachStepObserver = nullptr;
        PendingFilesObserver = nullptr;
        BackFoldersTest::TearDown();
    }

    // The file picked in the dialog (nullopt: Cancel) for a category chosen under its container.
    void pick(const QString &categoryID, qint64 container, const std::optional<QString> &path)
    {
        click(3);
        click(container);
        if (path)
            files.answer(*path);
        else
            files.cancel();
        chooseCategory(categoryID);
    }
    qint64 recorded(const QString &name) const { return count("SELECT count(*) FROM ref_values WHERE value = ?", {name}); }
    // A file of the name and contents in a folder of its own outside the termbase's.
    QString outside(const QString &folder, const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(elsewhere.filePath(folder));
        const QString path = elsewhere.filePath(folder + "/" + name);
        writeFile(path, bytes);
        return path;
    }
    QStringList copiesUnderWay() const
    {
        QStringList out;
        for (const QString &folder : {back(), publish()})
            out << QDir(folder).entryList({".~lexvarin-*.tmp"}, QDir::Files | QDir::Hidden);
        return out;
    }
    void reopen()
    {
        const QString path = TermbasePath;
        editor->mnuFileClose_Click();
        openTermbase(path);
        ASSERT_EQ(TermbasePath, path);
    }
};

TEST_F(AttachedFilesTest, AttachedFilesAreCopiedIntoBothFoldersAndRecordedOnce)
{
    const QString picture = elsewhere.filePath("dog.png");
    writeFile(picture, "first picture");
    const QString other = QDir(elsewhere.filePath("other")).absolutePath();
    QDir().mkpath(other);
    writeFile(other + "/dog.png", "second picture");
    writeFile(elsewhere.filePath("DOG.html"), "a page of its own");
    writeFile(elsewhere.filePath("ctx.txt"), "context");

    pick("x5.5", Files, std::nullopt);
    EXPECT_EQ(count("SELECT count(*) FROM ref_values"), 0) << "Cancel does nothing";

    // The folders go with the termbase's Name: one that is missing is made.
    ASSERT_TRUE(QDir(publish()).removeRecursively());
    pick("x5.5", Files, picture);
    EXPECT_EQ(recorded("dog.png"), 1);
    EXPECT_EQ(contents(back() + "dog.png"), "first picture");
    EXPECT_EQ(contents(publish() + "dog.png"), "first picture");
    EXPECT_EQ(count("SELECT parentID FROM elements e JOIN ref_values r ON r.elemID = e.elemID WHERE value = 'dog.png'"),
              Files);
    EXPECT_EQ(files.asked().back().filter.left(17), "Graphics Files(*.");

    // An entry refers to it; a same-named file from another folder asks first and names it.
    const qint64 dog = entry("DOG");
    const qint64 figure = element("5.5.1", dog);
    pointer(figure, count("SELECT elemID FROM ref_values WHERE value = 'dog.png'"));
    boxes.expect("Entries that refer to it: DOG.", ui::Answer::No);
    pick("x5.5", Files, other + "/dog.png");
    EXPECT_EQ(contents(back() + "dog.png"), "first picture");
    boxes.expect("A file named dog.png with other contents is kept already.", ui::Answer::Yes);
    pick("x5.5", Files, other + "/dog.png");
    EXPECT_EQ(contents(back() + "dog.png"), "second picture");
    EXPECT_EQ(contents(publish() + "dog.png"), "second picture");
    EXPECT_EQ(recorded("dog.png"), 1);

    // The back folder's own copy picked again: nothing is copied onto itself.
    pick("x5.5", Files, back() + "dog.png");
    EXPECT_EQ(contents(back() + "dog.png"), "second picture");
    EXPECT_EQ(recorded("dog.png"), 1);

    // A name kept as the other kind, and a name that is an entry's page, are told.
    pick("x11.1", Contexts, elsewhere.filePath("ctx.txt"));
    EXPECT_EQ(count("SELECT parentID FROM elements e JOIN ref_values r ON r.elemID = e.elemID WHERE value = 'ctx.txt'"),
              Contexts);
    boxes.expect("A file named dog.png is kept already as attached file.");
    pick("x11.1", Contexts, picture);
    boxes.expect("would replace a page of the published termbase");
    pick("x5.5", Files, elsewhere.filePath("DOG.html"));
    EXPECT_FALSE(QFile::exists(publish() + "DOG.html"));
    EXPECT_EQ(count("SELECT count(*) FROM ref_values"), 2);
    EXPECT_TRUE(copiesUnderWay().isEmpty());
}

TEST_F(AttachedFilesTest, AFailedRecordLeavesNeitherFolderChanged)
{
    writeFile(elsewhere.filePath("new.png"), "new");
    TermbaseDB.execute("CREATE TEMP TRIGGER fail BEFORE INSERT ON ref_values BEGIN SELECT RAISE(ABORT, 'injected failure'); END");
    click(Files);
    files.answer(elsewhere.filePath("new.png"));
    boxes.expect("injected failure");
    ui::runCommand(editor->window(), [&] { chooseCategory("x5.5"); });
    EXPECT_FALSE(QFile::exists(back() + "new.png"));
    EXPECT_FALSE(QFile::exists(publish() + "new.png"));
    EXPECT_TRUE(copiesUnderWay().isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM elements WHERE categoryID = 'x5.5'"), 0);
}

TEST_F(AttachedFilesTest, NamesOfPersonPagesOfTemporariesAndOfPathsAreRefused)
{
    writeFile(back() + "per-jdoe.html", "the page of jdoe");
    struct Case {
        const char *name;
        const char *message;
    } cases[] = {
        {"per-jdoe.html", "A file named per-jdoe.html would take the place of a person's page"},
        {"PER-Someone.Html", "would take the place of a person's page"},
        {".~lexvarin-0123456789abcdef.tmp", "names of that form are those of the files Lexvarin writes"},
        // Names this system allows and others take for a path or a drive.
        {"a\\b.png", "cannot be kept: its name holds a character"},
        {"c:dog.png", "cannot be kept: its name holds a character"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.expect(c.message);
        pick("x5.5", Files, outside("picked", c.name, "an attached file"));
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(recorded(c.name), 0);
        EXPECT_EQ(boxes.asked().back().icon, ui::Icon::Exclamation);
        if (QLatin1String(c.name) != QLatin1String("per-jdoe.html")) {
            EXPECT_FALSE(QFile::exists(back() + c.name));
        }
        EXPECT_FALSE(QFile::exists(publish() + c.name));
    }
    EXPECT_EQ(contents(back() + "per-jdoe.html"), "the page of jdoe");
}

// Names that look like something a program leaves behind are the user's all the same: the
// sweep at the open takes only its own temporaries, of one form the attach refuses.
TEST_F(AttachedFilesTest, AFileAttachedUnderANameLikeALeftoverKeepsItsCopiesAcrossAnOpen)
{
    const QStringList names = {".~notes.bad", ".~report.cafe", ".~per-jdoe.html.1a2b"};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        pick("x5.5", Files, outside("picked", name, "the user's"));
        EXPECT_EQ(recorded(name), 1);
        makeOld(back() + name);
        makeOld(publish() + name);
    }
    reopen();
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(contents(back() + name), "the user's");
        EXPECT_EQ(contents(publish() + name), "the user's");
    }
}

// A file new to the termbase, or one replacing a recorded file of the same name.
TEST_F(AttachedFilesTest, AFailureAtAnyStepLeavesRowsAndFilesInStep)
{
    for (const auto &s : Steps)
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (replacing ? ", replacing" : ", new"));
            const QString name = QStringLiteral("f%1%2.png").arg(int(s.step)).arg(replacing ? "r" : "n");
            if (replacing)
                pick("x5.5", Files, outside("old", name, "old"));
            AttachStepObserver = [&](AttachStep at) {
                if (at == s.step)
                    throw db::DbError(db::err::PathFileAccess, "injected failure");
            };
            if (replacing)
                boxes.expect("with other contents is kept already", ui::Answer::Yes);
            boxes.expect("injected failure");
            ui::runCommand(editor->window(), [&] { pick("x5.5", Files, outside("new", name, "new")); });
            AttachStepObserver = nullptr;
            EXPECT_FALSE(boxes.pending());
            if (replacing) {
                // The old copies stay until the new ones take their places.
                EXPECT_EQ(recorded(name), 1);
                EXPECT_EQ(contents(back() + name), s.step == AttachStep::PlaceInPublish ? "new" : "old");
                EXPECT_EQ(contents(publish() + name), "old");
            } else {
                EXPECT_EQ(recorded(name), 0);
                EXPECT_FALSE(QFile::exists(back() + name));
                EXPECT_FALSE(QFile::exists(publish() + name));
            }
            reopen();
            EXPECT_TRUE(copiesUnderWay().isEmpty()) << copiesUnderWay().join(", ").toStdString();
            const QByteArray now = replacing && afterCommit(s.step) ? "new" : replacing ? "old" : "<missing>";
            EXPECT_EQ(contents(back() + name), now);
            EXPECT_EQ(contents(publish() + name), now);
        }
}

// What a kill at each step leaves on the disk: the termbase file with its journal and both
// folders, copied at that moment, opened after the attach.
TEST_F(AttachedFilesTest, AfterAKillAtAnyStepTheOpenFinishesOrDropsTheAttach)
{
    const QString path = TermbasePath;
    const QString back = this->back(), publish = this->publish();
    for (const auto &s : Steps)
        for (const bool replacing : {false, true}) {
            SCOPED_TRACE(std::string(s.name) + (replacing ? ", replacing" : ", new"));
            const QString name = QStringLiteral("k%1%2.png").arg(int(s.step)).arg(replacing ? "r" : "n");
            if (replacing)
                pick("x5.5", Files, outside("old", name, "old"));
            QTemporaryDir crash;
            AttachStepObserver = [&](AttachStep at) {
                if (at != s.step)
                    return;
                copyWithJournal(path, crash.filePath("termbase"));
                copyFiles(back, crash.filePath("back"));
                copyFiles(publish, crash.filePath("publish"));
            };
            if (replacing)
                boxes.expect("with other contents is kept already", ui::Answer::Yes);
            pick("x5.5", Files, outside("new", name, "new"));
            AttachStepObserver = nullptr;

            editor->mnuFileClose_Click();
            copyWithJournal(crash.filePath("termbase"), path);
            ASSERT_TRUE(QDir(back).removeRecursively() && QDir(publish).removeRecursively());
            copyFiles(crash.filePath("back"), back);
            copyFiles(crash.filePath("publish"), publish);
            openTermbase(path);
            ASSERT_EQ(TermbasePath, path);

            EXPECT_TRUE(copiesUnderWay().isEmpty()) << copiesUnderWay().join(", ").toStdString();
            // A new file is there with its row or not at all. A replacement is finished once
            // its copies were committed ready: its row is the same either way.
            EXPECT_EQ(recorded(name), replacing || afterCommit(s.step) ? 1 : 0);
            const QByteArray now = afterCommit(s.step) ? "new" : replacing ? "old" : "<missing>";
            EXPECT_EQ(contents(back + name), now);
            EXPECT_EQ(contents(publish + name), now);
        }
}

// What a kill between a command's commit and the files it then removes leaves on the disk:
// the termbase file with its journal and both folders, copied at that moment, opened after
// the command. The next open removes what the rows gone call for, and only that.
TEST_F(AttachedFilesTest, AfterAKillBetweenACommitAndItsFilesTheOpenRemovesWhatTheRowsGoneKept)
{
    const QString path = TermbasePath;
    const QString back = this->back(), publish = this->publish();
    const auto removeByMenu = [&](qint64 elemID) {
        ScriptedPopupMenus menus;
        menus.choose("Delete");
        boxes.expect("Are You sure you want to delete this element?", ui::Answer::Yes);
        click(elemID, Qt::RightButton);
        EXPECT_EQ(count("SELECT count(*) FROM elements WHERE elemID = ?", {elemID}), 0);
    };
    struct Case {
        const char *what;
        std::function<void()> command;
        QStringList gone, kept;  // files of the folders, after the next open
    } cases[] = {
        {"deleting a file record",
         [&] {
             const qint64 file = element("x5.5", Files);
             row("ref_values", file, "dog.png");
             writeFile(back + "dog.png", "dog");
             writeFile(publish + "dog.png", "dog");
             removeByMenu(file);
         },
         {back + "dog.png", publish + "dog.png"},
         {}},
        {"deleting one of two records of one file",
         [&] {
             for (int i = 0; i < 2; ++i)
                 row("ref_values", element("x11.1", Contexts), "ctx.txt");
             writeFile(back + "ctx.txt", "ctx");
             writeFile(publish + "ctx.txt", "ctx");
             removeByMenu(count("SELECT max(elemID) FROM ref_values WHERE value = 'ctx.txt'"));
         },
         {},
         {back + "ctx.txt", publish + "ctx.txt"}},
        {"deleting a person",
         [&] {
             const qint64 person = record("x10.2.2", Persons, "P1");
             writeFile(back + "per-P1.html", "the page of P1");
             removeByMenu(person);
         },
         {back + "per-P1.html"},
         {}},
        {"renaming a person",
         [&] {
             const qint64 person = record("x10.2.2", Persons, "ONE");
             writeFile(back + "per-ONE.html", "the page of ONE");
             editLabel(person, "TWO");
             EXPECT_EQ(count("SELECT count(*) FROM text_values WHERE value = 'TWO'"), 1);
         },
         {back + "per-ONE.html"},
         {back + "per-TWO.html"}},
        // The new record is taken back after its commit, with the copy already in place.
        {"attaching a file whose publish copy cannot take its place",
         [&] {
             AttachStepObserver = [](AttachStep at) {
                 if (at == AttachStep::PlaceInPublish)
                     throw db::DbError(db::err::PathFileAccess, "injected failure");
             };
             boxes.expect("injected failure");
             ui::runCommand(editor->window(), [&] { pick("x5.5", Files, outside("new", "late.png", "late")); });
             AttachStepObserver = nullptr;
             EXPECT_EQ(recorded("late.png"), 0);
         },
         {back + "late.png", publish + "late.png"},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir crash;
        bool taken = false;
        PendingFilesObserver = [&] {
            if (taken)
                return;
            taken = true;
            copyWithJournal(path, crash.filePath("termbase"));
            copyFiles(back, crash.filePath("back"));
            copyFiles(publish, crash.filePath("publish"));
        };
        c.command();
        PendingFilesObserver = nullptr;
        ASSERT_TRUE(taken);

        editor->mnuFileClose_Click();
        copyWithJournal(crash.filePath("termbase"), path);
        ASSERT_TRUE(QDir(back).removeRecursively() && QDir(publish).removeRecursively());
        copyFiles(crash.filePath("back"), back);
        copyFiles(crash.filePath("publish"), publish);
        openTermbase(path);
        ASSERT_EQ(TermbasePath, path);
        activate();
        for (const QString &f : c.gone)
            EXPECT_FALSE(QFile::exists(f)) << f.toStdString();
        for (const QString &f : c.kept)
            EXPECT_TRUE(QFile::exists(f)) << f.toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM pending_files"), 0);
    }
}

#ifdef Q_OS_LINUX
// However many pages are published, opening a termbase costs the same: what a stop left is
// finished from what the file records, and the folder of the pages is never read whole.
// The system tells each time a program opens the folder to list it.
TEST_F(AttachedFilesTest, TheOpenFinishesAnAttachAKillLeftWithoutListingThePublishedPages)
{
    const QString path = TermbasePath;
    const QString back = this->back(), publish = this->publish();
    for (int i = 0; i < 50; ++i)
        writeFile(publish + QStringLiteral("ENTRY-%1.html").arg(i), "a published page");
    QTemporaryDir crash;
    AttachStepObserver = [&](AttachStep at) {
        if (at != AttachStep::PlaceInBack)
            return;
        copyWithJournal(path, crash.filePath("termbase"));
        copyFiles(back, crash.filePath("back"));
        copyFiles(publish, crash.filePath("publish"));
    };
    pick("x5.5", Files, outside("new", "late.png", "late"));
    AttachStepObserver = nullptr;
    editor->mnuFileClose_Click();
    copyWithJournal(crash.filePath("termbase"), path);
    ASSERT_TRUE(QDir(back).removeRecursively() && QDir(publish).removeRecursively());
    copyFiles(crash.filePath("back"), back);
    copyFiles(crash.filePath("publish"), publish);

    const int watch = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(publish).constData(), IN_OPEN | IN_ONLYDIR), 0);
    openTermbase(path);
    ASSERT_EQ(TermbasePath, path);
    bool listed = false;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = read(watch, events, sizeof events)) > 0;)
        for (char *at = events; at < events + n;) {
            const auto *e = reinterpret_cast<const inotify_event *>(at);
            listed = listed || ((e->mask & IN_ISDIR) && e->len == 0);  // the folder itself opened
            at += sizeof(inotify_event) + e->len;
        }
    close(watch);
    EXPECT_FALSE(listed);
    EXPECT_EQ(contents(back + "late.png"), "late");
    EXPECT_EQ(contents(publish + "late.png"), "late");
    EXPECT_TRUE(copiesUnderWay().isEmpty()) << copiesUnderWay().join(", ").toStdString();
}
#endif
