/*
 * Forwards statistics to the save data that is current at each call, so callers need not know
 * whether an implementation is installed.
 */
#include "minigames/framework/MiniGameSaveData.h"

MiniGameSaveData& MiniGameSaveData::Current()
{
    static MiniGameSaveData defaults;
    MiniGameSaveData* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}

void SetStatistic(const String& name, std::int32_t value)
{
    MiniGameSaveData::Current().SetStatisticInt(name, value);
}

void SetStatisticFloat(const String& name, float value)
{
    MiniGameSaveData::Current().SetStatisticFloat(name, value);
}

void AddToStatistic(const String& name, std::int32_t amount)
{
    // One reference serves the read and the write, so both reach the same object; on the base the
    // sum is simply dropped.
    MiniGameSaveData& save = MiniGameSaveData::Current();
    save.SetStatisticInt(name, save.GetStatisticInt(name) + amount);
}

void AddToStatisticFloat(const String& name, float amount)
{
    MiniGameSaveData& save = MiniGameSaveData::Current();
    save.SetStatisticFloat(name, save.GetStatisticFloat(name) + amount);
}
