#include "stategraph/runtime/StateGraphMemory.h"

#include "modelfile/runtime/RuntimeAllocation.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
modelfile::RuntimeAllocateFunction g_forward = nullptr;
std::vector<std::size_t> g_askedSizes;

// Notes the size of every request and serves it from the pair that was installed before.
void* RecordingAllocate(const char* sourceFile, std::int32_t line, std::size_t alignment, std::size_t size,
                        std::int32_t purpose)
{
    g_askedSizes.push_back(size);
    return g_forward(sourceFile, line, alignment, size, purpose);
}

// Installs the recording allocator over the present pair and puts that pair back afterwards.
class StateGraphMemoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        modelfile::QueryAllocationHooks(&g_forward, &m_savedFree);
        g_askedSizes.clear();
        modelfile::InstallAllocationHooks(&RecordingAllocate, m_savedFree);
    }
    void TearDown() override { modelfile::InstallAllocationHooks(g_forward, m_savedFree); }

private:
    modelfile::RuntimeFreeFunction m_savedFree = nullptr;
};
} // namespace

// An empty array gets a block of its own from the model runtime's allocator, so that a caller taking null
// for "no memory" does not give up on a list that is merely empty.
TEST_F(StateGraphMemoryTest, EveryBlockIsAskedOfTheModelRuntimesAllocator)
{
    for (const std::size_t size : {std::size_t{0}, std::size_t{24}})
    {
        void* block = stategraph::Allocate(__FILE__, __LINE__, size);
        EXPECT_NE(block, nullptr) << size;
        stategraph::Free(__FILE__, __LINE__, block);
    }
    EXPECT_EQ(g_askedSizes, (std::vector<std::size_t>{0, 24}));
}
