/*
 * Works out where bands land, how they lie, what they score and how they fly, as functions that
 * keep no state between calls. Axes and TableArea turn a world point into a stripe of the table, 0
 * meaning off it. LayHumanBand and LayComputerBand choose a position, draw random poses and score
 * them through BandMatrix and ScoreBones, with a fixed score once the tries run out. For the
 * flight, BuildFlightPath must fill the spline before TrailCorners reads it, and AdvanceFlight
 * supplies the progress.
 */
#include "minigames/action/flitschen/FlitschenShooting.h"

#include "foundation/core/RandomGenerator.h"
#include "foundation/math/Scalar.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenShooting.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr Vector3 kFlitschenUp{0.0f, 1.0f, 0.0f};
constexpr Vector3 kFlitschenAxisX{1.0f, 0.0f, 0.0f};
constexpr Vector3 kFlitschenAxisY{0.0f, 1.0f, 0.0f};
constexpr Vector3 kFlitschenAxisZ{0.0f, 0.0f, 1.0f};
// The view tilts down by this much (radians) while the hand is fully lowered.
constexpr float kFlitschenLookDown = -0.43982298561429545f;
constexpr float kFlitschenSlingshotTilt = -0.12f;
// The band model's rest pose faces this far off the yaw.
constexpr float kFlitschenBandYawOffset = 0.55f;
// The computer's landing points: drawn over three quarters of the table's size, redrawn over half.
constexpr float kFlitschenWideSpread = 0.75f;
// A draw of 1 lands 0.75 of the table's size from the centre with the wide spread, past the edge
// at 0.5; with this one it just reaches the edge.
constexpr float kFlitschenNarrowSpread = 0.5f;
// The floor lines around the table: past the far side (+x) and the other three sides.
constexpr float kFlitschenFarFloorMargin = 10.0f;
constexpr float kFlitschenFloorMargin = 3.0f;
constexpr float kFlitschenApexShare = 0.6f;
constexpr float kFlitschenShotReach = 3.0f;
constexpr float kFlitschenLowerLook = 1000.0f;
// Multiplied by Pi and not by 2 Pi, so 10 here means five full turns.
constexpr float kFlitschenLandingTurns = 10.0f;
constexpr std::int32_t kFlitschenInnings = 4;

// A zero vector stays zero rather than growing to the largest float.
Vector3 FlitschenNormalised(const Vector3& v)
{
    const float length = v.Length();
    return length > 0.0f ? v * (1.0f / length) : v;
}

// A landing yaw and variant for a band about to be laid.
void FlitschenDrawPose(RandomGenerator& random, float pitch, FlitschenShooting::BandLayout& band)
{
    // Zero is enough for scoring, because FlitschenScoreLaid blends fully to the landing angles
    // and the start angles then weigh nothing.
    band.startAngles = Vector2(0.0f, 0.0f);
    band.landingAngles = Vector2((random.GetFloat() + kFlitschenLandingTurns) * Pi, pitch);
    // The variant has to stay within 1 to LANDING_VARIANTS, since variant - 1 indexes the end
    // poses.
    band.variant = random.GetInt(1, FlitschenShooting::LANDING_VARIANTS + 1);
}

// The pitch that lays a band along the table's slope. A level depth axis pointing along +x gives
// HalfPi, which BandMatrix subtracts again, leaving no tilt.
float FlitschenTablePitch(const FlitschenMiniGameInfo& info)
{
    const Vector3 depth = FlitschenShooting::Axes(info.GetTableNormal()).depth;
    return std::atan2(depth.y, depth.x) + HalfPi;
}

// Scores the band as laid; true when it may stay so.
bool FlitschenScoreLaid(const FlitschenMiniGameInfo& info, const FlitschenShooting::EndPoses& poses,
                        FlitschenShooting::BandLayout& band)
{
    const Matrix4 matrix = FlitschenShooting::BandMatrix(band.position, band.startAngles, band.landingAngles, 1.0f);
    band.score = FlitschenShooting::ScoreBones(info, matrix, poses[static_cast<std::size_t>(band.variant - 1)], band.partlyOff);
    return !band.partlyOff;
}

// Floor bands are not scored: onTable, score and partlyOff keep the defaults of BandLayout.
FlitschenShooting::BandLayout FlitschenFloorBand(const FlitschenMiniGameInfo& info, RandomGenerator& random,
                                                 const Vector3& landing, const Vector3& shooter)
{
    FlitschenShooting::BandLayout band;
    band.position = FlitschenShooting::FloorLandingPoint(info, landing, shooter);
    // HalfPi cancels out in BandMatrix, so the band lies level whatever the table's slope.
    FlitschenDrawPose(random, HalfPi, band);
    return band;
}
} // namespace

