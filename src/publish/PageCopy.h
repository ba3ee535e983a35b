#pragma once
// What a copy, a selection or a drag from the page view gives: the text of the selection
// as stored, without the break opportunities the view adds and with its long paragraphs
// whole again (PageSetOut.h), and its HTML. Made at once for the whole of a long page (a
// hundred thousand links) it would hold the window a second: a long selection is made a
// step at a time while the windows go on working, and whoever asks for it before it is
// made (a paste, a drop) gets it whole, the rest made then. The document it reads is
// taken apart only after it (holdsDocument).
//
//   QMimeData *data = PageCopy::of(textCursor());  // for the clipboard or a drag

#include <QMimeData>
#include <QTextCursor>
#include <memory>

class QTextDocument;

class PageCopy : public QMimeData {
    Q_OBJECT
public:
    // The copy of the cursor's selection; a short one is made before this returns.
    static PageCopy *of(const QTextCursor &selection);
    ~PageCopy() override;

    bool made() const;
    // Makes what is left at once.
    void makeNow() const;
    // Whether a copy not yet made reads the document.
    static bool holdsDocument(const QTextDocument *document);

    QStringList formats() const override;
    bool hasFormat(const QString &mimeType) const override;

signals:
    void wasMade();

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    struct Making;
    explicit PageCopy(const QTextCursor &selection);
    void makeSome(bool withinATurn) const;
    void makeLater();

    std::unique_ptr<Making> m_making;
};
