#pragma once
// Trees read from a file's parent links, which a damaged file may close into a cycle (a
// concept its own ancestor, the root element a child in its own branch) and a file made
// elsewhere may chain as deep as it likes (a concept thirty thousand IS-A links below the
// root, a note inside a note inside a note...). A node whose item is already on its own
// way up closes such a cycle, and a node on the last level a view opens ends its way: the
// trees show both but never give them children, so that every walk down, the user's
// expand-all (*) among them, ends there, and the view, which lays an open branch out one
// level inside the other, never holds more levels than it can lay out.

#include <QHash>
#include <QLocale>
#include <QString>
#include <functional>
#include <vector>

namespace ui {

// The levels a tree view opens, its top node's level the first.
constexpr int LevelsShown = 1000;

// What a window says of what it was asked to show below the last level ("DOG" lies, The
// element lies) and of the node it opened down to instead (its text quoted).
inline QString belowLevelsText(const QString &whatLies, const QString &openedTo)
{
    return whatLies + QStringLiteral(" deeper than the ") + QLocale().toString(LevelsShown) +
           QStringLiteral(" levels a tree opens. The tree is open down to ") + openedTo + QStringLiteral(", on its way.");
}

// The keys of the nodes on one node's way up, kept as the tree is read and moved from
// node to node: a move costs the levels between the two nodes, not their depth, so that
// reading a chain level by level checks each new node against its way up at the cost of
// a look-up. A Node has `parent` (nullptr above the topmost) and `depth` (0 for the
// topmost, one more for each level down). A node held may be gone once any node is
// destroyed or changes its key: clear() then.
template <class Node, class Key>
class WayUp {
public:
    explicit WayUp(std::function<Key(const Node &)> keyOf) : m_keyOf(std::move(keyOf)) {}

    // True when key is node's own or one of its ancestors'.
    bool holds(const Node *node, const Key &key)
    {
        moveTo(node);
        return m_keys.contains(key);
    }

    void clear()
    {
        m_way.clear();
        m_keys.clear();
    }

private:
    bool isHeld(const Node *node) const
    {
        return size_t(node->depth) < m_way.size() && m_way[size_t(node->depth)].node == node;
    }

    void moveTo(const Node *node)
    {
        std::vector<const Node *> missing;  // from node up to the first one held
        const Node *up = node;
        for (; up && !isHeld(up); up = up->parent)
            missing.push_back(up);
        const size_t kept = up ? size_t(up->depth) + 1 : 0;
        while (m_way.size() > kept) {
            const auto count = m_keys.find(m_way.back().key);
            if (--*count == 0)
                m_keys.erase(count);
            m_way.pop_back();
        }
        for (auto it = missing.crbegin(); it != missing.crend(); ++it) {
            Key key = m_keyOf(**it);
            ++m_keys[key];
            m_way.push_back({*it, std::move(key)});
        }
    }

    struct Step {
        const Node *node;
        Key key;
    };
    std::function<Key(const Node &)> m_keyOf;
    std::vector<Step> m_way;  // by depth, from the topmost down
    QHash<Key, int> m_keys;   // how many times each key is on the way
};

}  // namespace ui
