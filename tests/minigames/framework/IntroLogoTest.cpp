/*
 * Tests the title card shown before a minigame, from its choices to its playback. IntroCard turns
 * a game number into a wording texture and a voice-over, IntroTimeline turns elapsed time into
 * one-off events, and IntroLogo loads the card and plays it. An IntroLogo goes from idle through
 * LoadIntro to loaded, the first Update starts it playing, and Finish returns it to idle and
 * releases what it held. Most card tests load inline, so the loaded state can be asserted right
 * after LoadIntro; one loads on a thread and polls. Global managers and the random generator are
 * shared, so tests that replace them put them back.
 */
#include "audio/engine/SoundChannel.h"
#include "audio/engine/SoundEngine.h"
#include "audio/music/MusicManager.h"
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Cast.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "minigames/framework/MiniGameManager.h"
#include "minigames/framework/intro/IntroCard.h"
#include "minigames/framework/intro/IntroLogo.h"
#include "minigames/framework/intro/IntroTimeline.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "data/files/FileSystem.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/cameras/CameraManager.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/effects/FxManager.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/PollUntil.h"
#include "tests/world/characters/CharacterFixture.h"
#include "tests/render/immediate/ImmediateDrawingScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
// Returns what follows the last slash. Without a slash find_last_of gives npos, and adding 1 wraps
// it to 0, so the whole string comes back; an empty path gives an empty name.
std::string IntroFile(const String& path)
{
    const std::string text = path.GetCString();
    return text.substr(text.find_last_of('/') + 1);
}

// Numbered voice-overs: prefix01.wav and onwards.
struct NumberedVoices
{
    const char* prefix;
    // Both ends are included: {"GAMENR_", 7, 7} stands for the single file GAMENR_07.wav.
    int first;
    int last;
};

// Every game number's wording and the set of voice-overs a few hundred seeded draws give: every voice
// of its families, and no other.
TEST(IntroCardTest, GameNumbersChooseTheirWordingAndVoices)
{
    struct Case
    {
        std::int32_t gameNumber;
        const char* wording;
        std::vector<NumberedVoices> voices; // empty: never a voice
    };
    // A positive number mixes its own number line with a general family, 0 has the general family
    // alone, and -2 and -3 have families of their own. -1 has a wording but no voice, and -4 has
    // neither.
    const Case cases[] = {
        {1, "Game01.tga", {{"GAMENR_", 1, 1}, {"GEN_1STGAME_", 1, 15}}},
        {7, "Game07.tga", {{"GAMENR_", 7, 7}, {"GEN_GAMINTRO_", 1, 21}}},
        {0, "NextGame.tga", {{"GEN_GAMINTRO_", 1, 21}}},
        {-1, "GameIntro.tga", {}},
        {-2, "Matchball.tga", {{"MATCHGAME_", 1, 6}}},
        {-3, "GameTie.tga", {{"FINALDEC_", 1, 6}}},
        {-4, "", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gameNumber);
        RandomGeneratorStd random;
        random.SetSeed(17);
        std::set<std::string> voices;
        // The largest case has 22 voices, one GAMENR_ line and 21 GEN_GAMINTRO_ lines, so 600
        // draws leave ample room for each to turn up. The fixed seed makes the result repeatable.
        for (int draw = 0; draw < 600; ++draw)
        {
            const IntroCard::Choice choice = IntroCard::Choose(c.gameNumber, random);
            // With no wording the texture name must be wholly empty, not the bare folder.
            const std::string wording = c.wording[0] == '\0' ? "" : std::string(IntroCard::TEXT_FOLDER) + c.wording;
            EXPECT_EQ(wording, choice.wordingTexture.GetCString());
            if (choice.introVoiceOver.IsEmpty())
                continue;
            EXPECT_EQ(0, std::string(choice.introVoiceOver.GetCString()).rfind(IntroCard::VOICE_FOLDER, 0));
            voices.insert(IntroFile(choice.introVoiceOver));
        }
        std::set<std::string> expected;
        for (const NumberedVoices& family : c.voices)
            for (int number = family.first; number <= family.last; ++number)
            {
                char name[32];
                // Two digits with a leading zero: 7 becomes "07" and 15 stays "15". The longest
                // name, GEN_GAMINTRO_21.wav, takes 20 characters with its terminator and fits the
                // buffer.
                std::snprintf(name, sizeof(name), "%s%02d.wav", family.prefix, number);
                expected.insert(name);
            }
        // Comparing whole sets catches both a voice that never came up and one from a foreign
        // family.
        EXPECT_EQ(expected, voices);
    }
}

