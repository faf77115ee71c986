/*
 * Stream and sample sounds get the same silent control, newly allocated for the caller.
 */
#include "audio/engine/NullSoundDriver.h"

SoundControl* NullSoundDriver::CreateStreamControl(SoundData* data)
{
    return new NullSoundControl(data);
}

SoundControl* NullSoundDriver::CreateSampleControl(SoundData* data)
{
    return new NullSoundControl(data);
}
