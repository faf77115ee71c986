/*
 * Simulates the air-hockey table in two dimensions. The drive, magnetism and steering calls change
 * mallet velocities only; Step then resolves mallet-puck contacts, moves the three bodies with
 * their bounces, and applies friction. A goal latches m_goalSide and makes Step do nothing until
 * PlaceForServe clears it. The foul clock is only reset here, never counted down. Settings are
 * read afresh through m_info, but the radii are copies that need TakeRadii after a change.
 */
#include "minigames/action/airhockey/AirhockeyTable.h"

#include "foundation/math/Scalar.h"
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"

#include <algorithm>
#include <cmath>

namespace
{
// Within this distance of its target the computer mallet is no longer driven and merely coasts.
constexpr float kAirhockeyTargetReach = 1.0f;
constexpr float kAirhockeyFastCrossing = 10.0f;
constexpr float kAirhockeyClearMargin = 1e-3f;

// The normals point into the field: slab 0 is (-1, 0) for the wall at positive x, slab 3 is (0,
// -1) for the wall at positive y, and slab 6 is (1, 0). A point is inside a slab when its dot
// product with the normal is at least the slab's offset.
std::array<Vector2, AirhockeyTable::SLABS> MakeAirhockeySlabNormals()
{
    std::array<Vector2, AirhockeyTable::SLABS> normals;
    for (std::int32_t k = 0; k < AirhockeyTable::SLABS; ++k)
    {
        const float angle = static_cast<float>(k) * (Pi / 6.0f);
        normals[k] = Vector2(-std::cos(angle), -std::sin(angle));
    }
    return normals;
}

const std::array<Vector2, AirhockeyTable::SLABS> kAirhockeySlabNormals = MakeAirhockeySlabNormals();

// The factors along x and y that drive a body along both axes toward a point: the longer distance 1, the
// shorter its share of it; both 1 when the two are equal. With both 0 there a point straight on the
// diagonal would never be driven to: the serve's first target lies exactly on the diagonal from the
// computer mallet's start, so that mallet would stand still, never strike, and every serve of the host
// would end in the 15-second foul. (At the point itself both distances are 0 and nothing is driven.)
Vector2 AirhockeyAxisFactors(const Vector2& distance)
{
    // Signs are dropped because DriveMalletTo picks the direction itself. A distance of (4, -2)
    // gives the factors (1, 0.5). In both unequal cases the divisor is the larger distance, so it
    // cannot be zero.
    const float dx = std::fabs(distance.x);
    const float dy = std::fabs(distance.y);
    if (dy < dx)
        return Vector2(1.0f, dy / dx);
    if (dy > dx)
        return Vector2(dx / dy, 1.0f);
    return Vector2(1.0f, 1.0f);
}

// Scales both components alike, so the direction stays: (3, 4) with a limit of 2.5 becomes (1.5,
// 2).
void AirhockeyCapSpeed(Vector2& velocity, float limit)
{
    const float speed = velocity.Length();
    if (speed > limit && speed > 0.0f)
        velocity = velocity * (limit / speed);
}
} // namespace

AirhockeyTable::AirhockeyTable(const AirhockeyMiniGameInfo& info, AirhockeyTableEvents* events) : m_info(&info), m_events(events)
{
    TakeRadii();
    PlaceForServe(0);
}

void AirhockeyTable::TakeRadii()
{
    m_bodies[0].radius = m_info->malletRadius;
    m_bodies[1].radius = m_info->malletRadius;
    m_bodies[PUCK].radius = m_info->puckRadius;
}

void AirhockeyTable::PlaceForServe(std::int32_t servingSide)
{
    for (std::int32_t mallet = 0; mallet < 2; ++mallet)
        m_bodies[mallet].position = MALLET_START[mallet];
    // Any side other than 0 serves from the spot at positive x.
    m_bodies[PUCK].position = SERVE_POSITION[servingSide == 0 ? 0 : 1];
    Freeze();
    m_foulClock = FOUL_TIME;
    m_lastHitter = -1;
    m_goalSide = NO_SIDE;
}

void AirhockeyTable::Freeze()
{
    for (TableBody& body : m_bodies)
        body.velocity = Vector2(0.0f, 0.0f);
}

void AirhockeyTable::SetComputerMallet(bool computer, std::int32_t difficulty)
{
    // The difficulty is stored as given; the velocity lookup and the choice of defence point clamp
    // it when they use it.
    m_computerMallet = computer;
    m_difficulty = difficulty;
}

float AirhockeyTable::GetSpeedLimit(std::int32_t mallet) const
{
    if (mallet == 1 && m_computerMallet)
        return m_info->GetAiMalletVelocity(m_difficulty);
    return m_info->maximumMalletVelocity;
}

