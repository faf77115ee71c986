#pragma once

#include "ui/base/UiBase.h"

// Two stopwatches ("00:ss:hh"); each can be marked active. Switching a clock's mark reaches the movie in
// the same frame.
class HudTime : public UiBase
{
public:
    HudTime();

    void SetActive(bool secondClock, bool active);
    void SetTime(bool secondClock, float seconds);
};
