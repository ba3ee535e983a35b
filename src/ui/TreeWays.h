#pragma once
// Trees read from a file's parent links, which a damaged file may close into a cycle: a
// concept its own ancestor, the root element a child in its own branch. A node whose item
// is already on its own way up closes such a cycle. The trees show it where the link puts
// it but never give it children, so that every walk down, the user's expand-all (*)
// among them, ends there.

namespace ui {

// True when the item of a node to be added under parent is parent's own or one of its
// ancestors' (sameItem tells, for each node on the way up, whether it shows the item).
template <class Node, class SameItem>
bool closesCycle(const Node *parent, SameItem sameItem)
{
    for (const Node *up = parent; up; up = up->parent)
        if (sameItem(*up))
            return true;
    return false;
}

}  // namespace ui