TEST(IntroCardTest, TitleAndNameFiles)
{
    // The capital-A spelling "Airhockey" is turned into "AirHockey", while the name beginning with
    // a small letter passes through unchanged: the match is case-sensitive.
    EXPECT_STREQ("[CP]/Gui/Titlecard/Textures/Text/AirHockeyMiniGame.tga",
                 IntroCard::TitleTexture("AirhockeyMiniGame").GetCString());
    EXPECT_STREQ("[CP]/Gui/Titlecard/Textures/Text/airhockeyMiniGame.tga",
                 IntroCard::TitleTexture("airhockeyMiniGame").GetCString());
    // The index counts from 0 and the files from 01, so 8 gives 09 and 9 gives 10, where the
    // padding ends.
    EXPECT_STREQ("[CP]/MiniGames/Common/VoiceOvers/GEN_GAMENAME_09.wav", IntroCard::NameVoiceOver(8).GetCString());
    EXPECT_STREQ("[CP]/MiniGames/Common/VoiceOvers/GEN_GAMENAME_10.wav", IntroCard::NameVoiceOver(9).GetCString());
}

// The timeline's time at each event; -1 stays where the event never came.
struct IntroMoments
{
    float title = -1.0f;
    float introVoice = -1.0f;
    float nameVoice = -1.0f;
    float finished = -1.0f;
};

// Steps the timeline at 60 frames a second and notes when each event fires. The time is read after
// the step, so it can lie up to one frame past the exact moment, and an event that fired twice
// would leave its later time.
IntroMoments RunIntroTimeline(IntroTimeline& timeline, float seconds)
{
    IntroMoments moments;
    const float dt = 1.0f / 60.0f;
    for (float clock = 0.0f; clock < seconds; clock += dt)
    {
        // Made anew for each step, so that a flag from an earlier frame cannot be counted again.
        IntroTimeline::Events events;
        timeline.Advance(dt, events);
        if (events.showTitle)
            moments.title = timeline.GetTime();
        if (events.startIntroVoice)
            moments.introVoice = timeline.GetTime();
        if (events.startNameVoice)
            moments.nameVoice = timeline.GetTime();
        if (events.finished)
            moments.finished = timeline.GetTime();
    }
    return moments;
}

TEST(IntroTimelineTest, SixSecondCardShowsTitleAndVoicesInTurn)
{
    IntroTimeline timeline;
    timeline.Start(6.0f, 3);
    const IntroMoments moments = RunIntroTimeline(timeline, 10.0f);
    // The tolerance is one step, because an event can only be noticed at the end of the frame that
    // passes its time.
    const float frame = 1.0f / 60.0f;
    EXPECT_NEAR(1.0f, moments.introVoice, frame);
    EXPECT_NEAR(4.25f, moments.title, frame);
    EXPECT_NEAR(4.5f, moments.nameVoice, frame);
    EXPECT_NEAR(6.0f, moments.finished, frame);
    EXPECT_TRUE(timeline.IsTitleShown());
}

TEST(IntroTimelineTest, StartupLogoComesToRestBeforeSixSeconds)
{
    IntroTimeline logo;
    logo.Start(6.0f, IntroCard::STARTUP_LOGO);
    // Thirty seconds are far more than the six the card lasts, so a time still under 6 shows that
    // the clock has stopped, not that the run was too short.
    const IntroMoments moments = RunIntroTimeline(logo, 30.0f);
    // Still the initial -1: the finished event never fired.
    EXPECT_LT(moments.finished, 0.0f);
    EXPECT_LT(logo.GetTime(), 6.0f);
    EXPECT_GT(logo.GetTime(), 5.8f);

    IntroTimeline shortLogo;
    // A five-second logo ends before the resting point is reached, so it finishes like an ordinary
    // card.
    shortLogo.Start(5.0f, IntroCard::STARTUP_LOGO);
    EXPECT_NEAR(5.0f, RunIntroTimeline(shortLogo, 6.0f).finished, 1.0f / 60.0f);
}

