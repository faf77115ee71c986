#include "audio/effects/UiSoundManager.h"
#include "tests/audio/SoundManagerFixture.h"

#include <gmock/gmock.h>

using ::testing::Contains;

namespace
{
// WriteWav writes below the folder behind "[CP]", so its "Gui/..." names land here.
constexpr const char* kGuiFolder = "[CP]/Gui";

class UiSoundManagerTest : public SoundManagerFixture
{
};
} // namespace

TEST_F(UiSoundManagerTest, ASoundWaitingOnTheTimelineIsNotQueuedTwice)
{
    WriteWav("Gui/sfx_click.wav", 500);
    UiSoundManager sounds;
    sounds.RegisterSound(kGuiFolder, "sfx_click");

    SoundControl* first = sounds.PlaySound("sfx_click", 0.5f, 1);
    EXPECT_EQ(sounds.PlaySound("sfx_click", 0.5f, 1), first);
    EXPECT_EQ(sounds.GetQueuedSoundCount(), 1u);
    EXPECT_EQ(EffectControls(), 1);

    // Once it has started, another request overlaps it.
    Frames(4, sounds);
    // Four frames of 0.125 s bring the clock exactly to the 0.5 s start time.
    ASSERT_EQ(PlayingVoices(), 1);
    SoundControl* second = sounds.PlaySound("sfx_click", 0.0f, 1);
    EXPECT_NE(second, first);
    Frame(FRAME, sounds);
    // The first sound lasts 500 ms and has played for only 125 ms, so both are audible.
    EXPECT_EQ(PlayingVoices(), 2);
    EXPECT_EQ(StartedFiles().size(), 2u);
}

TEST_F(UiSoundManagerTest, ControlsAreReleasedAsSoonAsTheyReportStopped)
{
    WriteWav("Gui/sfx_click.wav", 500);
    UiSoundManager sounds;
    sounds.RegisterSound(kGuiFolder, "sfx_click");
    SoundControl* control = sounds.PlaySound("sfx_click", 0.0f, 1);
    Frame(FRAME, sounds);
    ASSERT_EQ(sounds.GetActiveCount(), 1u);
    // Stopped at its very start: the effects manager would keep it, this one lets it go.
    control->SetPosition(0.0f);
    control->Stop();
    Frame(FRAME, sounds);
    EXPECT_EQ(sounds.GetActiveCount(), 0u);
    EXPECT_EQ(EffectControls(), 0);

    // The null driver's controls are done as soon as they play: the update that starts one releases it.
    sounds.ReleaseAllSounds();
    // Shutting down with live controls would log "Unreleased", which the fixture's destructor
    // rejects, hence the release beforehand.
    Restart(0);
    sounds.RegisterSound(kGuiFolder, "sfx_click");
    sounds.PlaySound("sfx_click", 0.0f, 1);
    EXPECT_EQ(EffectControls(), 1);
    Frame(FRAME, sounds);
    EXPECT_EQ(sounds.GetActiveCount(), 0u);
    EXPECT_EQ(EffectControls(), 0);
}

TEST_F(UiSoundManagerTest, VariantsAreDrawnAtRandomEveryTime)
{
    WriteWav("Gui/sfx_arrows_01.wav", 100);
    WriteWav("Gui/sfx_arrows_02.wav", 100);
    UiSoundManager sounds;
    sounds.RegisterSound(kGuiFolder, "sfx_arrows");
    std::vector<std::string> played;
    for (int i = 0; i < 12; ++i)
    {
        // The variant is already fixed when PlaySound returns, so its name can be noted before the
        // frame that starts it.
        played.push_back(FileName(sounds.PlaySound("sfx_arrows", 0.0f, 1)->GetData()->GetName().GetCString()));
        Frame(FRAME, sounds);
    }
    EXPECT_THAT(played, Contains("sfx_arrows_01.wav"));
    EXPECT_THAT(played, Contains("sfx_arrows_02.wav"));
    bool repeated = false;
    for (std::size_t i = 1; i < played.size(); ++i)
        repeated = repeated || played[i] == played[i - 1];
    // Strict alternation of two variants, as the effects manager does it, would never set this
    // flag.
    EXPECT_TRUE(repeated) << "no variant came twice in a row";
    EXPECT_EQ(StartedFiles(), played);
}

TEST_F(UiSoundManagerTest, DefaultSoundsComeFromTheGuiAndMapQuizFolders)
{
    // "[PP]" becomes the parent of the "[CP]" folder, so files from WriteWav lie under
    // "[PP]/Common/".
    FileSystem::GetInstance()->AddShortcut("[PP]", String((m_folder.Path().string() + "/Data/").c_str()));
    WriteWav("Audio/Sfx/Gui/sfx_popupopen_01.wav", 100);
    WriteWav("MiniGames/WoLiegtWasMiniGame/AudioSamples/sfx_place_pin.wav", 100);
    {
        // The inner scope destroys the manager before the shortcut is removed.
        UiSoundManager sounds;
        sounds.RegisterDefaultSounds();
        // Names count as registered even when their files are missing; only two have files here.
        EXPECT_EQ(sounds.GetRegisteredCount(), 14u);
        for (const char* name : {"sfx_popupopen", "sfx_place_pin"})
        {
            ASSERT_NE(sounds.PlaySound(name, 0.0f, 1), nullptr) << name;
            Frame(FRAME, sounds);
        }
        EXPECT_THAT(StartedFiles(), testing::ElementsAre("sfx_popupopen_01.wav", "sfx_place_pin.wav"));
        EXPECT_NE(sounds.PlaySound("sfx_unlock", 0.0f, 1), nullptr);
        EXPECT_TRUE(m_log.Contains("sfx_unlock.wav' not found!"));
    }
    FileSystem::GetInstance()->RemoveShortcut("[PP]");
}
