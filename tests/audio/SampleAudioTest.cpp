#include "audio/effects/UiSoundManager.h"
#include "audio/music/MusicManager.h"
#include "data/serialization/CastManager.h"
#include "tests/audio/SoundManagerFixture.h"
#include "tests/audio/VoiceApparatusFixture.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

namespace
{
// The generated sample data as the program sees it at start-up: "[PP]" is its data folder.
class SampleAudioTest : public SoundManagerFixture
{
protected:
    SampleAudioTest() { FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str()); }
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
    // One update has to process the request before the current track is dereferenced below.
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
    // Variants 01 to 03 are all accepted, so the check does not depend on which one is drawn.
    EXPECT_THAT(press->GetData()->GetName().GetCString(), testing::MatchesRegex(".*sfx_buttonpress_0[123]\\.wav"));
}

namespace
{
// The generated sample data with "[CP]" at its "DvdPc/Common/" folder, as in the program.
class SampleVoiceOverTest : public VoiceApparatusFixture
{
protected:
    SampleVoiceOverTest()
    {
        FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc/").c_str());
        // Replaces the temporary folder that SoundFixture's constructor put behind "[CP]";
        // SoundFixture's destructor removes the entry, so only "[PP]" is removed here.
        FileSystem::GetInstance()->AddShortcut("[CP]", "[PP]/Common/");
    }
    ~SampleVoiceOverTest() override { FileSystem::GetInstance()->RemoveShortcut("[PP]"); }
};
} // namespace

TEST_F(SampleVoiceOverTest, TheSettingsAndTheVoiceOverTableLoadAndEveryLineSpeaks)
{
    CastManager casts;
    CastManager::SetInstance(&casts);
    EXPECT_TRUE(VoiceApparatusSettings::Load());
    EXPECT_FLOAT_EQ(VoiceApparatusSettings::Get().namePropability, 50.0f);
    VoiceApparatusSettings::Unload();
    // The instance points at a local object, so it must not stay installed beyond this test.
    CastManager::SetInstance(nullptr);

    VoiceApparatus voice;
    voice.SetSpeakers(&m_moderator, &m_man, &m_woman);
    ASSERT_TRUE(voice.LoadVoiceOvers("[PP]/Common/MiniGames/Common/General.csv", "[PP]/Common/MiniGames/Common/VoiceOvers", false));
    EXPECT_EQ(voice.GetTables().GetNames().size(), 4u);
    EXPECT_EQ(voice.GetTables().GetShortNames().size(), 2u);
    EXPECT_EQ(voice.GetTables().GetDescription(VoiceOverId::ID_PWIN).size(), 4u);

    // Bernd wins (his name always first), then Clara (her line has a further part), Clara takes her
    // turn in her character's voice, and the show ends.
    m_man.nameNumber = 2;
    m_woman.nameNumber = 3;
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 0);
    voice.PlayVoiceOver(VoiceOverId::ID_PWIN, 0.0f, 1);
    voice.PlayVoiceOver(VoiceOverId::ID_YOURTURN, 0.0f, 1);
    voice.PlayVoiceOver(VoiceOverId::ID_BYE, 0.0f, 0);
    // 80 frames of 0.125 s give ten seconds for four requests that expand to seven recordings.
    Frames(80, voice);
    EXPECT_EQ(StartedFiles(), (std::vector<std::string>{"GEN_NAME_2.wav", "pwin_01.wav", "GEN_NAME_3.wav", "pwin_02.wav",
                                                        "pwin_02b.wav", "yourturn_01.wav", "bye_01.wav"}));
    // The character keeps only its latest label, so this is the last line Clara spoke, with its
    // path still in "[CP]" form.
    EXPECT_EQ(m_hippyGirl.label, "VoiceOver - HippyGirl: ([CP]/MiniGames/Common/VoiceOvers/HippyGirl/yourturn_01.wav) Ich bin dran!");
    EXPECT_FALSE(m_log.Contains("not found"));
    EXPECT_FALSE(m_log.Contains("skipped"));
}
