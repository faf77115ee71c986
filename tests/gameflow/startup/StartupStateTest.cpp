/*
 * Drives the start-up state through a game state stack, one hand-made frame at a time, and checks
 * which screen it shows, in which phase, and when it accepts the start action. A test describes
 * its screens as plain records; these become a settings file, which the state reads when it is
 * pushed. After that the test updates the state directly with a time step and the held actions,
 * and processes the stack's commands where it wants queued ones carried out. The cast manager and
 * the asset loader are global instances, replaced for each test and taken down in a fixed order.
 */
#include "app/gamestates/GameStateParameters.h"
#include "app/gamestates/GameStateStack.h"
#include "data/serialization/CastManager.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Log.h"
#include "gameflow/startup/StartupState.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/intro/IntroLogo.h"
#include "platform/windows/ManualClock.h"
#include "render/device/TextureBase.h"
#include "scene/cameras/SceneGameStateCameras.h"
#include "tests/gameflow/GameFlowTestInput.h"
#include "tests/render/immediate/ImmediateDrawingScope.h"
#include "tests/support/minigames/GatedAssetLoader.h"
#include "tests/ui/base/SampleInterfaceFiles.h"
#include "tests/ui/flash/FlashFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
// One screen of the settings file: {Index, type, resource path, duration, skippable, shown on PC}.
struct StartupScreenLine
{
    // Sort key of the screen, not its position: it may be negative and may repeat.
    int index;
    // One of the StartupScreen::TYPE_ values, written to the file as a number.
    int type;
    // Empty for a screen without a resource; otherwise it may begin with a folder shortcut such as
    // "[CP]".
    const char* path;
    // In seconds. The tests give 0 to screens that come last and are meant to stay.
    float duration;
    bool skippable;
    // When false the state leaves the screen out of its list altogether, so it takes no place in
    // the order.
    bool onPc;
};

// Writes the settings as two casts: "Startup" holds the state with its blend time,
// "Startup/Screens" one member for each screen. An empty vector still gives a well-formed file
// with an empty screens section.
std::string StartupSettings(float blendTime, const std::vector<StartupScreenLine>& screens)
{
    // The raw string stops inside the val attribute, the number is added, and the next raw string
    // begins with the closing quote. std::to_string writes six decimals, so 0.25 becomes
    // "0.250000".
    std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<Root><Section id="Cast"><Section id="CastManager">
<Section id="Cast_0"><T id="Name" val="Startup"/><I id="CastType" val="0"/><Section id="Cast"><Section id="Startup">
<Section id="Member_0"><T id="Name" val="StartupState"/><T id="Type" val="StartupState"/><I id="MemberType" val="0"/>
<Section id="Object"><Float id="Blend time" val=")" +
                       std::to_string(blendTime) + R"("/></Section></Section>
</Section></Section></Section>
<Section id="Cast_1"><T id="Name" val="Startup/Screens"/><I id="CastType" val="1"/><Section id="Cast"><Section id="Screens">
)";
    // Members are numbered from zero in the vector's order, so file order is the order a test
    // lists its screens in. The rule for equal indexes depends on that.
    for (std::size_t i = 0; i < screens.size(); ++i)
    {
        const StartupScreenLine& s = screens[i];
        // The path goes into the attribute as it stands, without XML escaping, so a test must not
        // use quotes, ampersands or angle brackets in it.
        text += "<Section id=\"Member_" + std::to_string(i) + "\"><T id=\"Name\" val=\"Screen" + std::to_string(i) +
                "\"/><T id=\"Type\" val=\"StartupScreen\"/><I id=\"MemberType\" val=\"1\"/><Section id=\"Object\">" +
                "<Int32 id=\"Index\" val=\"" + std::to_string(s.index) + "\"/><UInt32 id=\"Screen type\" val=\"" +
                std::to_string(s.type) + "\"/><String id=\"Resource path\" val=\"" + s.path +
                "\"/><Float id=\"Display duration\" val=\"" + std::to_string(s.duration) +
                "\"/><Bool id=\"Skippable\" val=\"" + (s.skippable ? "1" : "0") + "\"/><Bool id=\"Show on PC\" val=\"" +
                (s.onPc ? "1" : "0") + "\"/></Section></Section>\n";
    }
    return text + "</Section></Section></Section>\n</Section></Section></Root>\n";
}

