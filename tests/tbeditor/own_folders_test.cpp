// What the termbase editor writes beside a termbase goes into the termbase's own two
// folders, whatever Name the file holds, and never through a link planted at a file's name.

#include "BackFolders.h"
#include "files/FolderName.h"
#include "publish/ConceptSelectionPanel.h"
#include "publish/PageView.h"
#include "publish/frmGenHTML.h"
#include "support/ScriptedPopupMenus.h"
#include "tbeditor/frmPerson.h"
#include "ui/Forms.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

constexpr qint64 Files = 6, Persons = 7, Contexts = 15;

// The files below a folder, by their paths relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace

class OwnFoldersTest : public BackFoldersTest {
protected:
    QTemporaryDir elsewhere;

    // Closes the termbase and opens it again through the File menu.
    void reopen()
    {
        const QString path = TermbasePath;
        editor->mnuFileClose->trigger();
        files.answer(path);
        editor->mnuFileOPen->trigger();
        ASSERT_EQ(TermbasePath, path);
        activate();
    }
    // The person typed into the dialog the Persons container offers.
    void addPerson(const QString &alias)
    {
        click(3);
        click(Persons);
        modals.expect<frmPerson>([alias](frmPerson &d) {
            d.txtAlias->setText(alias);
            d.cmdOK->click();
        });
        chooseCategory("x10.2.2");
    }
    void attach(const QString &path)
    {
        click(3);
        click(Files);
        files.answer(path);
        chooseCategory("x5.5");
    }
    // A file outside the termbase's folders with the bytes, and a link to it at link.
    QString plantLink(const QString &link, const QByteArray &bytes)
    {
        const QString target = elsewhere.filePath(QFileInfo(link).fileName() + ".target");
        writeFile(target, bytes);
        QFile::remove(link);
        EXPECT_TRUE(QFile::link(target, link));
        return target;
    }
};

TEST_F(OwnFoldersTest, ANameThatLeadsOutOfTheFolderWritesScansAndDeletesNothingOutsideIt)
{
    const QString picture = elsewhere.filePath("dog.png");
    writeFile(picture, "a picture");
    const qint64 person = record("x10.2.2", Persons, "jdoe");
    qint64 file = 0;  // a file record, made anew for each Name
    struct Caller {
        const char *what;
        std::function<void()> use;
    } callers[] = {
        {"attaching a file", [&] {
             click(3);
             click(Files);
             chooseCategory("x5.5");
         }},
        {"adding a person", [&] {
             click(3);
             click(Persons);
             chooseCategory("x10.2.2");
         }},
        {"renaming a person", [&] { editLabel(person, "jsmith"); }},
        {"browsing a file record", [&] {
             toolbar("browser");
             editor->Browser->clear();
             click(file);
             EXPECT_FALSE(editor->Browser->toPlainText().contains("someone else's"));
             toolbar("editor");
         }},
    };
    const QString path = TermbasePath;
    // Read before the close clears TermbaseFolder: the folders the Name would lead to lie
    // beside the termbase, where an open that followed the Name would look.
    const QString folder = TermbaseFolder;
    for (const QString &name : {QStringLiteral("../Evil"), QStringLiteral("a/b")}) {
        SCOPED_TRACE(name.toStdString());
        file = element("x5.5", Files);
        row("ref_values", file, "cat.png");
        const QString refused = "\"" + name + "\" cannot be part of a folder name";
        editor->mnuFileClose->trigger();
        editFile(path, "UPDATE MetaData SET Name = ?", {name});
        // Folders of that name outside the termbase's folder, with what a stop would leave
        // in its own folders (a stopped run's temporary, a copy ready to take the record's
        // file's place, a copy of a deleted record still to remove, all named in the
        // termbase), and a copy of the record's file.
        const QString outBack = QDir::cleanPath(folder + name + "-back");
        const QString outPublish = QDir::cleanPath(folder + name + "-publish");
        QDir().mkpath(outBack);
        const QString stopped = ".~lexvarin-000000000000001a.tmp", ready = ".~lexvarin-000000000000002b.tmp";
        for (const QString &f : {stopped, ready, QStringLiteral("cat.png"), QStringLiteral("dog.png")}) {
            writeFile(outBack + "/" + f, "someone else's");
            makeOld(outBack + "/" + f);
        }
        editFile(path, "CREATE TABLE IF NOT EXISTS pending_files (folder TEXT NOT NULL, name TEXT NOT NULL, place_as TEXT)");
        for (const QVariantList &r : {QVariantList{"back", stopped, QVariant()}, QVariantList{"back", ready, "cat.png"},
                                      QVariantList{"back", "dog.png", QVariant()}})
            editFile(path, "INSERT INTO pending_files (folder, name, place_as) VALUES (?, ?, ?)", r);
        const std::string outside = filesUnder(outBack).join(", ").toStdString();

        boxes.expect(refused);
        files.answer(path);
        editor->mnuFileOPen->trigger();
        ASSERT_EQ(TermbasePath, path) << "the termbase itself opens";
        EXPECT_FALSE(boxes.pending());
        activate();
        for (const Caller &c : callers) {
            SCOPED_TRACE(c.what);
            boxes.expect(refused);
            c.use();
            EXPECT_FALSE(boxes.pending());
        }
        EXPECT_EQ(TermbaseDB.scalar("SELECT value FROM text_values WHERE elemID = ?", {person}).toString(), "jdoe");
        // Deleting the file record leaves the copies of that name alone.
        ScriptedPopupMenus menus;
        menus.choose("Delete");
        boxes.expect("Are You sure you want to delete this element?", ui::Answer::Yes);
        click(file, Qt::RightButton);
        EXPECT_FALSE(boxes.pending());

        EXPECT_EQ(filesUnder(outBack).join(", ").toStdString(), outside);
        EXPECT_FALSE(QFileInfo::exists(outPublish));
        QDir(outBack).removeRecursively();
        editor->mnuFileClose->trigger();
        editFile(path, "UPDATE MetaData SET Name = 'Kin'");
        files.answer(path);
        editor->mnuFileOPen->trigger();
        activate();
    }
}

