#pragma once

// The screen a game lays its own pictures out on: the 1280 x 720 reference screen of the HUD, scaled to
// the back buffer by the screen layout. Games take the layout through this header, not from the renderer
// directly.
//
//   const float left = ScreenLayout::ScaleX(PICTURE_LEFT);

#include "render/screen/ScreenLayout.h"
