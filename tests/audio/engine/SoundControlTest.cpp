#include "tests/audio/SoundFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <initializer_list>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Kind = SndlibStandIn::EventKind;

namespace
{
// A one-second sound on channel 0, loaded; released at the end.
class SoundControlTest : public SoundFixture
{
protected:
    SoundControlTest()
    {
        WriteWav("Sfx/boom.wav", 1000);
        m_data = Engine().LoadSound("[CP]/Sfx/boom.wav");
        m_control = Engine().CreateControl(m_data, 0);
    }

    ~SoundControlTest() override
    {
        Engine().ReleaseControl(&m_control);
        m_data->Release();
    }

    SoundSampleData* m_data = nullptr;
    SoundControl* m_control = nullptr;
};

// Steps of a state case. The first four are calls on m_control; the last touches only the clock
// and outlasts the 1000 ms sound, unless the sound is halted.
enum class Op
{
    Play,
    Stop,
    Pause,
    Resume,
    PastTheEnd, // the clock moves 2 s
};
} // namespace

TEST_F(SoundControlTest, StateTableAndWhatTheBackEndIsAsked)
{
    // The ops run in order and the expectations hold after the last one. The two lists live as
    // long as the array below only because aggregate initialization from braces extends their
    // backing arrays; copied into a std::vector, they would dangle.
    struct StateCase
    {
        const char* name;
        std::initializer_list<Op> ops;
        std::int32_t state;
        std::int32_t status;
        // The whole play log of the case, so a surplus request fails too. End marks a playback cut
        // off by a call, Finish one that ran out.
        std::initializer_list<Kind> played;
    };
    // A pause is a Stop in the back end and a stop is an End. Play on a sound that is not over
    // ends it first: play, pause, play gives Start, Stop, End, Start. After a Finish nothing is
    // left to end, so only Start follows. In the last case the 2 s pass while the voice is halted,
    // so the sound does not run out and Resume goes on with it.
    const StateCase cases[] = {
        {"play", {Op::Play}, SoundControl::PLAYING, SNDLIB_STATUS_PLAYING, {Kind::Start}},
        {"pause", {Op::Play, Op::Pause}, SoundControl::PAUSED, SNDLIB_STATUS_STOPPED, {Kind::Start, Kind::Stop}},
        {"resume", {Op::Play, Op::Pause, Op::Resume}, SoundControl::PLAYING, SNDLIB_STATUS_PLAYING,
         {Kind::Start, Kind::Stop, Kind::Resume}},
        {"stop", {Op::Play, Op::Stop}, SoundControl::STOPPED, SNDLIB_STATUS_DONE, {Kind::Start, Kind::End}},
        {"play again", {Op::Play, Op::Play}, SoundControl::PLAYING, SNDLIB_STATUS_PLAYING,
         {Kind::Start, Kind::End, Kind::Start}},
        {"play when paused", {Op::Play, Op::Pause, Op::Play}, SoundControl::PLAYING, SNDLIB_STATUS_PLAYING,
         {Kind::Start, Kind::Stop, Kind::End, Kind::Start}},
        {"played out", {Op::Play, Op::PastTheEnd}, SoundControl::STOPPED, SNDLIB_STATUS_DONE, {Kind::Start, Kind::Finish}},
        {"play after the end", {Op::Play, Op::PastTheEnd, Op::Play}, SoundControl::PLAYING, SNDLIB_STATUS_PLAYING,
         {Kind::Start, Kind::Finish, Kind::Start}},
        {"pause when stopped", {Op::Pause}, SoundControl::STOPPED, SNDLIB_STATUS_DONE, {}},
        {"resume when stopped", {Op::Resume}, SoundControl::STOPPED, SNDLIB_STATUS_DONE, {}},
        {"resume after the end", {Op::Play, Op::Pause, Op::PastTheEnd, Op::Resume}, SoundControl::PLAYING,
         SNDLIB_STATUS_PLAYING, {Kind::Start, Kind::Stop, Kind::Resume}},
    };
    for (const StateCase& c : cases)
    {
        Engine().ReleaseControl(&m_control);
        SndlibStandIn::Restore();
        m_control = Engine().CreateControl(m_data, 0);
        for (Op op : c.ops)
        {
            switch (op)
            {
            case Op::Play: m_control->Play(); break;
            case Op::Stop: m_control->Stop(); break;
            case Op::Pause: m_control->Pause(); break;
            case Op::Resume: m_control->Resume(); break;
            case Op::PastTheEnd: m_clock.AdvanceMilliseconds(2000); break;
            }
        }
        EXPECT_EQ(m_control->GetState(), c.state) << c.name;
        EXPECT_EQ(Voice().status, c.status) << c.name;
        EXPECT_THAT(PlayedKinds(), ElementsAreArray(c.played)) << c.name;
    }
}

