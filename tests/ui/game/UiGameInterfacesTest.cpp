/*
 * Pins down the rules the menu interfaces keep without a running game: the fixed character slots,
 * the defaults that answer when no game world exists, and the mapping from minigames to unlock
 * bits. The first two parts call the interfaces directly, the last one runs the base class logic
 * on the in-memory save data.
 */
#include "tests/ui/game/ProfileSaveDataFake.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiLightShaft.h"
#include "ui/game/UiMenuRenderer.h"
#include "ui/game/UiScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

TEST(UiGameWorldTest, CharacterIdsKeepTheirSlotsAndAnUnknownIdStandsForTheFirstPlayerCharacter)
{
    const struct
    {
        const char* id;
        // An unknown id gets slot 1, as "Orvand" does, and matching is case-sensitive, so
        // "schoolteacher" is unknown too. The female flag does not follow the slot: both share
        // slot 1 with "SchoolTeacher" but are not female.
        std::int32_t index;
        bool female;
    } cases[] = {
        {"Tamo", 0, false},   {"SchoolTeacher", 1, true}, {"StrongGuy", 2, false}, {"HippyGirl", 3, true},
        {"Beau", 4, false},   {"HipGuy", 5, false},       {"Marvik", 6, false},    {"Orvand", 1, false},
        {"schoolteacher", 1, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(UiGameWorld::GetCharacterIndex(c.id), c.index) << c.id;
        EXPECT_EQ(UiGameWorld::IsFemaleCharacter(c.id), c.female) << c.id;
    }
}

TEST(UiGameWorldTest, WithoutAGameTheStageIsReadyAndNothingWaitsOrAppears)
{
    // A precondition: with a live game world, Current() would not be answering for the case tested
    // here.
    ASSERT_EQ(UiGameWorld::GetInstance(), nullptr);
    EXPECT_TRUE(UiGameWorld::Current().IsStageLoaded());
    EXPECT_EQ(UiGameWorld::Current().CreateCharacter("Beau", "[CHARP]/Beau/Beau.gr2", ""), nullptr);
    EXPECT_TRUE(UiAssetLoader::Current().CreateRequestList()->IsLoaded());

    // The empty renderer still draws the menu's scene once, so drawing stays exercised without a scene.
    std::int32_t draws = 0;
    struct Counter
    {
        std::int32_t* draws;
        void Draw() { ++*draws; }
    } counter{&draws};
    UiCamera camera;
    UiScene::Current().CreateMenuRenderer(camera)->RenderScene(UiMenuRenderer::Draw(&counter, &Counter::Draw));
    EXPECT_EQ(draws, 1);
}

TEST(UiSaveDataTest, RestrictedMinigamesNeedTheirUnlockBitInOrder)
{
    ProfileSaveDataFake save;
    // The position in this list is the unlock bit: minigame 7 stands third and needs bit 2.
    const std::int32_t restricted[] = {2, 4, 7, 9, 11, 17, 19, 21, 22, 23};
    for (std::int32_t minigame = 0; minigame < UiSaveData::MINIGAME_COUNT; ++minigame)
    {
        const bool isRestricted = std::find(std::begin(restricted), std::end(restricted), minigame) != std::end(restricted);
        EXPECT_EQ(save.IsMiniGameUnlocked(minigame), !isRestricted) << minigame;
    }
    for (std::int32_t bit = 0; bit < 10; ++bit)
    {
        // Replaces the whole set, so exactly one bit is present. The next minigame in the list
        // must stay locked; after bit 9 the check wraps round to minigame 2.
        save.unlocked = {{UiSaveData::MINIGAME_CATEGORY, bit}};
        EXPECT_TRUE(save.IsMiniGameUnlocked(restricted[bit])) << bit;
        EXPECT_FALSE(save.IsMiniGameUnlocked(restricted[(bit + 1) % 10])) << bit;
    }
    // Numbers just outside the valid range count as locked, although they are not in the
    // restricted list.
    EXPECT_FALSE(save.IsMiniGameUnlocked(-1));
    EXPECT_FALSE(save.IsMiniGameUnlocked(UiSaveData::MINIGAME_COUNT));
}
