#include "audio/effects/SoundManager.h"
#include "tests/audio/SoundManagerFixture.h"

#include <gmock/gmock.h>

#include <initializer_list>

using ::testing::ElementsAre;

namespace
{
constexpr const char* kSfxFolder = "[CP]/Sfx";

class SoundManagerTest : public SoundManagerFixture
{
protected:
    // Writes the files "Sfx/<name>.wav", each a tenth of a second long (a whole number of milliseconds).
    void WriteSounds(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            WriteWav(std::string("Sfx/") + name + ".wav", 100);
    }

    // Plays the name count times, one play per frame, and gives the files the stand-in started.
    std::vector<std::string> PlayInTurn(SoundManager& sounds, const char* name, std::int32_t count)
    {
        for (std::int32_t i = 0; i < count; ++i)
        {
            sounds.PlaySoundDelayed(name, 0.0f, 1);
            Frame(FRAME, sounds);
        }
        return StartedFiles();
    }

    // The stand-in's effective volume of the control's voice (channel 0 is at full volume).
    static float VolumeOf(const SoundControl* control)
    {
        for (const SndlibStandIn::VoiceState& voice : SndlibStandIn::GetVoices())
        {
            if (voice.file == control->GetData()->GetName().GetCString())
                return voice.volume;
        }
        ADD_FAILURE() << "no voice plays " << control->GetData()->GetName().GetCString();
        return -1.0f;
    }
};
} // namespace

TEST_F(SoundManagerTest, NamesStandForTheirVariantsInTurn)
{
    struct VariantCase
    {
        const char* name;
        std::initializer_list<const char*> files;
        std::vector<std::string> played;
    };
    const VariantCase cases[] = {
        // Two variants alternate.
        {"pair", {"pair_01", "pair_02"}, {"pair_01.wav", "pair_02.wav", "pair_01.wav", "pair_02.wav", "pair_01.wav"}},
        // A single file always plays.
        {"single", {"single"}, {"single.wav", "single.wav", "single.wav"}},
        // An unnumbered file counts only when no numbered one exists.
        {"both", {"both", "both_01"}, {"both_01.wav", "both_01.wav", "both_01.wav"}},
        // The numbers end at the first one missing.
        {"gap", {"gap_01", "gap_03"}, {"gap_01.wav", "gap_01.wav"}},
    };
    for (const VariantCase& c : cases)
    {
        WriteSounds(c.files);
        SndlibStandIn::Restore();
        SoundManager sounds;
        sounds.RegisterSound(kSfxFolder, c.name);
        EXPECT_EQ(PlayInTurn(sounds, c.name, static_cast<std::int32_t>(c.played.size())), c.played) << c.name;
    }
}

TEST_F(SoundManagerTest, ThreeOrMoreVariantsAreReshuffledWithoutRepeatingAcrossCycles)
{
    WriteSounds({"hit_01", "hit_02", "hit_03"});
    const auto play = [this](std::uint32_t seed) {
        SndlibStandIn::Restore();
        SoundManager sounds;
        sounds.RegisterSound(kSfxFolder, "hit");
        g_randomGenerator->SetSeed(seed);
        return PlayInTurn(sounds, "hit", 30);
    };
    const std::vector<std::string> played = play(SEED);
    ASSERT_EQ(played.size(), 30u);
    EXPECT_THAT(std::vector<std::string>(played.begin(), played.begin() + 3),
                ElementsAre("hit_01.wav", "hit_02.wav", "hit_03.wav"));
    for (std::size_t i = 1; i < played.size(); ++i)
        EXPECT_NE(played[i], played[i - 1]) << "play " << i;
    // The later cycles are not the first one over again, and the engine's generator decides them.
    std::vector<std::string> rotation;
    for (std::size_t i = 0; i < played.size(); ++i)
        rotation.push_back(played[i % 3]);
    EXPECT_NE(played, rotation);
    EXPECT_EQ(play(SEED), played);
    EXPECT_NE(play(SEED + 1), played);
}

TEST_F(SoundManagerTest, UnregisteredNamesPlayNothingAndMissingFilesPlaySilently)
{
    SoundManager sounds;
    sounds.RegisterSound("[CP]/Sfx/", "ghost");
    EXPECT_TRUE(m_log.Contains("SoundFile '"));
    EXPECT_TRUE(m_log.Contains("ghost.wav' not found!"));

    EXPECT_EQ(sounds.PlaySoundDelayed("never", 0.0f, 1), nullptr);
    EXPECT_TRUE(m_log.Contains("SoundManager::PlaySoundAt: Sound 'never' is not registered!"));
    sounds.FadeTo(nullptr, 1.0f, 0.0f);
    EXPECT_EQ(sounds.GetFadeCount(), 0u);

    SoundControl* silent = sounds.PlaySoundDelayed("ghost", 0.0f, 1);
    ASSERT_NE(silent, nullptr);
    Frames(2, sounds);
    EXPECT_EQ(PlayingVoices(), 0);
}

