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