TEST_F(OwnFoldersTest, ALinkPlantedAtAFileItWritesIsReplacedNeverWrittenThrough)
{
    const QString picture = elsewhere.filePath("dog.png");
    writeFile(picture, "a picture");
    const QString other = elsewhere.filePath("cat.png");
    writeFile(other, "a cat");
    const qint64 renamed = record("x10.2.2", Persons, "P3");
    record("x10.2.2", Persons, "P2");  // without its page, as a stop before it leaves it
    struct Case {
        const char *what;
        QString link;          // in the termbase's folders
        bool toThePicture;     // the link names the very file picked
        std::function<void()> write;
        QByteArray written;    // what the file holds afterwards
    } cases[] = {
        {"a person's page", back() + "per-P1.html", false,
         [&] {
             boxes.expect("Person definition (P1) exists. Overwrite?", ui::Answer::Yes);
             addPerson("P1");
         },
         "<TITLE>P1</TITLE>"},
        {"a renamed person's page", back() + "per-P4.html", false, [&] { editLabel(renamed, "P4"); }, "<TITLE>P4</TITLE>"},
        {"the page the open writes for a person without one", back() + "per-P2.html", false,
         [&] { reopen(); },
         "<TITLE>P2</TITLE>"},
        {"an attached file's copy in the back folder", back() + "dog.png", false,
         [&] {
             boxes.expect("A file named dog.png with other contents is kept already.", ui::Answer::Yes);
             attach(picture);
         },
         "a picture"},
        {"an attached file's copy in the publish folder", publish() + "cat.png", false, [&] { attach(other); }, "a cat"},
        {"a link to the file picked itself", back() + "dog.png", true, [&] { attach(picture); }, "a picture"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString target = c.toThePicture ? picture : plantLink(c.link, "outside");
        if (c.toThePicture) {
            QFile::remove(c.link);
            ASSERT_TRUE(QFile::link(picture, c.link));
        }
        c.write();
        EXPECT_FALSE(boxes.pending());
        EXPECT_EQ(contents(target), c.toThePicture ? QByteArray("a picture") : QByteArray("outside"));
        EXPECT_FALSE(QFileInfo(c.link).isSymLink());
        EXPECT_TRUE(contents(c.link).contains(c.written)) << contents(c.link).toStdString();
    }
}

// A file record made elsewhere may name any path. Every command that reads, shows, writes
// or deletes by the name keeps to a plain name inside the termbase's folders, and leaves
// the files such a name would reach alone: the one the record would have deleted, the
// termbase itself among them.
TEST_F(OwnFoldersTest, AStoredFileNameThatIsNoPlainNameReachesNoFileOutsideTheFolders)
{
    const QString folder = TermbaseFolder;
    const QString refused = "is not the name of a file in";
    const qint64 dog = entry("DOG");
    const qint64 hound = term(section(dog, "en"), "hound", "en");
    struct Case {
        QString category;  // the file record's
        QString stored;
        QString reached;   // the file the name would reach, planted there; empty: none
    };
    std::vector<Case> cases;
    for (const QString &category : {QStringLiteral("x5.5"), QStringLiteral("x11.1")}) {
        const QString victim = category == "x5.5" ? "victim-a.txt" : "victim-c.txt";
        const QString absolute = QDir(elsewhere.path()).absoluteFilePath(victim);
        cases.push_back({category, absolute, absolute});
        cases.push_back({category, "../" + victim, folder + victim});
        cases.push_back({category, "sub/" + victim, back() + "sub/" + victim});
        cases.push_back({category, "", ""});
        cases.push_back({category, ".", ""});
        cases.push_back({category, "..", ""});
        cases.push_back({category, QString(300, QLatin1Char('x')), ""});
    }
    cases.push_back({"x5.5", "../kin.lxb", TermbasePath});  // the open termbase itself
    cases.push_back({"x11.1", "../notes.txt", folder + "notes.txt"});

    // The entry's page as the command left it, written anew.
    const QString page = publish() + "DOG.html";
    struct Command {
        const char *what;
        std::function<void(qint64 record)> use;
    };
    const Command commands[] = {
        {"browsing the record",
         [&](qint64 record) {
             toolbar("browser");
             editor->Browser->clear();
             boxes.expect(refused);
             click(record);
             EXPECT_FALSE(editor->Browser->toPlainText().contains("outside")) << "shown from outside";
             toolbar("editor");
         }},
        {"browsing the entry",
         [&](qint64) {
             QFile::remove(page);
             click(3);  // browse mode shows what is selected as it begins
             toolbar("browser");
             click(dog);
             toolbar("editor");
         }},
        {"publishing the termbase",
         [&](qint64) {
             QFile::remove(page);
             editor->mnuToolsGenHTML->trigger();
             const auto d = ui::forms().ofType<frmGenHTML>().back();
             // On its round mark: the rest of the button's width takes no click.
             QTest::mouseClick(d->Panel->optAll, Qt::LeftButton, {}, QPoint(6, d->Panel->optAll->height() / 2));
             QTest::mouseClick(d->Panel->cmdSelect, Qt::LeftButton);
             QTest::mouseClick(d->cmdOK, Qt::LeftButton);
             QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
             activate();
         }},
        {"attaching a file of the same bare name",
         [&](qint64 record) {
             const QString bare = QFileInfo(TermbaseDB.scalar("SELECT value FROM ref_values WHERE elemID = ?", {record})
                                                .toString())
                                      .fileName();
             if (!IsPlainFileName(bare) || bare.size() > 200)
                 return;  // no file the user could pick is named so
             const QString picked = elsewhere.filePath("picked/" + bare);
             QDir().mkpath(QFileInfo(picked).path());
             writeFile(picked, "picked");
             click(3);
             click(TermbaseDB.scalar("SELECT parentID FROM elements WHERE elemID = ?", {record}).toLongLong());
             files.answer(picked);
             chooseCategory(TermbaseDB.scalar("SELECT categoryID FROM elements WHERE elemID = ?", {record}).toString());
             EXPECT_EQ(contents(back() + bare), "picked");
         }},
        {"deleting the record",
         [&](qint64 record) {
             ScriptedPopupMenus menus;
             menus.choose("Delete");
             boxes.expect("Are You sure you want to delete this element?", ui::Answer::Yes);
             boxes.expect(refused);
             click(record, Qt::RightButton);
             EXPECT_EQ(count("SELECT count(*) FROM elements WHERE elemID = ?", {record}), 0);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.category.toStdString() + " \"" + c.stored.left(40).toStdString() + "\"");
        if (!c.reached.isEmpty() && c.reached != TermbasePath) {
            QDir().mkpath(QFileInfo(c.reached).path());
            writeFile(c.reached, "outside");
        }
        nextFixtureID = std::max(nextFixtureID, editor->LastElemID + 1);  // past what an attach stored
        const qint64 record = element(c.category, c.category == "x5.5" ? Files : Contexts);
        // As a tool that keeps no checks would write it: an empty name is refused otherwise.
        TermbaseDB.execute("PRAGMA ignore_check_constraints = ON");
        row("ref_values", record, c.stored);
        TermbaseDB.execute("PRAGMA ignore_check_constraints = OFF");
        pointer(c.category == "x5.5" ? element("5.5.1", dog) : element("5.3x", hound), record);
        for (const Command &command : commands) {
            SCOPED_TRACE(command.what);
            command.use(record);
            EXPECT_FALSE(boxes.pending());
            if (!c.reached.isEmpty() && c.reached != TermbasePath) {
                EXPECT_EQ(contents(c.reached), "outside");
            }
            EXPECT_TRUE(QFileInfo(TermbasePath).isFile());
            EXPECT_TRUE(QDir(back()).exists() && QDir(publish()).exists());
            // A page written meanwhile shows the name and links nothing by it.
            if (QFile::exists(page)) {
                const QByteArray written = contents(page);
                EXPECT_FALSE(written.contains("<img")) << written.toStdString();
                EXPECT_FALSE(written.contains("<a href")) << written.toStdString();
            }
        }
    }
}
