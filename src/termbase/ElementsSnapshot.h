#pragma once
// The element tree of the open termbase read into memory once, for a run that writes the
// pages of many entries: each page would otherwise climb from every cross-reference to its
// entry and read its entry's subtree with a query of its own. A run of a few pages reads
// through the engine instead (Elements.h, ElementTree.h), and the answers here are theirs.
// The tree is the one stored when the run began, as the hierarchy snapshot is for the
// concepts; the values the pages show are read with each page.

#include "ui/KeepPainting.h"

#include <QHash>
#include <QString>
#include <span>
#include <vector>

class ElementsSnapshot {
public:
    struct Child {
        qint64 parentID = 0;
        qint64 elemID = 0;
        quint32 category = 0;  // into categories()
    };

    static ElementsSnapshot read(const ui::KeepPainting &painting = {});

    // The elements whose parent is `parent`, in elemID order: what ReadSubtree lists under
    // that parent for any subtree holding it.
    std::span<const Child> children(qint64 parent) const;
    const QString &category(const Child &c) const { return m_categories[c.category]; }
    // GetEntryElement's answer, the GL001 message for a missing element included.
    QString entryOf(qint64 elemID) const;

private:
    struct Element {
        qint64 elemID = 0;
        qint64 parentID = 0;
        bool parentIsKey = false;  // a Null parent, or one no key, ends the climb
        bool isEntry = false;
    };

    std::vector<Element> m_byID;       // in elemID order
    std::vector<Child> m_byParent;     // in (parentID, elemID) order
    std::vector<QString> m_categories;
    QHash<qint64, QString> m_entryConcepts;
};