void AirhockeyTable::AccelerateMallet(std::int32_t mallet, std::int32_t direction, float dt, float factor)
{
    const float limit = GetSpeedLimit(mallet);
    // Picks the axis by comparing enum values, so both x directions must stay numbered below both
    // y directions.
    float& c = direction < DIRECTION_POSITIVE_Y ? m_bodies[mallet].velocity.x : m_bodies[mallet].velocity.y;
    // A limit of 0 or less (or not a number) from the settings counts as always reached: the ratio would
    // otherwise be negative or not a number and drive the mallet's acceleration with it.
    const float ratio = limit > 0.0f ? std::min(std::fabs(c) / limit, 1.0f) : 1.0f;
    // With the built-in settings, a human mallet at 7.5 of 15 has a ratio of 0.5, hence
    // acceleration 100 and braking 50 + 50 * 0.5 = 75, each times the factor.
    const float acceleration = factor * (m_info->malletAccelerationIntercept + m_info->malletAccelerationSlope * ratio);
    const float braking = factor * (m_info->malletDecelerationIntercept + m_info->malletDecelerationSlope * ratio);
    const bool jumps = !(mallet == 1 && m_computerMallet) && m_info->malletInstantVelocity > 0.0f;
    if (direction == DIRECTION_POSITIVE_X || direction == DIRECTION_POSITIVE_Y)
    {
        // From rest a human mallet jumps straight to the instant velocity. Moving the same way, it
        // accelerates up to the limit, and a component already above the limit is pulled back to
        // it. Moving the opposite way, it brakes and stops at exactly 0, so a reversal never skips
        // standstill and a later call can jump from there.
        if (c == 0.0f && jumps)
            c = m_info->malletInstantVelocity * factor;
        else if (c >= 0.0f)
            c = std::min(c + acceleration * dt, limit);
        else
            c = std::min(c + braking * dt, 0.0f);
    }
    else
    {
        if (c == 0.0f && jumps)
            c = -m_info->malletInstantVelocity * factor;
        else if (c <= 0.0f)
            c = std::max(c - acceleration * dt, -limit);
        else
            c = std::max(c - braking * dt, 0.0f);
    }
}

void AirhockeyTable::ApplyMagnetism(std::int32_t mallet, float dt)
{
    const Vector2 toPuck = m_bodies[PUCK].position - m_bodies[mallet].position;
    const float distance = toPuck.Length();
    // The pull does not weaken with distance: dividing by the distance leaves a unit direction, so
    // strength 50 adds about 0.83 per call at 60 steps a second. The lower bound on the distance
    // prevents a division by zero when the centres coincide.
    if (m_info->magnetismRadius > MAGNETISM_EPSILON && distance > MAGNETISM_EPSILON && distance <= m_info->magnetismRadius)
        m_bodies[mallet].velocity += toPuck * (dt * m_info->magnetismStrength / distance);
}

void AirhockeyTable::DriveMalletTo(std::int32_t mallet, const Vector2& target, float dt)
{
    const Vector2 distance = target - m_bodies[mallet].position;
    const Vector2 factors = AirhockeyAxisFactors(distance);
    // An axis without distance has no direction to drive in; without this test it would count as
    // negative.
    if (distance.x != 0.0f)
        AccelerateMallet(mallet, distance.x > 0.0f ? DIRECTION_POSITIVE_X : DIRECTION_NEGATIVE_X, dt, factors.x);
    if (distance.y != 0.0f)
        AccelerateMallet(mallet, distance.y > 0.0f ? DIRECTION_POSITIVE_Y : DIRECTION_NEGATIVE_Y, dt, factors.y);
}

void AirhockeyTable::SteerComputerMallet(float dt)
{
    const Vector2 target = AirhockeyComputerTarget(m_bodies[1].position, m_bodies[PUCK], m_info->halfFieldWidth,
                                                   m_info->halfFieldHeight, m_difficulty);
    if ((target - m_bodies[1].position).Length() > kAirhockeyTargetReach)
        DriveMalletTo(1, target, dt);
    // The drive law limits each axis on its own, so 10 on both axes would be a speed of about
    // 14.1; this scales the whole vector back to 10. It also runs when the mallet was not driven.
    AirhockeyCapSpeed(m_bodies[1].velocity, m_info->GetAiMalletVelocity(m_difficulty));
}

const Vector2& AirhockeyTable::GetSlabNormal(std::int32_t slab)
{
    return kAirhockeySlabNormals[slab];
}

