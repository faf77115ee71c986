/*
 * Passes the per-difficulty press-count settings of the button-mashing game through a serializer.
 * Serialize handles the base class first and then goes through the three difficulties, building
 * each setting's name from the difficulty's, so the name table and both value arrays must keep the
 * same order. A local helper gives each value its range and tooltip.
 */
#include "minigames/action/knoepfchendruecken/KnoepfchenDrueckenMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <cfloat>
#include <string>

FACTORY_REGISTER_CREATOR(MiniGameInfo, KnoepfchenDrueckenMiniGameInfo);

namespace
{
constexpr const char* kKnoepfchenDifficultyNames[] = {"Easy", "Medium", "Hard"};

void KnoepfchenRangedValue(Serializer& serializer, const std::string& name, float& value, const char* tip)
{
    SerializerHintRange range(0.0f, FLT_MAX);
    // The range hint is passed right before the value it is meant for, so the two calls stay
    // together.
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, name.c_str(), value, tip);
}
} // namespace

MiniGameInfo* KnoepfchenDrueckenMiniGameInfo::Create()
{
    return new KnoepfchenDrueckenMiniGameInfo();
}

void KnoepfchenDrueckenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (int difficulty = 0; difficulty < DIFFICULTIES; ++difficulty)
    {
        const std::string name = kKnoepfchenDifficultyNames[difficulty];
        // Index 0 gives the name "Easy Tamo Count - Mean".
        KnoepfchenRangedValue(serializer, name + " Tamo Count - Mean", hostCountMean[difficulty],
                              "In statistics, mean is the expected value.");
        // The name keeps the settings files' spelling.
        KnoepfchenRangedValue(serializer, name + " Tamo Count - Maximimum Deviation", hostCountMaxDeviation[difficulty],
                              "Maximum deviation shows how much variation or 'dispersion' exists from the average "
                              "(mean, or expected value). Mean minus maximum deviation is the minimum value. Mean plus "
                              "maximum is the maximum value.");
    }
}