TEST_F(SoundManagerTest, SoundsStartWhenTheTimelineReachesThem)
{
    WriteWav("Sfx/half.wav", 500);
    struct TimelineCase
    {
        const char* what;
        // Plays on a manager whose clock stands at 0.5 s.
        void (*play)(SoundManager&);
        float queueEnd;
        // A sound starts on the first update at or past its start time.
        std::vector<std::int64_t> startsMs;
    };
    const TimelineCase cases[] = {
        {"queued with nothing queued: clock plus delay",
         [](SoundManager& s) { s.PlaySoundQueued("half", 0.25f, 1); }, 1.25f, {750}},
        {"queued after a sound played twice",
         [](SoundManager& s) {
             s.PlaySoundDelayed("half", 0.0f, 2);
             s.PlaySoundQueued("half", 0.0f, 1);
         },
         2.0f, {625, 1500}},
        {"an endless sound has no duration to wait for",
         [](SoundManager& s) {
             s.PlaySoundDelayed("half", 0.0f, 0);
             s.PlaySoundQueued("half", 0.125f, 1);
         },
         1.125f, {625, 625}},
        {"equal start times start in the same update",
         [](SoundManager& s) {
             s.PlaySoundAt("half", 0.75f, 1);
             s.PlaySoundAt("half", 0.75f, 1);
         },
         1.25f, {750, 750}},
        {"a start time already past starts on the next update",
         [](SoundManager& s) { s.PlaySoundAt("half", 0.25f, 1); }, 0.75f, {625}},
    };
    for (const TimelineCase& c : cases)
    {
        SoundManager sounds;
        sounds.RegisterSound(kSfxFolder, "half");
        Frames(4, sounds);
        ASSERT_FLOAT_EQ(sounds.GetClock(), 0.5f);
        SndlibStandIn::Restore();
        const std::int64_t originMs = m_clock.PerformanceCounter() / 1000 - 500;

        c.play(sounds);
        EXPECT_FLOAT_EQ(sounds.GetQueueEnd(), c.queueEnd) << c.what;
        Frames(8, sounds);
        std::vector<std::int64_t> starts;
        for (std::int64_t time : StartTimes())
            starts.push_back(time - originMs);
        EXPECT_EQ(starts, c.startsMs) << c.what;
    }
}

TEST_F(SoundManagerTest, FadesMoveThePlayingVolumeAndStopAtSilence)
{
    WriteSounds({"hum", "drone"});
    SoundManager sounds;
    sounds.RegisterSound(kSfxFolder, "hum");
    sounds.RegisterSound(kSfxFolder, "drone");
    SoundControl* first = sounds.PlaySoundDelayed("hum", 0.0f, 0);
    SoundControl* second = sounds.PlaySoundDelayed("drone", 0.0f, 0);
    Frame(FRAME, sounds);

    // A fade without duration is there on the first update.
    sounds.FadeTo(first, 0.0f, 0.25f);
    sounds.FadeTo(second, 0.5f, 0.5f);
    Frame(FRAME, sounds);
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.25f);
    EXPECT_FLOAT_EQ(second->GetVolume(), 0.875f);

    // A paused control's fade waits.
    second->Pause();
    Frames(3, sounds);
    EXPECT_FLOAT_EQ(second->GetVolume(), 0.875f);
    second->Resume();
    Frames(3, sounds);
    EXPECT_FLOAT_EQ(second->GetVolume(), 0.5f);
    EXPECT_FLOAT_EQ(VolumeOf(second), 0.5f);
    EXPECT_EQ(sounds.GetFadeCount(), 0u);

    // Fading everything out ends the sounds; they are then released.
    sounds.FadeAll(0.25f, 0.0f);
    Frame(FRAME, sounds);
    EXPECT_FLOAT_EQ(first->GetVolume(), 0.125f);
    EXPECT_EQ(PlayingVoices(), 2);
    Frame(FRAME, sounds);
    EXPECT_EQ(PlayingVoices(), 0);
    EXPECT_EQ(sounds.GetActiveCount(), 0u);
    EXPECT_EQ(EffectControls(), 0);
    EXPECT_THAT(PlayedKinds(), ElementsAre(SndlibStandIn::EventKind::Start, SndlibStandIn::EventKind::Start,
                                           SndlibStandIn::EventKind::Stop, SndlibStandIn::EventKind::Resume,
                                           SndlibStandIn::EventKind::End, SndlibStandIn::EventKind::End));
}

