/*
 * Answers size-ordered queries over free blocks from two stores that never share a size: a linked
 * list per binned size, and a tree for the rest. Insert and Remove pick the store by IsBinned, so
 * a node's size must not change while it is held. Searches combine the candidates of both stores.
 * Bins are found through a two-level bitmap in which a summary bit is set exactly while its word
 * is nonzero.
 */
#include "foundation/memory/FreeBlockIndex.h"

#include <bit>

// m_bins stays uninitialized: an entry means something only while its bit in m_words is set.
FreeBlockIndex::FreeBlockIndex(std::size_t sizeResidue)
    : m_sizeResidue(sizeResidue % SizeStep), m_blockCount(0), m_unbinnedBelowLimit(0), m_summary{}, m_words{}
{
}

// Forgets the blocks without touching their nodes; stale m_bins entries are harmless once their
// bits are cleared.
void FreeBlockIndex::Clear()
{
    m_tree.Clear();
    m_blockCount = 0;
    m_unbinnedBelowLimit = 0;
    for (std::uint64_t& word : m_summary)
        word = 0;
    for (std::uint64_t& word : m_words)
        word = 0;
}

void FreeBlockIndex::Insert(FreeTreeNode* node, std::size_t size)
{
    ++m_blockCount;
    if (!IsBinned(size))
    {
        m_unbinnedBelowLimit += size < BinnedLimit ? 1 : 0;
        m_tree.Insert(node, size);
        return;
    }
    node->size = size;
    node->inTree = false;
    node->ringPrevious = nullptr;
    const std::size_t bin = BinOf(size);
    // The bit decides whether m_bins[bin] may be read at all. A null ringPrevious marks the list's
    // first block, which Remove relies on.
    if ((m_words[bin / WordBits] >> (bin % WordBits) & 1) == 0)
    {
        node->ringNext = nullptr;
        MarkBin(bin);
    }
    else
    {
        node->ringNext = m_bins[bin];
        node->ringNext->ringPrevious = node;
    }
    m_bins[bin] = node;
}

void FreeBlockIndex::Remove(FreeTreeNode* node)
{
    --m_blockCount;
    if (!IsBinned(node->size))
    {
        m_unbinnedBelowLimit -= node->size < BinnedLimit ? 1 : 0;
        m_tree.Remove(node);
        return;
    }
    const std::size_t bin = BinOf(node->size);
    if (node->ringPrevious != nullptr)
        node->ringPrevious->ringNext = node->ringNext;
    else
        m_bins[bin] = node->ringNext;
    // With neither neighbour the block was the bin's last, so the bit must go before anyone
    // follows the now null entry.
    if (node->ringNext != nullptr)
        node->ringNext->ringPrevious = node->ringPrevious;
    else if (node->ringPrevious == nullptr)
        UnmarkBin(bin);
}

FreeTreeNode* FreeBlockIndex::LowerBound(std::size_t size) const
{
    FreeTreeNode* binned = BinnedLowerBound(size);
    // The tree holds only larger sizes than any bin unless a block of an unbinned size lies below the limit.
    if (binned != nullptr && m_unbinnedBelowLimit == 0)
        return binned;
    return Smaller(binned, m_tree.LowerBound(size));
}

FreeTreeNode* FreeBlockIndex::Next(const FreeTreeNode* node) const
{
    const std::size_t size = node->size;
    // A binned node has no tree links, so its successor is searched by size instead.
    if (IsBinned(size))
        return LowerBound(size + 1);
    return Smaller(BinnedLowerBound(size + 1), m_tree.Next(node));
}

// With residue 8, size 40 maps to bin 2, which holds exactly 40; size 41 has remainder 9 and moves
// on to bin 3, which holds 56. Stepping past the last bin yields BinCount, which FirstBinFrom
// answers with NoBin.
FreeTreeNode* FreeBlockIndex::BinnedLowerBound(std::size_t size) const
{
    if (size >= BinnedLimit)
        return nullptr;
    // A bin holds the binned size of its step; below the size asked for when the residue is smaller.
    const std::size_t bin = FirstBinFrom(BinOf(size) + (size % SizeStep > m_sizeResidue ? 1 : 0));
    return bin != NoBin ? m_bins[bin] : nullptr;
}

FreeTreeNode* FreeBlockIndex::First() const
{
    const std::size_t bin = FirstBinFrom(0);
    return Smaller(bin != NoBin ? m_bins[bin] : nullptr, m_tree.First());
}

FreeTreeNode* FreeBlockIndex::Last() const
{
    FreeTreeNode* fromTree = m_tree.Last();
    const std::size_t bin = LastBin();
    if (bin == NoBin)
        return fromTree;
    if (fromTree == nullptr || m_bins[bin]->size > fromTree->size)
        return m_bins[bin];
    return fromTree;
}

FreeTreeNode* FreeBlockIndex::Smaller(FreeTreeNode* first, FreeTreeNode* second)
{
    if (first == nullptr)
        return second;
    if (second == nullptr)
        return first;
    return second->size < first->size ? second : first;
}

// Example: from bin 70 with only bin 4200 in use, word 1 is empty, summary 0 shows nothing, and
// summary 1 has bit 1 set. That leads to word 65, bit 40, and 65 * 64 + 40 = 4200.
std::size_t FreeBlockIndex::FirstBinFrom(std::size_t bin) const
{
    if (bin >= BinCount)
        return NoBin;
    std::size_t word = bin / WordBits;
    if (const std::uint64_t here = m_words[word] & (~std::uint64_t{0} << (bin % WordBits)))
        return word * WordBits + static_cast<std::size_t>(std::countr_zero(here));
    // The later words in use, from the summary.
    if (++word >= WordCount)
        return NoBin;
    std::size_t summary = word / WordBits;
    std::uint64_t used = m_summary[summary] & (~std::uint64_t{0} << (word % WordBits));
    while (used == 0)
    {
        if (++summary >= SummaryCount)
            return NoBin;
        used = m_summary[summary];
    }
    word = summary * WordBits + static_cast<std::size_t>(std::countr_zero(used));
    return word * WordBits + static_cast<std::size_t>(std::countr_zero(m_words[word]));
}

std::size_t FreeBlockIndex::LastBin() const
{
    // The decrement sits in the test so that the unsigned index visits 0 and then stops.
    for (std::size_t summary = SummaryCount; summary-- > 0;)
        if (m_summary[summary] != 0)
        {
            // 63 minus the leading zeros is the highest set bit: for a value of 5 there are 61
            // zeros, giving bit 2.
            const std::size_t word = summary * WordBits + WordBits - 1 - static_cast<std::size_t>(std::countl_zero(m_summary[summary]));
            return word * WordBits + WordBits - 1 - static_cast<std::size_t>(std::countl_zero(m_words[word]));
        }
    return NoBin;
}

void FreeBlockIndex::MarkBin(std::size_t bin)
{
    const std::size_t word = bin / WordBits;
    m_words[word] |= std::uint64_t{1} << (bin % WordBits);
    m_summary[word / WordBits] |= std::uint64_t{1} << (word % WordBits);
}

void FreeBlockIndex::UnmarkBin(std::size_t bin)
{
    const std::size_t word = bin / WordBits;
    m_words[word] &= ~(std::uint64_t{1} << (bin % WordBits));
    // Other bins may share the word, so its summary bit falls only with the last of them.
    if (m_words[word] == 0)
        m_summary[word / WordBits] &= ~(std::uint64_t{1} << (word % WordBits));
}
