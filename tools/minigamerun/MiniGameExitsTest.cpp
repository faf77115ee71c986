#include "tools/minigamerun/GameLeftovers.h"
#include "tools/minigamerun/MiniGameExits.h"
#include "tools/minigamerun/MiniGameRun.h"

#include "ui/base/HotspotManager.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace
{
std::int32_t CountExitLines(const std::string& text, const std::string& word)
{
    std::int32_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
        ++count;
    return count;
}

// The buzzer quiz with its guest presenter, left while a player answers and in the middle of a question,
// then a short action game: the moderator comes back, the movies take input again and the heap keeps its
// level.
TEST(MiniGameExitsTest, BuzzerQuizLeftMidQuestionLeavesNothing)
{
    MiniGameExitsOptions exits;
    exits.game = "ToveskMiniGame";
    exits.other = "SampleAction01MiniGame";
    exits.seed = 2;
    exits.moments = 2;
    exits.renderEvery = 0;
    std::ostringstream out;
    const bool clean = RunMiniGameExits(MiniGameRun::SampleDataFolder(), exits, out);
    EXPECT_TRUE(clean) << out.str();
    EXPECT_EQ(CountExitLines(out.str(), " left "), 0) << out.str();
    EXPECT_EQ(CountExitLines(out.str(), "then SampleAction01MiniGame frames"), 2) << out.str();
    EXPECT_EQ(CountExitLines(out.str(), " winner "), 4) << out.str();
    EXPECT_NE(out.str().find("exits 1 games 2 exits 0 leftovers"), std::string::npos) << out.str();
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
