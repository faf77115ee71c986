#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/math/Color32.h"

#include <functional>

class Vector3;

// What the gizmo shapes and actions share when they draw: the highlight colour, the world matrix that
// scales a 3D shape about its point, the screen camera of 2D shapes and the two depth passes.
namespace GizmoColours
{
inline constexpr Color32 Highlight{255, 255, 0, 255};
inline constexpr Color32 White{255, 255, 255, 255};
inline constexpr Color32 Red{255, 0, 0, 255};
inline constexpr Color32 Green{0, 255, 0, 255};
inline constexpr Color32 Blue{0, 0, 255, 255};
} // namespace GizmoColours

// While it lives, what is drawn is scaled by the factor about the point: translate(point) x
// scale(factor) x translate(-point) on the matrix stack's world stack.
class GizmoScaledAbout : public NonCopyable
{
public:
    GizmoScaledAbout(const Vector3& point, float factor);
    ~GizmoScaledAbout() override;
};

// While it lives, the current view's screen camera (pixels) is pushed on the camera stack. Gizmos are
// drawn in a view's render pass, so there is always a current view.
class GizmoScreenCamera : public NonCopyable
{
public:
    GizmoScreenCamera();
    ~GizmoScreenCamera() override;
};

// Depth test on; first what lies behind scene geometry (depth function GREATER) drawn dimmed, then what
// lies in front (LESSEQUAL) plainly.
void DrawGizmoDepthPasses(const std::function<void(bool dimmed)>& draw);
