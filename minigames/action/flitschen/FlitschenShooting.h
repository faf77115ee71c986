#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"

#include <array>
#include <cstdint>
#include <vector>

class FlitschenMiniGameInfo;
class RandomGenerator;
class CatmullRomSpline;

// The shooting arithmetic of the slingshot game, free of the game's state: the table's axes and point
// areas, the first-person aim and camera, where a shot lands, how a band is laid on the table or the
// floor (with every retry bounded), the band's pose, its flight path and trail, and the early decision.
//
// The table's across axis A = normalise(n x up) (world z when the normal is parallel to up) and its depth
// axis B = normalise(A x n), the direction of its rise; a point's table coordinates are (a, b) =
// ((p - centre) . A, (p - centre) . B).
//
// The plane intersection and the weapon's sway are the crossbow game's (ArmbrustschiessenShooting::
// IntersectDiscPlane and ::Sway), not operations of the slingshot game: the arithmetic is the same, and
// we keep one way of doing each thing.
//
//   const FlitschenBandLayout band = FlitschenShooting::LayComputerBand(info, random, wanted, poses, shooter);
//   shot.matrix = FlitschenShooting::BandMatrix(band.position, band.startAngles, band.landingAngles, 1.0f);
namespace FlitschenShooting
{

// Every placement loop gives up after this many tries: where the wanted stripe is narrower than a band,
// or the spread never reaches the wanted kind of place, an unbounded loop would hang the game.
inline constexpr std::int32_t MAX_TRIES = 32;
inline constexpr std::int32_t LANDING_VARIANTS = 3;
// The flight: progress per second, its floor, the path's samples and the apex heights.
inline constexpr float FLIGHT_SPEED = 0.7f;
inline constexpr float FLIGHT_START = 0.01f;
inline constexpr std::int32_t PATH_SAMPLES = 100;
inline constexpr float APEX_HEIGHT = 25.0f;
inline constexpr float FAR_APEX_HEIGHT = 30.0f;
// The trail starts this far back along the flight.
inline constexpr float TRAIL_LAG = 0.1f;
// Most points an inning can score: what a side can still catch up per inning to come.
inline constexpr std::int32_t INNING_MAXIMUM = 9;
// The cursor's pixel range on the 1280 x 720 reference screen.
inline constexpr float CURSOR_RANGE_X = 1279.0f;
inline constexpr float CURSOR_RANGE_Y = 719.0f;

struct TableAxes
{
    Vector3 across;
    Vector3 depth;
};
TableAxes Axes(const Vector3& normal);
// (a, b) of the point.
Vector2 TableCoordinates(const FlitschenMiniGameInfo& info, const Vector3& point);
// 0 off the table (|a| > L/2 or |b| > W/2; an edge is on it); 1 in the near stripe, 3 in the far one,
// else 2.
std::int32_t TableArea(const FlitschenMiniGameInfo& info, const Vector3& point);

// The area the computer wants for a roll in 0 ... 100 at the difficulty (0 to 2): the first of 1, 2, 3
// whose chance exceeds what is left of the roll; 0 when none does.
std::int32_t WantedArea(const FlitschenMiniGameInfo& info, std::int32_t difficulty, float roll);

// The first-person aim.
// 1 - 0.8^(15 dt): how far the cursor aim follows the cursor in a frame.
float CursorFollow(float dt);
// The cursor in pixels of the reference screen in -1 ... 1, shaped by the response curve.
Vector2 ShapedCursor(const Vector2& pixels, float sensitivity);
// "Camera Distance Look Down", rising to "Camera Distance" as the hand goes from half to full height.
float CameraDistance(const FlitschenMiniGameInfo& info, float handHeight);
// The downward tilt of the view while the hand is low (radians, negative).
float LookDownAngle(float handHeight);
struct FirstPersonView
{
    Vector3 eye;
    Vector3 look;
};
FirstPersonView FirstPersonCamera(const FlitschenMiniGameInfo& info, const Vector3& cameraPosition, const Vector2& sway,
                                  const Vector2& cursorAim, float handHeight);
Matrix4 FirstPersonSlingshotMatrix(const Vector3& cameraPosition);

// A human's landing point E + normalise(E - D)(2 pull - 1) W 3; E (0, 0, 0) when the aim ray misses.
Vector3 HumanLandingPoint(const FlitschenMiniGameInfo& info, const Vector3& eye, const Vector3& look, float pull,
                          std::int32_t& sideMiss);

// A laid band: where it lies, its angles, its landing clip and its score.
struct BandLayout
{
    Vector3 position;
    Vector2 startAngles;
    Vector2 landingAngles;
    std::int32_t variant = 1;
    std::int32_t score = 0;
    bool partlyOff = false;
    bool onTable = false;
};
// The non-root bones' positions in each landing variant's end pose, in the band's model space.
using EndPoses = std::array<std::vector<Vector3>, LANDING_VARIANTS>;

// The band's world matrix: at its position, turned by the angles blended from start to landing by x.
Matrix4 BandMatrix(const Vector3& position, const Vector2& startAngles, const Vector2& landingAngles, float x);
// The highest area among the bones at the matrix; partly off when any of them is off the table.
std::int32_t ScoreBones(const FlitschenMiniGameInfo& info, const Matrix4& matrix, const std::vector<Vector3>& bones,
                        bool& partlyOff);
// The computer's landing point: the table centre moved by r1 along the depth and r2 across (both -1 ... 1),
// each times the spread of the table's width or length.
Vector3 ComputerLandingPoint(const FlitschenMiniGameInfo& info, float r1, float r2, float spread);
// Where a band off the table lies on the floor: the first of the four lines around the table the floor
// ray from the shooter through the landing point meets, nearest to the landing point.
Vector3 FloorLandingPoint(const FlitschenMiniGameInfo& info, const Vector3& landing, const Vector3& shooter);

// A human's band at the landing point: on the table laid until it scores and lies fully on it, else on
// the floor.
BandLayout LayHumanBand(const FlitschenMiniGameInfo& info, RandomGenerator& random, const Vector3& landing,
                        const EndPoses& poses, const Vector3& shooter);
// The computer's band: a landing point drawn in the wanted kind of place and a band laid there with
// exactly the wanted score, fully on the table; with 0 wanted, on the floor.
BandLayout LayComputerBand(const FlitschenMiniGameInfo& info, RandomGenerator& random, std::int32_t wanted,
                           const EndPoses& poses, const Vector3& shooter);

// A point drawn inside the stripe of the wanted area (1 to 3), where a computer band lies when no try
// laid it with the wanted score.
Vector3 WantedStripePoint(const FlitschenMiniGameInfo& info, RandomGenerator& random, std::int32_t wanted);

// The flight path through the start, the apex and the landing point.
void BuildFlightPath(const FlitschenMiniGameInfo& info, const Vector3& start, const Vector3& landing, CatmullRomSpline& path);
// The angles (yaw, pitch) a band leaves the hand with, from the hold bone's x axis.
Vector2 StartAngles(const Vector3& holdAxis);
float AdvanceFlight(float progress, float dt);
// The trail's corners (tail left, tail right, head right, head left); false when the band has not
// flown far enough for one.
bool TrailCorners(const CatmullRomSpline& path, const Vector3& head, float progress, Vector3 (&corners)[4]);

// The player (0 or 1) who can no longer catch up when the current player's inning ended, or -1.
std::int32_t EarlyDecision(const std::int32_t (&scores)[2], std::int32_t roundsPlayed, std::int32_t current,
                           std::int32_t starting);
} // namespace FlitschenShooting
