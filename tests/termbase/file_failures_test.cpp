// Every writer of a file, refused by the system for a real reason (a full disk, a
// read-only file system): its message names the file as before and then says why, in the
// system's own words, so that the user learns the disk is full rather than only that a
// file could not be written.

#include "TermbaseFixture.h"
#include "exchange/OxpExport.h"
#include "exchange/OxpLog.h"
#include "ontology/DataFolders.h"
#include "ontology/OntologySchema.h"
#include "publish/HTMLStuff.h"
#include "publish/PageWrite.h"
#include "publish/PersonPage.h"
#include "publish/PublishOntology.h"
#include "support/RefusingDisk.h"
#include "termbase/AttachedFiles.h"
#include "termbase/ElementStore.h"
#include "termbase/ElementTree.h"
#include "termbase/TermbasePaths.h"

#include <QDirIterator>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <system_error>

namespace {

// Gets the sentence that the standard library's generic error category gives for an errno value,
// so each expectation holds the system's own wording rather than a copy of it.
QString systemWords(int error) { return QString::fromStdString(std::generic_category().message(error)); }

// Looks up the element in the open termbase that carries the given categoryID; the cases use it to
// find the elements that attaching and storing a person hang from.
qint64 elementOf(const char *categoryID)
{
    return TermbaseDB.scalar("SELECT elemID FROM elements WHERE categoryID = ?", {QString::fromLatin1(categoryID)})
        .toLongLong();
}

}  // namespace