// The start-up state pushed on a stack of the test's own (everything inline, with the scene's cameras) over
// a settings file the test writes, with the immediate drawing for the texts; the application counts as initialised unless a test says otherwise.
class StartupStateTest : public FlashFixture
{
protected:
    StartupStateTest()
    {
        // Both global instances are in place before a state is pushed, since the state loads its
        // settings and its assets through them.
        CastManager::SetInstance(m_casts.get());
        AssetLoader::SetInstance(m_loader.get());
        // The prompt's start is static and outlives a state; resetting it here and in the
        // destructor keeps one test's value out of the next.
        StartupState::ResetPromptStart();
        m_stack->SetCameras(&m_cameras);
    }
    ~StartupStateTest() override
    {
        // The stack goes first, because its states hold assets and casts that need the loader and
        // the cast manager to be there still. A gated loader, if a test made one, is destroyed
        // later with the remaining members.
        m_stack.reset();
        AssetLoader::SetInstance(nullptr);
        m_loader.reset();
        m_casts.reset();
        CastManager::SetInstance(nullptr);
        StartupState::ResetPromptStart();
    }

    // Returns the pushed state, which the stack owns. With withFile false the first two arguments
    // are ignored and the state finds whatever the folder already holds, be it nothing or a file
    // copied there beforehand.
    StartupState& Push(float blendTime, const std::vector<StartupScreenLine>& screens, bool withFile = true)
    {
        if (withFile)
            m_folder.WriteFile("Common/Startup/StartupSettings.xml", StartupSettings(blendTime, screens));
        // QueuePush merely queues the request; ProcessCommands carries it out, and it runs twice
        // before the top of the stack is read.
        m_stack->QueuePush(new GameStateParameters("StartupState"));
        m_stack->ProcessCommands(0.0f);
        m_stack->ProcessCommands(0.0f);
        // The cast is unchecked and relies on the start-up state being on top by now.
        auto& state = static_cast<StartupState&>(*m_stack->GetTop());
        // The lambda reads m_initialised whenever it is called, so a test can change the flag
        // after the push.
        state.SetInitialisedQuery([this] { return m_initialised; });
        return state;
    }

    // One frame of dt seconds with the actions held.
    void Frame(StartupState& state, float dt, std::vector<std::uint32_t> actions = {})
    {
        // Clearing first means an action is held for this one frame and must be passed again to
        // stay held.
        m_input.values.clear();
        for (std::uint32_t action : actions)
            m_input.values[action] = 1.0f;
        // Updates the state without going through the stack, so a command the state queues waits
        // until the test calls ProcessCommands.
        state.Update(dt, true);
    }

    // Packs each screen into one number, index * 10 + type: an image at index 2 gives 20 + kImage,
    // a colour at -1 gives -10 + kColor. The built-in screen is recognised by its pointer and gets
    // -100, so it cannot be mistaken for a file's screen at index 0. The packing needs types from
    // 0 to 9.
    static std::vector<int> Indexes(const StartupState& state)
    {
        std::vector<int> indexes;
        for (const StartupScreen* screen : state.GetScreens())
            indexes.push_back(screen == state.GetBuiltInScreen() ? -100 : screen->index * 10 + screen->screenType);
        return indexes;
    }

    ImmediateDrawingScope m_drawing;
    // Work runs on the calling thread, so with the ordinary loader the assets are ready at the
    // first update.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    std::unique_ptr<CastManager> m_casts = std::make_unique<CastManager>();
    std::unique_ptr<AssetLoader> m_loader = std::make_unique<AssetLoader>();
    // For a test whose loads wait to be served; it goes after the stack, whose states hold its assets.
    std::optional<GatedAssetLoader> m_gated;
    GameFlowTestInput m_input;
    SceneGameStateCameras m_cameras;
    // Held by pointer, like the casts and the loader, so that the destructor can choose the order
    // in which they go.
    std::unique_ptr<GameStateStack> m_stack = std::make_unique<GameStateStack>();
    bool m_initialised = true;
};

constexpr int kImage = StartupScreen::TYPE_IMAGE;
constexpr int kColor = StartupScreen::TYPE_COLOR;
constexpr int kFlash = StartupScreen::TYPE_FLASH;
constexpr int kLogo = StartupScreen::TYPE_INTRO_LOGO;
// The same value that Indexes gives the built-in screen.
constexpr int kBuiltIn = -100;
} // namespace

