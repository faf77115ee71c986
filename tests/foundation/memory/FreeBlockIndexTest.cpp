/*
 * Runs an index of free blocks side by side with a plain multimap and compares their answers.
 * IndexModel applies each insertion and removal to both, then checks the walk in size order, the
 * ring of blocks that share a size, the lower bound and the emptiness queries. Blocks of equal
 * size may come back in any order, so the comparisons are of sizes and counts and not of node
 * addresses. The nodes belong to the tests and must outlive the model, because both sides keep
 * pointers to them.
 */
#include "foundation/memory/FreeBlockIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <vector>

namespace
{
// The remainder modulo 16 of the binned sizes: 520 is 16 * 32 + 8, while 1040 leaves 0.
constexpr std::size_t IndexResidue = 8;

// The index's answers against a size-ordered multimap of the same blocks.
class IndexModel
{
public:
    IndexModel() : m_index(std::make_unique<FreeBlockIndex>(IndexResidue)) {}

    void Insert(FreeTreeNode* node, std::size_t size)
    {
        m_index->Insert(node, size);
        m_sizes.emplace(size, node);
    }
    // The node's size is read after the index has let the node go, so the index's Remove must
    // leave that field intact.
    void Remove(FreeTreeNode* node)
    {
        m_index->Remove(node);
        // Several nodes can share a size, so the entry is found by its pointer; erasing by key
        // would drop the whole group from the model.
        for (auto found = m_sizes.lower_bound(node->size); found != m_sizes.end(); ++found)
            if (found->second == node)
            {
                m_sizes.erase(found);
                break;
            }
    }

    // Walks the index from First by Next and checks each size's ring against the model.
    void ExpectSameOrder() const
    {
        auto expected = m_sizes.begin();
        // First and Next yield one node for each distinct size, the others being reached through
        // its ring. The expected iterator therefore jumps with upper_bound: three blocks of 4104
        // are one step of this walk with a ring of 3.
        for (FreeTreeNode* node = m_index->First(); node != nullptr; node = m_index->Next(node))
        {
            ASSERT_NE(expected, m_sizes.end());
            EXPECT_EQ(node->size, expected->first);
            std::size_t ringSize = 0;
            m_index->ForEachOfSize(node, [&](FreeTreeNode* member) {
                EXPECT_EQ(member->size, node->size);
                ++ringSize;
            });
            EXPECT_EQ(ringSize, m_sizes.count(node->size)) << node->size;
            expected = m_sizes.upper_bound(node->size);
        }
        EXPECT_EQ(expected, m_sizes.end());
        const FreeTreeNode* last = m_index->Last();
        // Zero stands for no block on both sides, which is unambiguous because the tests insert no
        // block of size 0.
        EXPECT_EQ(last == nullptr ? 0 : last->size, m_sizes.empty() ? 0 : std::prev(m_sizes.end())->first);
        EXPECT_EQ(m_index->IsEmpty(), m_sizes.empty());
        EXPECT_EQ(m_index->HoldsOneBlock(), m_sizes.size() == 1);
    }

    void ExpectLowerBound(std::size_t size) const
    {
        const FreeTreeNode* found = m_index->LowerBound(size);
        const auto expected = m_sizes.lower_bound(size);
        EXPECT_EQ(found == nullptr ? 0 : found->size, expected == m_sizes.end() ? 0 : expected->first) << size;
    }

    // Changes made directly through this reference, such as Clear, bypass the multimap, so
    // ExpectSameOrder no longer holds after them.
    FreeBlockIndex& Index() { return *m_index; }

private:
    std::unique_ptr<FreeBlockIndex> m_index;
    std::multimap<std::size_t, FreeTreeNode*> m_sizes;
};

TEST(FreeBlockIndex, AnswersAsOneSizeOrderedTreeOverBinnedUnbinnedAndLargeSizes)
{
    // Sizes of the binned kind (16 k + 8), others below the binned limit (the tree keeps those), and
    // sizes beyond it, with repeats so that rings form; blocks come and go in a fixed pseudo-random order.
    const std::size_t sizes[] = {520, 520, 536, 1032, 1040, 4104, 4104, 4104, 65544, 65552,
                                 FreeBlockIndex::BinnedLimit - 8, FreeBlockIndex::BinnedLimit, FreeBlockIndex::BinnedLimit + 8, 1 << 20};
    // The vector is never resized, since the index holds the addresses of its elements.
    std::vector<FreeTreeNode> nodes(96);
    std::vector<bool> inserted(nodes.size(), false);
    IndexModel model;
    std::uint32_t seed = 99;
    for (int step = 0; step < 2000; ++step)
    {
        seed = seed * 214013u + 2531011u;
        const std::size_t pick = (seed >> 16) % nodes.size();
        if (inserted[pick])
            model.Remove(&nodes[pick]);
        else
            model.Insert(&nodes[pick], sizes[(seed >> 8) % std::size(sizes)]);
        // Each step toggles one node, so a node is never inserted twice or removed while absent.
        inserted[pick] = !inserted[pick];
        if (step % 50 == 0)
        {
            model.ExpectSameOrder();
            // The probes fall on sizes, just above them and beyond them: 521 must skip 520 and
            // find 536 if present, 0 finds the smallest block, and 1 << 21 is above every inserted
            // size and finds none.
            for (std::size_t probe : {0, 520, 521, 529, 1033, 4104, 65545, 100000, 1 << 17, (1 << 17) + 1, 1 << 21})
                model.ExpectLowerBound(probe);
        }
    }
    model.ExpectSameOrder();
}

TEST(FreeBlockIndex, RemovingASizesNodeLeavesTheOtherBlocksOfItsSizeFindable)
{
    FreeTreeNode nodes[3] = {};
    IndexModel model;
    for (FreeTreeNode& node : nodes)
        model.Insert(&node, 2056);
    // Any of the three nodes may be the answer. Removing the one that stands for the size is the
    // delicate case, as another ring member must take its place.
    FreeTreeNode* first = model.Index().LowerBound(600);
    ASSERT_NE(first, nullptr);
    model.Remove(first);
    model.ExpectSameOrder();
    model.Remove(model.Index().LowerBound(600));
    model.Remove(model.Index().LowerBound(600));
    EXPECT_EQ(model.Index().LowerBound(600), nullptr);
    model.ExpectSameOrder();

    model.Insert(&nodes[0], 2056);
    // From here the index is asked directly, because the multimap still holds the node that Clear
    // dropped.
    model.Index().Clear();
    EXPECT_TRUE(model.Index().IsEmpty());
    EXPECT_EQ(model.Index().First(), nullptr);
    EXPECT_EQ(model.Index().LowerBound(0), nullptr);
}
} // namespace
