// The candle game's blip movie ("script HudCandle"): the flame stands on the bar at "flamePosition"
// (0 at its left end, 1 at its right end) and moves on by "flameSpeed" bar lengths a second (a tick is
// the movie's frame, 1/30 s); the movie
// gives the flame's place in its own pixels as "flameCoordinates" (x, y). A call of "init" plays the
// introduction: the flame drops onto the bar over INTRO_TICKS ticks, then the movie calls back
// "introductionFinished".
#include "platform/swf/SwfMovieBehaviours.h"

#include <cstdlib>
#include <string>

namespace
{
constexpr int kCandleIntroTicks = 20;
constexpr float kCandleTickSeconds = 1.0f / 30.0f;
constexpr float kCandleBarLeft = 240.0f;
constexpr float kCandleBarWidth = 800.0f;
constexpr float kCandleBarY = 600.0f;
constexpr float kCandleDropPerTick = 12.0f;

float CandleNumber(const std::string& text)
{
    return text.empty() ? 0.0f : std::strtof(text.c_str(), nullptr);
}

class HudCandleBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        if (movie.WasCalled("init"))
            m_introTicks = 0;
        float position = CandleNumber(movie.Get("flamePosition"));
        const float speed = CandleNumber(movie.Get("flameSpeed"));
        if (speed != 0.0f)
        {
            position += speed * kCandleTickSeconds;
            movie.SetF32("flamePosition", position);
        }
        float y = kCandleBarY;
        if (m_introTicks >= 0)
        {
            y -= static_cast<float>(kCandleIntroTicks - m_introTicks) * kCandleDropPerTick;
            ++m_introTicks;
        }
        SetIfChanged(movie, "flameCoordinates[0]", kCandleBarLeft + position * kCandleBarWidth);
        SetIfChanged(movie, "flameCoordinates[1]", y);
        if (m_introTicks > kCandleIntroTicks)
        {
            m_introTicks = -1;
            movie.Fire("introductionFinished");
        }
    }

private:
    static void SetIfChanged(SwfMovieScript& movie, const std::string& path, float value)
    {
        if (CandleNumber(movie.Get(path)) != value)
            movie.SetF32(path, value);
    }

    // Ticks into the introduction; -1 while none plays.
    int m_introTicks = -1;
};

const SwfMovieBehaviourRegistration hudCandleBehaviour(
    "HudCandle", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudCandleBehaviour()); });
} // namespace