TEST_F(StartupStateTest, ScreensRunInIndexOrderWithTheBuiltInBlackScreenAtIndexZero)
{
    // Equal Indexes keep file order, Index 0 comes after the built-in screen, a negative one before it,
    // a screen hidden on PC is left out; the blend time comes from the file.
    StartupState& state = Push(0.25f, {{2, kColor, "", 1.0f, true, true},
                                       {0, kFlash, "", 1.0f, true, true},
                                       {2, kImage, "", 1.0f, true, true},
                                       {-1, kColor, "", 1.0f, true, true},
                                       {1, kColor, "", 1.0f, true, false},
                                       {5, kLogo, "", 0.0f, false, true}});
    EXPECT_EQ((std::vector<int>{-1 * 10 + kColor, kBuiltIn, kFlash, 20 + kColor, 20 + kImage, 50 + kLogo}),
              Indexes(state));
    EXPECT_FLOAT_EQ(0.25f, state.GetBlendTime());
    EXPECT_EQ(StartupScreen::TYPE_COLOR, state.GetBuiltInScreen()->screenType);
    EXPECT_FLOAT_EQ(1.0f, state.GetBuiltInScreen()->color.a);
    // The first screen in sorted order is current as soon as the state is pushed; here that is the
    // one at -1, not the built-in one.
    EXPECT_EQ(state.GetScreens().front(), state.GetCurrentScreen());
    EXPECT_EQ(StartupState::PHASE_START, state.GetPhase());
    ASSERT_NE(nullptr, state.GetIntroLogo());
    EXPECT_EQ(-1, state.GetIntroLogo()->GetGameNumber());
}

TEST_F(StartupStateTest, ScreensEndByDurationOrSkipAndTheLastWaitsForTheStartAction)
{
    // Built-in black (1 s, skippable), a Flash screen of 2 s that cannot be skipped, an endless
    // unskippable colour screen as the last.
    StartupState& state = Push(0.5f, {{1, kFlash, "", 2.0f, false, true}, {2, kColor, "", 0.0f, false, true}});
    Frame(state, 0.0f);
    ASSERT_EQ(StartupState::PHASE_SHOWING, state.GetPhase()) << "the assets are there at once";
    // Half of the built-in screen's second has passed, so it is the skip that ends it.
    Frame(state, 0.5f, {StartupState::ACTION_SKIP});
    EXPECT_EQ(StartupState::PHASE_BLENDING, state.GetPhase()) << "the built-in screen is skippable";
    // Exactly the blend time of 0.5 s: the blend is over and the previous screen is let go.
    Frame(state, 0.5f);
    EXPECT_EQ(StartupState::PHASE_SHOWING, state.GetPhase());
    EXPECT_EQ(nullptr, state.GetPreviousScreen());
    // One of the Flash screen's two seconds. Both actions are held, and neither has an effect on a
    // screen that is unskippable and not the last.
    Frame(state, 1.0f, {StartupState::ACTION_SKIP, StartupState::ACTION_START});
    EXPECT_EQ(1, state.GetCurrentScreen()->index) << "the Flash screen cannot be skipped";
    // Carries out anything the start action might have queued, so an accepted one would show at
    // the top of the stack.
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(&state, m_stack->GetTop()) << "the start action only counts on the last screen";
    // 1.0 + 1.0 reaches the 2 s duration. The next screen becomes current when the blend begins,
    // not when it ends.
    Frame(state, 1.0f);
    EXPECT_EQ(2, state.GetCurrentScreen()->index) << "the Flash screen lasts its duration";
    EXPECT_EQ(StartupState::PHASE_BLENDING, state.GetPhase());
    Frame(state, 0.5f);
    for (int i = 0; i < 100; ++i)
        Frame(state, 1.0f, {StartupState::ACTION_SKIP});
    EXPECT_TRUE(state.IsOnLastScreen()) << "the last screen never ends by itself";
    EXPECT_EQ(StartupState::PHASE_SHOWING, state.GetPhase());

    // The start action is refused while the query says no, and that press is not remembered: it
    // has to be held again in a later frame.
    m_initialised = false;
    Frame(state, 0.1f, {StartupState::ACTION_START});
    m_stack->ProcessCommands(0.0f);
    EXPECT_EQ(&state, m_stack->GetTop()) << "nothing before the application's initialisation has finished";
    m_initialised = true;
    Frame(state, 0.1f, {StartupState::ACTION_START});
    // The required controller count going from 0 to 1 is the sign that the start action was taken;
    // it shows without processing the stack's commands.
    EXPECT_EQ(1, m_stack->GetControllerConfig().GetRequiredControllerCount());
}

