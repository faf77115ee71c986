/*
 * Keeps free blocks in a red-black tree with one node per size, and further blocks of that size in
 * a circular list around that node. Insert descends by size and either joins a ring or adds a red
 * leaf and rebalances. Remove unlinks a ring member, promotes a neighbour when the tree node
 * itself leaves a shared ring, or takes the size out of the tree. A single black sentinel, m_nil,
 * stands for every absent child and for the root's parent, so the balancing code can read colours
 * without null tests. Queries turn the sentinel into null before returning.
 */
#include "foundation/memory/FreeBlockTree.h"

// m_nil{} also sets red to false, and the sentinel must stay black. Its address is stored in the
// nodes, which is why the tree cannot be copied.
FreeBlockTree::FreeBlockTree() : m_nil{}, m_root(&m_nil)
{
    m_nil.left = m_nil.right = m_nil.parent = &m_nil;
}

bool FreeBlockTree::HoldsOneBlock() const
{
    // No children means a single size; a ring pointing to itself means a single block of it.
    return m_root != &m_nil && m_root->left == &m_nil && m_root->right == &m_nil && m_root->ringNext == m_root;
}

void FreeBlockTree::Clear()
{
    m_root = &m_nil;
}

void FreeBlockTree::Insert(FreeTreeNode* node, std::size_t size)
{
    node->size = size;
    FreeTreeNode* parent = &m_nil;
    FreeTreeNode* current = m_root;
    while (current != &m_nil)
    {
        // Joining a ring changes neither shape nor colours. Adding B and then C to node A gives
        // the ring A, C, B, so the newest block is A's ringNext. Tree links of ring-only members
        // are left unset.
        if (size == current->size)
        {
            // Equal size: join the ring of the existing node, behind it.
            node->inTree = false;
            node->ringNext = current->ringNext;
            node->ringPrevious = current;
            current->ringNext->ringPrevious = node;
            current->ringNext = node;
            return;
        }
        parent = current;
        current = size < current->size ? current->left : current->right;
    }
    node->inTree = true;
    node->ringNext = node->ringPrevious = node;
    node->left = node->right = &m_nil;
    node->parent = parent;
    // A red leaf leaves the number of black nodes on each path unchanged, so the only rule it can
    // break is that a red node has no red parent.
    node->red = true;
    if (parent == &m_nil)
        m_root = node;
    else if (size < parent->size)
        parent->left = node;
    else
        parent->right = node;
    FixAfterInsert(node);
}

// A block alone in its ring is its size's tree node, so only then does the tree lose a size.
// Otherwise the ring closes over the gap, and a departing tree node hands its position to the next
// member.
void FreeBlockTree::Remove(FreeTreeNode* node)
{
    FreeTreeNode* following = node->ringNext;
    if (following != node)
    {
        node->ringPrevious->ringNext = following;
        following->ringPrevious = node->ringPrevious;
        if (node->inTree)
            ReplaceInTree(node, following);
        return;
    }
    RemoveFromTree(node);
}

// Remembers the last node that was large enough and keeps looking left for a tighter fit. With 64
// at the root and 32 and 96 below, a request for 40 records 64, goes left to 32, then right to the
// sentinel, and returns 64.
FreeTreeNode* FreeBlockTree::LowerBound(std::size_t size) const
{
    FreeTreeNode* best = nullptr;
    FreeTreeNode* current = m_root;
    while (current != &m_nil)
    {
        if (current->size >= size)
        {
            best = current;
            current = current->left;
        }
        else
        {
            current = current->right;
        }
    }
    return best;
}

// The node must be the one in the tree, since ring-only members carry no valid tree links. Without
// a right subtree, the successor is the first ancestor reached from its left side.
FreeTreeNode* FreeBlockTree::Next(const FreeTreeNode* node) const
{
    if (node->right != &m_nil)
        return Minimum(node->right);
    FreeTreeNode* parent = node->parent;
    while (parent != &m_nil && node == parent->right)
    {
        node = parent;
        parent = parent->parent;
    }
    return parent == &m_nil ? nullptr : parent;
}

FreeTreeNode* FreeBlockTree::First() const
{
    return IsEmpty() ? nullptr : Minimum(m_root);
}

FreeTreeNode* FreeBlockTree::Last() const
{
    return IsEmpty() ? nullptr : Maximum(m_root);
}

FreeTreeNode* FreeBlockTree::Minimum(FreeTreeNode* node) const
{
    while (node->left != &m_nil)
        node = node->left;
    return node;
}

FreeTreeNode* FreeBlockTree::Maximum(FreeTreeNode* node) const
{
    while (node->right != &m_nil)
        node = node->right;
    return node;
}

// Needs a real right child, which becomes the subtree's root while size order is kept.
void FreeBlockTree::RotateLeft(FreeTreeNode* node)
{
    FreeTreeNode* pivot = node->right;
    node->right = pivot->left;
    // The sentinel's parent must not be overwritten here: during FixAfterRemove it may hold the
    // position being repaired.
    if (pivot->left != &m_nil)
        pivot->left->parent = node;
    Transplant(node, pivot);
    pivot->left = node;
    node->parent = pivot;
}

void FreeBlockTree::RotateRight(FreeTreeNode* node)
{
    FreeTreeNode* pivot = node->left;
    node->left = pivot->right;
    if (pivot->right != &m_nil)
        pivot->right->parent = node;
    Transplant(node, pivot);
    pivot->right = node;
    node->parent = pivot;
}

// Puts `to` where `from` hangs from its parent (the children are the caller's business).
void FreeBlockTree::Transplant(FreeTreeNode* from, FreeTreeNode* to)
{
    if (from->parent == &m_nil)
        m_root = to;
    else if (from == from->parent->left)
        from->parent->left = to;
    else
        from->parent->right = to;
    // Set even when `to` is the sentinel, because FixAfterRemove may have to climb from an empty
    // position.
    to->parent = from->parent;
}

