/*
 * Reads a morph target's name, giving empty text in place of null.
 */
#include "models/gr2/MorphTargetData.h"

#include "animation/records/MeshRecords.h"
#include "models/gr2/Gr2File.h"

const char* MorphTargetData::GetScalarName() const
{
    const char* name = Get()->ScalarName;
    return name != nullptr ? name : "";
}