TEST_F(StartupStateTest, EveryUpdateWaitingForTheAssetsSleepsFiveMillisecondsAlsoTheOneThatFindsThemReady)
{
    StartupState& state = Push(0.5f, {{1, kColor, "", 1.0f, true, true}});
    // The clock is a manual one that a sleep moves forward, so the ticks between two readings are
    // the time slept. The frame's dt does not touch it.
    const std::int64_t before = m_clock.PerformanceCounter();
    Frame(state, 0.0f);
    ASSERT_EQ(StartupState::PHASE_SHOWING, state.GetPhase()) << "the assets are there at once";
    // Milliseconds turned into ticks: the sleep time multiplied by the ticks in a second, divided
    // by 1000.
    EXPECT_EQ(StartupState::WAIT_SLEEP_MILLISECONDS * ManualClock::FREQUENCY / 1000,
              m_clock.PerformanceCounter() - before);
    const std::int64_t showing = m_clock.PerformanceCounter();
    Frame(state, 0.1f);
    EXPECT_EQ(showing, m_clock.PerformanceCounter()) << "showing a screen does not sleep";
}

// Assets that take longer than the wait limit: the screens wait for them, with one line past the limit.
TEST_F(StartupStateTest, TheScreensWaitForTheirAssetsPastTheWaitLimitAndSayItOnce)
{
    // Installed before Push, because the push already asks for the picture and the request must
    // reach the gated loader.
    AssetLoader::SetInstance(&m_gated.emplace().Loader());
    // With a limit of 0 ms the first wait is already past it, which is where the "after 0 ms" in
    // the message comes from.
    const ScopedWaitLimit limit(0);
    StartupState& state = Push(0.5f, {{1, kImage, "[CP]/Startup/Missing.tga", 1.0f, true, true}});
    // Drops what the push logged, so the comparison below sees the waiting frames alone: three
    // frames, one line.
    m_log.Clear();
    for (int frame = 0; frame < 3; ++frame)
        Frame(state, 1.0f);
    EXPECT_EQ(StartupState::PHASE_WAITING, state.GetPhase());
    EXPECT_EQ(m_log.Messages(),
              std::vector<std::string>{"StartupState: the start-up screens' assets: still waiting after 0 ms\n"});
    // Lets the held loads finish; the state notices at its next update.
    m_gated->Serve();
    Frame(state, 1.0f);
    EXPECT_EQ(StartupState::PHASE_SHOWING, state.GetPhase());
    // Four frames of 1 s have gone by, yet the built-in screen with its 1 s duration is still
    // current: time spent waiting does not count towards a screen.
    EXPECT_EQ(state.GetScreens().front(), state.GetCurrentScreen());
}

TEST_F(StartupStateTest, WithoutSettingsOnlyTheBlackScreenShowsAndWaitsForTheStartAction)
{
    StartupState& state = Push(0.5f, {}, false);
    ASSERT_EQ(1u, state.GetScreens().size());
    EXPECT_TRUE(state.IsOnLastScreen());
    // Five seconds of held skip, well past the built-in screen's own second, do not end it,
    // because being the last screen outweighs both its duration and its being skippable.
    for (int i = 0; i < 5; ++i)
        Frame(state, 1.0f, {StartupState::ACTION_SKIP});
    EXPECT_EQ(state.GetBuiltInScreen(), state.GetCurrentScreen());
    EXPECT_EQ(0, m_stack->GetControllerConfig().GetRequiredControllerCount());
    // A step of zero seconds is enough: the start action does not depend on time passing.
    Frame(state, 0.0f, {StartupState::ACTION_START});
    EXPECT_EQ(1, m_stack->GetControllerConfig().GetRequiredControllerCount());
}

TEST_F(StartupStateTest, ShutDownBeforeItLoadedTheStateStillRemovesTheSettingsCasts)
{
    // Casts of the names that an earlier start-up state left behind go with this one's shut-down too.
    m_casts->GetOrCreateCast(StartupState::CAST_NAME, 1);
    m_casts->GetOrCreateCast(StartupState::SCREENS_CAST, 1);
    // This state is never pushed or updated, so Shutdown has to find the casts by name and not
    // through anything it loaded itself.
    StartupState state;
    state.Shutdown();
    EXPECT_EQ(nullptr, m_casts->FindCast(StartupState::SCREENS_CAST));
    EXPECT_EQ(nullptr, m_casts->FindCast(StartupState::CAST_NAME));
}

