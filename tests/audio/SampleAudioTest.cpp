#include "audio/effects/UiSoundManager.h"
#include "audio/music/MusicManager.h"
#include "tests/audio/SoundManagerFixture.h"

#include <gmock/gmock.h>

namespace
{
// The generated sample data as the program sees it at start-up: "[PP]" is its data folder.
class SampleAudioTest : public SoundManagerFixture
{
protected:
    SampleAudioTest() { FileSystem::GetInstance()->AddShortcut("[PP]", VELMORA_SAMPLE_DATA_DIR "/DvdPc/"); }
    ~SampleAudioTest() override { FileSystem::GetInstance()->RemoveShortcut("[PP]"); }
};
} // namespace

TEST_F(SampleAudioTest, TheMusicTableLoadsEveryTrackAndHasMenuMusic)
{
    MusicManager music;
    music.LoadMusicCsv("[PP]/Common/Audio/Music/Music.csv");
    EXPECT_FALSE(m_log.Contains("Unable"));
    EXPECT_EQ(music.GetTrackCount(), 6u);
    EXPECT_EQ(music.GetGroups().size(), 5u);
    music.PlayMusic("menu", true);
    Frame(FRAME, music);
    EXPECT_EQ(FileName(music.GetCurrentTrack()->GetName().GetCString()), "music_menu.wav");
}

TEST_F(SampleAudioTest, EveryGuiSoundHasItsFiles)
{
    UiSoundManager sounds;
    sounds.RegisterDefaultSounds();
    EXPECT_FALSE(m_log.Contains("not found"));
    SoundControl* press = sounds.PlaySound("sfx_buttonpress", 0.0f, 1);
    ASSERT_NE(press, nullptr);
    EXPECT_THAT(press->GetData()->GetName().GetCString(), testing::MatchesRegex(".*sfx_buttonpress_0[123]\\.wav"));
}