// The card over the sample managers and the sample data's card, wording and voices, loaded inline, with
// the immediate drawing for its text.
class IntroLogoTest : public CharacterFixture
{
protected:
    IntroLogoTest()
    {
        // m_previousRandom has already saved the old generator here, since member initializers run
        // before the constructor's body.
        g_randomGenerator = &m_random;
        m_random.SetSeed(5);
    }
    ~IntroLogoTest() override
    {
        // Put back before m_random is destroyed, so the global never points at a dead generator.
        g_randomGenerator = m_previousRandom;
        MiniGameManager::GetInstance()->ClearDescriptions();
    }

    ImmediateDrawingScope m_drawing;
    // Makes LoadIntro finish its work before it returns; the test of the loader thread overrides
    // it with a scope of its own.
    ScopedThreadingMode m_inline{ThreadingMode::Inline};
    RandomGeneratorStd m_random;
    RandomGenerator* m_previousRandom = g_randomGenerator;
};

TEST_F(IntroLogoTest, SampleCardLoadsLogsPlaysItsAnimationAndFinishes)
{
    // The minigame manager's descriptions name the voices.
    MiniGameManager& manager = *MiniGameManager::GetInstance();
    MiniGameDescription shuffleboard;
    shuffleboard.name = "ShuffleboardMiniGame";
    shuffleboard.id = 2;
    manager.AddDescription(shuffleboard);
    MiniGameDescription darts;
    darts.name = "DartsMiniGame";
    darts.id = 0;
    manager.AddDescription(darts);

    // Made after the descriptions are added, because the name voices are asked for below before
    // any LoadIntro.
    IntroLogo logo;
    logo.SetCamera(nullptr);
    // Id 1 has no description; id 2 lies beyond the count of two and is not looked up.
    ASSERT_EQ(1u, logo.GetNameVoiceOvers().size());
    EXPECT_STREQ("[CP]/MiniGames/Common/VoiceOvers/GEN_GAMENAME_01.wav",
                 logo.GetNameVoiceOvers().at("DartsMiniGame").GetCString());

    // Opened only now, so that the checks below see just the messages from the load onwards.
    CapturedLog log;
    logo.LoadIntro("DartsMiniGame", -2);
    ASSERT_EQ(IntroLogo::STATE_LOADED, logo.GetState());
    EXPECT_TRUE(logo.IsLoaded());
    EXPECT_TRUE(log.Contains("LoadIntro called, introName: 'DartsMiniGame', gameNumber -2\n"));
    EXPECT_FALSE(log.Contains("Could not load"));
    EXPECT_FLOAT_EQ(1.0f, logo.GetTimeline().GetDuration());
    EXPECT_NE(nullptr, MaterialRegistry::GetInstance()->Find("Titlecard_Text"));
    EXPECT_TRUE(log.Contains("Finding correct VO, looking up with introName: 'DartsMiniGame'\n"));
    EXPECT_TRUE(log.Contains("Found correct VO, name: '[CP]/MiniGames/Common/VoiceOvers/GEN_GAMENAME_01.wav'\n"));
    EXPECT_TRUE(log.Contains("Doing magic dance with gameNumber -2\n"));
    EXPECT_EQ("Matchball.tga", IntroFile(logo.GetWordingTextureName()));
    // The sample data hold the wording and the voices, not this game's title.
    EXPECT_FALSE(log.Contains("Matchball.tga' could not be loaded"));
    EXPECT_FALSE(log.Contains(".wav' not found"));
    // A missing title picture is logged but does not keep the card from reaching the loaded state.
    EXPECT_TRUE(log.Contains("DartsMiniGame.tga' could not be loaded"));
    EXPECT_EQ("DartsMiniGame.tga", IntroFile(logo.GetTitleTextureName()));

    // The first update only has to turn loaded into playing; the frames are counted from the next
    // one.
    logo.Update(0.016f);
    EXPECT_EQ(IntroLogo::STATE_PLAYING, logo.GetState());
    logo.Draw();
    std::int32_t frames = 0;
    // The cap ends the loop if the card never finishes, and the frame count below then fails the
    // test.
    while (!logo.IsFinished() && frames < 200)
    {
        logo.Update(1.0f / 50.0f);
        ++frames;
    }
    // The card's one-second animation.
    EXPECT_NEAR(frames, 50, 1);
    logo.Finish();
    EXPECT_EQ(IntroLogo::STATE_IDLE, logo.GetState());
    EXPECT_FALSE(logo.IsLoaded());
    // If a cast is left behind, the message names the first one.
    EXPECT_EQ(0, m_casts.GetRootCastCount()) << (m_casts.GetRootCastCount() > 0 ? m_casts.GetRootCast(0)->GetName().GetCString() : "");
}

