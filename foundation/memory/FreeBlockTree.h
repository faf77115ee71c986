#pragma once

#include <cstddef>

// A node of the free-block tree. It lives in the payload of the free block it stands for, so the tree
// allocates nothing. Blocks of equal size hang in a ring off the one node of that size in the tree.
struct FreeTreeNode
{
    FreeTreeNode* left;
    FreeTreeNode* right;
    FreeTreeNode* parent;
    FreeTreeNode* ringNext;
    FreeTreeNode* ringPrevious;
    std::size_t size;
    bool red;
    bool inTree; // false for a block that only hangs in the ring of an equal-sized node
};

// Red-black tree of free blocks ordered by size. Every operation keeps node addresses stable: removing a
// node never moves another block's node data, so a caller may hold the successor across a removal.
class FreeBlockTree
{
public:
    FreeBlockTree();
    FreeBlockTree(const FreeBlockTree&) = delete;
    FreeBlockTree& operator=(const FreeBlockTree&) = delete;

    bool IsEmpty() const { return m_root == &m_nil; }
    // True when the tree holds exactly one block.
    bool HoldsOneBlock() const;

    void Insert(FreeTreeNode* node, std::size_t size);
    void Remove(FreeTreeNode* node);
    void Clear();

    // The tree node of the smallest size at or above the given size, or null.
    FreeTreeNode* LowerBound(std::size_t size) const;
    // The tree node of the next larger size, or null.
    FreeTreeNode* Next(const FreeTreeNode* node) const;
    FreeTreeNode* First() const;
    FreeTreeNode* Last() const;

    // Calls visit(block) for every block of one tree node: first the ring, then the node itself, so that
    // the visitor may remove the block it is given.
    template <typename Visitor>
    static void ForEachInRing(FreeTreeNode* node, Visitor visit)
    {
        FreeTreeNode* member = node->ringNext;
        while (member != node)
        {
            FreeTreeNode* following = member->ringNext;
            visit(member);
            member = following;
        }
        visit(node);
    }

private:
    FreeTreeNode* Minimum(FreeTreeNode* node) const;
    FreeTreeNode* Maximum(FreeTreeNode* node) const;
    void RotateLeft(FreeTreeNode* node);
    void RotateRight(FreeTreeNode* node);
    void Transplant(FreeTreeNode* from, FreeTreeNode* to);
    void ReplaceInTree(FreeTreeNode* node, FreeTreeNode* replacement);
    void FixAfterInsert(FreeTreeNode* node);
    void FixAfterRemove(FreeTreeNode* node);
    void RemoveFromTree(FreeTreeNode* node);

    FreeTreeNode m_nil;
    FreeTreeNode* m_root;
};
