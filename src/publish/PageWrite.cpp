#include "PageWrite.h"

#include "HTMLStuff.h"
#include "PageFileNames.h"
#include "PageText.h"
#include "ontology/Hierarchy.h"
#include "ontology/StringHelpers.h"

#include <QTimer>
#include <optional>

namespace {

// Descendants read at one turn of the event loop: some 20 ms of reading. A concept with
// no more than this has its page written at once, which takes well under a tenth of a
// second.
constexpr qsizetype DescendantsAtATime = 4000;

}  // namespace

struct PageWriter::Writing {
    QString path;
    std::optional<HierarchyWalk> walk;  // when the page lists descendants
    QStringList descendants;
    // The page's text from its descendants, sorted; reads no database.
    std::function<QString(const QStringList &descendants)> text;
    Done done;
    bool dropped = false;                       // while its descendants are read
    std::shared_ptr<ui::BackgroundJob> saving;  // once it is made and saved

    void saveNow()
    {
        SortStrings(descendants);
        savePage(path, text(descendants));
    }
};

void PageWriter::drop()
{
    if (m_writing) {
        m_writing->dropped = true;
        if (m_writing->saving)
            m_writing->saving->drop();
        m_writing.reset();
    }
}

bool PageWriter::writeConcept(const QString &conceptId, const QString &folder, Done done)
{
    drop();
    auto writing = std::make_shared<Writing>();
    writing->path = pagePath(folder, PageFileName(conceptId));
    // The descendants come from the walk; everything else is read now.
    ConceptPageFacts facts = ReadConceptPageFacts(conceptId, true, false, true, true);
    if (facts.structures)
        writing->walk.emplace(conceptId, HierarchyWalk::Direction::Down);
    writing->text = [conceptId, facts](const QStringList &descendants) mutable {
        facts.table.descendants = descendants;
        return ConceptPageText(conceptId, facts);
    };
    return start(writing, std::move(done));
}

bool PageWriter::writeEntry(const QString &entryName, qint64 entryElemID, const QString &folder, bool structures,
                            Done done)
{
    drop();
    auto writing = std::make_shared<Writing>();
    writing->path = pagePath(folder, PageFileName(entryName));
    TermEntryPageFacts facts = ReadTermEntryPageFacts(entryName, entryElemID, structures, true, false, true, true);
    if (structures)
        writing->walk.emplace(entryName, HierarchyWalk::Direction::Down);
    writing->text = [facts](const QStringList &descendants) mutable {
        facts.table.descendants = descendants;
        return TermEntryPageText(facts);
    };
    return start(writing, std::move(done));
}

bool PageWriter::start(const std::shared_ptr<Writing> &writing, Done done)
{
    if (writing->walk) {
        writing->descendants = writing->walk->next(DescendantsAtATime);
        if (!writing->walk->done()) {
            writing->done = std::move(done);
            m_writing = writing;
            QTimer::singleShot(0, this, [this, writing] { readSome(writing); });
            return false;
        }
    }
    writing->saveNow();
    return true;
}

void PageWriter::readSome(const std::shared_ptr<Writing> &writing)
{
    if (writing->dropped)
        return;
    try {
        writing->descendants += writing->walk->next(DescendantsAtATime);
    } catch (...) {
        finish(writing, std::current_exception());
        return;
    }
    if (writing->walk->done())
        save(writing);
    else
        QTimer::singleShot(0, this, [this, writing] { readSome(writing); });
}

void PageWriter::save(const std::shared_ptr<Writing> &writing)
{
    // The writing's own facts and descendants are all the thread reads.
    writing->saving = m_savers.start([this, writing](ui::BackgroundJob &job) {
        std::exception_ptr failed;
        try {
            writing->saveNow();
        } catch (...) {
            failed = std::current_exception();
        }
        job.handBack([this, writing, failed] { finish(writing, failed); });
    });
}

void PageWriter::finish(const std::shared_ptr<Writing> &writing, std::exception_ptr failed)
{
    if (writing->dropped || writing != m_writing)
        return;
    m_writing.reset();
    writing->done(failed);
}