TEST_F(StartupStateTest, AMissingSettingsFileIsNamedOnStandardErrorEvenWithLoggingOff)
{
    // In a fresh process: standard error names each problem line once per process.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // The "threadsafe" style runs the test binary again for the child, so lines this process has
    // already named do not keep the expected one from being written. The previous style is copied
    // first and put back at the end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            Push(0.5f, {}, false);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "velmora: StartupState: no start-up screens from '.*StartupSettings.xml'; only the black screen shows");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(StartupStateTest, ThePreviousTextureIsReleasedWhenTheBlendEnds)
{
    StartupState& state = Push(0.5f, {{1, kImage, "[CP]/Startup/Missing.tga", 1.0f, true, true},
                                      {2, kImage, "[CP]/Startup/Missing2.tga", 1.0f, true, true},
                                      {3, kLogo, "", 0.0f, true, true}});
    // Position 0 is the built-in screen, so position 1 is the first image. Its texture is non-null
    // even though the file does not exist.
    const StartupScreen& image = *state.GetScreens()[1];
    ASSERT_NE(nullptr, image.texture);
    // Taken as a baseline before the first update, so the checks below do not depend on how many
    // others hold the texture.
    const std::int32_t held = image.texture->GetReferenceCount();
    Frame(state, 0.0f);
    // Ends the built-in screen after its 1 s; the image becomes current and the count rises by
    // one.
    Frame(state, 1.0f);
    ASSERT_EQ(&image, state.GetCurrentScreen());
    EXPECT_EQ(held + 1, image.texture->GetReferenceCount()) << "the shown screen holds its texture";
    // The first of these frames finishes the 0.5 s blend, the second ends the image and starts the
    // blend to the next one. The image is now the previous screen and is still drawn, so its
    // reference must last.
    Frame(state, 1.0f);
    Frame(state, 1.0f);
    Frame(state, 0.49f);
    EXPECT_EQ(&image, state.GetPreviousScreen());
    EXPECT_EQ(held + 1, image.texture->GetReferenceCount());
    // 0.49 + 0.01 completes the 0.5 s blend, and the count falls back to the baseline.
    Frame(state, 0.01f);
    EXPECT_EQ(nullptr, state.GetPreviousScreen());
    EXPECT_EQ(held, image.texture->GetReferenceCount()) << "given back at the blend's end";
}

TEST_F(StartupStateTest, TheSubtitleAndThePromptFadeInNoEarlierThanFourAndAHalfSeconds)
{
    StartupState& state = Push(0.5f, {{1, kLogo, "", 0.0f, true, true}});
    Frame(state, 0.0f);
    // Ends the built-in screen; the 0.5 s after it completes the blend, so the logo is showing
    // when it is first drawn.
    Frame(state, 1.0f);
    Frame(state, 0.5f);
    ASSERT_EQ(StartupScreen::TYPE_INTRO_LOGO, state.GetCurrentScreen()->screenType);
    ASSERT_EQ(StartupState::PHASE_SHOWING, state.GetPhase());
    state.Render();
    EXPECT_EQ(0, state.GetPromptAlpha()) << "the first drawing sets the prompt's start to 4.5 s";
    EXPECT_EQ(0, state.GetSubtitleAlpha());
    // 5.0 s is half a second past the start at 4.5 s. The fade takes one second, so the alpha is
    // 0.5 * 255 = 127.5, cut to 127; at 5.5 s it reaches 255.
    Frame(state, 5.0f);
    EXPECT_EQ(127, state.GetSubtitleAlpha());
    EXPECT_EQ(127, state.GetPromptAlpha());
    Frame(state, 0.5f);
    EXPECT_EQ(255, state.GetSubtitleAlpha());
    EXPECT_EQ(255, state.GetPromptAlpha());
}

TEST_F(StartupStateTest, TheSampleSettingsShowBlackAColourThePictureAndTheLogoLast)
{
    // Copied before the push, which then writes no file of its own. The blend time of 0 passed to
    // Push is therefore ignored, and the 0.5 below comes from the sample file.
    CopySampleFile(m_folder, "Common/Startup/StartupSettings.xml");
    StartupState& state = Push(0.0f, {}, false);
    EXPECT_EQ((std::vector<int>{kBuiltIn, 10 + kColor, 20 + kImage, 100 + kLogo}), Indexes(state))
        << "the screen hidden on PC is left out";
    EXPECT_FLOAT_EQ(0.5f, state.GetBlendTime());
    EXPECT_NE(nullptr, state.GetScreens()[2]->texture);
}
