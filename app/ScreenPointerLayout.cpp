/*
 * Forwards each window coordinate to the function of the same name in ScreenLayout.
 */
#include "app/ScreenPointerLayout.h"

#include "render/screen/ScreenLayout.h"

float ScreenPointerLayout::ToLayoutX(float windowX) const
{
    return ScreenLayout::ToLayoutX(windowX);
}

float ScreenPointerLayout::ToLayoutY(float windowY) const
{
    return ScreenLayout::ToLayoutY(windowY);
}
