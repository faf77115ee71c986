#include "gameflow/services/SaveVoiceOverWorld.h"

#include "gameflow/save/SaveGame.h"
#include "gameflow/save/ZMK3SaveData.h"

// These services are installed for the whole session, but the save data exists only between its load at
// start-up and its discard at exit: a request outside that time would go through null, so it reads as
// an empty profile and writes nothing.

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
