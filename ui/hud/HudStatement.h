#pragma once

#include "ui/base/UiBase.h"
#include "ui/hud/HudMovies.h"

// A statement with the share of its time that has run.
class HudStatement : public UiBase
{
public:
    HudStatement() { Init(HUD_MOVIE("HudStatement.swf"), true, true); }

    void SetStatementText(const Text& text) { SetWideString("statementText", text); }
    void SetTimePercent(float share) { SetFloat("timePercent", share); }
};
