#include "editor/core/EditorRegistries.h"
#include "editor/selection/SelectionHandlerMultipleObjects.h"
#include "editor/selection/SelectionHandlerSingleObject.h"
#include "foundation/memory/HeapCallbacks.h"
#include "foundation/memory/Memory.h"
#include "foundation/memory/MemoryHint.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// While it lives, the calling thread's allocations go to a heap that never has room.
class NoRoomScope
{
public:
    static constexpr int ID = 13;

    NoRoomScope() : m_handler(Memory::OutOfMemoryHandler.exchange(nullptr))
    {
        Memory::RegisterHeapCallbacks(ID, HeapCallbacks{&Refuse, nullptr, nullptr, nullptr, nullptr, nullptr});
        m_hint = std::make_unique<MemoryHint>(ID, ID);
    }
    ~NoRoomScope()
    {
        m_hint.reset();
        Memory::UnregisterHeap(ID);
        Memory::OutOfMemoryHandler.store(m_handler);
    }
    NoRoomScope(const NoRoomScope&) = delete;
    NoRoomScope& operator=(const NoRoomScope&) = delete;

private:
    static void* Refuse(std::size_t, std::size_t) { return nullptr; }

    Memory::OutOfMemoryHandlerFunction m_handler;
    std::unique_ptr<MemoryHint> m_hint;
};

template <typename Base>
std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    if (const FactoryRegistry<Base>* registry = FactoryRegistry<Base>::Get())
        for (const auto& entry : registry->GetEntries())
            names.push_back(entry.first.GetCString());
    return names;
}

TEST(EditorRegistries, TheSelectionHandlersAreMadeByTheirClassNames)
{
    // The family is the handlers' common base, the one that carries the commands.
    EXPECT_THAT(RegisteredNames<SelectionHandlerBase>(),
                ElementsAre("SelectionHandlerMultipleObjects", "SelectionHandlerSingleObject"));
    const std::unique_ptr<SelectionHandlerBase> single(
        Factory::Create(SelectionHandlerRegistry::Get(), String("SelectionHandlerSingleObject"), false));
    EXPECT_NE(dynamic_cast<SelectionHandlerSingleObject*>(single.get()), nullptr);
    const std::unique_ptr<SelectionHandlerBase> multiple(
        Factory::Create(SelectionHandlerRegistry::Get(), String("SelectionHandlerMultipleObjects"), false));
    EXPECT_NE(dynamic_cast<SelectionHandlerMultipleObjects*>(multiple.get()), nullptr);
    EXPECT_EQ(Factory::Create(SelectionHandlerRegistry::Get(), String("SelectionHandlerNoObject"), false), nullptr);
    EXPECT_EQ(Factory::Create(EditorToolRegistry::Get(), String("NoSuchTool"), false), nullptr);
}

TEST(EditorRegistries, AFailedAllocationAnswersNull)
{
    const SelectionHandlerRegistry::Creator create = SelectionHandlerRegistry::Get()->Find(String("SelectionHandlerSingleObject"));
    ASSERT_NE(create, nullptr);
    SelectionHandlerBase* handler = nullptr;
    {
        NoRoomScope noRoom;
        handler = create();
    }
    EXPECT_EQ(handler, nullptr);
}
} // namespace
