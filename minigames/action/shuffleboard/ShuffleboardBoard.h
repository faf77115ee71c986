#pragma once

#include "foundation/math/Line3.h"
#include "foundation/math/Triangle3.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>

class ShuffleboardMiniGameInfo;

// The scoring zones at the far (+x) end of the shuffleboard and how one disc lying there scores. Rebuild
// computes the geometry from the settings: the main triangle (base towards +x, tip towards the board's
// centre), the minus-ten triangle (the main one moved by "Ten-Off Length" along x), the eight and ten
// triangles nested in the main one from its tip, the centre line and seven aim points. A disc counts as
// fully inside a zone when its centre lies strictly inside and at least "Line Width"/2 + R from each
// edge line; Score takes the first of -10, 7, 8, 10 whose zone the disc fills, else 0.
//
// Triangle lengths ("Seven Length" + "Eight Width" + "Ten Length") that are no positive number give no
// zones at all: every disc scores 0 (said once in the log). A sum of 0 would divide the zones' widths by
// zero, and lengths below 0 are damaged settings: a board of mirrored zones from them would score discs
// nobody sees on the board, and problems with data reach standard error.
class ShuffleboardBoard
{
public:
    enum class AimPoint : std::int32_t
    {
        Ten,
        EightLeft,
        EightRight,
        SevenOuterLeft,
        SevenOuterRight,
        SevenInnerLeft,
        SevenInnerRight,
        Count
    };
    static constexpr std::int32_t AIM_POINTS = static_cast<std::int32_t>(AimPoint::Count);
    using AimPoints = std::array<Vector3, AIM_POINTS>;

    explicit ShuffleboardBoard(const ShuffleboardMiniGameInfo& settings) : m_settings(&settings) {}

    void Rebuild();
    // (x, z) of "Board Center".
    Vector2 GetCenter() const;
    // -10, 0, 7, 8 or 10 for a disc of the radius whose centre lies at (x, z); the active flag plays no
    // part (a disc taken off lies behind the dead line and scores 0). It is handed the centre and radius
    // rather than the disc, by our rule of small files with one purpose and our tests' rule of a small
    // fixture wherever it shows a fault: the board's rules stand without disc objects, their meshes and
    // sounds, and are tested on a point and a radius.
    std::int32_t Score(const Vector2& position, float radius) const;
    // Ten, eight left, eight right, seven outer left, seven outer right, seven inner left, seven inner right.
    const AimPoints& GetAimPoints() const { return m_aimPoints; }
    const Triangle3& GetMainTriangle() const { return m_main.triangle; }
    const Triangle3& GetMinusTenTriangle() const { return m_minusTen.triangle; }
    const Triangle3& GetEightTriangle() const { return m_eight.triangle; }
    const Triangle3& GetTenTriangle() const { return m_ten.triangle; }
    bool HasZones() const { return m_hasZones; }

private:
    enum class Fit
    {
        Inside,
        Outside,
        OnEdge
    };
    // A triangle with its edges' lengths, kept from the rebuild.
    struct Zone
    {
        Triangle3 triangle;
        float edgeLengths[3] = {0.0f, 0.0f, 0.0f};
    };
    static Zone MakeZone(const Triangle3& triangle);
    static Fit FitOf(const Zone& zone, const Vector3& point, float clearance);

    const ShuffleboardMiniGameInfo* m_settings;
    AimPoints m_aimPoints{};
    Line3 m_centreLine;
    Zone m_main;
    Zone m_minusTen;
    Zone m_eight;
    Zone m_ten;
    bool m_hasZones = true;
};
