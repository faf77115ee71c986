/*
 * Drives the candle movie and keeps two pieces of state beside it: a timer for the flame state and
 * the flame's resting point. Update follows the resting point until the movie reports the intro
 * finished; after that GetFlameOffset measures against the frozen point. StartIntro makes it
 * follow again.
 */
#include "ui/hud/HudCandle.h"

#include "foundation/text/Text.h"
#include "ui/hud/HudMovies.h"

namespace
{
constexpr float kNoState = -1.0f;
constexpr std::int32_t kIdleState = 0;
constexpr const char* kCoordinates = "flameCoordinates";
} // namespace

HudCandle::HudCandle()
{
    Init(HUD_MOVIE("HudKerzenAnzuenden.swf"), false, false);
}

void HudCandle::StartIntro()
{
    // Cleared before the movie restarts, so offsets read as zero until the next
    // "introductionFinished".
    m_introFinished = false;
    SetFloat("flamePosition", 0.0f);
    SetBool("showIntroAnim", true);
    SetWideString("platform", Text(u"pc"));
    CallMethod("init");
}

void HudCandle::Reset()
{
    SetFloat("flamePosition", 0.0f);
    CallMethod("reset");
    // Read after "reset" has run, so the point is the one the movie holds once reset;
    // m_introFinished is left as it is.
    m_restPosition = ReadFlameCoordinates();
    CallMethod("clearArrays");
    CallMethod("updateHudElement");
}

float HudCandle::GetFlamePosition() const
{
    float position = 0.0f;
    GetFloat("flamePosition", position);
    return position;
}

void HudCandle::StopFlame()
{
    SetFloat("flameSpeed", 0.0f);
    SetFloat("flamePosition", 0.0f);
}

void HudCandle::SetTopBlips(std::span<const float> positions)
{
    SetBlips("blipsTop", "blipTopStates", positions);
}

void HudCandle::SetBottomBlips(std::span<const float> positions)
{
    SetBlips("blipsBottom", "blipBottomStates", positions);
}

std::int32_t HudCandle::GetTopBlipState(std::uint32_t blip) const
{
    std::int32_t state = 0;
    GetIntElement("blipsTopStates", blip, state);
    return state;
}

std::int32_t HudCandle::GetBottomBlipState(std::uint32_t blip) const
{
    std::int32_t state = 0;
    GetIntElement("blipsBottomStates", blip, state);
    return state;
}

void HudCandle::SetFlameState(std::int32_t state)
{
    SetInt("flameState", state);
    // Restarts the hold, so setting a state during a running flash gives the new one its full
    // time.
    m_stateTimer = 0.0f;
    UiBase::Update();
}

// The timer is compared before the frame's time is added, so a state set in one frame shows until the
// first update that finds STATE_HOLD_TIME passed.
void HudCandle::Update(float seconds)
{
    if (m_stateTimer >= 0.0f)
    {
        // With 0.1 s frames the checks see 0, 0.1, 0.2, 0.3 and 0.4, so the fifth update after
        // SetFlameState returns the flame to idle.
        if (m_stateTimer >= STATE_HOLD_TIME)
        {
            SetInt("flameState", kIdleState);
            UiBase::Update();
            m_stateTimer = kNoState;
        }
        m_stateTimer += seconds;
    }
    if (!m_introFinished)
        m_restPosition = ReadFlameCoordinates();
}

Vector2 HudCandle::GetFlameOffset() const
{
    const Vector2 current = ReadFlameCoordinates();
    if (!m_introFinished)
        return Vector2();
    // Rest minus current, so the sign is opposite to the movement: rest (100, 50) and flame at
    // (90, 50) give (10, 0).
    return Vector2(m_restPosition.x - current.x, m_restPosition.y - current.y);
}

bool HudCandle::HandleCallback(const String& message)
{
    if (message.Compare("introductionFinished") != 0)
        return false;
    // Taken once more at the moment of the report, since Update stops following as soon as the
    // flag is set.
    m_restPosition = ReadFlameCoordinates();
    m_introFinished = true;
    return true;
}

void HudCandle::SetBlips(const char* positionsName, const char* statesName, std::span<const float> positions)
{
    // Only as many elements as the span holds are written; an empty span changes nothing.
    for (std::uint32_t blip = 0; blip < positions.size(); ++blip)
    {
        SetFloatElement(positionsName, blip, positions[blip]);
        SetIntElement(statesName, blip, 0);
    }
}

Vector2 HudCandle::ReadFlameCoordinates() const
{
    Vector2 point;
    GetFloatElement(kCoordinates, 0, point.x);
    GetFloatElement(kCoordinates, 1, point.y);
    return point;
}
