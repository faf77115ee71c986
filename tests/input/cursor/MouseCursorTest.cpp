/*
 * Checks MouseCursor in its two modes: in a window it turns a picture into a system cursor, in
 * full screen it hides the system cursor and draws the picture itself. Pictures come from
 * FakePictureLoader, and the mouse position comes from MouseAt through the InputController. The
 * tests read the results back from the process-wide cursor state, from the strings the picture
 * noted and from the captured log.
 */
#include "input/InputController.h"
#include "input/cursor/MouseCursor.h"
#include "input/mappers/InputIds.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// A picture of fixed pixels that notes where it was drawn.
class FakePicture final : public CursorPicture
{
public:
    FakePicture(std::int32_t width, std::int32_t height, std::vector<std::uint32_t> pixels)
        : m_width(width), m_height(height), m_pixels(std::move(pixels))
    {
    }

    std::int32_t GetWidth() const override { return m_width; }
    std::int32_t GetHeight() const override { return m_height; }
    bool ReadPixels(std::vector<std::uint32_t>& pixels) override
    {
        pixels = m_pixels;
        return true;
    }
    void Draw(const CursorRect& rect, std::uint32_t colour) override
    {
        // The edges are cut to whole numbers, so a draw reads as left,top right,bottom colour.
        draws.push_back(std::to_string(static_cast<int>(rect.left)) + "," + std::to_string(static_cast<int>(rect.top)) +
                        " " + std::to_string(static_cast<int>(rect.right)) + "," +
                        std::to_string(static_cast<int>(rect.bottom)) + " " + std::to_string(colour));
    }

    std::vector<std::string> draws;

private:
    std::int32_t m_width;
    std::int32_t m_height;
    std::vector<std::uint32_t> m_pixels;
};

// Gives out one picture for the path "arrow.png" and nothing for any other.
class FakePictureLoader final : public CursorPictureLoader
{
public:
    std::shared_ptr<CursorPicture> Load(const String& path) override
    {
        // Callers share this one picture, so its use count tells whether a cursor still holds it.
        return path.Compare("arrow.png") == 0 ? picture : nullptr;
    }

    // Two pixels: alpha 127 (transparent in a Windows cursor) and alpha 128 (opaque).
    std::shared_ptr<FakePicture> picture =
        std::make_shared<FakePicture>(2, 1, std::vector<std::uint32_t>{0x7F112233u, 0x80445566u});
};

// Answers the two position ids with the fixed point 100, 50 and leaves other ids unmapped.
class MouseAt final : public InputMapper
{
public:
    float GetValue(std::uint32_t id, std::int32_t, std::int32_t) override
    {
        if (id == InputIds::MOUSE_X)
            return 100.0f;
        if (id == InputIds::MOUSE_Y)
            return 50.0f;
        return INPUT_VALUE_UNMAPPED;
    }
};

class MouseCursorTest : public ::testing::Test
{
protected:
    // The display count and the current cursor outlive a test, and the tests expect absolute
    // values, so both ends reset them. The destructor runs after the test's own MouseCursor is
    // gone and so also clears what that one changed on its way out.
    MouseCursorTest() { ResetCursorState(); }
    ~MouseCursorTest() override { ResetCursorState(); }

    FakePictureLoader pictures;
};

TEST_F(MouseCursorTest, InAWindowWithoutRegisteredCursorNoCursorIsSetEveryFrame)
{
    MouseCursor cursor(true, &pictures);
    EXPECT_EQ(GetCursorDisplayCount(), 0);

    for (int frame = 1; frame <= 3; ++frame)
        cursor.Update(0.016f);

    // Updates with the same null cursor are not skipped: three frames make three calls.
    EXPECT_EQ(GetSetCursorCallCount(), 3u);
    EXPECT_EQ(GetCursor(), nullptr);
}

TEST_F(MouseCursorTest, InAWindowAPictureBecomesACursorWhoseMaskFollowsTheAlphaTopBit)
{
    MouseCursor cursor(true, &pictures);
    // The hot spot loses its fraction and is not rounded: 1.7 becomes 1 and 0.2 becomes 0.
    cursor.AddCursor("arrow", "arrow.png", 1.7f, 0.2f);
    cursor.SetCurrentCursor("arrow");

    cursor.Update(0.016f);

    const HCURSOR shown = GetCursor();
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->IsIcon());
    EXPECT_EQ(shown->GetHotspotX(), 1u);
    EXPECT_EQ(shown->GetHotspotY(), 0u);
    EXPECT_EQ(shown->GetMask().GetBitsPerPixel(), 1u);
    EXPECT_EQ(shown->GetMask().GetPixel(0, 0), 1u) << "alpha 127: white, transparent";
    EXPECT_EQ(shown->GetMask().GetPixel(1, 0), 0u) << "alpha 128: black, opaque";
    // Windows combines the colour with the screen by XOR where the mask is 1, so a transparent
    // pixel has to be black. Keeping 0x112233 here would tint the background.
    EXPECT_EQ(shown->GetColor().GetPixel(0, 0), 0u);
    EXPECT_EQ(shown->GetColor().GetPixel(1, 0), 0x445566u);
    EXPECT_EQ(pictures.picture.use_count(), 1) << "the picture is released once the cursor is built";
}