// A ring member takes over the tree position of the node of its size.
void FreeBlockTree::ReplaceInTree(FreeTreeNode* node, FreeTreeNode* replacement)
{
    replacement->inTree = true;
    replacement->red = node->red;
    replacement->left = node->left;
    replacement->right = node->right;
    Transplant(node, replacement);
    if (replacement->left != &m_nil)
        replacement->left->parent = replacement;
    if (replacement->right != &m_nil)
        replacement->right->parent = replacement;
}

// Only node and its parent can both be red. The root is black between operations, so a red parent
// always has a real grandparent.
void FreeBlockTree::FixAfterInsert(FreeTreeNode* node)
{
    while (node->parent->red)
    {
        FreeTreeNode* parent = node->parent;
        FreeTreeNode* grandparent = parent->parent;
        const bool parentIsLeft = parent == grandparent->left;
        FreeTreeNode* uncle = parentIsLeft ? grandparent->right : grandparent->left;
        // Recolouring keeps the black counts but may move the conflict two levels up, so the loop
        // resumes at the grandparent.
        if (uncle->red)
        {
            parent->red = false;
            uncle->red = false;
            grandparent->red = true;
            node = grandparent;
            continue;
        }
        if (parentIsLeft)
        {
            // An inner grandchild is first rotated to the outside; otherwise the rotation at the
            // grandparent would leave two reds in a row.
            if (node == parent->right)
            {
                node = parent;
                RotateLeft(node);
            }
            node->parent->red = false;
            node->parent->parent->red = true;
            RotateRight(node->parent->parent);
        }
        else
        {
            if (node == parent->left)
            {
                node = parent;
                RotateRight(node);
            }
            node->parent->red = false;
            node->parent->parent->red = true;
            RotateLeft(node->parent->parent);
        }
    }
    // Recolouring may have reddened the root; making it black adds one to every path alike.
    m_root->red = false;
}

// With two children, the successor is relinked into the node's place instead of having its size
// copied, because each node lives inside its own block. fixFrom is the child that fills the
// vacated spot, possibly the sentinel.
void FreeBlockTree::RemoveFromTree(FreeTreeNode* node)
{
    FreeTreeNode* moved = node;
    bool movedWasRed = moved->red;
    FreeTreeNode* fixFrom;
    if (node->left == &m_nil)
    {
        fixFrom = node->right;
        Transplant(node, node->right);
    }
    else if (node->right == &m_nil)
    {
        fixFrom = node->left;
        Transplant(node, node->left);
    }
    else
    {
        moved = Minimum(node->right);
        movedWasRed = moved->red;
        fixFrom = moved->right;
        if (moved->parent == node)
        {
            // fixFrom may be the sentinel, whose parent would otherwise not point to the
            // successor.
            fixFrom->parent = moved;
        }
        else
        {
            Transplant(moved, moved->right);
            moved->right = node->right;
            moved->right->parent = moved;
        }
        Transplant(node, moved);
        moved->left = node->left;
        moved->left->parent = moved;
        // The successor takes over the node's colour, so the colour lost to the tree is the one it
        // had at its old place.
        moved->red = node->red;
    }
    // Losing a red node changes no black count; losing a black one leaves the paths through
    // fixFrom one short.
    if (!movedWasRed)
        FixAfterRemove(fixFrom);
    // Drops the temporary parent so that the sentinel keeps no pointer into a block.
    m_nil.parent = &m_nil;
}

// Paths through node lack one black. Example: in an all-black tree of 64 over 32 and 96, removing
// 32 starts at the sentinel; 96 turns red, node becomes the root and the loop ends with equal
// counts.
void FreeBlockTree::FixAfterRemove(FreeTreeNode* node)
{
    while (node != m_root && !node->red)
    {
        FreeTreeNode* parent = node->parent;
        if (node == parent->left)
        {
            FreeTreeNode* sibling = parent->right;
            // Rotating a red sibling up gives node a black sibling, which the remaining cases
            // require.
            if (sibling->red)
            {
                sibling->red = false;
                parent->red = true;
                RotateLeft(parent);
                sibling = parent->right;
            }
            // Reddening the sibling shortens its side too, so the shortage moves up to the parent.
            if (!sibling->left->red && !sibling->right->red)
            {
                sibling->red = true;
                node = parent;
                continue;
            }
            // Only the near nephew is red; this rotation turns it into the red far nephew the
            // final rotation needs.
            if (!sibling->right->red)
            {
                sibling->left->red = false;
                sibling->red = true;
                RotateRight(sibling);
                sibling = parent->right;
            }
            sibling->red = parent->red;
            parent->red = false;
            sibling->right->red = false;
            RotateLeft(parent);
        }
        else
        {
            // Mirror image of the branch above, with left and right exchanged.
            FreeTreeNode* sibling = parent->left;
            if (sibling->red)
            {
                sibling->red = false;
                parent->red = true;
                RotateRight(parent);
                sibling = parent->left;
            }
            if (!sibling->right->red && !sibling->left->red)
            {
                sibling->red = true;
                node = parent;
                continue;
            }
            if (!sibling->left->red)
            {
                sibling->right->red = false;
                sibling->red = true;
                RotateLeft(sibling);
                sibling = parent->left;
            }
            sibling->red = parent->red;
            parent->red = false;
            sibling->left->red = false;
            RotateRight(parent);
        }
        // The final rotation restored the missing black, so this ends the loop.
        node = m_root;
    }
    // A red node reached by the climb supplies the missing black by turning black.
    node->red = false;
}