float AirhockeyTable::GetSlabOffset(std::int32_t body, std::int32_t slab) const
{
    // The centre line replaces the far end wall for each mallet. With the radius added in
    // MoveBody, mallet 0 keeps x at or below minus its radius and mallet 1 at or above its radius.
    // The puck has no such slab.
    if ((body == 0 && slab == 0) || (body == 1 && slab == SLABS / 2))
        return 0.0f;
    // Slabs k and k + 6 face each other and share one distance, so six cases cover all twelve.
    switch (slab % 6)
    {
    case 0:
        return -m_info->halfFieldWidth;
    case 3:
        return -m_info->halfFieldHeight;
    case 1:
    case 5:
        return -m_info->halfFieldDiagonal1;
    default:
        return -m_info->halfFieldDiagonal2;
    }
}

void AirhockeyTable::Step(float dt)
{
    if (m_goalSide != NO_SIDE)
        return;
    TableBody& puck = m_bodies[PUCK];
    // The cap comes before the strikes, so a puck hit in this step may exceed the maximum until
    // the next one.
    const float puckSpeed = puck.velocity.Length();
    if (puckSpeed > m_info->maximumPuckVelocity)
        puck.velocity = puck.velocity * (m_info->maximumPuckVelocity / puckSpeed);

    // Mallet 1 comes second, so it is the last hitter if both touch the puck in the same step.
    StrikePuck(0);
    StrikePuck(1);

    for (std::int32_t index = 0; index < 3; ++index)
        if (MoveBody(index, dt))
            return;

    ApplyFriction(m_bodies[0], MALLET_FRICTION, dt);
    ApplyFriction(m_bodies[1], MALLET_FRICTION, dt);
    ApplyFriction(puck, PUCK_FRICTION, dt);
}

void AirhockeyTable::StrikePuck(std::int32_t mallet)
{
    TableBody& puck = m_bodies[PUCK];
    TableBody& body = m_bodies[mallet];
    const Vector2 d = body.position - puck.position;
    const float distanceSquared = d.LengthSquared();
    const float contact = puck.radius + body.radius;
    // Coinciding centres give no direction for the impact and are skipped, which also avoids
    // dividing by zero below.
    if (distanceSquared == 0.0f || distanceSquared > contact * contact)
        return;
    m_lastHitter = mallet;
    const Vector2 n = d * (1.0f / std::sqrt(distanceSquared));
    // Moves the puck out along the line of centres until the discs just touch, so the overlap does
    // not remain after the strike.
    puck.position = body.position - n * contact;
    // This is an elastic impact along n, which points from puck to mallet. A mallet moving at 4
    // towards a resting puck gives 2 * 4 / 1.3333 = 6: the puck leaves at 6 and the mallet slows
    // by 6 / 3 to 2, with a volume of 6 / 20 = 0.3.
    const float impulse = 2.0f * n.Dot(puck.velocity - body.velocity) / REDUCED_MASS_SUM;
    body.velocity += n * (impulse * MALLET_MASS_RATIO);
    puck.velocity -= n * impulse;
    if (m_events != nullptr)
        m_events->OnPuckStruck(mallet, std::min(std::fabs(impulse) / SOUND_SPEED_SCALE, 1.0f));
}

