#include "gameflow/services/SaveVoiceOverWorld.h"

#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

void SaveVoiceOverWorld::RestoreIndexList(std::vector<std::uint32_t>& list)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->RestoreIndexList(list);
}

void SaveVoiceOverWorld::StoreIndexList(const std::vector<std::uint32_t>& list)
{
    ZMK3SaveData* data = ZMK3SaveData::GetCurrent();
    if (data != nullptr)
        data->SetVoiceOverIds(list);
}
