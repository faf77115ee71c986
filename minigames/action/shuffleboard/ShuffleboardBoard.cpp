#include "minigames/action/shuffleboard/ShuffleboardBoard.h"

#include "foundation/diagnostics/Log.h"
#include "minigames/action/shuffleboard/ShuffleboardMiniGameInfo.h"

#include <cmath>

namespace
{
constexpr float kShuffleboardInsideEpsilon = 1e-6f;

Vector3 ShuffleboardFlat(float x, float z)
{
    return Vector3(x, 0.0f, z);
}
} // namespace

void ShuffleboardBoard::Rebuild()
{
    const ShuffleboardMiniGameInfo& s = *m_settings;
    const float cx = s.boardCenter.x;
    const float cz = s.boardCenter.z;
    const float length = s.sevenLength + s.eightWidth + s.tenLength;
    const float half = s.totalBoardWidth / 2.0f;
    const bool hasZones = length > 0.0f;
    if (!hasZones && m_hasZones)
        LogDataProblem("ShuffleboardBoard: the triangle's length %g is not above 0; the board has no scoring zones\n",
                       static_cast<double>(length));
    m_hasZones = hasZones;
    const float half8 = hasZones ? half * (s.tenLength + s.eightWidth) / length : 0.0f;
    const float half10 = hasZones ? half * s.tenLength / length : 0.0f;
    const float base = s.totalBoardLength / 2.0f - s.shootingZoneLength - s.tenOffLength;

    const Vector3 tip = ShuffleboardFlat(cx + base - length, cz);
    m_main = Triangle3(ShuffleboardFlat(cx + base, cz + half), tip, ShuffleboardFlat(cx + base, cz - half));
    const Vector3 shift(s.tenOffLength, 0.0f, 0.0f);
    m_minusTen = Triangle3(m_main.corners[0] + shift, m_main.corners[1] + shift, m_main.corners[2] + shift);
    const float eightBase = cx + base - s.sevenLength;
    m_eight = Triangle3(ShuffleboardFlat(eightBase, cz + half8), tip, ShuffleboardFlat(eightBase, cz - half8));
    const float tenBase = eightBase - s.eightWidth;
    m_ten = Triangle3(ShuffleboardFlat(tenBase, cz + half10), tip, ShuffleboardFlat(tenBase, cz - half10));
    m_centreLine = Line3(s.boardCenter, Vector3::UnitX);

    const Vector3 x = Vector3::UnitX;
    const Vector3 z = Vector3::UnitZ;
    const float eightAcross = (half8 + half10) / 4.0f;
    const float sevenOuter = (half8 + s.totalBoardWidth) / 4.0f;
    const float sevenInner = (half8 + s.totalBoardWidth) / 8.0f;
    const Vector3 eightAlong = tip + x * (s.tenLength + s.eightWidth / 2.0f);
    const Vector3 sevenAlong = tip + x * (s.tenLength + s.eightWidth + s.sevenLength / 2.0f);
    m_aimPoints = {tip + x * (s.tenLength / 2.0f), eightAlong - z * eightAcross, eightAlong + z * eightAcross,
                   sevenAlong - z * sevenOuter,    sevenAlong + z * sevenOuter,  sevenAlong - z * sevenInner,
                   sevenAlong + z * sevenInner};
}

Vector2 ShuffleboardBoard::GetCenter() const
{
    return Vector2(m_settings->boardCenter.x, m_settings->boardCenter.z);
}

ShuffleboardBoard::Fit ShuffleboardBoard::FitOf(const Triangle3& triangle, const Vector3& point, float clearance) const
{
    bool inside = true;
    bool clear = true;
    for (std::int32_t edge = 0; edge < 3; ++edge)
    {
        const Vector3& start = triangle.corners[edge];
        const Vector3 along = triangle.corners[(edge + 1) % 3] - start;
        const Vector3 cross = (point - start).Cross(along);
        if (!(cross.y > kShuffleboardInsideEpsilon))
            inside = false;
        // The distance to the edge's infinite line; a degenerate edge has none to keep.
        const float edgeLength = along.Length();
        if (!(edgeLength > 0.0f) || cross.Length() / edgeLength < clearance)
            clear = false;
    }
    if (!clear)
        return Fit::OnEdge;
    return inside ? Fit::Inside : Fit::Outside;
}

std::int32_t ShuffleboardBoard::Score(const Vector2& position, float radius) const
{
    if (!m_hasZones)
        return 0;
    const float clearance = m_settings->lineWidth / 2.0f + radius;
    const Vector3 point = ShuffleboardFlat(position.x, position.y);
    const Vector3 fromLine = point - m_centreLine.origin;
    const Vector3 offLine = fromLine - m_centreLine.direction * fromLine.Dot(m_centreLine.direction);
    const bool onCentreLine = offLine.Length() < clearance;
    const Fit main = FitOf(m_main, point, clearance);
    if (FitOf(m_minusTen, point, clearance) == Fit::Inside && main == Fit::Outside)
        return -10;
    const Fit eight = FitOf(m_eight, point, clearance);
    if (!onCentreLine && main == Fit::Inside && eight == Fit::Outside)
        return 7;
    const Fit ten = FitOf(m_ten, point, clearance);
    if (!onCentreLine && eight == Fit::Inside && ten == Fit::Outside)
        return 8;
    if (ten == Fit::Inside)
        return 10;
    return 0;
}