bool AirhockeyTable::MoveBody(std::int32_t index, float dt)
{
    TableBody& body = m_bodies[index];
    const bool isPuck = index == PUCK;
    float reach[SLABS];
    // Adding the radius makes the tests work on the centre: a wall offset of -20 and radius 1 give
    // -19, so the centre may go up to 19 from the middle.
    for (std::int32_t slab = 0; slab < SLABS; ++slab)
        reach[slab] = GetSlabOffset(index, slab) + body.radius;
    // A body this far from the middle is inside every wall and can only touch its centre line; the
    // margin covers the rounding of the distance against that of the slab tests.
    const float clear = std::min(std::min(m_info->halfFieldWidth, m_info->halfFieldHeight),
                                 std::min(m_info->halfFieldDiagonal1, m_info->halfFieldDiagonal2)) -
                        body.radius - kAirhockeyClearMargin;
    const std::int32_t centreLine = index == 0 ? 0 : SLABS / 2;
    // Each pass moves by the full dt, not by what remained after a bounce. A pass without a bounce
    // ends the loop.
    for (std::int32_t pass = 0; pass < MAX_PASSES; ++pass)
    {
        const Vector2 old = body.position;
        const Vector2 step = body.velocity * dt;
        body.position += step;
        // The product is negative when the puck changed halves and zero when it was or is exactly
        // on the centre line.
        if (isPuck && body.position.x * old.x <= 0.0f)
            m_foulClock = FOUL_TIME;

        std::int32_t winner = -1;
        float furthest = -1.0f;
        auto test = [&](std::int32_t slab) {
            const Vector2& n = kAirhockeySlabNormals[slab];
            const float depth = body.position.Dot(n) - reach[slab];
            // A negative depth means that the body's edge is past the slab.
            if (depth >= 0.0f)
                return;
            const float denominator = (-step).Dot(n);
            if (FloatEquals(denominator, 0.0f))
                return;
            // This is the share of the step to take back to reach the slab. From x = 18.9 to 19.1
            // against -19, depth is -0.1 and the denominator 0.2, giving 0.5 and contact at 19.0.
            // A body past a slab but already moving inward gets a negative share and is left
            // alone. The largest share wins because that slab was reached first.
            const float fraction = -depth / denominator;
            if (fraction < 0.0f || fraction <= furthest)
                return;
            furthest = fraction;
            winner = slab;
        };
        // The sign is checked first because squaring would hide it: a clear of -5 would otherwise
        // pass as a radius of 5.
        if (clear > 0.0f && body.position.LengthSquared() < clear * clear)
        {
            if (!isPuck)
                test(centreLine);
        }
        else
        {
            for (std::int32_t slab = 0; slab < SLABS; ++slab)
                test(slab);
        }

        // The puck scores as soon as its edge passes an end wall inside the goal's width, judged
        // at the end of the move. It neither bounces nor is put back.
        if (isPuck && (winner == 0 || winner == SLABS / 2) && std::fabs(body.position.y) <= m_info->halfGoalWidth)
        {
            m_goalSide = body.position.x < 0.0f ? 0 : 1;
            if (m_events != nullptr)
                m_events->OnGoal(m_goalSide);
            return true;
        }
        if (winner >= 0)
        {
            const Vector2& n = kAirhockeySlabNormals[winner];
            // A factor of 2 mirrors the speed along the normal, while 1.01 almost removes it:
            // moving into the wall at 10, the puck leaves at 10 and a mallet at 0.1. The speed
            // along the wall is kept in both cases.
            const float rebound = isPuck ? 2.0f : MALLET_REBOUND;
            body.position += (-step) * furthest;
            body.velocity -= n * (rebound * body.velocity.Dot(n));
            if (isPuck && m_events != nullptr)
                m_events->OnPuckBounced(std::min(body.velocity.Length() / SOUND_SPEED_SCALE, 1.0f));
        }
        // A body whose disc lies wholly beyond the field's extents is put back at rest, the puck
        // in the middle and a mallet at its start.
        if (std::fabs(body.position.x) > m_info->halfFieldWidth + body.radius ||
            std::fabs(body.position.y) > m_info->halfFieldHeight + body.radius)
        {
            body.position = isPuck ? Vector2(0.0f, 0.0f) : MALLET_START[index];
            body.velocity = Vector2(0.0f, 0.0f);
        }
        if (winner < 0)
            break;
    }
    return false;
}

void AirhockeyTable::ApplyFriction(TableBody& body, float deceleration, float dt)
{
    const float speed = body.velocity.Length();
    // Taking off no more than the current speed lets friction stop a body but not reverse it.
    if (speed > 0.0f)
        body.velocity -= (body.velocity / speed) * std::min(deceleration * dt, speed);
}

Vector2 AirhockeyComputerTarget(const Vector2& mallet, const TableBody& puck, float halfFieldWidth,
                                float halfFieldHeight, std::int32_t difficulty)
{
    const float w = halfFieldWidth;
    // The puck is nearer the computer's goal than the mallet is, so the mallet heads for the
    // corner on the other side in y instead of driving the puck towards its own goal.
    if (mallet.x < puck.position.x - puck.radius && difficulty != 0)
        return Vector2(w, puck.position.y > 0.0f ? -halfFieldHeight : halfFieldHeight);
    if (puck.position.x + puck.radius < 0.0f ||
        (std::fabs(puck.velocity.y) > kAirhockeyFastCrossing && puck.position.x < 2.0f * w / 3.0f))
    {
        // For a half width of 20 the points are about 6.7, 13.3 and 20, so a higher difficulty
        // waits nearer its own goal.
        const float defence[3] = {w / 3.0f, 2.0f * w / 3.0f, w};
        return Vector2(defence[std::clamp(difficulty, 0, 2)], 0.0f);
    }
    // Aims at the puck's edge on the computer's own side, so that the hit sends it towards
    // negative x. A puck of radius 1 at (6, 2) gives (7, 2).
    return Vector2(puck.position.x + puck.radius, puck.position.y);
}
