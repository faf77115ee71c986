/*
 * Checks the registry of material descriptions and the text a description dumps to the log. The
 * first test reaches the registry both directly and through the scene services slot, which
 * initializes and clears it. The registry is a global instance, so the test has to leave it and
 * the slot empty for those that follow.
 */
#include "foundation/core/ServiceSlot.h"
#include "scene/materials/MaterialDescription.h"
#include "scene/materials/MaterialDescriptionRegistry.h"
#include "scene/services/SceneServicesImplementation.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

TEST(MaterialDescriptionRegistryTest, FindAnswersTheFirstOfANameAndTheSceneServicesClearIt)
{
    MaterialDescriptionRegistry& registry = *MaterialDescriptionRegistry::GetInstance();
    SceneServicesImplementation scene;
    ServiceSlot<SceneServices>::Install(&scene);
    ServiceSlot<SceneServices>::Get().InitializeMaterialDescriptions();
    EXPECT_EQ(registry.Find("floor"), nullptr) << "the engine adds none";

    auto first = std::make_unique<MaterialDescription>("floor");
    // Taken before the move, which leaves the unique_ptr null. It is used only for comparing
    // addresses.
    const MaterialDescription* expected = first.get();
    registry.Add(std::move(first));
    // A second description of the same name is accepted but does not displace the first in
    // lookups.
    registry.Add(std::make_unique<MaterialDescription>("floor"));
    EXPECT_EQ(registry.Find("floor"), expected);
    EXPECT_EQ(registry.Find("Floor"), nullptr);

    ServiceSlot<SceneServices>::Get().ClearMaterialDescriptions();
    EXPECT_EQ(registry.Find("floor"), nullptr);
    // The slot holds the address of a local object, so it is emptied before scene goes out of
    // scope.
    ServiceSlot<SceneServices>::Install(nullptr);
}

TEST(MaterialDescriptionRegistryTest, DumpWritesTheParametersOneIndentLevelDeeper)
{
    MaterialDescription description("floor");
    description.AddParameter("diffuseColor", "float4");
    description.AddParameter("gloss", "float");
    CapturedLog log;
    description.Dump();
    // The indent markers arrive as messages of their own. They must come as a pair, or later log
    // lines would stay indented.
    EXPECT_THAT(log.Messages(),
                ElementsAre("Material description for material <floor>:\n", LOG_INDENT_MORE, "#parameters: 2\n",
                            "Parameter 0: name <diffuseColor>, type <float4>\n", "Parameter 1: name <gloss>, type <float>\n",
                            LOG_INDENT_LESS));
}
