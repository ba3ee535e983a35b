#pragma once
// Look-ups over the element tree of the open termbase, through RSElements and
// RSTEConcepts.

#include <QString>
#include <functional>
#include <optional>

// The categoryID of an element. A missing element is a broken tree: the GL001 message,
// and the empty text.
QString GetElementCategory(qint64 elemID);

// The concept of the term entry (an element of category "0.3") that holds the element,
// the entry itself included; the empty text for the root, for anything outside every
// entry and for an entry without a concept. The climb ends at an element without a
// parent and at one it has met before, so a damaged tree cannot hold it.
QString GetEntryElement(qint64 elemID);

// One element as the climb to its entry meets it, however it was read.
struct ClimbedElement {
    bool isEntry = false;
    std::optional<qint64> parentID;  // none for a Null parent or one no key
    QString entryConcept;            // of an entry: its concept, or empty
};
// GetEntryElement's climb over elements that `read` gives (false for one not stored), so
// that every reader of the tree ends the climb by the same rules.
QString ClimbToEntry(qint64 elemID, const std::function<bool(qint64 elemID, ClimbedElement &row)> &read);
