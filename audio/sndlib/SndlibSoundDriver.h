#pragma once

#include "audio/engine/SoundDriver.h"
#include "platform/sndlib/Sndlib.h"

#include <cstdint>

// The SoundDriver over the sound library (platform/sndlib/Sndlib.h): a digital driver of 48000 Hz and
// 16 bits whose channel specification follows the speaker kind, with the library's memory taken from
// the engine's allocator and its stream files read through the engine's FileSystem
// (SndlibStreamFile.h).
//
//   SoundDriver* driver = SndlibSoundDriver::Open(1);   // null when the library's driver fails
class SndlibSoundDriver final : public SoundDriver
{
public:
    static constexpr std::int32_t OUTPUT_RATE = 48000;
    static constexpr std::int32_t OUTPUT_BITS = 16;
    // The library's preference set before start-up.
    static constexpr std::int32_t PREFERENCE_NUMBER = 5;
    // The budget the memory callback records for a library thread's stack.
    static constexpr std::size_t LIBRARY_THREAD_STACK = 1048576;

    // The channel specification the library is opened with for a speaker kind (0 to 5; any other kind
    // opens stereo).
    static std::int32_t ChannelSpecification(std::int32_t speakerKind);

    // Sets the library up and opens its driver. When the driver does not open ("Unable to open sndlib
    // driver") the library is shut down again and null comes back, and the engine takes the null
    // driver instead of keeping this one with a null handle: the library answers a null handle's status
    // with 0, neither done nor free, so every sound played through it would play for ever, and whatever
    // waits for a sound's end (a voice-over's queue, a game waiting for its line) would wait with it.
    // The null driver's sounds end as soon as they start.
    static SndlibSoundDriver* Open(std::int32_t speakerKind);
    ~SndlibSoundDriver() override;

    void SetMasterVolume(float volume) override;
    void SetMasterReverb(float decayTime, float preDelay, float damping) override;
    void SetReverbLevels(float dryLevel, float wetLevel) override;
    SoundControl* CreateStreamControl(SoundData* data) override;
    SoundControl* CreateSampleControl(SoundData* data) override;
    void Shutdown() override;

    HDIGDRIVER GetHandle() const { return m_driver; }

private:
    explicit SndlibSoundDriver(HDIGDRIVER driver) : m_driver(driver) {}

    HDIGDRIVER m_driver;
    float m_masterVolume = 1.0f;
};
