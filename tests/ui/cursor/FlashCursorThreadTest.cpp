#include "tests/ui/cursor/FlashCursorFixture.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
constexpr std::int32_t ROUNDS = 200;

// A movie's callback that pushes a cursor type, as a screen does when its movie asks for it.
void PushFromMovie(const String&)
{
    FlashCursor::PushCursorType(FlashCursor::PLAYER2);
}
} // namespace

using FlashCursorThreadTest = FlashCursorFixture;

// Pushes from Flash callbacks (with the Flash lock held) race pops from a loader thread: every one
// completes, and the movie ends showing the type on top of the stack.
TEST_F(FlashCursorThreadTest, PushesFromFlashCallbacksAndPopsFromALoaderEndWithTheTopTypeShown)
{
    FlashCursor::InitFlashCursor();
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    FlashFile* screen = Shown("screen", 0);
    FlashFile::RegisterCallback(screen, FlashFile::Callback(&PushFromMovie));

    std::thread loader([] {
        for (std::int32_t round = 0; round < ROUNDS; ++round)
            FlashCursor::PopCursorType();
    });
    for (std::int32_t round = 0; round < ROUNDS; ++round)
        SwfStandIn::FireExternalCall(screen->GetPlayer(), "pushCursor");
    loader.join();

    const std::int32_t top = FlashCursor::GetCursorTypeUnlocked();
    std::int32_t shown = 0;
    EXPECT_TRUE(FlashFile::GetInt(FlashCursor::GetMovie(), FlashCursor::TYPE_VARIABLE, shown));
    EXPECT_EQ(shown, top);
    // Every push and pop changed the stack or found it empty: nothing below DEFAULT was lost.
    for (std::int32_t round = 0; round < 2 * ROUNDS + 1 && FlashCursor::GetCursorTypeUnlocked() != FlashCursor::NONE;
         ++round)
        FlashCursor::PopCursorType();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);
    FlashFile::Unload(screen);
}
