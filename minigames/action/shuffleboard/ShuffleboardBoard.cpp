/*
 * Builds the scoring triangles from the settings and rates a disc's position against them. Rebuild
 * must run before the first Score and again after the settings change, since Score reads the
 * stored zones but takes the line width directly from the settings. FitOf sorts a disc into
 * inside, outside or touching a line for one zone, and Score combines those answers in a fixed
 * order. All geometry lies at y = 0, which lets the inside test use a single cross product
 * component.
 */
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
    // A triangle of no length (damaged settings) has no zones: its half-widths would divide by 0 and every
    // score would come out of infinities. The settings' problem is named on standard error.
    const bool hasZones = length > 0.0f;
    // Logged only on the change from valid to invalid, so repeated rebuilds with the same bad
    // settings stay quiet.
    if (!hasZones && m_hasZones)
        LogDataProblem("ShuffleboardBoard: the triangle's length %g is not above 0; the board has no scoring zones\n",
                       static_cast<double>(length));
    m_hasZones = hasZones;
    // The nested triangles share the main one's tip and slopes, so their half-widths shrink in
    // proportion to their length. With seven, eight and ten lengths of 10 each and board width 12,
    // half is 6, half8 is 6 x 20 / 30 = 4 and half10 is 2.
    const float half8 = hasZones ? half * (s.tenLength + s.eightWidth) / length : 0.0f;
    const float half10 = hasZones ? half * s.tenLength / length : 0.0f;
    // Distance from the board's centre to the main triangle's base. A board length of 100, a
    // shooting zone of 10 and a ten-off length of 5 give 35.
    const float base = s.totalBoardLength / 2.0f - s.shootingZoneLength - s.tenOffLength;

    const Vector3 tip = ShuffleboardFlat(cx + base - length, cz);
    // The corner order matters: +z base corner, tip, -z base corner makes FitOf's cross product
    // positive for points inside. The other zones use the same order; reversing it would make
    // inside points fail.
    const Triangle3 main(ShuffleboardFlat(cx + base, cz + half), tip, ShuffleboardFlat(cx + base, cz - half));
    m_main = MakeZone(main);
    const Vector3 shift(s.tenOffLength, 0.0f, 0.0f);
    m_minusTen = MakeZone(Triangle3(main.corners[0] + shift, main.corners[1] + shift, main.corners[2] + shift));
    const float eightBase = cx + base - s.sevenLength;
    m_eight = MakeZone(Triangle3(ShuffleboardFlat(eightBase, cz + half8), tip, ShuffleboardFlat(eightBase, cz - half8)));
    const float tenBase = eightBase - s.eightWidth;
    m_ten = MakeZone(Triangle3(ShuffleboardFlat(tenBase, cz + half10), tip, ShuffleboardFlat(tenBase, cz - half10)));
    m_centreLine = Line3(s.boardCenter, Vector3::UnitX);

    const Vector3 x = Vector3::UnitX;
    const Vector3 z = Vector3::UnitZ;
    // The band's mean half-width is (half8 + half10) / 2, and half of that puts the aim point
    // midway between centre line and side. Half-widths 4 and 2 give 1.5.
    const float eightAcross = (half8 + half10) / 4.0f;
    const float sevenOuter = (half8 + s.totalBoardWidth) / 4.0f;
    const float sevenInner = (half8 + s.totalBoardWidth) / 8.0f;
    const Vector3 eightAlong = tip + x * (s.tenLength + s.eightWidth / 2.0f);
    const Vector3 sevenAlong = tip + x * (s.tenLength + s.eightWidth + s.sevenLength / 2.0f);
    // The order must match the AimPoint enum; left is towards -z.
    m_aimPoints = {tip + x * (s.tenLength / 2.0f), eightAlong - z * eightAcross, eightAlong + z * eightAcross,
                   sevenAlong - z * sevenOuter,    sevenAlong + z * sevenOuter,  sevenAlong - z * sevenInner,
                   sevenAlong + z * sevenInner};
}

Vector2 ShuffleboardBoard::GetCenter() const
{
    return Vector2(m_settings->boardCenter.x, m_settings->boardCenter.z);
}

ShuffleboardBoard::Zone ShuffleboardBoard::MakeZone(const Triangle3& triangle)
{
    Zone zone;
    zone.triangle = triangle;
    // Edge i runs from corner i to the next, wrapping at the third; FitOf relies on the same
    // numbering.
    for (std::int32_t edge = 0; edge < 3; ++edge)
        zone.edgeLengths[edge] = (triangle.corners[(edge + 1) % 3] - triangle.corners[edge]).Length();
    return zone;
}

ShuffleboardBoard::Fit ShuffleboardBoard::FitOf(const Zone& zone, const Vector3& point, float clearance)
{
    bool inside = true;
    bool clear = true;
    for (std::int32_t edge = 0; edge < 3; ++edge)
    {
        const Vector3& start = zone.triangle.corners[edge];
        const Vector3 along = zone.triangle.corners[(edge + 1) % 3] - start;
        // Point and corners lie on the board (y = 0): the cross product has its y component alone, whose
        // size is the cross product's length.
        const float cross = (point - start).Cross(along).y;
        if (!(cross > kShuffleboardInsideEpsilon))
            inside = false;
        // The distance to the edge's infinite line; a degenerate edge has none to keep.
        const float edgeLength = zone.edgeLengths[edge];
        // Dividing the cross product by the edge length gives the distance: 20 over an edge of 10
        // is 2, which meets a clearance of 1.5.
        if (!(edgeLength > 0.0f) || std::fabs(cross) / edgeLength < clearance)
            clear = false;
    }
    // Touching a line outranks inside and outside. As the edges count as infinite lines, a disc
    // beyond a corner can also be OnEdge when it lies near an edge's extension.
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
    // Removing the part along the line leaves the perpendicular offset; this needs a direction of
    // length 1, which Rebuild sets.
    const Vector3 offLine = fromLine - m_centreLine.direction * fromLine.Dot(m_centreLine.direction);
    const bool onCentreLine = offLine.Length() < clearance;
    // The zones are looked at only as far as the rules need them.
    const Fit main = FitOf(m_main, point, clearance);
    // The shifted triangle overlaps the main one, so a disc must be wholly clear of the main
    // triangle to lose points.
    if (main == Fit::Outside && FitOf(m_minusTen, point, clearance) == Fit::Inside)
        return -10;
    // Touching the centre line rules out 7 and 8, but not 10, which is tested again after this
    // block.
    if (!onCentreLine)
    {
        const Fit eight = FitOf(m_eight, point, clearance);
        if (main == Fit::Inside && eight == Fit::Outside)
            return 7;
        if (eight == Fit::Inside)
        {
            // The eight triangle contains the ten triangle, so 8 needs the disc to be clear of the
            // inner one; touching its lines scores 0.
            const Fit ten = FitOf(m_ten, point, clearance);
            if (ten == Fit::Outside)
                return 8;
            return ten == Fit::Inside ? 10 : 0;
        }
    }
    if (FitOf(m_ten, point, clearance) == Fit::Inside)
        return 10;
    return 0;
}
