#include "audio/engine/SoundData.h"

void SoundData::Load(const String&)
{
}

void SoundData::Unload()
{
}
