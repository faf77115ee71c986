/*
 * Moves pins and target between the game and the movie as pairs of integer variables, and turns
 * two movie messages into delegates.
 */
#include "ui/hud/HudWoLiegtWas.h"

#include "ui/hud/HudCallbacks.h"
#include "ui/hud/HudMovies.h"

HudWoLiegtWas::HudWoLiegtWas()
{
    Init(HUD_MOVIE("HudWoLiegtWas.swf"), true, true);
}

void HudWoLiegtWas::SetPin1(std::int32_t x, std::int32_t y)
{
    SetInt("pin1X", x);
    SetInt("pin1Y", y);
    // Both coordinates are written before the call, so the movie's method finds the complete new
    // position.
    CallMethod("setPlayer1Pin");
}

void HudWoLiegtWas::SetPin2(std::int32_t x, std::int32_t y)
{
    SetInt("pin2X", x);
    SetInt("pin2Y", y);
    CallMethod("setPlayer2Pin");
}

Vector2i HudWoLiegtWas::GetPin1() const
{
    return GetPoint("pin1X", "pin1Y");
}

Vector2i HudWoLiegtWas::GetPin2() const
{
    return GetPoint("pin2X", "pin2Y");
}

void HudWoLiegtWas::SetTarget(std::int32_t x, std::int32_t y)
{
    SetInt("targetX", x);
    SetInt("targetY", y);
}

void HudWoLiegtWas::ShowTarget(bool visible)
{
    // SetTarget only writes the coordinates; this call hands them over, so SetTarget comes first.
    CallMethod("setTarget");
    SetBool("isTargetVisible", visible);
}

Vector2i HudWoLiegtWas::GetPoint(const char* xName, const char* yName) const
{
    Vector2i point;
    GetInt(xName, point.x);
    GetInt(yName, point.y);
    return point;
}

bool HudWoLiegtWas::HandleCallback(const String& message)
{
    if (message.Compare("OnAnswerLockedIn") == 0)
        HudCallbacks::Notify(onAnswerLockedIn);
    else if (message.Compare("OnClick") == 0)
        HudCallbacks::Notify(onClick);
    else
        return false;
    // Reached only for the two known messages; others return false.
    return true;
}
