#pragma once

#include "foundation/math/Ray3.h"
#include "foundation/math/Vector2.h"

class Camera;
class ViewPort;

// The ray from the camera through a point of the screen, in pixels of the target (x to the right, y
// down): its origin on the near plane and its unit direction towards the far plane, for picking what
// lies under the mouse. A viewport of no size gives the ray through its corner.
//
//   const Ray3 pick = CameraScreenRay(Vector2(mouseX, mouseY), camera, viewPort);
Ray3 CameraScreenRay(const Vector2& screenPoint, Camera& camera, const ViewPort& viewPort);
