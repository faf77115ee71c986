/*
 * Pairs a hundred tokens with a hundred allocated objects, looks each pair up in both directions,
 * removes one half, frees the other half and then checks the recorder's counts. The recorder must
 * be installed before the pair is queried, because only then do the objects' requests and frees
 * pass through it.
 */
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <vector>

using namespace modelfile;

// What the state-graph loader's token context does with the runtime: two pointer hashes made with a
// capacity, one from token to object and one back, used through set, get and remove; the objects come
// from the allocation pair it queries.
TEST(TokenContextContract, TwoPointerHashesAndNodesFromTheQueriedAllocationPair)
{
    RecordingAllocationHooks allocations;
    RuntimeAllocateFunction allocate = nullptr;
    RuntimeFreeFunction free = nullptr;
    QueryAllocationHooks(&allocate, &free);

    PointerHash* tokenToObject = CreatePointerHashWithCapacity(64);
    PointerHash* objectToToken = CreatePointerHashWithCapacity(64);
    ASSERT_TRUE(tokenToObject != nullptr && objectToToken != nullptr);

    // Only the addresses of these ints serve as keys, so their equal values do not matter. A
    // hundred entries are more than the capacity of 64 asked for above, and each set must still
    // succeed.
    int tokens[100] = {};
    std::vector<void*> objects;
    for (int& token : tokens)
    {
        void* object = allocate("token_context", __LINE__, 16, 48, Gr2AllocationInstance);
        ASSERT_NE(object, nullptr);
        objects.push_back(object);
        EXPECT_TRUE(PointerHashSet(tokenToObject, &token, object));
        EXPECT_TRUE(PointerHashSet(objectToToken, object, &token));
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        void* object = nullptr;
        void* token = nullptr;
        // The object found here is the key of the next lookup, so a token has to lead back to
        // itself through both hashes.
        EXPECT_TRUE(PointerHashGet(tokenToObject, &tokens[i], &object));
        EXPECT_TRUE(PointerHashGet(objectToToken, object, &token));
        EXPECT_EQ(object, objects[i]);
        EXPECT_EQ(token, &tokens[i]);
    }
    for (std::size_t i = 0; i < objects.size(); i += 2)
    {
        // Both entries go before the block they name is freed. Even indexes leave here, which is
        // why token 0 is missing below while token 1 is still found.
        PointerHashRemove(objectToToken, objects[i]);
        PointerHashRemove(tokenToObject, &tokens[i]);
        free("token_context", __LINE__, objects[i]);
    }
    void* object = nullptr;
    EXPECT_FALSE(PointerHashGet(tokenToObject, &tokens[0], &object));
    EXPECT_TRUE(PointerHashGet(tokenToObject, &tokens[1], &object));

    for (std::size_t i = 1; i < objects.size(); i += 2)
        free("token_context", __LINE__, objects[i]);
    DestroyPointerHash(tokenToObject);
    DestroyPointerHash(objectToToken);

    EXPECT_EQ(allocations.LiveBlocks(), 0);
    std::size_t objectRequests = 0;
    // Counting by purpose leaves out whatever the hashes may request for themselves under another
    // purpose; the 100 objects must be the only instance requests.
    for (const auto& request : allocations.Requests())
        objectRequests += request.purpose == Gr2AllocationInstance ? 1 : 0;
    EXPECT_EQ(objectRequests, objects.size());
}
