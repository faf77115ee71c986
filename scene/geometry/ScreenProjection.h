#pragma once

#include "foundation/math/Ray3.h"

class Camera;
class Matrix4;
class Vector2;
class Vector3;
class ViewPort;

// Between world points and screen pixels, for tools that pick and draw objects on screen. Pixels count
// from the viewport's top left corner, x to the right and y downwards.
namespace ScreenProjection
{
// Projects the point with the view-projection matrix into the viewport. False, and the screen point
// untouched, when the point lies on or behind the camera's plane (w at or below a small epsilon),
// where it has no place on screen.
bool WorldToScreen(const Vector3& point, const Matrix4& viewProjection, const ViewPort& viewPort, Vector2& screen);
// The same with the scene camera and viewport of the CameraStack's current view; false also when
// there is no current view, or it lacks either.
bool WorldToScreen(const Vector3& point, Vector2& screen);

// The ray from the camera's position through the screen point, which is clamped to the viewport first.
// cameraWorld is the camera's world matrix. A viewport narrower or lower than the float epsilon gives
// the ray from (0, 0, 0) along (0, 0, 1), as does a direction that does not normalise.
Ray3 ScreenToWorldRay(const Vector2& screen, const Matrix4& cameraWorld, const Matrix4& projection,
                      const ViewPort& viewPort);
// The same with the camera's own world matrix and projection.
Ray3 ScreenToWorldRay(const Vector2& screen, Camera& camera, const ViewPort& viewPort);
} // namespace ScreenProjection
