#pragma once

#include "platform/windows/Cursor.h"

#include <cstdint>
#include <vector>

class CursorPicture;

// Builds a Windows cursor from a picture: a monochrome mask that is black (drawn) where the pixel's
// alpha has its top bit set and white (transparent) elsewhere, and a colour bitmap with the pixel's
// colour where the mask is black and black elsewhere. The hot spot is truncated to whole pixels
// (negative values count as 0). Null when the picture's pixels cannot be read.
HCURSOR CreateCursorFromPicture(CursorPicture& picture, float hotSpotX, float hotSpotY);
