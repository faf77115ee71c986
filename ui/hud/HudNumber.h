#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// A big (size 0) or small (size 1) number or short text that fades in and out: countdowns, scores,
// messages.
class HudNumber : public UiBase
{
public:
    // A size other than 0 or 1 loads no movie.
    explicit HudNumber(std::int32_t size);

    void SetNumber(const Text& text) { SetWideString("number", text); }
    // The number in decimal.
    void SetNumberInt(std::int32_t number);
    void FadeIn() { CallFunction("FadeInNumber"); }
    void FadeOut() { CallFunction("FadeOutNumber"); }
};
