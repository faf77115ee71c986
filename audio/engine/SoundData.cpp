/*
 * Base behaviour for sound data: loading reads nothing and succeeds, unloading frees nothing.
 */
#include "audio/engine/SoundData.h"

bool SoundData::Load(const String&)
{
    return true;
}

void SoundData::Unload()
{
}
