#pragma once

#include "ui/base/UiBase.h"

#include <cstdint>

// The tyre game's score rows: both players' names and five throws each, "1" for a hit and "0" for a
// miss; the rows start empty.
class HudAutoreifen : public UiBase
{
public:
    static constexpr std::uint32_t VALUE_COUNT = 5;

    HudAutoreifen();

    void SetFirstName(const Text& name) { SetWideString("firstName", name); }
    void SetSecondName(const Text& name) { SetWideString("secondName", name); }
    void SetFirstValue(std::uint32_t throwIndex, bool hit);
    void SetSecondValue(std::uint32_t throwIndex, bool hit);
    // Empties both rows.
    void ClearValues();
};
