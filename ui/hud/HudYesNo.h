#pragma once

#include "foundation/core/Delegate.h"
#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

#include <cstdint>

// Two answer buttons, yes and no (or right and wrong), with the players' icons beside them; the movie
// answers "triggerYes" or "triggerNo".
class HudYesNo : public UiBase
{
public:
    explicit HudYesNo(bool yesNo)
    {
        Init(yesNo ? HUD_MOVIE("HudYesNo.swf") : HUD_MOVIE("HudRightWrong.swf"), true, true);
    }

    void SetActive(bool active) { SetBool("isActive", active); }
    void SetAnswerStateYes(std::int32_t state) { SetInt("answerStateYes", state); }
    void SetAnswerStateNo(std::int32_t state) { SetInt("answerStateNo", state); }
    void SetIconYesLeft(std::int32_t icon) { SetInt("iconYesLeft", icon); }
    void SetIconYesRight(std::int32_t icon) { SetInt("iconYesRight", icon); }
    void SetIconNoLeft(std::int32_t icon) { SetInt("iconNoLeft", icon); }
    void SetIconNoRight(std::int32_t icon) { SetInt("iconNoRight", icon); }

    // Yes (true) or no (false).
    Delegate<void, bool> onAnswer;

protected:
    bool HandleCallback(const String& message) override;
};
