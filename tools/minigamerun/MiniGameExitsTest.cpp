#include "tools/minigamerun/GameLeftovers.h"
#include "tools/minigamerun/MiniGameRun.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/bases/ActionMiniGame.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
Character* ExitsFirstCharacter()
{
    return MiniGameManager::GetInstance()->GetPlayer(0)->GetCharacter();
}

// What a game may leave is named; each case is undone before the next.
TEST(MiniGameExitsTest, SnapshotNamesWhatWasLeft)
{
    const MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    struct Case
    {
        const char* left;
        std::function<void()> leave;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"cursor type -1 -> 3", [] { FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR); }, [] { FlashCursor::ClearCursorTypes(); }},
        {"Flash input 1 -> 0", [] { FlashFile::SetInputEnabled(false); }, [] { FlashFile::SetInputEnabled(true); }},
        // The players are the show's before its first game.
        {"player1 character [CHARP]/HipGuy/HipGuy.gr2 visible 1 -> 0", [] { ExitsFirstCharacter()->SetVisible(false); },
         [] { ExitsFirstCharacter()->SetVisible(true); }},
    };
    for (const Case& entry : cases)
    {
        const GameLeftovers before = GameLeftovers::Take();
        EXPECT_TRUE(GameLeftovers::Take().Compare(before).empty()) << entry.left;
        entry.leave();
        const std::vector<std::string> lines = GameLeftovers::Take().Compare(before);
        entry.undo();
        ASSERT_EQ(lines.size(), 1u) << entry.left;
        EXPECT_EQ(lines[0], entry.left);
    }
}
} // namespace

// The exits follow each game with one of the other kind, and the show alternates them, by the kind the
// game's description gives: it must be the kind of the game's class.
TEST(MiniGameExitsTest, EveryGameIsDescribedAsTheKindOfItsClass)
{
    const MiniGameRun run(MiniGameRun::SampleDataFolder(), MiniGameRun::SampleGamesFolder());
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    for (const std::string& name : MiniGameRun::GetGameNames(false))
    {
        const std::unique_ptr<MiniGame> game(Factory::Create(MiniGameRegistry::Get(), String(name.c_str()), false));
        const MiniGameDescription* description = manager.FindDescription(String(name.c_str()));
        ASSERT_NE(game, nullptr) << name;
        ASSERT_NE(description, nullptr) << name;
        EXPECT_EQ(description->isAction, dynamic_cast<ActionMiniGame*>(game.get()) != nullptr) << name;
    }
}
