#pragma once

#include "minigames/framework/MiniGameInfo.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentTunables.h"

// The photo quiz's settings: the buzzer quizzes' opponent numbers and timing, then "Resolve Time", the
// seconds a picture takes from coarse blocks to sharp.
class WasIstDasMiniGameInfo : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(WasIstDasMiniGameInfo)

    void Serialize(Serializer& serializer) override;

    QuizOpponentTunables opponent;
    float resolveTime = 10.0f;
};