// The card sets the game camera up for itself, whatever the last game's scene left on it.
TEST_F(IntroLogoTest, PlayingSetsTheCameraUpSharpAtItsOwnPlace)
{
    // Every value set here differs from the one checked later, so each check can pass only if the
    // card wrote it.
    ZMKCamera camera;
    camera.SetControllerMode(ZMKCamera::MODE_FREE_FLY);
    camera.GetTransform().SetPosition(Vector3(3.0f, 4.0f, 5.0f));
    camera.SetFieldOfView(1.2f);
    camera.SetDepthOfField(Vector3(0.0f, 1.0f, 7.0f), 0.75f);
    IntroLogo logo;
    logo.SetCamera(&camera);
    logo.LoadIntro("DartsMiniGame", 3);
    ASSERT_EQ(IntroLogo::STATE_LOADED, logo.GetState());

    logo.Update(0.016f);
    ASSERT_EQ(IntroLogo::STATE_PLAYING, logo.GetState());
    EXPECT_EQ(ZMKCamera::MODE_FIXED, camera.GetControllerMode());
    EXPECT_EQ(Vector3(0.0f, 0.0f, -10.0f), camera.GetTransform().GetPosition());
    EXPECT_FLOAT_EQ(IntroLogo::FIELD_OF_VIEW, camera.GetFieldOfView());
    // A multiplier of 0 switches the blur off; the 0.75 left by the last scene would otherwise
    // soften the card.
    EXPECT_FLOAT_EQ(0.0f, camera.GetDofMultiplier());
    logo.Finish();
}

// The card advances the cameras through the camera manager, made on the first frame when no data set
// made it yet, and released again when the card finishes.
TEST_F(IntroLogoTest, PlayingUpdatesTheCameraManagerAndFinishingReleasesIt)
{
    // With a manager left over from elsewhere, the later checks could not tell whether the card
    // made it.
    ASSERT_EQ(nullptr, CameraManager::FindInstance());
    IntroLogo logo;
    logo.SetCamera(nullptr);
    logo.LoadIntro("DartsMiniGame", 3);
    ASSERT_EQ(IntroLogo::STATE_LOADED, logo.GetState());
    logo.Update(0.016f);
    logo.Update(0.016f);
    ASSERT_EQ(IntroLogo::STATE_PLAYING, logo.GetState());
    EXPECT_NE(nullptr, CameraManager::FindInstance());
    logo.Finish();
    EXPECT_EQ(nullptr, CameraManager::FindInstance());
}

// The card's music is a track of the music table's group "minigame_intro", whatever its file is called.
TEST_F(IntroLogoTest, PlayingStartsATrackOfTheIntroMusicGroup)
{
    MusicManager music;
    MusicManager::SetInstance(&music);
    // The file name says nothing of an intro, so finding it in the log proves that the group chose
    // it.
    music.LoadMusicFile(IntroLogo::MUSIC_GROUP, "[PP]/Common/Audio/Music/music_action.wav");
    IntroLogo logo;
    logo.SetCamera(nullptr);
    logo.LoadIntro("DartsMiniGame", 3);
    // Started after the load, so only a start during the updates is counted.
    CapturedLog log;
    logo.Update(0.016f);
    logo.Update(0.016f);
    logo.Finish();
    // Withdrawn while the local manager still exists, since the global pointer would outlive it.
    MusicManager::SetInstance(nullptr);
    const std::vector<std::string> messages = log.Messages();
    // Exactly one start over two updates: the second frame must not start the track again.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& line) {
                                return line.starts_with("Start Music: ") && line.ends_with("music_action.wav");
                            }),
              1);
    EXPECT_FALSE(log.Contains("Unable to start music"));
}

