#pragma once
// A concept's page or a term entry's page written while the windows go on working, for a
// window that shows the page once it is there. The small facts are read at once; the
// descendants, most of a top concept's page and of its entry's Conceptual Structures,
// are read a few thousand at each turn of the event loop; the page's text is made and
// saved on a thread of its own. A page with few descendants is written before the call
// returns.
//
//   writer.writeConcept(conceptId, folder, [](std::exception_ptr failed) { ... show the page ... });
//
// A write asked for while another is under way drops that one: its file may still be
// saved, but its `done` is never called.

#include "ui/BackgroundWork.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

class PageWriter : public QObject {
public:
    using Done = std::function<void(std::exception_ptr failed)>;

    PageWriter() = default;
    ~PageWriter() override { drop(); }  // and waits for the saves under way

    // Writes the page of the concept (every part of the table) into the folder. Returns
    // true when it is written already (`done` is then not called; a failure is thrown as
    // the page writers throw it); otherwise `done` runs on this thread once it is saved
    // or has failed.
    bool writeConcept(const QString &conceptId, const QString &folder, Done done);
    // The same for the page of a term entry of the open termbase, with its concept's
    // Conceptual Structures (every part) when `structures`.
    bool writeEntry(const QString &entryName, qint64 entryElemID, const QString &folder, bool structures, Done done);
    // Drops the write under way, if any.
    void drop();
    bool writing() const { return m_writing != nullptr; }

private:
    struct Writing;
    bool start(const std::shared_ptr<Writing> &writing, Done done);
    void readSome(const std::shared_ptr<Writing> &writing);
    void save(const std::shared_ptr<Writing> &writing);
    void finish(const std::shared_ptr<Writing> &writing, std::exception_ptr failed);

    std::shared_ptr<Writing> m_writing;
    ui::BackgroundWork m_savers{this};  // the dropped too
};
