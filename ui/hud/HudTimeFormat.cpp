#include "ui/hud/HudTimeFormat.h"

#include <cstdint>

namespace
{
constexpr std::int32_t kHundredths = 100;
constexpr std::int32_t kTwoDigits = 10;

// Whole seconds truncated toward zero; the hundredths from the fraction rounded to single precision
// and multiplied in double precision (so 9.99 s shows 98 hundredths, as the movies always showed).
String Format(float seconds, char separator)
{
    const auto whole = static_cast<std::int32_t>(seconds);
    const float fraction = seconds - static_cast<float>(whole);
    const auto hundredths = static_cast<std::int32_t>(static_cast<double>(fraction) * kHundredths);
    return String::Format("00:%s%d%c%s%d", whole < kTwoDigits ? "0" : "", whole, separator,
                          hundredths < kTwoDigits ? "0" : "", hundredths);
}
} // namespace

String HudTimeFormat::Stopwatch(float seconds)
{
    return Format(seconds, ':');
}

String HudTimeFormat::LapTime(float seconds)
{
    if (seconds <= 0.0f)
        return String("00:00.00");
    return Format(seconds, '.');
}