namespace FlitschenShooting
{
TableAxes Axes(const Vector3& normal)
{
    const Vector3 across = ArmbrustschiessenShooting::AcrossAxis(normal);
    // The operand order sets the sign of the depth axis. Swapping it would exchange the one-point
    // and three-point sides in TableArea.
    return TableAxes{across, FlitschenNormalised(across.Cross(normal))};
}

// Measured from the table's centre: x runs along its length and y along its width. The distance
// off the table's plane is dropped.
Vector2 TableCoordinates(const FlitschenMiniGameInfo& info, const Vector3& point)
{
    const TableAxes axes = Axes(info.GetTableNormal());
    const Vector3 offset = point - info.GetTargetCenterPosition();
    return Vector2(offset.Dot(axes.across), offset.Dot(axes.depth));
}

// With a width of 60, a one-point stripe of 15 and a three-point stripe of 10, depths from -30 to
// below -15 score 1, depths from 20 to 30 score 3 and those between score 2. The outer edges still
// count as table.
std::int32_t TableArea(const FlitschenMiniGameInfo& info, const Vector3& point)
{
    const Vector2 table = TableCoordinates(info, point);
    const float halfWidth = info.tableWidth * 0.5f;
    if (std::fabs(table.x) > info.tableLength * 0.5f || std::fabs(table.y) > halfWidth)
        return 0;
    if (table.y < info.onePointAreaWidth - halfWidth)
        return 1;
    if (table.y >= halfWidth - info.threePointAreaWidth)
        return 3;
    return 2;
}

// Spends the roll on the chances in turn. With chances of 30 and 40 for areas 1 and 2, a roll of
// 50 passes the first, drops to 20 and stops at area 2. A roll that outlasts them all gives 0, a
// miss. The difficulty indexes the table unchecked.
std::int32_t WantedArea(const FlitschenMiniGameInfo& info, std::int32_t difficulty, float roll)
{
    const auto row = static_cast<std::size_t>(difficulty);
    for (std::int32_t area = 1; area < FlitschenMiniGameInfo::AREAS; ++area)
    {
        const auto chance = static_cast<float>(info.chances[row][area]);
        // The strict comparison keeps an area with a chance of 0 from being picked on a roll of 0.
        if (chance > roll)
            return area;
        roll -= chance;
    }
    return 0;
}

// The share of the remaining way to cover in this step. It is independent of the frame rate: one
// step of 1/15 s leaves 0.8 of the way, and so do two steps of 1/30 s.
float CursorFollow(float dt)
{
    return 1.0f - std::pow(0.8f, 15.0f * dt);
}

Vector2 ShapedCursor(const Vector2& pixels, float sensitivity)
{
    // Pixel 0 becomes -1, the middle of the range 0 and its end 1, before the response curve is
    // applied.
    const float x = pixels.x * 2.0f / CURSOR_RANGE_X - 1.0f;
    const float y = pixels.y * 2.0f / CURSOR_RANGE_Y - 1.0f;
    return Vector2(ArmbrustschiessenShooting::CursorResponse(x, sensitivity),
                   ArmbrustschiessenShooting::CursorResponse(y, sensitivity));
}

// Stays at the look-down distance up to half height, then grows linearly: 0.75 lies midway between
// the two distances and 1 gives the full cameraDistance. Both branches meet at 0.5, so the camera
// does not jump.
float CameraDistance(const FlitschenMiniGameInfo& info, float handHeight)
{
    if (handHeight <= 0.5f)
        return info.cameraDistanceLookDown;
    return info.cameraDistanceLookDown + (info.cameraDistance - info.cameraDistanceLookDown) * (handHeight - 0.5f) * 2.0f;
}

float LookDownAngle(float handHeight)
{
    return (1.0f - std::clamp(handHeight, 0.0f, 1.0f)) * kFlitschenLookDown;
}

FirstPersonView FirstPersonCamera(const FlitschenMiniGameInfo& info, const Vector3& cameraPosition, const Vector2& sway,
                                  const Vector2& cursorAim, float handHeight)
{
    // Sway and cursor offset both shrink with the hand's height, so at height 0 the target is
    // exactly the table's centre.
    const Vector2 s = sway * handHeight;
    Vector3 target = info.GetTargetCenterPosition();
    target.y += info.swayFactor.y * s.y - info.cursorSwayFactor.y * cursorAim.y * handHeight;
    target.z += info.swayFactor.x * s.x - info.cursorSwayFactor.x * cursorAim.x * handHeight;
    Vector3 direction = FlitschenNormalised(target - cameraPosition);
    // The eye is set back along the untilted direction; the tilt below then turns the view without
    // moving the eye.
    const Vector3 eye = cameraPosition - direction * CameraDistance(info, handHeight);
    const Vector3 axis = FlitschenNormalised(direction.Cross(kFlitschenUp));
    direction = Matrix4::RotationAxis(axis, LookDownAngle(handHeight)).TransformPoint(direction);
    return FirstPersonView{eye, eye + direction};
}

Matrix4 FirstPersonSlingshotMatrix(const Vector3& cameraPosition)
{
    // The translation stands leftmost, so the rotations turn the slingshot about its own origin
    // and not about the world's.
    return Matrix4::Translation(cameraPosition) * Matrix4::RotationAxis(kFlitschenAxisY, HalfPi) *
           Matrix4::RotationAxis(kFlitschenAxisX, kFlitschenSlingshotTilt) * Matrix4::RotationAxis(kFlitschenAxisY, Pi);
}

// Finds the aimed point on the table's plane, then shifts it along the plane by the pull. sideMiss
// is written only for an aim beyond the table's sides, so the caller must set it beforehand.
Vector3 HumanLandingPoint(const FlitschenMiniGameInfo& info, const Vector3& eye, const Vector3& look, float pull,
                          std::int32_t& sideMiss)
{
    const Vector3& normal = info.GetTableNormal();
    const float distance = info.GetTablePlaneDistance();
    Vector3 aim(0.0f, 0.0f, 0.0f);
    if (!ArmbrustschiessenShooting::IntersectDiscPlane(normal, distance, eye, look - eye, false, aim))
        aim = Vector3(0.0f, 0.0f, 0.0f);
    Vector3 lowered(0.0f, 0.0f, 0.0f);
    // A second ray, aimed far below the first, meets the plane at another point; the line from
    // that one to the aim gives the direction in which a stronger pull carries the band.
    const Vector3 low = look - Vector3(0.0f, kFlitschenLowerLook, 0.0f);
    if (!ArmbrustschiessenShooting::IntersectDiscPlane(normal, distance, eye, low - eye, false, lowered))
        lowered = Vector3(0.0f, 0.0f, 0.0f);
    const Vector3 along = FlitschenNormalised(aim - lowered);
    const float depth = (aim - info.GetTargetCenterPosition()).Dot(Axes(normal).depth);
    // Tests the aim before the pull shifts it, against the full width from the centre, which is
    // twice the distance to the edge.
    if (depth > info.tableWidth)
        sideMiss = 2;
    else if (depth < -info.tableWidth)
        sideMiss = 1;
    // A pull of 0.5 lands on the aim itself, 0.75 carries 1.5 table widths further and 0 falls 3
    // widths short.
    return aim + along * ((2.0f * pull - 1.0f) * info.tableWidth * kFlitschenShotReach);
}

Matrix4 BandMatrix(const Vector3& position, const Vector2& startAngles, const Vector2& landingAngles, float x)
{
    // x is 0 at launch and 1 at rest. The blend is linear and not wrapped, so the extra turns in
    // the landing yaw show as spin.
    const Vector2 angles = startAngles * (1.0f - x) + landingAngles * x;
    return Matrix4::Translation(position) * Matrix4::RotationAxis(kFlitschenAxisZ, angles.y - HalfPi) *
           Matrix4::RotationAxis(kFlitschenAxisY, angles.x - kFlitschenBandYawOffset);
}

// The highest area under any bone counts, and one bone off the table sets partlyOff. Without bones
// the result is 0 with partlyOff false, which callers have to tell apart from a valid pose.
std::int32_t ScoreBones(const FlitschenMiniGameInfo& info, const Matrix4& matrix, const std::vector<Vector3>& bones,
                        bool& partlyOff)
{
    std::int32_t best = 0;
    partlyOff = false;
    for (const Vector3& bone : bones)
    {
        const std::int32_t area = TableArea(info, matrix.TransformPoint(bone));
        best = std::max(best, area);
        partlyOff = partlyOff || area == 0;
    }
    return best;
}

Vector3 ComputerLandingPoint(const FlitschenMiniGameInfo& info, float r1, float r2, float spread)
{
    // r1 moves the point along the width and r2 along the length. On a table 60 wide, r1 = 0.5
    // with a spread of 0.75 gives 22.5 from the centre.
    const TableAxes axes = Axes(info.GetTableNormal());
    return info.GetTargetCenterPosition() + axes.depth * (r1 * info.tableWidth * spread) +
           axes.across * (r2 * info.tableLength * spread);
}

// Follows the line from the shooter through the landing point at floor height and picks, among its
// hits with the four lines around the table, the one nearest to that point.
Vector3 FloorLandingPoint(const FlitschenMiniGameInfo& info, const Vector3& landing, const Vector3& shooter)
{
    Vector3 floor = landing;
    floor.y = 0.0f;
    const Vector3 start(shooter.x, 0.0f, shooter.z);
    const Vector3 direction = FlitschenNormalised(floor - start);
    const Vector3& center = info.GetTargetCenterPosition();
    const float halfWidth = info.tableWidth * 0.5f;
    const float halfLength = info.tableLength * 0.5f;
    struct Line
    {
        Vector3 normal;
        float distance;
    };
    // The lines follow the world's x and z axes, not Axes: the table's width is taken along x and
    // its length along z.
    const Line lines[] = {
        {kFlitschenAxisX, center.x + halfWidth + kFlitschenFarFloorMargin},
        {kFlitschenAxisX, center.x - halfWidth - kFlitschenFloorMargin},
        {kFlitschenAxisZ, center.z + halfLength + kFlitschenFloorMargin},
        {kFlitschenAxisZ, center.z - halfLength - kFlitschenFloorMargin},
    };
    // The first line the ray meets always replaces the shooter's own place, also when the ray runs along
    // the far line (and so along the near one): a band never lies at the shooter's feet.
    Vector3 candidate = start;
    bool found = false;
    for (const Line& line : lines)
    {
        Vector3 hit;
        if (!ArmbrustschiessenShooting::IntersectDiscPlane(line.normal, line.distance, start, direction, true, hit))
            continue;
        if (!found || (hit - floor).Length() < (candidate - floor).Length())
            candidate = hit;
        found = true;
    }
    return candidate;
}

// The landing point stays fixed and only yaw and variant are redrawn, until no bone hangs over the
// edge.
BandLayout LayHumanBand(const FlitschenMiniGameInfo& info, RandomGenerator& random, const Vector3& landing,
                        const EndPoses& poses, const Vector3& shooter)
{
    const std::int32_t area = TableArea(info, landing);
    if (area == 0)
        return FlitschenFloorBand(info, random, landing, shooter);
    BandLayout band;
    band.position = landing;
    band.onTable = true;
    const float pitch = FlitschenTablePitch(info);
    for (std::int32_t attempt = 0; attempt < MAX_TRIES; ++attempt)
    {
        FlitschenDrawPose(random, pitch, band);
        // The score check matters when there are no bones: such a pose counts as laid but scores
        // 0, and has to reach the fallback below.
        if (FlitschenScoreLaid(info, poses, band) && band.score > 0)
            return band;
    }
    // No orientation fits: the band stays as last laid and scores where it landed.
    band.score = area;
    band.partlyOff = false;
    return band;
}

// Works towards a score chosen beforehand: first a point on the right side of the table's edge,
// then poses and new points until the bones score exactly that.
BandLayout LayComputerBand(const FlitschenMiniGameInfo& info, RandomGenerator& random, std::int32_t wanted,
                           const EndPoses& poses, const Vector3& shooter)
{
    Vector3 landing = info.GetTargetCenterPosition();
    for (std::int32_t attempt = 0; attempt < MAX_TRIES; ++attempt)
    {
        // Two separate statements fix the order of the draws; as arguments of one call their order
        // would be unspecified.
        const float r1 = random.GetFloatSigned();
        const float r2 = random.GetFloatSigned();
        landing = ComputerLandingPoint(info, r1, r2, kFlitschenWideSpread);
        // Only on or off the table matters here; the stripe is settled by the second loop.
        if ((TableArea(info, landing) > 0) == (wanted > 0))
            break;
    }
    if (wanted == 0)
        return FlitschenFloorBand(info, random, landing, shooter);
    BandLayout band;
    band.onTable = true;
    const float pitch = FlitschenTablePitch(info);
    // Also ends when a redrawn point falls off the table, leaving the rest to the fallback.
    for (std::int32_t attempt = 0; attempt < MAX_TRIES && TableArea(info, landing) > 0; ++attempt)
    {
        band.position = landing;
        FlitschenDrawPose(random, pitch, band);
        if (FlitschenScoreLaid(info, poses, band) && TableArea(info, landing) > 0 && band.score == wanted)
            return band;
        const float r1 = random.GetFloatSigned();
        const float r2 = random.GetFloatSigned();
        landing = ComputerLandingPoint(info, r1, r2, kFlitschenNarrowSpread);
    }
    // The wanted score cannot be laid: the band lies at a point inside the wanted stripe and scores it.
    band.position = WantedStripePoint(info, random, wanted);
    // The angles and variant are those of the last try, or the defaults of BandLayout if the loop
    // never ran.
    band.score = wanted;
    band.partlyOff = false;
    return band;
}

// With a width of 60 and stripes of 15 and 10, depths run from -30 to -15 for 1, from -15 to 20
// for 2 and from 20 to 30 for 3. Values other than 1 and 2 are treated as 3.
Vector3 WantedStripePoint(const FlitschenMiniGameInfo& info, RandomGenerator& random, std::int32_t wanted)
{
    const float halfWidth = info.tableWidth * 0.5f;
    const float nearEdge = wanted == 1 ? -halfWidth : wanted == 2 ? info.onePointAreaWidth - halfWidth : halfWidth - info.threePointAreaWidth;
    const float farEdge = wanted == 1 ? info.onePointAreaWidth - halfWidth : wanted == 2 ? halfWidth - info.threePointAreaWidth : halfWidth;
    // Ordering and clamping the edges keeps the point on the table even if the stripes overlap or
    // are wider than it.
    const float low = std::clamp(std::min(nearEdge, farEdge), -halfWidth, halfWidth);
    const float high = std::clamp(std::max(nearEdge, farEdge), -halfWidth, halfWidth);
    const TableAxes axes = Axes(info.GetTableNormal());
    const float depth = low + (high - low) * random.GetFloat();
    const float across = random.GetFloatSigned() * info.tableLength * 0.5f;
    return info.GetTargetCenterPosition() + axes.depth * depth + axes.across * across;
}

void BuildFlightPath(const FlitschenMiniGameInfo& info, const Vector3& start, const Vector3& landing, CatmullRomSpline& path)
{
    Vector3 apex = start * (1.0f - kFlitschenApexShare) + landing * kFlitschenApexShare;
    // The height is set outright, not added to the ends of the path. A landing beyond the table's
    // +x edge takes the far height.
    apex.y = landing.x > info.GetTargetCenterPosition().x + info.tableWidth * 0.5f ? FAR_APEX_HEIGHT : APEX_HEIGHT;
    path.Clear();
    path.Add(start);
    path.Add(apex);
    path.Add(landing);
}

Vector2 StartAngles(const Vector3& holdAxis)
{
    // The inverse of the offsets in BandMatrix: a hold axis along +x gives a pitch of HalfPi,
    // hence no tilt there.
    return Vector2(-std::atan2(holdAxis.z, holdAxis.x) - HalfPi, std::atan2(holdAxis.y, holdAxis.x) + HalfPi);
}

float AdvanceFlight(float progress, float dt)
{
    // The clamp lets a long frame stop exactly at 1, the end of the path.
    return std::clamp(progress + FLIGHT_SPEED * dt, FLIGHT_START, 1.0f);
}

bool TrailCorners(const CatmullRomSpline& path, const Vector3& head, float progress, Vector3 (&corners)[4])
{
    const float tail = progress - TRAIL_LAG;
    // No trail until the band has flown TRAIL_LAG of the path, as its tail would lie before the
    // start.
    if (tail < 0.0f)
        return false;
    const Vector3 q = path.PointAtLengthFraction(tail, PATH_SAMPLES, &CatmullRomSpline::EuclideanDistance);
    // A unit vector, so the trail is two units wide. If the band is straight above the tail point
    // it is zero and the quad collapses to a line.
    const Vector3 side = FlitschenNormalised((head - q).Cross(kFlitschenUp));
    corners[0] = q + side;
    corners[1] = q - side;
    corners[2] = head - side;
    corners[3] = head + side;
    return true;
}

// Returns the player who can no longer catch up, not the winner, or -1 while the game is open.
std::int32_t EarlyDecision(const std::int32_t (&scores)[2], std::int32_t roundsPlayed, std::int32_t current,
                           std::int32_t starting)
{
    for (std::int32_t index = 0; index < 2; ++index)
    {
        std::int32_t innings = kFlitschenInnings - roundsPlayed;
        // While the starting player is on turn, the other one has one more inning to come.
        if (current == starting && index != current)
            ++innings;
        // A possible draw keeps the game open: 2 against 12 with one inning left is decided only
        // if INNING_MAXIMUM is below 10. A player without innings left is not judged here.
        if (innings > 0 && scores[index] + INNING_MAXIMUM * innings < scores[1 - index])
            return index;
    }
    return -1;
}
} // namespace FlitschenShooting
