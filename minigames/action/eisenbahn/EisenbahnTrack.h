#pragma once

#include "foundation/math/Vector3.h"

// The closed oval of the toy railway: a rectangle with rounded corners lying in the horizontal plane at
// the centre's height. Positions on it are a track time from 0 to 1 along the perimeter, walked from the
// left end of the straight at the smallest z towards +x, round the corner at +x, along the straight at
// the largest x towards +z, and so on anticlockwise seen from below (straight, arc, straight, arc ...).
//
// The corner radius is clamped to 0 .. min(width, height) / 2 (and a negative width or height to 0), so
// no straight gets a negative length. A track whose perimeter is not above 0 (settings with no width and
// height) answers every point with its centre and every projection with track time 0: a track time is a
// share of the perimeter, and sharing out or dividing by a zero one would put the train, its wagons and
// the drop point at NaN. Building such a track reports it on standard error, as every problem with data.
//
//   EisenbahnTrack track(Vector3(0, 0, 0), 200.0f, 150.0f, 20.0f);
//   const Vector3 locomotive = track.GetPoint(trainPosition);
//   float distance = 0.0f;
//   const float dropTime = track.Project(dropPoint, distance);
class EisenbahnTrack
{
public:
    EisenbahnTrack() : EisenbahnTrack(Vector3(0.0f, 0.0f, 0.0f), 200.0f, 150.0f, 20.0f) {}
    EisenbahnTrack(const Vector3& centre, float width, float height, float radius);

    const Vector3& GetCentre() const { return m_centre; }
    float GetWidth() const { return m_width; }
    float GetHeight() const { return m_height; }
    float GetRadius() const { return m_radius; }
    // The perimeter: two straights along x, two along z and four quarter arcs.
    float GetLength() const { return m_length; }

    // The point at the track time; only its fractional part counts (-0.25 is 0.75).
    Vector3 GetPoint(float trackTime) const;
    // The angle about world y of the direction of travel towards falling track time (the train's way):
    // -atan2(d.z, d.x) with d = point(t - 0.01) - point(t + 0.01).
    float GetHeading(float trackTime) const;
    // The track time (0 .. 1) of the nearest track point to the point's x and z; distance receives the
    // signed distance from the track line, positive inside the oval.
    float Project(const Vector3& point, float& distance) const;

private:
    // Without a perimeter there is no track time to measure (see the contract above).
    bool IsUsable() const { return m_length > 0.0f; }

    Vector3 m_centre;
    float m_width;
    float m_height;
    float m_radius;
    float m_straightX;
    float m_straightZ;
    float m_quarterArc;
    float m_length;
};
