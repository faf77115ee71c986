// The licence-plate quiz's own parts: the plate picture from the asset loader, its place on the screen
// and what a row's picture name decides.
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/autokennzeichen/AutokennzeichenMiniGame.h"
#include "minigames/quiz/autokennzeichen/AutokennzeichenRound.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"
#include "render/screen/ScreenLayout.h"
#include "tests/minigames/quiz/common/buzzer/BuzzerQuizFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PollUntil.h"
#include "tests/support/minigames/GatedAssetLoader.h"
#include "ui/hud/HudQuestion.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace
{
class AutokennzeichenMiniGameTest : public BuzzerQuizFixture
{
protected:
    ~AutokennzeichenMiniGameTest() override { Leave(); }

    AutokennzeichenMiniGame& Game() { return dynamic_cast<AutokennzeichenMiniGame&>(*m_game); }

    // The game loaded through the loader the program made at start-up, which serves its camera preloads
    // at once; then the test's loader installed for the pictures.
    void StartWith(AssetLoader& loader)
    {
        Load(AutokennzeichenMiniGame::NAME);
        AssetLoader::SetInstance(&loader);
        Begin();
    }

    // The game gone, and the start-up loader back for the next game to load through.
    void Leave()
    {
        if (m_game != nullptr)
            m_game->Exit();
        m_game.reset();
        AssetLoader::SetInstance(m_startUpLoader);
        m_loader.reset();
    }

    AssetLoader* const m_startUpLoader = AssetLoader::GetInstance();
    // A test's loader whose picture loads wait for the test; it goes after the game (Leave).
    std::optional<GatedAssetLoader> m_gated;
    std::unique_ptr<AssetLoader> m_loader;
};
} // namespace

TEST_F(AutokennzeichenMiniGameTest, APictureIsDrawnOnlyOnceItsRequestHasFinished)
{
    GatedAssetLoader& loader = m_gated.emplace();
    StartWith(loader.Loader());
    ASSERT_EQ(State(), "NEXT QUESTION");
    EXPECT_TRUE(Game().IsPictureLoading());
    EXPECT_EQ(loader.Loader().GetQueueLength(), 1u);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    EXPECT_TRUE(m_game->GetQuestionHud()->IsVisible());
    EXPECT_EQ(m_game->GetQuestionHud()->GetLayout(), HudQuestion::TOP_SMALL);
    EXPECT_FALSE(Game().IsPictureReady()) << "the question shows, the picture has not loaded";
    EXPECT_EQ(Game().GetShownPicture(), nullptr);

    loader.Serve();
    Step();
    AutokennzeichenMiniGame::Texture* first = Game().GetShownPicture();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Game().IsPictureReady());
    EXPECT_EQ(first->GetAddressU(), AutokennzeichenMiniGame::PICTURE_ADDRESS_MODE);
    EXPECT_EQ(first->GetAddressV(), AutokennzeichenMiniGame::PICTURE_ADDRESS_MODE);
    EXPECT_EQ(first->GetMaxMipLevel(), 0.0f);
    EXPECT_EQ(first->GetMaxLod(), 0.0f);
    // The test's own reference keeps the picture alive to count the game's.
    first->AddReference();
    const std::int32_t heldOnce = first->GetReferenceCount();

    // The next question's request keeps the old picture, undrawn, until the new one has loaded.
    MakeSecondPlayerHuman();
    ASSERT_TRUE(RunUntil("NEXT QUESTION", 60.0f));
    EXPECT_FALSE(Game().IsPictureReady());
    EXPECT_EQ(Game().GetShownPicture(), first);
    EXPECT_EQ(first->GetReferenceCount(), heldOnce);
    loader.Serve();
    Step();
    ASSERT_NE(Game().GetShownPicture(), first);
    EXPECT_TRUE(Game().IsPictureReady());
    EXPECT_EQ(first->GetReferenceCount(), heldOnce - 1);
    first->Release();
}

TEST_F(AutokennzeichenMiniGameTest, APictureLoadsInlineOrOnTheLoadersThread)
{
    for (const ThreadingMode mode : {ThreadingMode::Inline, ThreadingMode::Threaded})
    {
        std::unique_ptr<AssetLoader> loader;
        {
            const ScopedThreadingMode loaderMode(mode);
            loader = std::make_unique<AssetLoader>();
        }
        m_loader = std::move(loader);
        StartWith(*m_loader);
        // Inline the request is served at once and the frame that asked shows it; the loader's thread
        // serves it while frames go on (a bounded wait).
        ASSERT_EQ(State(), "NEXT QUESTION");
        if (mode == ThreadingMode::Inline)
        {
            EXPECT_TRUE(Game().IsPictureReady());
        }
        EXPECT_TRUE(PollUntil([this] { return Game().IsPictureReady(); },
                              [this]
                              {
                                  Step();
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                              }));
        EXPECT_NE(Game().GetShownPicture(), nullptr);
        Leave();
    }
}

