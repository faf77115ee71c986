/*
 * Drives the static cursor interface and checks two outputs: the types the movie held at each
 * update call, read with SentTypes, and the movie's position, read with Placement. The type on top
 * of the stack and the shown state decide what the movie is told. SetPosition then combines the
 * mouse position with that type's offset from the settings loaded at init. The cursor keeps its
 * state in statics, so the tests rely on the fixture to bring it back to rest, and they clear the
 * logs before the calls they want to count.
 */
#include "tests/ui/cursor/FlashCursorFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

using FlashCursorTest = FlashCursorFixture;

TEST_F(FlashCursorTest, EveryChangeOfTheTypeStackSendsTheTopTypeFollowedByOneUpdate)
{
    ASSERT_TRUE(FlashCursor::InitFlashCursor());
    EXPECT_EQ(FlashFile::GetCursorFile(), FlashCursor::GetMovie());
    EXPECT_EQ(FlashCursor::GetMovie()->GetWidth(), FlashCursor::MOVIE_SIZE);
    // Init may have called the movie already; from here the list holds only what the pushes and
    // pops send. SentTypes also lists other script calls by name, so an exact match shows there
    // were none.
    ClearLogs();
    FlashCursor::PushCursorType(1);
    FlashCursor::PushCursorType(3);
    FlashCursor::PopCursorType();
    EXPECT_THAT(SentTypes(), ElementsAre("1", "3", "1"));
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), 1);

    // One entry is left, so the first pop empties the stack and the second finds it empty. Both
    // still send -1, the value for no type.
    ClearLogs();
    FlashCursor::PopCursorType();
    FlashCursor::PopCursorType();
    EXPECT_THAT(SentTypes(), ElementsAre("-1", "-1"));
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::NONE);

    // Two entries are on the stack, yet clearing sends a single -1 rather than one update per
    // removed entry.
    FlashCursor::PushCursorType(2);
    FlashCursor::PushCursorType(0);
    ClearLogs();
    FlashCursor::ClearCursorTypes();
    EXPECT_THAT(SentTypes(), ElementsAre("-1"));
}

TEST_F(FlashCursorTest, NestedHidesNeedAsManyShows)
{
    FlashCursor::InitFlashCursor();
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    ClearLogs();
    // Four calls lead to three updates. The movie holds -1 until the last show balances the second
    // hide, and only then gets type 3, the cross-hair, back.
    FlashCursor::HideFlashCursor();
    FlashCursor::HideFlashCursor();
    FlashCursor::ShowFlashCursor();
    EXPECT_FALSE(FlashCursor::IsShown());
    FlashCursor::ShowFlashCursor();
    EXPECT_TRUE(FlashCursor::IsShown());
    EXPECT_THAT(SentTypes(), ElementsAre("-1", "-1", "3"));
    // A show too many changes nothing.
    FlashCursor::ShowFlashCursor();
    // One hide is enough here, so the surplus show was not saved up against later hides.
    FlashCursor::HideFlashCursor();
    EXPECT_FALSE(FlashCursor::IsShown());
}

TEST_F(FlashCursorTest, OffsetsComeFromTheCursorSettingsAndAMissingOneIsZero)
{
    // Replaces the sample settings before init, because init is what loads them. Offset_Player2 is
    // left out on purpose to reach the missing case.
    m_folder.WriteFile("Common/MetaData/Cursor.xml", R"(<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="MetaData/Cursor"/><I id="CastType" val="1"/><Section id="Cast"><Section id="Cursor">
<Section id="Member_0"><T id="Name" val="CursorSettings"/><T id="Type" val="CursorSettings"/><I id="MemberType" val="0"/>
<Section id="Object"><V2I id="Offset_CrossHair" x="32" y="32"/><V2I id="Offset_Player1" x="-3" y="7"/></Section>
</Section></Section></Section></Section></Section></Section></Root>)");
    EXPECT_TRUE(FlashCursor::GetSettings().GetName().IsEmpty()) << "unnamed until the cursor is set up";
    FlashCursor::InitFlashCursor();
    const CursorSettings& settings = FlashCursor::GetSettings();
    EXPECT_EQ(settings.GetName(), String("CursorSettings"));
    EXPECT_EQ(settings.GetOffset(FlashCursor::CROSS_HAIR), Vector2i(32, 32));
    EXPECT_EQ(settings.GetOffset(FlashCursor::PLAYER1), Vector2i(-3, 7));
    EXPECT_EQ(settings.GetOffset(FlashCursor::PLAYER2), Vector2i(0, 0));
    // Types without an offset entry, a negative one included, also give zero instead of failing.
    EXPECT_EQ(settings.GetOffset(4), Vector2i(0, 0));
    EXPECT_EQ(settings.GetOffset(-1), Vector2i(0, 0));
}

