// The pixelation panel: the reveal's progress and the picture's fit (tables), the swap between its two
// slots, the material and the quad it draws, and its loaders inline and on their own threads.
#include "minigames/quiz/wasistdas/PixelPanel.h"

#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/math/Vector4.h"
#include "foundation/text/String.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/textures/TextureManager.h"
#include "tests/data/files/WrappingFileDevice.h"
#include "tests/scene/shaders/SceneShaderFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <string>
#include <thread>

namespace
{
// A picture file whose reads take a while, as from a slow disc.
class SlowPictureFile final : public ForwardingFile
{
public:
    using ForwardingFile::ForwardingFile;
    int BeginRead(void* buffer, std::uint32_t length) override
    {
        // Each read sleeps 20 ms before it is passed on unchanged, which keeps a load running long
        // enough for the test to make further calls on the panel meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return ForwardingFile::BeginRead(buffer, length);
    }
};

using SlowPictureDevice = WrappingFileDevice<SlowPictureFile>;

// Only builds the path and does not check that the picture exists, so a name without a file can be
// used to test a failing load.
String PixelPanelPicture(const char* name)
{
    return String(SampleDataPath(std::string("/DvdPc/Common/MiniGames/WasIstDasMiniGame/Images/") + name + ".png").c_str());
}

class PixelPanelTest : public SceneShaderFixture
{
protected:
    // The switch is static and would slow the files of later tests. The destructor also runs after
    // a failed ASSERT, which a reset at the end of the test body would not.
    ~PixelPanelTest() override { SlowPictureDevice::s_active = false; }

    // Frames until the next picture is ready (the loader's thread has finished); bounded.
    static bool WaitUntilReady(PixelPanel& panel)
    {
        // Gives false when the bound is reached, so a loader that never finishes fails the
        // caller's ASSERT_TRUE instead of hanging the run.
        BoundedWait wait("PixelPanelTest: the next picture");
        return wait.Until([&panel] { return panel.IsNextReady(); });
    }

    static float MaterialFloat(const PixelPanel& panel, const char* name)
    {
        // Starts outside the range of the progress, so a value that was not found cannot pass for
        // a timer of 0.
        float value = -1.0f;
        EXPECT_TRUE(panel.GetMaterial()->GetFloat(String(name), value)) << name;
        return value;
    }
};
} // namespace

