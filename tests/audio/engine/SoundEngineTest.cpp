#include "tests/audio/SoundFixture.h"

#include <gmock/gmock.h>

#include <initializer_list>

using ::testing::ElementsAre;

namespace
{
class SoundEngineTest : public SoundFixture
{
};
} // namespace

TEST_F(SoundEngineTest, StartsTheStandInDriverWithChannelZero)
{
    const SndlibStandIn::DriverState driver = SndlibStandIn::GetDriver();
    EXPECT_TRUE(driver.open);
    EXPECT_EQ(driver.rate, 48000);
    EXPECT_EQ(driver.bits, 16);
    EXPECT_EQ(driver.channelSpecification, 2);
    EXPECT_EQ(driver.preferenceNumber, 5);
    EXPECT_TRUE(driver.eventSystem);
    EXPECT_TRUE(Engine().IsInitialized());
    EXPECT_EQ(Engine().GetChannelCount(), 1);
    ASSERT_NE(Engine().FindChannel(0), nullptr);

    Engine().Shutdown();
    EXPECT_FALSE(Engine().IsInitialized());
    // Asked for again, because driver above is a copy taken before the shutdown.
    EXPECT_FALSE(SndlibStandIn::GetDriver().started);
    Engine().Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);

    // Started again without a shutdown: channel 0 alone, the earlier channels gone.
    Engine().CreateChannel(1);
    Engine().Initialize(SoundEngine::DRIVER_SNDLIB, SPEAKER_KIND);
    EXPECT_EQ(Engine().GetChannelCount(), 1);
    EXPECT_EQ(Engine().FindChannel(1), nullptr);
    EXPECT_TRUE(SndlibStandIn::GetDriver().open);
}

TEST_F(SoundEngineTest, FreeChannelIdIsTheSmallestUnused)
{
    struct IdCase
    {
        std::initializer_list<std::int32_t> present; // besides channel 0
        std::int32_t created;
    };
    // With channel 0 always present, {1, 2, 3} leaves 4 as the first gap and {2} leaves 1. In {1,
    // 1, 3} the doubled id counts once, so 2 is free.
    const IdCase cases[] = {{{1, 2, 3}, 4}, {{2}, 1}, {{}, 1}, {{1, 1, 3}, 2}};
    for (const IdCase& c : cases)
    {
        Restart(SoundEngine::DRIVER_SNDLIB);
        for (std::int32_t id : c.present)
            Engine().CreateChannel(id);
        // An id of -1 asks the engine to choose.
        EXPECT_EQ(Engine().CreateChannel(-1)->GetId(), c.created);
    }
}

TEST_F(SoundEngineTest, NewerChannelHidesAnOlderOneOfTheSameId)
{
    SoundChannel* older = Engine().CreateChannel(2);
    SoundChannel* newer = Engine().CreateChannel(2);
    EXPECT_EQ(Engine().FindChannel(2), newer);
    // Takes away only the newest channel of that id, which uncovers the older one. A third call
    // finds none and changes nothing.
    Engine().DestroyChannel(2);
    EXPECT_EQ(Engine().FindChannel(2), older);
    Engine().DestroyChannel(2);
    EXPECT_EQ(Engine().FindChannel(2), nullptr);
    Engine().DestroyChannel(2);
    EXPECT_EQ(Engine().GetChannelCount(), 1);
    EXPECT_EQ(Engine().CreateControl(nullptr, 2), nullptr);
    EXPECT_TRUE(m_log.Contains("SoundEngine::CreateControl: Channel '2' not found!"));
}

TEST_F(SoundEngineTest, ChannelAndShutdownReportWhatWasNotReleased)
{
    WriteWav("Sfx/boom.wav", 100);
    SoundSampleData* sample = Engine().LoadSound("[CP]/Sfx/boom.wav");
    // This file is never written. GetStream does not read it, so no failure is logged.
    SoundStreamData* stream = Engine().GetStream("[CP]/Music/theme.wav");
    Engine().CreateChannel(3);
    // The returned controls are dropped on purpose to be found unreleased by DestroyChannel, which
    // names them one by one and frees them along with their voices.
    Engine().CreateControl(sample, 3);
    Engine().CreateControl(sample, 3);
    m_log.Clear();

    Engine().DestroyChannel(3);
    const std::string name = sample->GetName().GetCString();
    EXPECT_THAT(m_log.Messages(), ElementsAre("Not all controls in channel '3' were released!",
                                              "Unreleased control for: " + name, "Unreleased control for: " + name));
    // The reference from LoadSound is the only one left.
    EXPECT_EQ(sample->GetReferenceCount(), 1);
    EXPECT_EQ(SndlibStandIn::GetLiveHandleCount(), 0u);

    m_log.Clear();
    // The engine reports the sample and the stream still held, but does not destroy them: their
    // names can be read and they are released afterwards.
    Restart(SoundEngine::DRIVER_SNDLIB);
    EXPECT_THAT(m_log.Messages(), ElementsAre("Unreleased file: " + name,
                                              std::string("Unreleased file: ") + stream->GetName().GetCString()));
    m_log.Clear();
    sample->Release();
    stream->Release();
}

TEST_F(SoundEngineTest, VolumeAndReverbReachTheDriver)
{
    Engine().SetMasterVolume(1.5f);
    EXPECT_FLOAT_EQ(Engine().GetMasterVolume(), 1.0f);
    Engine().SetMasterVolume(0.25f);
    Engine().SetMasterReverb(2.0f, 0.05f, 1.5f);
    Engine().SetReverbLevels(0.75f, 0.5f);

    const SndlibStandIn::DriverState driver = SndlibStandIn::GetDriver();
    EXPECT_FLOAT_EQ(driver.masterVolume, 0.25f);
    EXPECT_FLOAT_EQ(driver.reverbDecayTime, 2.0f);
    EXPECT_FLOAT_EQ(driver.reverbPreDelay, 0.05f);
    EXPECT_FLOAT_EQ(driver.reverbDamping, 1.5f);
    EXPECT_FLOAT_EQ(driver.dryLevel, 0.75f);
    EXPECT_FLOAT_EQ(driver.wetLevel, 0.5f);
    float decay = 0.0f;
    float delay = 0.0f;
    float damping = 0.0f;
    Engine().GetMasterReverb(decay, delay, damping);
    EXPECT_FLOAT_EQ(delay, 0.05f);

    // A new start resets them.
    Restart(SoundEngine::DRIVER_SNDLIB);
    // Set to the opposite of the expected defaults, so a value that is not written fails the test.
    float dry = 0.0f;
    float wet = 1.0f;
    Engine().GetReverbLevels(dry, wet);
    EXPECT_FLOAT_EQ(dry, 1.0f);
    EXPECT_FLOAT_EQ(wet, 0.0f);
    EXPECT_FLOAT_EQ(Engine().GetMasterVolume(), 1.0f);
    EXPECT_FLOAT_EQ(SndlibStandIn::GetDriver().masterVolume, 1.0f);
}