TEST_F(AutokennzeichenMiniGameTest, ThePictureNameDecidesTheFileAndTheQuestionVoiceOver)
{
    struct NameCase
    {
        const char* name;
        const char* file;
        std::optional<VoiceOverId> voiceOver;
    };
    const NameCase cases[] = {
        {"D_HH", "D_HH.png", VoiceOverId::ID_WOHERD},
        {"A_W", "A_W.png", VoiceOverId::ID_WOHERA},
        {"S_ZH", "S_ZH.png", VoiceOverId::ID_WOHERS},
        {"L_NL", "L_NL.png", std::nullopt},
        {"d_hh", "d_hh.png", std::nullopt},
        {" D_B \t", "D_B.png", std::nullopt},
        {"", ".png", std::nullopt},
    };
    for (const NameCase& test : cases)
    {
        EXPECT_EQ(AutokennzeichenPictureFile(test.name), String(test.file)) << test.name;
        EXPECT_EQ(AutokennzeichenQuestionVoiceOver(test.name), test.voiceOver) << test.name;
    }
}

TEST_F(AutokennzeichenMiniGameTest, AShortRowReadsAsEmptyCells)
{
    Manager().SetCurrentName(AutokennzeichenMiniGame::NAME);
    m_folder.WriteFile("short.csv", "Woher?;VO_X\r\n");
    QuizSystem questions;
    questions.SetMiniGameHost(Manager());
    questions.AddQuestionFile(String((m_folder / "short.csv").c_str()));
    // Without any answer the table is refused; with the right answer only it is read.
    EXPECT_FALSE(questions.InitQuestions(4, 1));
    m_folder.WriteFile("short.csv", "Woher?;VO_X;A_W;1;Wien\r\n");
    ASSERT_TRUE(questions.InitQuestions(4, 1));
    const AutokennzeichenRound round = ReadAutokennzeichenRound(questions);
    EXPECT_EQ(round.pictureFile, String("A_W.png"));
    EXPECT_EQ(round.questionVoiceOver, VoiceOverId::ID_WOHERA);
    EXPECT_EQ(round.answers.texts[static_cast<std::size_t>(round.answers.FirstRight())], String("Wien"));
    std::int32_t empty = 0;
    for (const String& text : round.answers.texts)
        empty += text.IsEmpty() ? 1 : 0;
    EXPECT_EQ(empty, 3);
}

// The picture's rectangle on screens of two sizes.
TEST(AutokennzeichenPictureTest, TheRectangleScalesFromTheReferenceLayout)
{
    struct ScreenCase
    {
        std::int32_t width;
        std::int32_t height;
        Vector2 position;
        Vector2 size;
    };
    for (const ScreenCase& screen : {ScreenCase{1280, 720, {320.0f, 135.0f}, {640.0f, 144.0f}},
                                     ScreenCase{1920, 1080, {480.0f, 202.5f}, {960.0f, 216.0f}}})
    {
        D3D9StandIn::Restore();
        {
            Window window(screen.width, screen.height);
            RenderDevice device;
            RenderDevice::SetInstance(&device);
            DisplaySettings settings;
            settings.window = &window;
            settings.width = screen.width;
            settings.height = screen.height;
            device.CreateDevice(settings, 0);
            ScreenLayout::Initialize();
            EXPECT_EQ(AutokennzeichenMiniGame::GetPicturePosition(), screen.position) << screen.width;
            EXPECT_EQ(AutokennzeichenMiniGame::GetPictureSize(), screen.size) << screen.width;
            RenderDevice::SetInstance(nullptr);
        }
        RenderDevice::ForgetDeviceStateCaches();
        D3D9StandIn::Restore();
    }
    // The layout as the program starts it, without a device.
    ScreenLayout::Initialize();
    ScreenLayout::SetLetterbox(false);
}

TEST_F(AutokennzeichenMiniGameTest, LeavingWhileAPictureLoadsReleasesItAndTheLoaderGoesOn)
{
    GatedAssetLoader& loader = m_gated.emplace();
    StartWith(loader.Loader());
    ASSERT_TRUE(Game().IsPictureLoading());
    m_game->Exit();
    EXPECT_FALSE(Game().IsPictureLoading());
    EXPECT_FALSE(Game().IsPictureReady());
    EXPECT_EQ(Game().GetShownPicture(), nullptr);
    // The queued request still loads by its path, for nobody.
    EXPECT_EQ(loader.Serve(), 1u);
    m_game.reset();
}

TEST_F(AutokennzeichenMiniGameTest, AFrameThatPassesTheWholeBuzzTimeStillBringsTheHalfTimeComment)
{
    MakeSecondPlayerHuman();
    Start(AutokennzeichenMiniGame::NAME);
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
    Step();
    ASSERT_FALSE(Game().IsCommentGiven());
    // One long frame (a stall) runs the buzz time out before the half-time check has seen it.
    m_game->Update(40.0f);
    ASSERT_TRUE(RunUntil("BUZZ COUNTDOWN", 1.0f));
    Step();
    EXPECT_TRUE(Game().IsCommentGiven());
}

// Loaded under a name whose settings are of no known kind, the game plays on its defaults and says so in
// the log.
TEST_F(AutokennzeichenMiniGameTest, WithoutItsSettingsTheGamePlaysOnTheDefaultsAndLogsWhy)
{
    CapturedLog log;
    LoadWithoutItsSettings(AutokennzeichenMiniGame::NAME);
    EXPECT_TRUE(log.Contains("AutokennzeichenMiniGame: no licence-plate settings; playing on the defaults"));
    Begin();
    ASSERT_TRUE(RunUntil("SHOW QUESTION", 15.0f));
}
