#pragma once

#include "foundation/memory/FreeBlockTree.h"

#include <cstddef>
#include <cstdint>

// The heap's free blocks above the small ring, ordered by size: a bin per size for the sizes general
// blocks take up to BinnedLimit, found through a bitmap of the bins in use, and the free-block tree for
// every other size. Its answers are those of one size-ordered tree over all the blocks (the smallest size
// at or above a request, the next larger size, first and last), but taking, returning and finding a block
// of a binned size touch no other free block than the bin's first, instead of a path of tree nodes
// scattered over the heap. Blocks of these sizes are the bulk of DEFAULT's general blocks on this
// platform, where it carries the whole process (Heap.h says why): the C++ library's containers and the
// stand-ins' buffers pass through this index each time they are freed and taken again.
//
// A binned size's blocks form a list through their ring links, newest first, so that taking and adding
// one touches at most one other block; the list's first block is the size's node. ForEachOfSize visits
// the blocks of a size's node, OneOfSize picks the one to hand out.
class FreeBlockIndex
{
public:
    // Binned sizes: a multiple of SizeStep plus SizeResidue (what every general block's payload size is
    // on a heap whose headers keep payloads aligned), below BinnedLimit.
    static constexpr std::size_t SizeStep = 16;
    static constexpr std::size_t BinnedLimit = std::size_t(1) << 17;
    static constexpr std::size_t BinCount = BinnedLimit / SizeStep;

    explicit FreeBlockIndex(std::size_t sizeResidue);
    FreeBlockIndex(const FreeBlockIndex&) = delete;
    FreeBlockIndex& operator=(const FreeBlockIndex&) = delete;

    bool IsEmpty() const { return m_blockCount == 0; }
    bool HoldsOneBlock() const { return m_blockCount == 1; }

    void Insert(FreeTreeNode* node, std::size_t size);
    void Remove(FreeTreeNode* node);
    void Clear();

    // Calls visit(block) for every block of the size of a node that LowerBound, Next, First or Last
    // answered; the visitor may remove the block it is given.
    template <typename Visitor>
    void ForEachOfSize(FreeTreeNode* node, Visitor visit) const
    {
        if (!IsBinned(node->size))
            return FreeBlockTree::ForEachInRing(node, visit);
        while (node != nullptr)
        {
            FreeTreeNode* following = node->ringNext;
            visit(node);
            node = following;
        }
    }
    // The block of a node's size to hand out first.
    FreeTreeNode* OneOfSize(FreeTreeNode* node) const
    {
        // A bin's first block; in the tree's rings the newest block, behind the node.
        return IsBinned(node->size) ? node : node->ringNext;
    }
    // The node of the smallest size at or above the given size, or null.
    FreeTreeNode* LowerBound(std::size_t size) const;
    // The node of the next larger size, or null.
    FreeTreeNode* Next(const FreeTreeNode* node) const;
    FreeTreeNode* First() const;
    FreeTreeNode* Last() const;

private:
    static constexpr std::size_t WordBits = 64;
    static constexpr std::size_t WordCount = BinCount / WordBits;
    static constexpr std::size_t SummaryCount = (WordCount + WordBits - 1) / WordBits;
    static constexpr std::size_t NoBin = BinCount;

    bool IsBinned(std::size_t size) const { return size < BinnedLimit && size % SizeStep == m_sizeResidue; }
    static std::size_t BinOf(std::size_t size) { return size / SizeStep; }
    // The binned node of the smallest binned size at or above size, or null.
    FreeTreeNode* BinnedLowerBound(std::size_t size) const;
    // The first bin in use at or after bin, or NoBin.
    std::size_t FirstBinFrom(std::size_t bin) const;
    std::size_t LastBin() const;
    void MarkBin(std::size_t bin);
    void UnmarkBin(std::size_t bin);
    // Of two nodes (either may be null), the one of the smaller size.
    static FreeTreeNode* Smaller(FreeTreeNode* first, FreeTreeNode* second);

    std::size_t m_sizeResidue;
    std::size_t m_blockCount;
    // Blocks in the tree below BinnedLimit (of a size other than the binned ones).
    std::size_t m_unbinnedBelowLimit;
    FreeBlockTree m_tree;
    std::uint64_t m_summary[SummaryCount];
    std::uint64_t m_words[WordCount];
    FreeTreeNode* m_bins[BinCount];
};
