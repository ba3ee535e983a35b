#pragma once
// The saves of a run that writes many pages (publishing, the reports dialog). The run
// reads each page's rows on the window's thread; a thread of its own makes the page's
// text from them and saves it, a few hundred pages behind at most. Saving even a small
// page can meet a busy disk for a tenth of a second at any point of a run, which no
// smaller step of the window's thread can bound; this way the windows go on painting
// while it does.
//
// What a run tells the user of each page (a row deselected, the progress) it does in
// `saved`, which runs on the window's thread once the page is saved, in the order the
// pages were queued. A page that cannot be read or saved ends the run as it would on the
// one thread: the pages before it saved and told, its failure thrown once naming it
// ("The page of X could not be written."), and no page after it written or told.
//
//   PageSaves saves(painting);
//   for (item : items)
//       saves.page(item, pagePath(folder, PageFileName(item)),
//                  [&] { auto facts = Read...(item); return [facts] { return ...Text(facts); }; },
//                  [&] { deselect(item); });
//   saves.finish();
//
// A run without windows to keep painting (ui/KeepPainting.h) saves each page where it is
// read, before page() returns.

#include "ui/KeepPainting.h"

#include <QString>
#include <functional>
#include <memory>

class PageSaves {
public:
    // The page's text, made on the saving thread: it reads no database.
    using Text = std::function<QString()>;

    explicit PageSaves(const ui::KeepPainting &painting);
    // Pages queued and not yet saved are dropped; waits for the one being saved.
    ~PageSaves();
    PageSaves(const PageSaves &) = delete;
    PageSaves &operator=(const PageSaves &) = delete;

    // Reads the page of item here (`read` gives how its text is made) and queues it to be
    // saved at path; `saved` runs here once it is. Throws the failure of this page's read
    // or of an earlier page's save, once the pages before that one are told.
    void page(const QString &item, const QString &path, const std::function<Text()> &read, std::function<void()> saved);
    // Runs `done` here in turn with the pages' `saved`, for an item that has no page.
    void then(std::function<void()> done);
    // Returns once every page queued is saved and told; throws as page() does.
    void finish();

private:
    struct Queue;
    void queue(const QString &item, const QString &path, Text text, std::function<void()> told);
    void tellSaved();
    void waitUntil(qsizetype unsaved);

    ui::KeepPainting m_painting;
    std::unique_ptr<Queue> m_queue;  // null: each page saved where it is read
};
