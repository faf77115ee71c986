/*
 * Passes the map quiz's settings through a serializer under labels built from the difficulty
 * names, replaces a map scale that cannot divide a distance, and picks the computer's distance
 * band out of the per-difficulty arrays.
 */
#include "minigames/quiz/woliegtwas/WoLiegtWasMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "foundation/diagnostics/Log.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

#include <string>

FACTORY_REGISTER(MiniGameInfo, WoLiegtWasMiniGameInfo);

namespace
{
// The order matches the index into the distance arrays, and each word is the start of a serialized
// label, so index 0 yields "Easy Min Distance Germany". Renaming one renames four settings.
constexpr const char* kWoLiegtWasDifficulties[WoLiegtWasMiniGameInfo::DIFFICULTY_COUNT] = {"Easy", "Medium", "Hard"};
} // namespace

void WoLiegtWasMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    for (std::int32_t d = 0; d < DIFFICULTY_COUNT; ++d)
    {
        const std::string name = kWoLiegtWasDifficulties[d];
        // The joined label is a temporary, so the pointer passed here is valid only until this
        // call returns.
        SerializeWithToolTip(serializer, (name + " Min Distance Germany").c_str(), minDistanceGermany[d],
                             "The minimum distance from the target inside of Germany (in km).");
        SerializeWithToolTip(serializer, (name + " Max Distance Germany").c_str(), maxDistanceGermany[d],
                             "The maximum distance from the target inside of Germany (in km).");
        SerializeWithToolTip(serializer, (name + " Min Distance Europe").c_str(), minDistanceEurope[d],
                             "The minimum distance from the target outside of Germany (in km).");
        SerializeWithToolTip(serializer, (name + " Max Distance Europe").c_str(), maxDistanceEurope[d],
                             "The maximum distance from the target outside of Germany (in km).");
    }
    SerializeWithToolTip(serializer, "km/Pixel", kmPerPixel, "The number of kilometers per pixel on the map.");
    // The computer's pin divides its distance by this scale: zero, a negative or a value that is not a
    // number would throw the pin off the map. Written so that not-a-number is replaced as well.
    if (!(kmPerPixel > 0.0f))
    {
        // Logged before the replacement, so the message still shows the rejected value.
        LogDataProblem("WoLiegtWasMiniGameInfo: a km/Pixel of %f cannot scale the map; %f is used", kmPerPixel,
                       DEFAULT_KM_PER_PIXEL);
        kmPerPixel = DEFAULT_KM_PER_PIXEL;
        serializer.SetRefresh(true);
    }
}

// The difficulty indexes the arrays without a range check, so the caller must keep it within 0 to
// 2. With the defaults, difficulty 1 gives 100 to 200 km for a target in Germany and 200 to 400 km
// elsewhere.
WoLiegtWasBand WoLiegtWasMiniGameInfo::GetBand(std::int32_t difficulty, bool germany) const
{
    const auto d = static_cast<std::size_t>(difficulty);
    return germany ? WoLiegtWasBand{minDistanceGermany[d], maxDistanceGermany[d]}
                   : WoLiegtWasBand{minDistanceEurope[d], maxDistanceEurope[d]};
}
