/*
 * Brings the sound library up and down around one digital driver and makes the controls that play
 * through it. Open installs the memory and file callbacks, starts the library, opens the driver
 * and wraps its handle in a new object, which passes that handle on to each control it creates.
 * The callbacks are plain functions, so they reach the engine through its global services and not
 * through a driver object.
 */
#include "audio/sndlib/SndlibSoundDriver.h"

#include "audio/sndlib/SndlibSoundSampleControl.h"
#include "audio/sndlib/SndlibSoundStreamControl.h"
#include "audio/sndlib/SndlibStreamFile.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/memory/MemoryOperators.h"
#include "foundation/memory/ThreadMemoryContext.h"

#include <iterator>

namespace
{
constexpr std::size_t kLibraryAlignment = 32;
// Channel specifications of the speaker kinds 0 to 5.
constexpr std::int32_t kChannelSpecifications[] = {1, 2, 32, 96, 112, 128};
constexpr std::int32_t kStereo = 2;

// The library calls this from threads the engine never created: such a thread gets a memory context
// first.
void* Allocate(std::uint32_t bytes)
{
    if (!Memory::IsThreadInitialised())
    {
        Memory::ThreadStartup();
        Memory::SetThreadStackSize(SndlibSoundDriver::LIBRARY_THREAD_STACK);
    }
    return new (Alignment{kLibraryAlignment}) std::uint8_t[bytes];
}

void Release(void* pointer)
{
    delete[] static_cast<std::uint8_t*>(pointer);
}
} // namespace

std::int32_t SndlibSoundDriver::ChannelSpecification(std::int32_t speakerKind)
{
    // The range check guards the table index: kind 3 gives 96, while -1 or 6 falls outside the six
    // entries and gives 2.
    const bool known = speakerKind >= 0 && speakerKind < static_cast<std::int32_t>(std::size(kChannelSpecifications));
    return known ? kChannelSpecifications[speakerKind] : kStereo;
}

SndlibSoundDriver* SndlibSoundDriver::Open(std::int32_t speakerKind)
{
    // Both memory callbacks go in as a pair and before start-up, so that a block the library takes
    // while starting comes from Allocate and can later be handed to Release.
    SNDLIB_mem_use_malloc(&Allocate);
    SNDLIB_mem_use_free(&Release);
    SNDLIB_set_file_callbacks(&SndlibStreamFile::Open, &SndlibStreamFile::Close, &SndlibStreamFile::Seek,
                              &SndlibStreamFile::Read);
    SNDLIB_set_preference(PREFERENCE_NUMBER, 0);
    SNDLIB_startup();
    HDIGDRIVER driver = SNDLIB_open_digital_driver(OUTPUT_RATE, OUTPUT_BITS, ChannelSpecification(speakerKind), 0);
    if (driver == nullptr)
    {
        Log("Unable to open sndlib driver");
        // Undoes the start-up here, because no object exists yet whose destructor would do it.
        SNDLIB_shutdown();
        return nullptr;
    }
    // A failed event system is only logged: the driver is open by now and is returned all the
    // same.
    if (SndlibStartupEventSystem(driver, 0, 0, 0) == 0)
        Log("Couldn't init event system (%s).", SNDLIB_last_error());
    return new SndlibSoundDriver(driver);
}

SndlibSoundDriver::~SndlibSoundDriver()
{
    SndlibShutdownEventSystem();
    SNDLIB_shutdown();
}

void SndlibSoundDriver::SetMasterVolume(float volume)
{
    SNDLIB_set_digital_master_volume_level(m_driver, volume);
    m_masterVolume = volume;
}

void SndlibSoundDriver::SetMasterReverb(float decayTime, float preDelay, float damping)
{
    SNDLIB_set_digital_master_reverb(m_driver, decayTime, preDelay, damping);
}

void SndlibSoundDriver::SetReverbLevels(float dryLevel, float wetLevel)
{
    SNDLIB_set_digital_master_reverb_levels(m_driver, dryLevel, wetLevel);
}

SoundControl* SndlibSoundDriver::CreateStreamControl(SoundData* data)
{
    return new SndlibSoundStreamControl(data, m_driver);
}

SoundControl* SndlibSoundDriver::CreateSampleControl(SoundData* data)
{
    return new SndlibSoundSampleControl(data, m_driver);
}

void SndlibSoundDriver::Shutdown()
{
    SNDLIB_shutdown();
}