TEST_F(FlashCursorTest, ThePositionPutsTheTypesHotSpotOnTheMouseAndKeepsTheCursorOnScreen)
{
    FlashCursor::InitFlashCursor();
    ASSERT_EQ(FlashCursor::GetSettings().GetOffset(FlashCursor::CROSS_HAIR), Vector2i(32, 32));
    // The placement is the mouse position minus the type's offset, kept within the screen. The
    // cross-hair at 640, 360 gives 640 - 32 = 608 and 360 - 32 = 328; at 10, 5 it would be -22,
    // -27 and becomes 0, 0. At 1280, 720 the default cursor stops 64 short on both axes, at 1216,
    // 656. Type 7 has no offset and lands on the mouse.
    const struct
    {
        std::int32_t type;
        std::int32_t x;
        std::int32_t y;
        std::pair<std::uint32_t, std::uint32_t> placement;
    } cases[] = {
        {FlashCursor::DEFAULT, 1280, 720, {1216, 656}},
        {FlashCursor::DEFAULT, 300, 200, {300, 200}},
        {FlashCursor::CROSS_HAIR, 640, 360, {608, 328}},
        {FlashCursor::CROSS_HAIR, 10, 5, {0, 0}},
        {FlashCursor::PLAYER1, 100, 100, {96, 98}},
        {7, 500, 400, {500, 400}},
    };
    for (const auto& row : cases)
    {
        // Each row pushes its own type and pops it again, so no row sees the type of another.
        // Neighbouring rows use different positions, which keeps the skipping of a repeated
        // position out of play.
        FlashCursor::PushCursorType(row.type);
        FlashCursor::SetPosition(row.x, row.y);
        EXPECT_EQ(Placement(), row.placement) << row.type << " at " << row.x << ", " << row.y;
        FlashCursor::PopCursorType();
    }
}

TEST_F(FlashCursorTest, WithoutTypeOrWhileHiddenTheCursorStaysWhereItWas)
{
    FlashCursor::InitFlashCursor();
    FlashCursor::SetPosition(400, 300);
    EXPECT_EQ(Placement(), std::make_pair(0u, 0u));
    FlashCursor::PushCursorType(FlashCursor::DEFAULT);
    FlashCursor::HideFlashCursor();
    FlashCursor::SetPosition(400, 300);
    EXPECT_EQ(Placement(), std::make_pair(0u, 0u));
    FlashCursor::ShowFlashCursor();
    // The two ignored calls used the same coordinates. They must not count as the last position,
    // or this call would be skipped and the cursor would stay at 0, 0.
    FlashCursor::SetPosition(400, 300);
    EXPECT_EQ(Placement(), std::make_pair(400u, 300u));

    // The same position again is skipped while the placement equals it, even for a new type.
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    // With the cross-hair's offset the result would be 368, 268, but the call is skipped. Moving
    // one pixel, to 401, applies the offset: 401 - 32 = 369.
    FlashCursor::SetPosition(400, 300);
    EXPECT_EQ(Placement(), std::make_pair(400u, 300u));
    FlashCursor::SetPosition(401, 300);
    EXPECT_EQ(Placement(), std::make_pair(369u, 268u));
}

TEST_F(FlashCursorTest, AMissingMovieIsLoggedAndTheTypeStackStillWorks)
{
    // Overwrites the movie the fixture copied. Init still returns true, so callers can't tell from
    // its result whether there is a movie; GetMovie tells them.
    m_folder.WriteFile("Common/Gui/Misc/Cursor.swf", "no movie");
    CapturedLog log;
    EXPECT_TRUE(FlashCursor::InitFlashCursor());
    EXPECT_TRUE(log.Contains("FlashCursor: could not load [CP]/Gui/Misc/Cursor.swf"));
    EXPECT_EQ(FlashCursor::GetMovie(), nullptr);
    EXPECT_EQ(FlashFile::GetCursorFile(), nullptr);
    FlashCursor::PushCursorType(2);
    FlashCursor::SetPosition(10, 10);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), 2);
}

TEST_F(FlashCursorTest, ShutdownUnloadsTheMovieAndLeavesTheRestOfTheState)
{
    FlashCursor::InitFlashCursor();
    FlashCursor::PushCursorType(FlashCursor::CROSS_HAIR);
    FlashCursor::SetPosition(400, 300);
    FlashCursor::HideFlashCursor();
    // Only the movie goes. The type stack, the hidden state and the settings outlive the shutdown,
    // so a later user of the cursor would inherit them unless they are reset separately.
    FlashCursor::ShutdownFlashCursor();
    EXPECT_EQ(FlashCursor::GetMovie(), nullptr);
    EXPECT_EQ(FlashFile::GetCursorFile(), nullptr);
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::CROSS_HAIR);
    EXPECT_FALSE(FlashCursor::IsShown());
    EXPECT_EQ(FlashCursor::GetSettings().GetOffset(FlashCursor::CROSS_HAIR), Vector2i(32, 32));
    // A second shutdown finds no movie and does nothing.
    FlashCursor::ShutdownFlashCursor();
    EXPECT_EQ(FlashCursor::GetCursorTypeUnlocked(), FlashCursor::CROSS_HAIR);
}
