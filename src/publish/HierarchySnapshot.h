#pragma once
// The IS-A hierarchy and the relation and attribute slots of an ontology, read once into
// memory, for writers of many pages: it answers what the hierarchy queries and the
// inheritance engine answer, without a query per page. It reflects the file as it was
// when read.
//
//   const HierarchySnapshot s = HierarchySnapshot::read(OntologyDB, RootConcept);
//   for (const QString &c : s.concepts()) WriteConceptPage(c, folder, true, true, true, true, &s);
//
// Identifiers are looked up without regard to ASCII letter case, as the file does.
// Not for use from several threads at once (walks share scratch space).

#include "db/Database.h"
#include "ontology/LocalSlots.h"
#include "ui/KeepPainting.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <span>
#include <vector>

struct InheritedRow {
    QString attr;
    QString value;  // with " (by default)" for a default
    QString from;
    bool operator==(const InheritedRow &) const = default;
};

class HierarchySnapshot {
public:
    // Reads the file, a run that keeps the windows painting letting them paint as the
    // rows come and sorting them apart.
    static HierarchySnapshot read(const db::Database &ontology, const QString &rootConcept,
                                  const ui::KeepPainting &painting = {});

    qsizetype size() const { return qsizetype(m_offsets.size()) - 1; }
    bool contains(const QString &conceptId) const { return idOf(conceptId) != NoId; }
    // Every conceptId in the order of the CONCEPTS table: the order its rows were stored in.
    QStringList concepts() const;

    // As GetParents and GetChildren: in identifier order, letter case ignored.
    QStringList parents(const QString &conceptId) const;
    QStringList children(const QString &conceptId) const;
    // As GetDescendants and GetAncestors, sorted by character code (SortStrings).
    QStringList sortedDescendants(const QString &conceptId) const;
    QStringList sortedAncestors(const QString &conceptId) const;
    // The conceptId's own rows, ordered as GetRelationRows and GetAttributeRows order them.
    std::vector<RelationRow> relations(const QString &conceptId) const;
    std::vector<AttributeRow> attributes(const QString &conceptId) const;
    // What ComputeInherited leaves in Inherit, in the order of its Attr index.
    std::vector<InheritedRow> inherited(const QString &conceptId, const QString &inheritanceType,
                                        const QString &include) const;

private:
    using Id = std::uint32_t;
    static constexpr Id NoId = Id(-1);
    struct OwnSlot {
        QString slot;
        QString value;  // Concept2 or the attribute's Value
        bool isDefault = false;
    };

    Id idOf(const QString &conceptId) const;
    Id idOfStored(QByteArrayView stored, std::uint64_t hash) const;
    // The id of an identifier as the file stores it (UTF-8), a new one the first time an
    // identifier is met in any letter case; makes no string for one met before.
    Id intern(QByteArrayView stored) { return intern(stored, foldedHash(stored)); }
    Id intern(QByteArrayView stored, std::uint64_t hash);
    static std::uint64_t foldedHash(QByteArrayView stored);
    // Names read ahead of their lookup, a batch of rows at a time: their slots are asked
    // of memory together, so that a table bigger than the cache is waited for about once
    // a batch rather than once a name.
    struct PendingNames {
        std::vector<char> bytes;
        std::vector<std::uint32_t> ends;
        void add(QByteArrayView name)
        {
            bytes.insert(bytes.end(), name.begin(), name.end());
            ends.push_back(std::uint32_t(bytes.size()));
        }
    };
    // Interns the names in order, appending their ids, and empties the batch.
    void internAll(PendingNames &names, std::vector<Id> &ids);
    QByteArrayView storedName(Id id) const
    {
        return QByteArrayView(m_bytes.data() + m_offsets[id], qsizetype(m_offsets[id + 1] - m_offsets[id]));
    }
    void place(Id id, std::uint64_t hash);
    // The lists and orders from the rows read; reads no database.
    void build(const std::vector<std::pair<Id, Id>> &links, std::vector<std::pair<Id, OwnSlot>> &relations,
               std::vector<std::pair<Id, OwnSlot>> &attributes);
    // Each id's neighbours one after another: a million lists without a million blocks.
    struct Links {
        std::vector<std::uint32_t> starts;  // one more than there are ids
        std::vector<Id> ids;
        std::span<const Id> of(Id id) const { return {ids.data() + starts[id], ids.data() + starts[id + 1]}; }
    };
    // The name as a string, made when first asked for: a run that publishes a few
    // thousand concepts of a million makes no more strings than those.
    const QString &nameOf(Id id) const
    {
        QString &name = m_names[id];
        if (name.isNull())
            name = QString::fromUtf8(storedName(id));
        return name;
    }
    QStringList namesOf(std::span<const Id> ids) const;
    std::vector<Id> closure(Id start, const Links &next) const;
    QStringList sortedByCode(std::vector<Id> ids) const;

    QString m_root;
    mutable std::vector<QString> m_names;  // see nameOf
    // Every identifier's stored bytes end to end, the first spelling met; m_offsets[id]
    // to m_offsets[id + 1] are one identifier's.
    std::vector<char> m_bytes;
    std::vector<std::uint32_t> m_offsets{0};
    // Open addressing over the ids, by a hash of the ASCII-folded bytes: a lookup of a
    // stored identifier folds and hashes its bytes in place. A slot holds the name's
    // length and first eight bytes folded, so that a lookup in a table too big for the
    // cache reads the name's own bytes only when it is longer.
    struct IndexSlot {
        std::uint64_t lead = 0;
        Id id = NoId;
        std::uint32_t size = 0;
    };
    std::vector<IndexSlot> m_index;
    qsizetype m_tableConcepts = 0;  // the first ids are the CONCEPTS rows, in table order
    Links m_parents;   // identifier order, case ignored
    Links m_children;  // identifier order, case ignored
    std::vector<std::vector<OwnSlot>> m_relations;   // Relation_ID order
    std::vector<std::vector<OwnSlot>> m_attributes;  // Property_ID order
    std::vector<std::uint32_t> m_codeRank;  // position of each name in character-code order
    // A page asks several questions of one concept in a row: its name is looked up once
    // for them all, since a look-up in a table of a million names waits for memory.
    mutable QString m_lastAsked;
    mutable Id m_lastId = NoId;
    Id m_rootId = NoId;
    mutable std::vector<std::uint32_t> m_seen;  // walk marks
    mutable std::vector<Id> m_todo;             // the walks' nodes still to follow
    mutable std::uint32_t m_walk = 0;
    enum WorkState : std::uint8_t { NotInWork, InWork, Visited };
    mutable std::vector<std::uint8_t> m_work;    // the inheritance walk's ancestors
    mutable std::vector<std::uint8_t> m_onPath;  // nodes the inheritance walk is inside
};