TEST(FileFailures, EveryWriterRefusedByTheSystemSaysWhy)
{
    OpenTermbase termbase;
    // A reference into the opened termbase rather than a copy, so every writer that takes it can
    // advance the last element ID, and later cases start from the advanced value.
    qint64 &last = termbase.opened.LastElemID;
    // The file to attach lies in the ontology's own folder and not on any refusing disk, so only
    // writing the copy can fail.
    const QString source = termbase.ontology.dir.write("dog.png", QByteArray(20000, 'x'));
    // Three small file systems: one with no room left, one that refuses every write, and one that
    // takes the first part of a write and then runs out.
    const RefusingDisk full(termbase.ontology.dir.file("full"), RefusingDisk::Refuses::Space);
    const RefusingDisk readOnly(termbase.ontology.dir.file("read-only"), RefusingDisk::Refuses::Writes);
    const RefusingDisk fillingUp(termbase.ontology.dir.file("filling-up"), RefusingDisk::Refuses::SpaceMidway);
    // Mounting needs privileges; without all three disks no case could reach the refusal it
    // expects, so the whole test is skipped.
    if (!full.mounted() || !readOnly.mounted() || !fillingUp.mounted())
        GTEST_SKIP() << "no privilege to mount the small file systems this test writes to";
    const QString noSpace = systemWords(ENOSPC), noWrites = systemWords(EROFS);
    const qint64 entry = StoreTermEntry(EntriesContainerID, "DOG", last).elemID;
    const auto untold = [](qsizetype, qsizetype) {};
    // Publishing names its index page after this name, lower-cased, which is why the read-only
    // case expects zoo-index.html.
    OntologyInfo.Name = "Zoo";
    // The termbase's own folders lie on the full disk, as a folder kept elsewhere may.
    for (const QString &folder : {TermbaseBackFolder(), TermbasePublishFolder()}) {
        // Each folder is replaced by a symbolic link to a same-named folder on the full disk, so
        // writers use the usual path and still meet ENOSPC; the assertions stop the test if this
        // setup fails.
        QDir(folder).removeRecursively();
        const QString on = full.file(QFileInfo(folder).fileName());
        ASSERT_TRUE(QDir().mkpath(on));
        ASSERT_TRUE(QFile::link(on, folder));
    }

    // Each case names a writer, says how to start it, and gives three parts its message must hold:
    // the opening sentence, the path, and the system's reason.
    struct Case {
        const char *writer;
        std::function<void()> write;
        QString says;   // the program's sentence, as it was
        QString names;  // the file or folder it names
        QString why;
    } const cases[] = {
        {"attaching a file",
         [&] { AttachFile("x5.5", elementOf("x2"), source, TermbaseBackFolder(), TermbasePublishFolder(), last); },
         "The file could not be copied to ", TermbaseBackFolder(), noSpace},
        {"attaching a file where its folder cannot be made",
         [&] { AttachFile("x5.5", elementOf("x2"), source, readOnly.file("back"), readOnly.file("publish"), last); },
         "The folder could not be made: ", readOnly.file("back"), noWrites},
        {"storing a person",
         [&] { StorePersonWithPage(elementOf("x3"), {"NEWP", "New Person", {}, {}, {}, {}}, TermbaseBackFolder(), last); },
         "The person page could not be written: Path/File access error: ", "per-NEWP.html", noSpace},
        {"publishing the ontology", [&] { PublishOntology(full.folder(), untold); }, "The page of ",
         " could not be written.\r\nPath/File access error: " + full.folder(), noSpace},
        {"publishing the ontology into a read-only folder", [&] { PublishOntology(readOnly.folder(), untold); },
         "Path/File access error: ", readOnly.file("zoo-index.html"), noWrites},
        {"a page written by the navigator",
         [&] {
             PageWriter writer;
             // The error callback does nothing with what it gets, so the case passes only if the
             // failure still comes out as a thrown DbError.
             writer.writeConcept("DOG", full.folder(), [](std::exception_ptr) {});
         },
         "Path/File access error: ", full.file("DOG.html"), noSpace},
        {"a term entry's page", [&] { WriteTermEntryPage("DOG", entry, full.folder(), false, true, true, true, true); },
         "Path/File access error: ", full.file("DOG.html"), noSpace},
        {"exporting concepts", [&] { ExportConceptsToOxp(full.file("dogs.oxp"), {"DOG", "CAT"}, {}); },
         "Cannot write the file ", full.file("dogs.oxp"), noSpace},
        // The system takes the first part of a write and refuses only the rest.
        {"exporting concepts onto a disk that fills up",
         [&] {
             // A 40000-character definition makes the export large enough that the filling-up disk
             // takes part of it before refusing the rest.
             OntologyDB.execute("UPDATE CONCEPTS SET Definition = ? WHERE Concept = 'DOG'", {QString(40000, 'd')});
             ExportConceptsToOxp(fillingUp.file("dogs.oxp"), {"DOG", "CAT"}, {});
         },
         "Cannot write the file ", fillingUp.file("dogs.oxp"), noSpace},
        {"saving the import's log onto a disk that fills up",
         [&] {
             OxpLog log;
             // The log is made long for the same reason, so its save fails partway rather than at
             // the first byte.
             log.text(QString(40000, 'l'));
             log.saveAs(fillingUp.file("import.log"));
         },
         "Cannot write the log file ", fillingUp.file("import.log"), noSpace},
        {"saving the import's log",
         [&] {
             OxpLog log;
             // A single short line: on the full disk even that much is refused.
             log.text("a line");
             log.saveAs(full.file("import.log"));
         },
         "Cannot write the log file ", full.file("import.log"), noSpace},
        {"making a termbase's folders", [&] { MakeTermbaseFolders(readOnly.folder() + "/", "Other"); },
         "Path/File access error: ", readOnly.file("Other-publish"), noWrites},
        {"making a new ontology", [&] { CreateOntologyDatabase(readOnly.file("new.ont")); },
         "The database engine cannot open the file '", readOnly.file("new.ont"), noWrites},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.writer);
        try {
            c.write();
            // Reaching this line means the writer reported success. Exceptions other than DbError
            // are not caught here, so they end the test.
            ADD_FAILURE() << "written";
        } catch (const db::DbError &e) {
            EXPECT_TRUE(e.description().startsWith(c.says)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(c.names)) << e.description().toStdString();
            // The reason must follow a colon and a space, so the system's words sit after the
            // program's own sentence rather than replacing it.
            EXPECT_TRUE(e.description().contains(": " + c.why)) << e.description().toStdString();
        }
        // Nothing is left of what it began: no file short at its name, no temporary.
        for (const RefusingDisk *disk : {&full, &fillingUp, &readOnly}) {
            // Every disk is searched after every case, hidden files and subfolders included, so
            // anything left over is blamed on the writer traced above; only a file named filler is
            // allowed to remain.
            QDirIterator left(disk->folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (left.hasNext())
                if (const QString file = left.next(); QFileInfo(file).fileName() != "filler")
                    ADD_FAILURE() << "left: " << file.toStdString();
        }
    }
}
