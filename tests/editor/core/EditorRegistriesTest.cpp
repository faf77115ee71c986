/*
 * Checks that the selection handler registry lists its classes by name, builds them from those
 * names, and answers null for a name it lacks or when allocation fails. Names are read through the
 * family's base type, while objects come from a registry pointer and a String. The made objects
 * belong to the caller, hence the unique_ptr around them.
 */
#include "editor/core/EditorRegistries.h"
#include "editor/selection/SelectionHandlerMultipleObjects.h"
#include "editor/selection/SelectionHandlerSingleObject.h"
#include "tests/support/NoRoomScope.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
template <typename Base>
std::vector<std::string> RegisteredNames()
{
    std::vector<std::string> names;
    // A family without a registry gives an empty list here, so the comparison fails instead of
    // dereferencing null.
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
        // The creator was looked up beforehand because building a String or searching may allocate
        // too. The scope closes before the expectation, so gtest can allocate for its own report.
        NoRoomScope noRoom;
        handler = create();
    }
    EXPECT_EQ(handler, nullptr);
}
} // namespace
