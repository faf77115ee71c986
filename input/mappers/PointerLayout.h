#pragma once

// Converts a window position of the mouse, in pixels, to the game's 1280 by 720 reference layout. The
// application gives the game mapper the conversion of its screen layout.
class PointerLayout
{
public:
    virtual ~PointerLayout() = default;

    virtual float ToLayoutX(float windowX) const = 0;
    virtual float ToLayoutY(float windowY) const = 0;
};
