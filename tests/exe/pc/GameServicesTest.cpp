// The game's session fills every service slot whose provider is built, and only those: a slot left
// empty is a seam where the program silently does nothing (a camera that never animates, props without
// meshes). A layer that gets built moves its slots to filled here.
#include "exe/pc/GameServices.h"

#include "app/services/GameFlowServices.h"
#include "app/services/MiniGameServices.h"
#include "foundation/core/ServiceSlot.h"
#include "app/services/WorldServices.h"
#include "gameflow/services/MenuScene.h"
#include "scene/services/FastForwardState.h"
#include "scene/services/StageEnvironmentServices.h"
#include "ui/game/UiScene.h"

#include <gtest/gtest.h>

namespace
{
template <typename Interface>
const void* Answering()
{
    return &ServiceSlot<Interface>::Get();
}

struct ServiceRow
{
    const char* slot;
    const char* provider;
    const void* (*answering)();
    bool filled;
};

constexpr bool kBuilt = true;
// Filled by the application's start-up through GameFlowServices, not by the session.
constexpr bool kMadeAtStartUp = false;

const ServiceRow kServiceRows[] = {
    {"SceneServices", "scene", &Answering<SceneServices>, kBuilt},
    {"AnimationServices", "models", &Answering<AnimationServices>, kBuilt},
    {"CameraAnimationServices", "models", &Answering<CameraAnimationServices>, kBuilt},
    {"StaticMeshServices", "models (through world)", &Answering<StaticMeshServices>, kBuilt},
    {"AudioServices", "audio", &Answering<AudioServices>, kBuilt},
    {"FlashServices", "ui", &Answering<FlashServices>, kBuilt},
    {"MenuBackgroundServices", "ui", &Answering<MenuBackgroundServices>, kBuilt},
    {"StageEnvironmentServices", "world", &Answering<StageEnvironmentServices>, kBuilt},
    {"WorldServices", "world", &Answering<WorldServices>, kBuilt},
    {"MiniGameServices", "minigames/framework", &Answering<MiniGameServices>, kBuilt},
    {"GameFlowServices", "gameflow (save games)", &Answering<GameFlowServices>, kBuilt},
    {"FastForwardState", "gameflow (minigame fast-forward)", &Answering<FastForwardState>, kMadeAtStartUp},
};

TEST(GameServices, TheSessionFillsEverySlotWhoseProviderIsBuiltAndEmptiesItAgain)
{
    std::vector<const void*> empty;
    for (const ServiceRow& row : kServiceRows)
        empty.push_back(row.answering());
    {
        GameServices services;
        for (std::size_t i = 0; i < std::size(kServiceRows); ++i)
            EXPECT_EQ(kServiceRows[i].answering() != empty[i], kServiceRows[i].filled)
                << kServiceRows[i].slot << " (" << kServiceRows[i].provider << ")";
        services.Uninstall();
        for (std::size_t i = 0; i < std::size(kServiceRows); ++i)
            EXPECT_EQ(kServiceRows[i].answering(), empty[i]) << kServiceRows[i].slot << " after Uninstall";
    }
}
// The menus and screens reach scene rendering through the game's implementation while the session runs.
TEST(GameServices, TheSessionInstallsTheScenesRenderingForTheMenus)
{
    GameServices services;
    EXPECT_NE(dynamic_cast<MenuScene*>(UiScene::GetInstance()), nullptr);
    services.Uninstall();
    EXPECT_EQ(UiScene::GetInstance(), nullptr);
}
} // namespace