TEST_F(SoundControlTest, VolumeTimesChannelVolumeReachesTheBackEnd)
{
    SoundChannel* channel = Engine().FindChannel(0);
    channel->SetVolume(0.8f);
    m_control->SetVolume(0.5f);
    EXPECT_FLOAT_EQ(Voice().volume, 0.4f);

    // Out of range is clamped, not refused: 2.0 becomes 1.0, and the existing control follows at
    // 1.0 * 0.5 = 0.5.
    channel->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(channel->GetVolume(), 1.0f);
    EXPECT_FLOAT_EQ(Voice().volume, 0.5f);

    m_control->SetVolume(-1.0f);
    m_control->SetPan(1.5f);
    EXPECT_FLOAT_EQ(m_control->GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Voice().pan, 1.0f);

    // A new control hears its channel at once.
    channel->SetVolume(0.8f);
    // The first control stands at volume 0 by now. The new one starts at full volume, so 1.0 * 0.8
    // arrives at the newest voice, the last in the list.
    SoundControl* second = Engine().CreateControl(m_data, 0);
    EXPECT_FLOAT_EQ(SndlibStandIn::GetVoices().back().volume, 0.8f);
    Engine().ReleaseControl(&second);
    EXPECT_EQ(second, nullptr);
}

TEST_F(SoundControlTest, LoopsRateAndReverbReachTheBackEnd)
{
    m_control->SetLoopCount(0);
    m_control->SetPlaybackRate(2.0f);
    m_control->SetReverbLevels(0.5f, 0.25f);
    m_control->Play();
    m_clock.AdvanceMilliseconds(5250);

    const SndlibStandIn::VoiceState voice = Voice();
    EXPECT_EQ(voice.loopCount, 0);
    EXPECT_FLOAT_EQ(voice.rate, 2.0f);
    EXPECT_FLOAT_EQ(voice.dryLevel, 0.5f);
    EXPECT_FLOAT_EQ(voice.wetLevel, 0.25f);
    EXPECT_EQ(m_control->GetState(), SoundControl::PLAYING);
    // 5250 ms at double rate are 10500 ms of sound: ten full passes of 1000 ms and 500 ms into the
    // next, hence 0.5 s. A loop count of 0 is what keeps it going past the first pass.
    EXPECT_FLOAT_EQ(m_control->GetPosition(), 0.5f);
    EXPECT_FLOAT_EQ(m_control->GetLength(), 1.0f);
    m_control->SetPosition(0.2345f);
    EXPECT_EQ(Voice().positionMs, 234u);
}

TEST_F(SoundControlTest, MutingHaltsInTheBackEndWhileTheStateStaysPlaying)
{
    struct MuteCase
    {
        const char* name;
        std::function<void(bool)> mute;
    };
    const MuteCase cases[] = {
        {"engine", [](bool muted) { Engine().SetMuted(muted); }},
        {"channel", [](bool muted) { Engine().FindChannel(0)->SetMuted(muted); }},
    };
    for (const MuteCase& c : cases)
    {
        // The log must start empty, because the list at the end of the loop names the whole
        // sequence of the case.
        SndlibStandIn::Restore();
        m_control->Play();
        m_clock.AdvanceMilliseconds(300);
        c.mute(true);
        EXPECT_TRUE(m_control->IsSuspended()) << c.name;
        m_clock.AdvanceMilliseconds(5000);
        EXPECT_EQ(m_control->GetState(), SoundControl::PLAYING) << c.name;
        EXPECT_EQ(Voice().status, SNDLIB_STATUS_STOPPED) << c.name;
        EXPECT_EQ(Voice().positionMs, 300u) << c.name;

        // Playing while muted starts and halts at once.
        m_control->Play();
        EXPECT_EQ(Voice().status, SNDLIB_STATUS_STOPPED) << c.name;

        c.mute(false);
        EXPECT_EQ(Voice().status, SNDLIB_STATUS_PLAYING) << c.name;
        m_clock.AdvanceMilliseconds(1000);
        EXPECT_EQ(m_control->GetState(), SoundControl::STOPPED) << c.name;
        // Start, Stop: played, then muted at 300 ms. End, Start, Stop: played again under the
        // mute. Resume, Finish: unmuted, then run for the full 1000 ms from the beginning.
        EXPECT_THAT(PlayedKinds(), ElementsAre(Kind::Start, Kind::Stop, Kind::End, Kind::Start, Kind::Stop,
                                               Kind::Resume, Kind::Finish))
            << c.name;
    }
}

