/*
 * Gives a track group's name as the file's record holds it.
 */
#include "models/gr2/TrackGroupData.h"

#include "animation/records/AnimationRecords.h"
#include "models/gr2/Gr2File.h"

const char* TrackGroupData::GetName() const
{
    return Get()->Name;
}
