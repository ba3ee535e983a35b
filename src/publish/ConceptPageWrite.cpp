#include "ConceptPageWrite.h"

#include "HTMLStuff.h"
#include "PageFileNames.h"
#include "PageText.h"
#include "ontology/Hierarchy.h"
#include "ontology/StringHelpers.h"

#include <QTimer>

namespace {

// Descendants read at one turn of the event loop: some 20 ms of reading. A conceptId with
// no more than this has its page written at once, which takes well under a tenth of a
// second.
constexpr qsizetype DescendantsAtATime = 4000;

}  // namespace

struct ConceptPageWriter::Writing {
    QString conceptId, path;
    ConceptPageFacts facts;
    HierarchyWalk walk;
    QStringList descendants;
    Done done;
    bool dropped = false;                       // while its descendants are read
    std::shared_ptr<ui::BackgroundJob> saving;  // once it is made and saved

    Writing(const QString &c, const QString &p) : conceptId(c), path(p), walk(c, HierarchyWalk::Direction::Down) {}
};

void ConceptPageWriter::drop()
{
    if (m_writing) {
        m_writing->dropped = true;
        if (m_writing->saving)
            m_writing->saving->drop();
        m_writing.reset();
    }
}

bool ConceptPageWriter::write(const QString &conceptId, const QString &folder, Done done)
{
    drop();
    auto writing = std::make_shared<Writing>(conceptId, pagePath(folder, PageFileName(conceptId)));
    // The descendants come from the walk; everything else is read now.
    writing->facts = ReadConceptPageFacts(conceptId, true, false, true, true);
    if (writing->facts.structures) {
        writing->descendants = writing->walk.next(DescendantsAtATime);
        if (!writing->walk.done()) {
            writing->done = std::move(done);
            m_writing = writing;
            QTimer::singleShot(0, this, [this, writing] { readSome(writing); });
            return false;
        }
    }
    SortStrings(writing->descendants);
    writing->facts.table.descendants = std::move(writing->descendants);
    savePage(writing->path, ConceptPageText(conceptId, writing->facts));
    return true;
}

void ConceptPageWriter::readSome(const std::shared_ptr<Writing> &writing)
{
    if (writing->dropped)
        return;
    try {
        writing->descendants += writing->walk.next(DescendantsAtATime);
    } catch (...) {
        finish(writing, std::current_exception());
        return;
    }
    if (writing->walk.done())
        save(writing);
    else
        QTimer::singleShot(0, this, [this, writing] { readSome(writing); });
}

void ConceptPageWriter::save(const std::shared_ptr<Writing> &writing)
{
    // The writing's own facts and descendants are all the thread reads.
    writing->saving = m_savers.start([this, writing](ui::BackgroundJob &job) {
        std::exception_ptr failed;
        try {
            SortStrings(writing->descendants);
            writing->facts.table.descendants = std::move(writing->descendants);
            savePage(writing->path, ConceptPageText(writing->conceptId, writing->facts));
        } catch (...) {
            failed = std::current_exception();
        }
        job.handBack([this, writing, failed] { finish(writing, failed); });
    });
}

void ConceptPageWriter::finish(const std::shared_ptr<Writing> &writing, std::exception_ptr failed)
{
    if (writing->dropped || writing != m_writing)
        return;
    m_writing.reset();
    writing->done(failed);
}