TEST_F(MouseCursorTest, InAWindowShowCallsTheSystemOnceOrWithForceUntilTheCountIsOnTheAskedSide)
{
    MouseCursor cursor(true, &pictures);

    cursor.Show(false, false);
    EXPECT_EQ(GetCursorDisplayCount(), -1);
    // Two more unforced hides take the count from -1 to -3, so the forced show needs three calls
    // to bring it back to 0, where the cursor is visible.
    cursor.Show(false, false);
    cursor.Show(false, false);
    cursor.Show(true, true);
    EXPECT_EQ(GetCursorDisplayCount(), 0);
    EXPECT_TRUE(cursor.IsVisible());
    // The unforced show raises the count to 1, and the forced hide then takes two calls to reach
    // -1.
    cursor.Show(true, false);
    cursor.Show(false, true);
    EXPECT_EQ(GetCursorDisplayCount(), -1);
    EXPECT_FALSE(cursor.IsVisible());
}

TEST_F(MouseCursorTest, InFullScreenTheSystemCursorIsHiddenAndShowsAreCounted)
{
    MouseCursor cursor(false, &pictures);
    EXPECT_EQ(GetCursorDisplayCount(), -1);

    struct Step
    {
        bool show;
        bool force;
        bool visible;
    };
    // The expected values fit a count that begins at 0 and is visible from 0 upwards: -1, -2, -1,
    // 0, 1, 0. The forced hide then goes to -1 and the forced show to 0. One unforced show after
    // two hides is therefore not enough.
    const Step steps[] = {{false, false, false}, {false, false, false}, {true, false, false},
                          {true, false, true},   {true, false, true},   {false, false, true},
                          {false, true, false},  {true, true, true}};
    for (const Step& step : steps)
    {
        cursor.Show(step.show, step.force);
        EXPECT_EQ(cursor.IsVisible(), step.visible);
    }
    EXPECT_EQ(GetCursorDisplayCount(), -1) << "full screen never touches the system cursor again";
}

TEST_F(MouseCursorTest, InFullScreenThePictureIsDrawnAtTheMouseMinusTheHotSpot)
{
    CapturedLog log;
    InputController::GetInstance()->RegisterInputMapper("mouse", new MouseAt());
    MouseCursor cursor(false, &pictures);
    cursor.AddCursor("arrow", "arrow.png", 4.0f, 3.0f);
    cursor.AddCursor("hand", "missing.png", 0.0f, 0.0f);
    cursor.SetCurrentCursor("arrow");
    cursor.Update(0.016f);

    cursor.Draw();
    // The callback gets the finished rectangle. Moving left to 0 leaves right at 98, so the
    // picture is stretched and not shifted.
    cursor.SetRectCallback(MouseCursor::RectCallback([](CursorRect& rect) { rect.left = 0.0f; }));
    cursor.Draw();
    // An unknown name and an entry whose picture failed to load both draw nothing, so only two
    // draws are noted.
    cursor.SetCurrentCursor("pointer");
    cursor.Draw();
    cursor.SetCurrentCursor("hand");
    cursor.Draw();

    // This fixture resets only the cursor state, so the mapper has to leave the controller here,
    // or later tests could read its fixed position.
    InputController::GetInstance()->UnregisterInputMapper("mouse");
    // The top left is 100 - 4 = 96 and 50 - 3 = 47, the size of 2 by 1 leads to 98, 48, and
    // 4294967295 is 0xFFFFFFFF, opaque white.
    EXPECT_THAT(pictures.picture->draws, ElementsAre("96,47 98,48 4294967295", "0,47 98,48 4294967295"));
    // The load failure comes first because AddCursor loads the picture, long before "hand" is
    // chosen.
    EXPECT_THAT(log.Messages(),
                ElementsAre("MouseCursor: Could not load cursor picture missing.png\n", "Could not find cursor pointer\n"));
}
} // namespace
