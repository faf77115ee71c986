#include "ui/game/UiSaveData.h"

UiSaveData& UiSaveData::Current()
{
    static UiSaveData defaults;
    UiSaveData* installed = GetInstance();
    return installed != nullptr ? *installed : defaults;
}
