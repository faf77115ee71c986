#pragma once

#include "minigames/framework/MiniGameVoiceOverWorld.h"

// The voice-overs' world of the minigames, keeping the voice-over rotation counters in the current save
// data (RestoreIndexList after the tables load, StoreIndexList when the apparatus shuts down).
class SaveVoiceOverWorld final : public MiniGameVoiceOverWorld
{
public:
    void RestoreIndexList(std::vector<std::uint32_t>& list) override;
    void StoreIndexList(const std::vector<std::uint32_t>& list) override;
};
