#pragma once

#include "foundation/math/DistanceQuery.h"
#include "foundation/math/Line3.h"
#include "foundation/math/OrientedBox.h"

// The distance between a line and a solid oriented box. When the line passes through the box, the
// line parameter is where it enters the box.
class LineBoxDistance : public DistanceQuery<LineBoxDistance>
{
public:
    LineBoxDistance(const Line3& line, const OrientedBox& box) : m_line(line), m_box(box) {}

    float ComputeSquared();

    const Line3& GetLine() const { return m_line; }
    const OrientedBox& GetBox() const { return m_box; }
    float GetLineParameter() const { return m_lineParameter; }

private:
    Line3 m_line;
    OrientedBox m_box;
    float m_lineParameter = 0.0f;
};

// The squared distance (not the distance); the parameter is written only to an output that is not null.
float DistanceLineBox(const Line3& line, const OrientedBox& box, float* lineParameter = nullptr);
