#include "render/shaders/MaterialBindingTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
// Addresses of heap-like spacing that the table never dereferences.
const ShaderMaterial* MaterialAt(std::uintptr_t index)
{
    return reinterpret_cast<const ShaderMaterial*>(0x10000 + 16 * index);
}
const ShaderParameters* const kParameters = reinterpret_cast<const ShaderParameters*>(0x20);
} // namespace

// Enough materials to grow the table twice, then every third one erased: runs of colliding entries are
// closed up without losing any entry behind a hole.
TEST(MaterialBindingTableTest, EveryMaterialIsFoundUntilErasedAcrossGrowthAndRemovals)
{
    constexpr std::uintptr_t kCount = 3000;
    MaterialBindingTable table;
    for (std::uintptr_t index = 0; index < kCount; ++index)
        table.FindOrAdd(MaterialAt(index)).push_back({kParameters, 0, 0, nullptr});
    for (std::uintptr_t index = 0; index < kCount; index += 3)
        table.Erase(MaterialAt(index));
    table.Erase(MaterialAt(kCount));

    std::uintptr_t visited = 0;
    table.ForEach([&visited](const ShaderMaterial*, MaterialBindingTable::Bindings& bindings) {
        visited += bindings.size();
    });
    EXPECT_EQ(visited, kCount - kCount / 3);
    for (std::uintptr_t index = 0; index < kCount; ++index)
    {
        MaterialBindingTable::Bindings* bindings = table.Find(MaterialAt(index));
        if (index % 3 == 0)
            EXPECT_EQ(bindings, nullptr) << index;
        else
            ASSERT_TRUE(bindings != nullptr && bindings->size() == 1u) << index;
    }
    EXPECT_TRUE(table.FindOrAdd(MaterialAt(0)).empty()) << "an erased material comes back with an empty list";

    table.Clear();
    EXPECT_EQ(table.Find(MaterialAt(1)), nullptr);
}
