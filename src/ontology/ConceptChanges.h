#pragma once
// What one command did to a set of concepts, told once to everything that keeps or shows
// them: the linked termbases, and every open window that lists concepts or term entries.
// A command that adds a thousand concepts sends one of these, not a thousand.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

struct ConceptChanges {
    // Whose concepts changed: the open ontology's (a termbase's entries follow them
    // through their concepts), only the open termbase's copy of the ontology's concepts
    // (brought back in step with the ontology, whose own windows show it as it is
    // already), or only the open termbase's term entries (an entry stored or deleted for
    // a concept).
    enum class Of { Ontology, TermbaseConcepts, TermbaseEntries };
    struct Renamed {
        QString from;
        QString to;
        bool operator==(const Renamed &) const = default;
    };

    Of of = Of::Ontology;
    QStringList added;
    QStringList removed;
    std::vector<Renamed> renamed;

    bool operator==(const ConceptChanges &) const = default;
    bool isEmpty() const { return added.isEmpty() && removed.isEmpty() && renamed.empty(); }
    qsizetype size() const { return added.size() + removed.size() + qsizetype(renamed.size()); }

    static ConceptChanges adding(QStringList ids, Of of = Of::Ontology) { return {of, std::move(ids), {}, {}}; }
    static ConceptChanges removing(QStringList ids, Of of = Of::Ontology) { return {of, {}, std::move(ids), {}}; }
    static ConceptChanges renaming(const QString &from, const QString &to) { return {Of::Ontology, {}, {}, {{from, to}}}; }
};

// For a view that finds its rows by key (letter case ignored, as the file compares
// identifiers): the keys of the concepts removed, and each renamed key's new identifier.
QSet<QString> RemovedKeys(const QStringList &removed);
QHash<QString, QString> NewNamesByKey(const std::vector<ConceptChanges::Renamed> &renamed);
