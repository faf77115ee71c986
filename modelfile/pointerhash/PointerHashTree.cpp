#include "modelfile/pointerhash/PointerHashTree.h"

namespace modelfile
{
namespace
{
// Balance as the height of the right subtree less that of the left: -1, 0 or +1.
int Skew(const PointerHashNode* node)
{
    return static_cast<int>(PointerHashBalance(node)) - 1;
}

void SetSkew(PointerHashNode* node, int skew)
{
    node->rightAndBalance = (node->rightAndBalance & ~PointerHashBalanceMask) | static_cast<std::uintptr_t>(skew + 1);
}

void SetRight(PointerHashNode* node, PointerHashNode* right)
{
    node->rightAndBalance = reinterpret_cast<std::uintptr_t>(right) | (node->rightAndBalance & PointerHashBalanceMask);
}

PointerHashNode* Child(const PointerHashNode* node, bool right)
{
    return right ? PointerHashRight(node) : node->left;
}

void SetChild(PointerHashNode* node, bool right, PointerHashNode* child)
{
    if (right)
        SetRight(node, child);
    else
        node->left = child;
}

struct PathStep
{
    PointerHashNode* node;
    // The search went into the node's right subtree.
    bool right;
};

// The nodes from the root down to where an operation works, with the turns taken.
struct Path
{
    PathStep steps[PointerHashMaximumHeight];
    int depth = 0;

    void Push(PointerHashNode* node, bool right) { steps[depth++] = {node, right}; }

    // Makes subtree the child where steps[index].node hangs (the root for index 0).
    void Relink(PointerHash* map, int index, PointerHashNode* subtree) const
    {
        if (index == 0)
            map->root = subtree;
        else
            SetChild(steps[index - 1].node, steps[index - 1].right, subtree);
    }
};

// Rotates a subtree whose one side has grown two levels higher than the other (heavy: the right one)
// and answers its new root. *heightKept: the subtree is as high as before it became unbalanced less
// nothing, which only a removal can bring about (the heavy child was balanced).
PointerHashNode* Rotate(PointerHashNode* node, bool heavyRight, bool* heightKept)
{
    const int sign = heavyRight ? 1 : -1;
    PointerHashNode* child = Child(node, heavyRight);
    const int childSkew = Skew(child) * sign;
    if (childSkew >= 0)
    {
        // Single rotation: the child rises, its inner subtree moves across.
        SetChild(node, heavyRight, Child(child, !heavyRight));
        SetChild(child, !heavyRight, node);
        *heightKept = childSkew == 0;
        SetSkew(node, *heightKept ? sign : 0);
        SetSkew(child, *heightKept ? -sign : 0);
        return child;
    }
    // Double rotation: the child's inner child rises above both.
    PointerHashNode* inner = Child(child, !heavyRight);
    const int innerSkew = Skew(inner) * sign;
    SetChild(child, !heavyRight, Child(inner, heavyRight));
    SetChild(node, heavyRight, Child(inner, !heavyRight));
    SetChild(inner, !heavyRight, node);
    SetChild(inner, heavyRight, child);
    SetSkew(node, innerSkew > 0 ? -sign : 0);
    SetSkew(child, innerSkew < 0 ? sign : 0);
    SetSkew(inner, 0);
    *heightKept = false;
    return inner;
}

// Walks up from the end of the path after a subtree on the recorded side grew by one level.
void RebalanceAfterGrowth(PointerHash* map, const Path& path)
{
    for (int index = path.depth - 1; index >= 0; --index)
    {
        PointerHashNode* node = path.steps[index].node;
        const int skew = Skew(node) + (path.steps[index].right ? 1 : -1);
        if (skew == 0 || skew == 1 || skew == -1)
        {
            SetSkew(node, skew);
            if (skew == 0)
                return;
            continue;
        }
        bool heightKept = false;
        path.Relink(map, index, Rotate(node, skew > 0, &heightKept));
        return;
    }
}

// Walks up from the end of the path after a subtree on the recorded side lost one level.
void RebalanceAfterShrinking(PointerHash* map, const Path& path)
{
    for (int index = path.depth - 1; index >= 0; --index)
    {
        PointerHashNode* node = path.steps[index].node;
        const int skew = Skew(node) - (path.steps[index].right ? 1 : -1);
        if (skew == 0 || skew == 1 || skew == -1)
        {
            SetSkew(node, skew);
            if (skew != 0)
                return;
            continue;
        }
        bool heightKept = false;
        path.Relink(map, index, Rotate(node, skew > 0, &heightKept));
        if (heightKept)
            return;
    }
}
} // namespace

PointerHashNode* FindPointerHashNode(const PointerHash* map, std::uintptr_t key)
{
    PointerHashNode* node = map->root;
    while (node != nullptr && node->key != key)
        node = Child(node, node->key < key);
    return node;
}

void InsertPointerHashNode(PointerHash* map, PointerHashNode* node)
{
    node->left = nullptr;
    node->rightAndBalance = PointerHashBalanced;
    Path path;
    bool turnedLeft = false;
    bool turnedRight = false;
    for (PointerHashNode* at = map->root; at != nullptr;)
    {
        const bool right = at->key <= node->key;
        (right ? turnedRight : turnedLeft) = true;
        path.Push(at, right);
        at = Child(at, right);
    }
    path.Relink(map, path.depth, node);
    if (!turnedRight)
        map->minimum = node;
    if (!turnedLeft)
        map->maximum = node;
    RebalanceAfterGrowth(map, path);
}

PointerHashNode* RemovePointerHashNode(PointerHash* map, std::uintptr_t key)
{
    Path path;
    PointerHashNode* node = map->root;
    while (node != nullptr && node->key != key)
    {
        path.Push(node, node->key < key);
        node = Child(node, node->key < key);
    }
    if (node == nullptr)
        return nullptr;

    // The minimum has no left child, so in a balanced tree its right child is a leaf: that child, or
    // else the node above it, holds the next larger key (mirrored for the maximum).
    PointerHashNode* right = PointerHashRight(node);
    PointerHashNode* above = path.depth > 0 ? path.steps[path.depth - 1].node : nullptr;
    if (map->minimum == node)
        map->minimum = right != nullptr ? right : above;
    if (map->maximum == node)
        map->maximum = node->left != nullptr ? node->left : above;
    if (node->left != nullptr && right != nullptr)
    {
        // The rightmost node of the left subtree takes the removed node's place, links and balance.
        const int place = path.depth;
        path.Push(node, false);
        PointerHashNode* replacement = node->left;
        while (PointerHashRight(replacement) != nullptr)
        {
            path.Push(replacement, true);
            replacement = PointerHashRight(replacement);
        }
        const PathStep& parent = path.steps[path.depth - 1];
        SetChild(parent.node, parent.right, replacement->left);
        replacement->left = node->left;
        replacement->rightAndBalance = node->rightAndBalance;
        path.steps[place].node = replacement;
        path.Relink(map, place, replacement);
    }
    else
    {
        path.Relink(map, path.depth, node->left != nullptr ? node->left : right);
    }
    RebalanceAfterShrinking(map, path);
    return node;
}
} // namespace modelfile
