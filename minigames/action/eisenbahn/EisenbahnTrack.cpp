/*
 * Converts between track times and points on a rounded rectangle. The constructor clamps the
 * measurements and derives the lengths of straights and arcs once; the other methods only read
 * them. GetPoint walks the eight pieces from the start of the loop until the distance is used up,
 * and GetHeading compares two such points. Project goes the other way, choosing the corner or
 * straight a point belongs to and adding up the pieces before it, so both must keep the same order
 * of pieces.
 */
#include "minigames/action/eisenbahn/EisenbahnTrack.h"

#include "foundation/diagnostics/Log.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr float kEisenbahnPi = std::numbers::pi_v<float>;
constexpr float kEisenbahnHeadingStep = 0.01f;

// NaN and negative extents count as 0.
float EisenbahnExtent(float value)
{
    // Any comparison with NaN is false, so NaN takes the 0 branch too.
    return value > 0.0f ? value : 0.0f;
}
} // namespace

// For 200 x 150 with radius 20 the straights are 160 and 110, each arc about 31.4 and the
// perimeter about 665.7.
EisenbahnTrack::EisenbahnTrack(const Vector3& centre, float width, float height, float radius)
    : m_centre(centre), m_width(EisenbahnExtent(width)), m_height(EisenbahnExtent(height))
{
    const float largest = std::min(m_width, m_height) / 2.0f;
    m_radius = std::min(EisenbahnExtent(radius), largest);
    if (m_radius != radius)
        LogDataProblem("EisenbahnTrack: corner radius %g clamped to %g for a %g x %g track", static_cast<double>(radius),
                       static_cast<double>(m_radius), static_cast<double>(m_width), static_cast<double>(m_height));
    m_straightX = m_width - 2.0f * m_radius;
    m_straightZ = m_height - 2.0f * m_radius;
    m_quarterArc = m_radius * kEisenbahnPi / 2.0f;
    m_length = 2.0f * m_straightX + 2.0f * m_straightZ + 4.0f * m_quarterArc;
    if (!IsUsable())
        LogDataProblem("EisenbahnTrack: the track %g x %g has no length; every point is its centre",
                       static_cast<double>(width), static_cast<double>(height));
}

Vector3 EisenbahnTrack::GetPoint(float trackTime) const
{
    // s below would be 0 x L of a zero perimeter and every piece empty: the centre is the only point.
    if (!IsUsable())
        return m_centre;
    // fmod keeps the sign, so -0.25 stays -0.25 and becomes 0.75 below.
    float fraction = std::fmod(trackTime, 1.0f);
    if (fraction < 0.0f)
        fraction += 1.0f;
    float s = fraction * m_length;
    // Written as a negation so that a NaN track time also lands on the loop's start.
    if (!(s >= 0.0f))
        s = 0.0f;

    const float e = m_straightX;
    const float f = m_straightZ;
    const float r = m_radius;
    const float halfWidth = m_width / 2.0f;
    const float halfHeight = m_height / 2.0f;
    auto at = [this](float x, float z) { return m_centre + Vector3(x, 0.0f, z); };
    auto arc = [this, r](float x, float z, float angle) {
        return m_centre + Vector3(x + std::cos(angle) * r, 0.0f, z + std::sin(angle) * r);
    };
    const float lengths[8] = {e, m_quarterArc, f, m_quarterArc, e, m_quarterArc, f, m_quarterArc};
    int piece = 0;
    // A distance equal to a piece's length moves on to the next piece, so empty pieces are
    // skipped. With radius 0 no arc is ever chosen, and s / r below does not divide by zero. On
    // the 200 x 150 track, time 0.25 is 166.4 along: 160 for the first straight, then 6.4 into the
    // first arc.
    while (piece < 8 && !(lengths[piece] > s))
    {
        s -= lengths[piece];
        ++piece;
    }
    switch (piece)
    {
    case 0:
        return at(-e / 2.0f + s, -halfHeight);
    case 1:
        return arc(halfWidth - r, -halfHeight + r, 3.0f * kEisenbahnPi / 2.0f + s / r);
    case 2:
        return at(halfWidth, -f / 2.0f + s);
    case 3:
        return arc(halfWidth - r, halfHeight - r, s / r);
    case 4:
        return at(e / 2.0f - s, halfHeight);
    case 5:
        return arc(-halfWidth + r, halfHeight - r, kEisenbahnPi / 2.0f + s / r);
    case 6:
        return at(-halfWidth, f / 2.0f - s);
    case 7:
        return arc(-halfWidth + r, -halfHeight + r, kEisenbahnPi + s / r);
    default:
        // Rounding carried s past the last piece: the loop's end is its start.
        return at(-e / 2.0f, -halfHeight);
    }
}

float EisenbahnTrack::GetHeading(float trackTime) const
{
    // Earlier point minus later point, since the train runs towards falling track time. GetPoint
    // wraps both times, so this also works across the loop's start.
    const Vector3 d = GetPoint(trackTime - kEisenbahnHeadingStep) - GetPoint(trackTime + kEisenbahnHeadingStep);
    return -std::atan2(d.z, d.x);
}

float EisenbahnTrack::Project(const Vector3& point, float& distance) const
{
    // Every time below is divided by the perimeter: a zero one would give NaN.
    if (!IsUsable())
    {
        distance = 0.0f;
        return 0.0f;
    }
    const float e = m_straightX;
    const float f = m_straightZ;
    const float q = m_quarterArc;
    const float r = m_radius;
    const float L = m_length;
    const float halfWidth = m_width / 2.0f;
    const float halfHeight = m_height / 2.0f;
    const float h = point.x - m_centre.x;
    const float m = point.z - m_centre.z;

    // atan2 does not begin at 0 in every corner, so start includes an offset that cancels the
    // corner's first angle. At +x and smallest z the angles begin at -pi / 2, and the added pi / 2
    // x r makes the arc begin at e.
    auto corner = [&](float cx, float cz, float start) {
        const float dx = h - cx;
        const float dz = m - cz;
        distance = r - std::sqrt(dx * dx + dz * dz);
        return (start + std::atan2(dz, dx) * r) / L;
    };
    if (h >= e / 2.0f && m <= -f / 2.0f)
        return corner(halfWidth - r, -halfHeight + r, e + kEisenbahnPi / 2.0f * r);
    if (h >= e / 2.0f && m >= f / 2.0f)
        return corner(halfWidth - r, halfHeight - r, e + q + f);
    if (h <= -e / 2.0f && m >= f / 2.0f)
        return corner(-halfWidth + r, halfHeight - r, 2.0f * e + 2.0f * q + f - kEisenbahnPi / 2.0f * r);
    if (h <= -e / 2.0f && m <= -f / 2.0f)
        return corner(-halfWidth + r, -halfHeight + r, L - q + kEisenbahnPi * r);

    // Splits the rest along the rectangle's diagonals, multiplying rather than dividing by an
    // extent that may be 0. On the 200 x 150 track, (50, -60) gives 7500 and -12000: the straight
    // at the smallest z, 15 inside, at time 130 / 665.7, about 0.195.
    const float across = h * m_height;
    const float along = m * m_width;
    if (across >= along && across <= -along)
    {
        distance = m + halfHeight;
        return (h + e / 2.0f) / L;
    }
    if (across >= along)
    {
        distance = halfWidth - h;
        return (e + q + m + f / 2.0f) / L;
    }
    if (-across <= along)
    {
        distance = halfHeight - m;
        return (e + 2.0f * q + f + e / 2.0f - h) / L;
    }
    distance = h + halfWidth;
    return (2.0f * e + 3.0f * q + f + f / 2.0f - m) / L;
}
