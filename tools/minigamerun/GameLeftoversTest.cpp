/*
 * Changes one piece of global interface state at a time between two snapshots and checks that
 * comparing them gives exactly one line with the expected wording.
 */
#include "tools/minigamerun/GameLeftovers.h"
#include "tools/minigamerun/MiniGameRun.h"

#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// What a game may leave is named; each case is undone before the next.
TEST(GameLeftoversTest, SnapshotNamesWhatWasLeft)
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
        // With nothing changed in between, two snapshots must compare empty, so the line found
        // below comes from the case's own change.
        EXPECT_TRUE(GameLeftovers::Take().Compare(before).empty()) << entry.left;
        entry.leave();
        const std::vector<std::string> lines = GameLeftovers::Take().Compare(before);
        // Undone before the checks, since a failing ASSERT_EQ returns from the test at once and
        // would skip it.
        entry.undo();
        // Stops here on any other count, as lines[0] needs an element.
        ASSERT_EQ(lines.size(), 1u) << entry.left;
        EXPECT_EQ(lines[0], entry.left);
    }
}
} // namespace
