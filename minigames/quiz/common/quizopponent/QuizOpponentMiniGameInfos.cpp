/*
 * Registers four settings classes with the MiniGameInfo factory and hands their values to the
 * serializer in a fixed order: the base class, the opponent's numbers, then the typewriter speed
 * for ToveskMiniGameInfo and the two classes that inherit its Serialize.
 */
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"

#include "data/serialization/Factory.h"
#include "data/serialization/HintPassing.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/ToolTipValue.h"

FACTORY_REGISTER(MiniGameInfo, AutokennzeichenMiniGameInfo);
FACTORY_REGISTER(MiniGameInfo, ToveskMiniGameInfo);
FACTORY_REGISTER(MiniGameInfo, StimmtsMiniGameInfo);
FACTORY_REGISTER(MiniGameInfo, KopfrechnenMiniGameInfo);

void AutokennzeichenMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    opponent.Serialize(serializer);
}

void ToveskMiniGameInfo::Serialize(Serializer& serializer)
{
    MiniGameInfo::Serialize(serializer);
    opponent.Serialize(serializer);
    SerializerHintRange range(1.0f, 100.0f);
    // The range hint goes in directly before charactersPerSecond, the value it is meant for.
    PassHint(serializer, range, 0);
    SerializeWithToolTip(serializer, "Characters per second", charactersPerSecond,
                         "The number of characters per second for the typewriter effect.");
}