TEST(PixelPanelProgressTest, ProgressMovesByTheDurationAndStaysWithinZeroAndOne)
{
    struct ProgressCase
    {
        float start;
        float dt;
        float duration;
        float expected;
    };
    // The result is start + dt / duration, held between 0 and 1: 0.5 + 1 / 10 = 0.6, and 0.2 - 10
    // / 10 stops at 0. A duration of zero, below zero or NaN finishes the reveal at once, even
    // with dt 0. An infinite one adds nothing, so 0.4 stays, and a quotient that overflows ends at
    // 1.
    const ProgressCase cases[] = {
        {0.0f, 5.0f, 10.0f, 0.5f},   {0.5f, 1.0f, 10.0f, 0.6f},   {0.9f, 100.0f, 10.0f, 1.0f},
        {0.2f, -10.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f},    {0.3f, 0.0f, -2.0f, 1.0f},
        {1.0f, 1e30f, 1e-30f, 1.0f}, {0.4f, 1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {0.4f, 1.0f, std::numeric_limits<float>::infinity(), 0.4f},
    };
    for (const ProgressCase& c : cases)
        EXPECT_FLOAT_EQ(AdvancePixelProgress(c.start, c.dt, c.duration), c.expected)
            << c.start << " + " << c.dt << " / " << c.duration;
}

TEST(PixelPanelFitTest, APictureFillsOrKeepsItsShapeCentredInTheTarget)
{
    struct FitCase
    {
        float imageWidth;
        float imageHeight;
        bool keepAspect;
        PixelRect expected;
        // Whether the picture's size is reported in the log, as happens when it has no usable
        // shape to keep.
        bool logged;
    };
    const PixelRect target{240.0f, 160.0f, 800.0f, 400.0f};
    // The smaller of the two scales wins and the rest is split evenly. For 64 x 64 these are 800 /
    // 64 = 12.5 and 400 / 64 = 6.25, so it becomes 400 x 400 at x = 240 + (800 - 400) / 2 = 440.
    // For 100 x 25 the width limits: 800 x 200 at y = 160 + 100 = 260. A height of zero or less
    // falls back to the whole target.
    const FitCase cases[] = {
        {96.0f, 96.0f, false, target, false},
        {96.0f, 48.0f, true, target, false},
        {64.0f, 64.0f, true, {440.0f, 160.0f, 400.0f, 400.0f}, false},
        {100.0f, 25.0f, true, {240.0f, 260.0f, 800.0f, 200.0f}, false},
        {32.0f, 64.0f, true, {540.0f, 160.0f, 200.0f, 400.0f}, false},
        {64.0f, 0.0f, true, target, true},
        {64.0f, -4.0f, true, target, true},
    };
    for (const FitCase& c : cases)
    {
        // A new log for each case, so a message from an earlier one cannot satisfy this check.
        CapturedLog log;
        EXPECT_EQ(FitPixelPicture(target, c.imageWidth, c.imageHeight, c.keepAspect), c.expected)
            << c.imageWidth << " x " << c.imageHeight << (c.keepAspect ? " keeping its shape" : "");
        EXPECT_EQ(log.Contains("PixelPanel: a picture of"), c.logged);
    }
    CapturedLog log;
    // A target without height has no shape to fit into either: it comes back unchanged and the log
    // says that the picture is stretched.
    const PixelRect flat{0.0f, 0.0f, 800.0f, 0.0f};
    EXPECT_EQ(FitPixelPicture(flat, 64.0f, 64.0f, true), flat);
    EXPECT_TRUE(log.Contains("is stretched"));
}

TEST_F(PixelPanelTest, ASwapBeforeAnyLoadIsRefusedAndNothingIsDrawn)
{
    PixelPanel panel;
    panel.SetRectangle({10.0f, 20.0f, 300.0f, 100.0f}, false);
    const PixelRect before = panel.GetDrawRectangle();
    EXPECT_FALSE(panel.IsNextReady());
    EXPECT_FALSE(panel.SwapToNext());
    // -1 stands for no slot shown yet; after a swap the slot is 0 or 1.
    EXPECT_EQ(panel.GetCurrentSlot(), -1);
    EXPECT_EQ(panel.GetCurrentTexture(), nullptr);
    EXPECT_EQ(panel.GetDrawRectangle(), before);
    EXPECT_EQ(panel.GetMaterial()->GetTexture(0), nullptr);
    // Empties the record of device calls, so that whatever is found afterwards comes from Draw.
    ClearCalls();
    panel.Draw();
    EXPECT_TRUE(Calls("IDirect3DDevice9::DrawPrimitiveUP").empty());
}

TEST_F(PixelPanelTest, ASwapShowsTheLoadedPictureThroughThePixelationShader)
{
    // Inline loading finishes inside LoadNext, so the picture can be checked on the next line
    // without waiting.
    const ScopedThreadingMode inlineLoads(ThreadingMode::Inline);
    PixelPanel panel;
    panel.SetExponent(0.5f);
    panel.SetRectangle({240.0f, 160.0f, 800.0f, 800.0f}, true);
    panel.LoadNext(PixelPanelPicture("Sonne"));
    ASSERT_TRUE(panel.IsNextReady());
    // Kept from before the swap to show that the same texture object becomes the current one and
    // reaches the material.
    PixelPanel::Texture* sun = panel.GetNextTexture();
    ASSERT_NE(sun, nullptr);
    // A progress other than 0 makes it visible that the swap starts the new picture's reveal from
    // the beginning.
    panel.SetProgress(0.7f);
    ASSERT_TRUE(panel.SwapToNext());
    EXPECT_EQ(panel.GetCurrentSlot(), 0);
    EXPECT_EQ(panel.GetCurrentTexture(), sun);
    EXPECT_EQ(panel.GetProgress(), 0.0f);
    // The 96 x 48 picture keeps its shape: as wide as the target, centred vertically.
    const PixelRect fitted{240.0f, 360.0f, 800.0f, 400.0f};
    EXPECT_EQ(panel.GetDrawRectangle(), fitted);
    EXPECT_EQ(panel.GetMaterial()->GetTexture(0), sun);
    EXPECT_EQ(MaterialFloat(panel, "timer"), 0.0f);
    EXPECT_EQ(MaterialFloat(panel, "exponent"), 0.5f);
    Vector4 sizes;
    ASSERT_TRUE(panel.GetMaterial()->GetVector4(String("sizes"), sizes));
    // The first two values are the drawn size, the last two one texel's share of the 96 x 48
    // picture.
    EXPECT_EQ(sizes, Vector4(800.0f, 400.0f, 1.0f / 96.0f, 1.0f / 48.0f));

    Shader* pixelation = ShaderManager::GetInstance()->GetShader(String(PixelPanel::SHADER));
    EXPECT_EQ(panel.GetShader(), pixelation);
    // Gives back the reference obtained from the manager; the pointer serves only for the
    // comparison above.
    pixelation->Release();
    ClearCalls();
    panel.Draw();
    const std::vector<std::string> draws = Calls("IDirect3DDevice9::DrawPrimitiveUP");
    ASSERT_EQ(draws.size(), 1u);
    // Primitive type 5 is Direct3D 9's triangle strip, here with two triangles. Only the start of
    // the call is compared, so the arguments after the count are left open.
    EXPECT_EQ(draws[0].rfind("IDirect3DDevice9::DrawPrimitiveUP(5, 2,", 0), 0u) << draws[0];
    const auto* vertices = static_cast<const float*>(ImmediatePrimitive::GetVertices());
    ASSERT_NE(vertices, nullptr);
    // Each corner is x, y, z, u, v. A strip needs the zigzag order top left, top right, bottom
    // left, bottom right; the far edges are 240 + 800 = 1040 and 360 + 400 = 760.
    const float expected[4][5] = {
        {240, 360, 0, 0, 0}, {1040, 360, 0, 1, 0}, {240, 760, 0, 0, 1}, {1040, 760, 0, 1, 1}};
    for (int corner = 0; corner < 4; ++corner)
        for (int value = 0; value < 5; ++value)
            EXPECT_EQ(vertices[corner * 5 + value], expected[corner][value]) << "corner " << corner << " value " << value;
}

TEST_F(PixelPanelTest, TheTimerFollowsTheProgressOnlyWhileRunning)
{
    const ScopedThreadingMode inlineLoads(ThreadingMode::Inline);
    PixelPanel panel;
    panel.SetDuration(10.0f);
    panel.LoadNext(PixelPanelPicture("Herz"));
    ASSERT_TRUE(panel.SwapToNext());
    panel.Update(1.0f);
    EXPECT_EQ(panel.GetProgress(), 0.0f) << "stopped";
    panel.Start();
    // 300 frames of 1/60 s are 5 s, half of the 10 s duration. The tolerance covers the rounding
    // of 300 small additions.
    for (int frame = 0; frame < 300; ++frame)
        panel.Update(1.0f / 60.0f);
    EXPECT_NEAR(panel.GetProgress(), 0.5f, 1e-4f);
    EXPECT_EQ(MaterialFloat(panel, "timer"), panel.GetProgress());
    panel.Stop();
    for (int frame = 0; frame < 300; ++frame)
        panel.Update(1.0f / 60.0f);
    EXPECT_NEAR(panel.GetProgress(), 0.5f, 1e-4f);
    // Set from outside, the progress reaches the shader with the next update while running.
    panel.SetProgress(1.0f);
    // SetProgress alone leaves the material's timer at its old value.
    EXPECT_NEAR(MaterialFloat(panel, "timer"), 0.5f, 1e-4f);
    panel.Start();
    // A step of zero time passes the progress on to the shader without moving it.
    panel.Update(0.0f);
    EXPECT_EQ(MaterialFloat(panel, "timer"), 1.0f);
}

TEST_F(PixelPanelTest, AMissingPictureNeverBecomesReadySoTheCurrentOneStays)
{
    const ScopedThreadingMode inlineLoads(ThreadingMode::Inline);
    PixelPanel panel;
    panel.LoadNext(PixelPanelPicture("Mond"));
    ASSERT_TRUE(panel.SwapToNext());
    PixelPanel::Texture* moon = panel.GetCurrentTexture();
    const PixelRect drawn = panel.GetDrawRectangle();
    // Lets the reveal run first, so the refused swap has a progress to preserve that a reset to 0
    // would change.
    panel.Start();
    panel.Update(2.0f);
    const float progress = panel.GetProgress();

    // This load fails in slot 1, the one not shown, so slot 0 with its texture, rectangle and
    // progress must stay untouched.
    panel.LoadNext(PixelPanelPicture("Eule"));
    EXPECT_FALSE(panel.IsNextReady());
    EXPECT_FALSE(panel.SwapToNext());
    EXPECT_EQ(panel.GetCurrentSlot(), 0);
    EXPECT_EQ(panel.GetCurrentTexture(), moon);
    EXPECT_EQ(panel.GetMaterial()->GetTexture(0), moon);
    EXPECT_EQ(panel.GetDrawRectangle(), drawn);
    EXPECT_EQ(panel.GetProgress(), progress);

    // The slot takes the next picture that exists, and the slots alternate.
    panel.LoadNext(PixelPanelPicture("Stern"));
    ASSERT_TRUE(panel.SwapToNext());
    EXPECT_EQ(panel.GetCurrentSlot(), 1);
    EXPECT_NE(panel.GetCurrentTexture(), moon);
    // The picture before went into slot 1, which the failed load had left free, so this one goes
    // into slot 0 and replaces the first.
    panel.LoadNext(PixelPanelPicture("Haus"));
    ASSERT_TRUE(panel.SwapToNext());
    EXPECT_EQ(panel.GetCurrentSlot(), 0);
}

// On the loaders' own threads: a request while the slot still loads is dropped, the picture becomes
// ready once its thread has finished, and a panel released while a slow load runs waits for it.
TEST_F(PixelPanelTest, LoadsRunOnTheSlotsThreadsAndAreWaitedForOnRelease)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    SlowPictureDevice::Add(1000);
    // Switched on only for this test; the fixture's destructor switches it off again.
    SlowPictureDevice::s_active = true;
    TextureManager& textures = *TextureManager::GetInstance();
    {
        // The inner block destroys the panel before the texture manager's map is searched below.
        PixelPanel panel;
        panel.LoadNext(PixelPanelPicture("Ampel"));
        // Comes while the first picture is still being read, so the slot is busy and this request
        // is dropped, not queued.
        panel.LoadNext(PixelPanelPicture("Berg"));
        ASSERT_TRUE(WaitUntilReady(panel));
        PixelPanel::Texture* loaded = panel.GetNextTexture();
        // Loading the same path in the same mode yields the texture the manager already holds, so
        // equal pointers prove which picture the slot contains.
        PixelPanel::Texture* trafficLight = textures.LoadTexture(PixelPanelPicture("Ampel"), PixelPanel::TEXTURE_MODE);
        EXPECT_EQ(loaded, trafficLight) << "the second request was dropped";
        // Gives back the reference taken for the comparison; otherwise the texture would still be
        // in the map at the end of the test.
        trafficLight->Release();
        ASSERT_TRUE(panel.SwapToNext());
        EXPECT_EQ(panel.GetCurrentTexture(), loaded);

        // Starts another slow load that is still running when the block ends, so the panel's
        // destructor has to wait for that thread.
        panel.LoadNext(PixelPanelPicture("Leiter"));
        EXPECT_FALSE(panel.SwapToNext()) << "still loading";
        EXPECT_EQ(panel.GetCurrentTexture(), loaded);
    }
    // The panel waited for the slow load and released what it had loaded.
    for (const auto& [name, entry] : textures.GetTextures().map)
        EXPECT_EQ(std::string(name.GetCString()).find("/WasIstDasMiniGame/Images/"), std::string::npos) << name.GetCString();
}
