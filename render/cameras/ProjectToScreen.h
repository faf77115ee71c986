#pragma once

#include "foundation/math/Vector2.h"

class Vector3;

// Where a point of what is drawn next lands on the screen, in pixels of the current view's viewport
// (x to the right, y down): the point through the matrix stack's projection x view x world, divided by
// w. The inverse of CameraScreenRay. Without a current view the answer is (0, 0); for a
// point in the camera's plane (w = 0) it is the viewport's corner.
//
//   const Vector2 label = ProjectToScreen(iconPosition);
Vector2 ProjectToScreen(const Vector3& point);
