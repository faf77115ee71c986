/*
 * Registers the photo quiz's settings with the factory and passes them through a serializer: the
 * base class's first, then the opponent's, then the resolve time.
 */
#include "minigames/quiz/wasistdas/WasIstDasMiniGameInfo.h"

#include "data/serialization/Factory.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, WasIstDasMiniGameInfo);

void WasIstDasMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    opponent.Serialize(serializer);
    // The tooltip is the one the field has always shown.
    SerializeWithToolTip(serializer, "Resolve Time", resolveTime, "The delay in seconds before the player timer starts.");
}
