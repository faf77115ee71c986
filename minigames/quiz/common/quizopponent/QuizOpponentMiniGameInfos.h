#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentTunables.h"

#include <cstdint>

// The settings classes of the buzzer quizzes, each registered under its class name: the buzzer quiz's
// ToveskMiniGameInfo (the opponent's numbers and the typewriter speed of the question text), the same
// class under the names of the true-or-false and the arithmetic quiz, and the licence-plate quiz's
// settings, which lack the typewriter speed.
class AutokennzeichenMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(AutokennzeichenMiniGameInfo)

    void Serialize(Serializer& serializer) override;

    QuizOpponentTunables opponent;
};

class ToveskMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(ToveskMiniGameInfo)

    // The opponent's numbers, then "Characters per second" (range hint 1 to 100).
    void Serialize(Serializer& serializer) override;

    QuizOpponentTunables opponent;
    std::int32_t charactersPerSecond = 15;
};

class StimmtsMiniGameInfo : public ToveskMiniGameInfo
{
public:
    OBJECT_CLASS_NAME(StimmtsMiniGameInfo)
};

class KopfrechnenMiniGameInfo : public ToveskMiniGameInfo
{
public:
    OBJECT_CLASS_NAME(KopfrechnenMiniGameInfo)
};