TEST_F(SoundControlTest, EnginePauseHoldsWhatPlaysAndLetsLaterSoundsPlay)
{
    // Paused by its owner before the engine pause, so lifting the pause and the mute must not
    // start it.
    SoundControl* ownPaused = Engine().CreateControl(m_data, 0);
    ownPaused->Play();
    ownPaused->Pause();
    m_control->Play();
    m_clock.AdvanceMilliseconds(300);
    Engine().SetPaused(true);
    EXPECT_TRUE(Engine().IsPaused());
    SoundControl* later = Engine().CreateControl(m_data, 0);
    // Unlike a mute, the engine pause takes hold only of what plays when it begins, so this
    // control runs to its end.
    later->Play();
    m_clock.AdvanceMilliseconds(5000);

    // Voices in the order made: the held one, the one its owner paused, the one played in the pause.
    std::vector<SndlibStandIn::VoiceState> voices = SndlibStandIn::GetVoices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].status, SNDLIB_STATUS_STOPPED);
    EXPECT_EQ(voices[0].positionMs, 300u);
    EXPECT_EQ(m_control->GetState(), SoundControl::PLAYING);
    EXPECT_EQ(voices[2].status, SNDLIB_STATUS_DONE);
    EXPECT_EQ(later->GetState(), SoundControl::STOPPED);

    // A mute on top of the pause keeps the held sound halted until it goes too.
    Engine().SetMuted(true);
    Engine().SetPaused(false);
    EXPECT_EQ(SndlibStandIn::GetVoices()[0].status, SNDLIB_STATUS_STOPPED);
    Engine().SetMuted(false);
    voices = SndlibStandIn::GetVoices();
    EXPECT_EQ(voices[0].status, SNDLIB_STATUS_PLAYING);
    EXPECT_EQ(voices[1].status, SNDLIB_STATUS_STOPPED);
    EXPECT_EQ(ownPaused->GetState(), SoundControl::PAUSED);
    // 300 ms were played before the pause, so 700 ms more complete the 1000.
    m_clock.AdvanceMilliseconds(700);
    EXPECT_EQ(m_control->GetState(), SoundControl::STOPPED);

    // Played again during a pause, a held control is heard.
    m_control->Play();
    Engine().SetPaused(true);
    m_control->Play();
    EXPECT_EQ(SndlibStandIn::GetVoices()[0].status, SNDLIB_STATUS_PLAYING);
    Engine().SetPaused(false);
    Engine().ReleaseControl(&later);
    Engine().ReleaseControl(&ownPaused);
}

TEST_F(SoundControlTest, ControlMadeOnAMutedChannelWaitsForTheUnmuting)
{
    SoundChannel* channel = Engine().CreateChannel(1);
    channel->SetMuted(true);
    // The mute is set before the control exists, so the control has to take it over from its
    // channel when it is made or played.
    SoundControl* voiceOver = Engine().CreateControl(m_data, 1);
    voiceOver->Play();
    EXPECT_EQ(SndlibStandIn::GetVoices().back().status, SNDLIB_STATUS_STOPPED);
    channel->SetMuted(false);
    EXPECT_EQ(SndlibStandIn::GetVoices().back().status, SNDLIB_STATUS_PLAYING);
    Engine().ReleaseControl(&voiceOver);
}

TEST_F(SoundControlTest, NullDriverControlIsDoneAtOnce)
{
    // Released before the restart, because a restart drops the channels and the controls on them.
    // The data outlives it and is used again below.
    Engine().ReleaseControl(&m_control);
    Restart(0);
    // Restarting while m_data is held logs an unreleased file; that line is dropped here.
    m_log.Clear();
    m_control = Engine().CreateControl(m_data, 0);
    m_control->Play();
    EXPECT_EQ(m_control->GetState(), SoundControl::STOPPED);
    EXPECT_FLOAT_EQ(m_control->GetPosition(), 0.0f);
    EXPECT_FLOAT_EQ(m_control->GetLength(), 0.0f);
    EXPECT_TRUE(SndlibStandIn::GetVoices().empty());
}
