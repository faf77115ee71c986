#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <algorithm>
#include <string>
#include <vector>

// The declarations a settings class makes after those of MiniGameInfo, whose last is the tie-breaker
// display time; empty when the base's declarations are not there.
inline std::vector<std::string> OwnDeclarations(MiniGameInfo& info)
{
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::vector<std::string> declared = recording.Declarations();
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    return baseEnd == declared.end() ? std::vector<std::string>() : std::vector<std::string>(baseEnd + 1, declared.end());
}
