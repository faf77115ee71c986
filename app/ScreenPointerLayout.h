#pragma once

#include "input/mappers/PointerLayout.h"

// The pointer conversion of the screen layout, for the game mapper.
class ScreenPointerLayout final : public PointerLayout
{
public:
    float ToLayoutX(float windowX) const override;
    float ToLayoutY(float windowY) const override;
};