// The moderator's lines on the card are voice-overs: they play on the voice-over channel, at its volume.
TEST_F(IntroLogoTest, VoiceOversPlayOnTheVoiceOverChannel)
{
    constexpr std::int32_t SpeakerKind = 1;
    SndlibStandIn::Restore();
    SoundEngine& engine = *SoundEngine::GetInstance();
    engine.Initialize(SoundEngine::DRIVER_SNDLIB, SpeakerKind);
    // Half volume is set on this channel alone, so a line that starts at 0.5 must have gone
    // through it.
    engine.CreateChannel(VoiceApparatus::VOICE_CHANNEL)->SetVolume(0.5f);
    {
        // The inner scope destroys the card before the play log is read and the engine shuts down.
        IntroLogo logo;
        logo.SetCamera(nullptr);
        logo.LoadIntro("DartsMiniGame", -2);
        ASSERT_EQ(IntroLogo::STATE_LOADED, logo.GetState());
        CapturedLog log;
        for (std::int32_t frame = 0; frame < 200 && !logo.IsFinished(); ++frame)
            logo.Update(1.0f / 50.0f);
        logo.Finish();
        EXPECT_FALSE(log.Contains("not found"));
    }
    std::vector<float> started;
    // Number -2 draws its intro voice only from the MATCHGAME_ family, so this filter leaves out
    // the music and the name voice.
    for (const SndlibStandIn::PlayEvent& event : SndlibStandIn::GetPlayLog())
        if (event.kind == SndlibStandIn::EventKind::Start && event.file.find("MATCHGAME_") != std::string::npos)
            started.push_back(event.volume);
    // Shut down before the assertions, because a failed ASSERT leaves the test at once and would
    // skip it. The volumes were copied out beforehand.
    engine.Shutdown();
    SndlibStandIn::Restore();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_FLOAT_EQ(started[0], 0.5f);
}

TEST_F(IntroLogoTest, CardWithoutModelLogsAndFinishesAtOnce)
{
    FileSystem& files = *FileSystem::GetInstance();
    String content;
    // Remembers where [CP] points now, so that the shared file system can be put back after the
    // load.
    for (std::int32_t i = 0; i < files.GetShortcutCount(); ++i)
    {
        String name;
        String target;
        if (files.GetShortcut(i, name, target) && name == String("[CP]"))
            content = target;
    }
    TemporaryFolder empty;
    // Points [CP] at an empty folder, so that the skeleton and everything else under it is
    // missing.
    files.AddShortcut("[CP]", String(empty.Path().string().c_str()));
    IntroLogo logo;
    CapturedLog log;
    logo.LoadIntro("DartsMiniGame", 3);
    // Restored right after the inline load and before any ASSERT can end the test, so later tests
    // do not inherit the empty folder. Without an earlier target the shortcut is removed instead.
    if (content.IsEmpty())
        files.RemoveShortcut("[CP]");
    else
        files.AddShortcut("[CP]", content);
    // A missing skeleton still leads to the loaded state, so an owner waiting for it is not held
    // up; the card then ends during the updates.
    ASSERT_EQ(IntroLogo::STATE_LOADED, logo.GetState());
    EXPECT_TRUE(log.Contains("Could not load skeleton file: [CP]/Gui/Titlecard/skeleton.gr2\n"));
    logo.Update(0.016f);
    logo.Update(0.016f);
    EXPECT_TRUE(logo.IsFinished());
    // Finishing also lets go of the managers of the stage that hold nothing.
    ASSERT_NE(nullptr, FxManager::Instance());
    logo.Finish();
    EXPECT_EQ(0, m_casts.GetRootCastCount());
    // The manager was there just before Finish, so null here means that Finish let it go.
    EXPECT_EQ(nullptr, FxManager::FindInstance());
}
// The card's loader thread fills the card while the owner polls its state.
TEST_F(IntroLogoTest, CardLoadsOnItsOwnThread)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    IntroLogo logo;
    logo.LoadIntro("GameLogo", IntroCard::STARTUP_LOGO);
    // Loading from the call on: the owner never sees an earlier state.
    EXPECT_NE(IntroLogo::STATE_IDLE, logo.GetState());
    // The step is empty because the loader thread does the work; the next poll has to call Update,
    // since playing advances only through the owner.
    ASSERT_TRUE(PollUntil([&logo] { return logo.IsLoaded(); }, [] {}));
    // The startup logo has the same result as number -1 in the table above: the GameIntro wording
    // and no voice.
    EXPECT_EQ("GameIntro.tga", IntroFile(logo.GetWordingTextureName()));
    EXPECT_TRUE(logo.GetIntroVoiceOverName().IsEmpty());
    ASSERT_TRUE(PollUntil([&logo] { return logo.IsFinished(); }, [&logo] { logo.Update(1.0f / 60.0f); }));
    logo.Finish();
    EXPECT_EQ(0, m_casts.GetRootCastCount());
}
} // namespace
