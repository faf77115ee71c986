#pragma once

#include "foundation/text/String.h"

// The clock texts of the HUD: a time in seconds as "00:ss:hh" (stopwatch) or "00:ss.hh" (lap time),
// seconds with at least two digits, hundredths truncated. The minutes field is always "00".
//
//   HudTimeFormat::Stopwatch(42.25f);   // "00:42:25"
namespace HudTimeFormat
{
String Stopwatch(float seconds);
// A time not above 0 is "00:00.00".
String LapTime(float seconds);
} // namespace HudTimeFormat