TEST_F(SoundManagerTest, FinishedControlsAreReleasedOnceTheyHavePlayed)
{
    WriteWav("Sfx/tick.wav", 100);
    SoundManager sounds;
    sounds.RegisterSound(kSfxFolder, "tick");
    sounds.PlaySoundDelayed("tick", 0.0f, 1);
    SoundControl* stoppedAtOnce = sounds.PlaySoundDelayed("tick", 0.0f, 1);
    Frame(FRAME / 2, sounds);
    stoppedAtOnce->SetPosition(0.0f);
    stoppedAtOnce->Stop();
    EXPECT_EQ(sounds.GetActiveCount(), 2u);

    Frame(FRAME, sounds);
    // The played-out one is released; the one stopped at its start is not taken for finished.
    EXPECT_EQ(sounds.GetActiveCount(), 1u);
    EXPECT_EQ(EffectControls(), 1);
    sounds.Clear(true);
    EXPECT_EQ(EffectControls(), 0);
}

TEST_F(SoundManagerTest, ClearingKeepsDroppedControlsUntilEverythingIsReleased)
{
    // Stopped a second later, the endless sound is not at the start of a pass (where it would not count as
    // finished).
    WriteWav("Sfx/hum.wav", 300);
    SoundManager sounds;
    sounds.RegisterSound(kSfxFolder, "hum");
    SoundControl* playing = sounds.PlaySoundDelayed("hum", 0.0f, 0);
    SoundControl* queued = sounds.PlaySoundDelayed("hum", 1.0f, 1);
    sounds.QueueEvent(1, 0.0f);
    sounds.SetEventHandler(SoundManager::EventHandler(
        +[](std::int32_t) { ADD_FAILURE() << "a cleared event was dispatched"; }));
    Frame(FRAME, sounds);
    ASSERT_EQ(playing->GetState(), SoundControl::PLAYING);

    // How a minigame ends: everything fades out over a second, nothing queued starts any more.
    sounds.FadeAll(1.0f, 0.0f);
    sounds.Clear(false);
    EXPECT_EQ(sounds.GetQueuedSoundCount(), 0u);
    EXPECT_FLOAT_EQ(sounds.GetQueueEnd(), sounds.GetClock());
    Frames(16, sounds);
    EXPECT_EQ(StartedFiles().size(), 1u);
    EXPECT_EQ(sounds.GetActiveCount(), 0u);
    // The dropped control is still the caller's to touch, and still in the channel.
    queued->SetVolume(0.5f);
    EXPECT_EQ(EffectControls(), 1);

    sounds.Clear(true);
    EXPECT_EQ(EffectControls(), 0);
}

TEST_F(SoundManagerTest, EventsReachTheirCallbackOrTheHandler)
{
    WriteWav("Sfx/half.wav", 500);
    SoundManager sounds;
    sounds.RegisterSound(kSfxFolder, "half");
    static std::vector<std::string>* s_calls = nullptr;
    std::vector<std::string> calls;
    s_calls = &calls;
    sounds.SetEventHandler(
        SoundManager::EventHandler(+[](std::int32_t code) { s_calls->push_back("code " + std::to_string(code)); }));
    const Delegate<void> callback(+[]() { s_calls->push_back("callback"); });

    sounds.PlaySoundDelayed("half", 0.0f, 1);
    sounds.AddEvent(1, 0.25f);
    sounds.QueueEvent(2, 0.25f);          // the sound ends at 0.5 s
    sounds.QueueEventCallback(callback, 0.0f);
    sounds.AddEventCallback(callback, 0.125f);
    Frame(FRAME, sounds);
    EXPECT_THAT(calls, ElementsAre("callback"));
    Frame(FRAME, sounds);
    EXPECT_THAT(calls, ElementsAre("callback", "code 1"));
    Frames(2, sounds);
    EXPECT_THAT(calls, ElementsAre("callback", "code 1", "callback"));
    Frames(2, sounds);
    EXPECT_THAT(calls, ElementsAre("callback", "code 1", "callback", "code 2"));
    EXPECT_FLOAT_EQ(sounds.GetClock(), 0.75f);

    // Without a handler a code goes nowhere.
    sounds.SetEventHandler(SoundManager::EventHandler());
    sounds.AddEvent(3, 0.75f);
    Frame(FRAME, sounds);
    EXPECT_EQ(calls.size(), 4u);
    s_calls = nullptr;
}
