#pragma once
// The view of a text file (an attached note, a list) as plain text, beside the page view
// that shows pages. A plain-text view lays out only the lines it shows, where a page's
// layout sets out every line it holds: ten megabytes of short lines come whole in about
// two seconds here, against a quarter of a minute as a page.
//
// The file is read and cut into parts of whole lines (TextPartsOf) on a thread of its own,
// and added a part at a time in turns of the event loop no longer than the windows may go
// without painting: its first screen under the hourglass, the rest while the windows go on
// working. A file asked for later, or clear(), drops the one still coming. Copies give the
// text as stored, without the break opportunities long runs of letters get (PageCopy.h).
//
//   TextView->showTextFile(path);
//   connect(TextView, &TextFileView::textComplete, ...);

#include "ui/BackgroundWork.h"
#include "ui/MousePointer.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class PageCopy;

class TextFileView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextFileView(QWidget *parent = nullptr);
    ~TextFileView() override;

    void showTextFile(const QString &path);
    // Whether the file asked for last is still coming in.
    bool textComing() const { return m_coming != nullptr; }
    void clear();

signals:
    // The file asked for last is whole.
    void textComplete();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    struct Coming;
    void take(const std::shared_ptr<Coming> &coming, std::vector<QString> steps, bool last);
    void addSome(const std::shared_ptr<Coming> &coming);
    void dropComing();
    void newDocument();

    std::shared_ptr<Coming> m_coming;
    mutable std::vector<QPointer<PageCopy>> m_copies;  // not yet made
    ui::BackgroundWork m_works{this};  // the files read and the documents freed
    std::optional<ui::MousePointerGuard> m_hourglass;  // until the first screen is painted
};
