#pragma once

#include "foundation/math/Vector2.h"

#include <array>
#include <cstdint>

class AirhockeyMiniGameInfo;

// One disc on the air-hockey table: a mallet or the puck. Table coordinates, relative to the table bed
// centre: x along the long side from goal to goal, y along the short side.
struct TableBody
{
    Vector2 position;
    Vector2 velocity;
    float radius = 1.0f;
};

// What the table reports while it steps; the game plays the sounds, counts the statistic and posts the
// goal to its state machine.
class AirhockeyTableEvents
{
public:
    virtual ~AirhockeyTableEvents() = default;
    // Mallet 0 or 1 struck the puck; the volume is min(|J| / 20, 1) of the impulse J.
    virtual void OnPuckStruck(std::int32_t mallet, float volume) = 0;
    // The puck bounced off a wall; volume min(|velocity| / 20, 1).
    virtual void OnPuckBounced(float volume) = 0;
    // The puck went into the goal at negative x (side 0) or positive x (side 1).
    virtual void OnGoal(std::int32_t side) = 0;
};

// The two-dimensional air-hockey table: the two mallets (0 red, defending the goal at negative x and kept
// in the half x < 0; 1 blue, at positive x), the puck, and the rules that move them: the mallet drive law,
// the puck's magnetic pull on a human mallet, and the fixed step with mallet-puck impacts (puck mass 1,
// mallet mass 3), bounces off twelve slabs (the walls, the cut corners, the centre line for the mallets),
// goals, the out-of-field reset, friction and the foul clock's reset on the centre line. The field is
// |x| <= half field width, |y| <= half field height with the corners cut by the diagonal slabs. The
// tunables are read from the settings on every call.
//
//   AirhockeyTable table(info, &events);
//   table.PlaceForServe(0);
//   table.AccelerateMallet(0, AirhockeyTable::DIRECTION_POSITIVE_X, dt, 1.0f);
//   table.Step(1.0f / 60.0f);
class AirhockeyTable
{
public:
    static constexpr std::int32_t PUCK = 2;
    static constexpr std::int32_t SLABS = 12;
    // A body is simulated again after each bounce, at most this often in one step: a body wedged between
    // slabs (a mallet pressed into a corner) bounces in every pass, and the frame would never end.
    static constexpr std::int32_t MAX_PASSES = 8;
    static constexpr float FOUL_TIME = 15.0f;
    static constexpr float MALLET_FRICTION = 8.0f;
    static constexpr float PUCK_FRICTION = 2.0f;
    static constexpr float MALLET_MASS_RATIO = 0.33333334f;
    static constexpr float REDUCED_MASS_SUM = 1.3333334f;
    static constexpr float MALLET_REBOUND = 1.01f;
    static constexpr float SOUND_SPEED_SCALE = 20.0f;
    static constexpr float MAGNETISM_EPSILON = 1.1920929e-7f;
    static constexpr std::int32_t NO_SIDE = -1;

    enum Direction : std::int32_t
    {
        DIRECTION_POSITIVE_X = 0,
        DIRECTION_NEGATIVE_X = 1,
        DIRECTION_POSITIVE_Y = 2,
        DIRECTION_NEGATIVE_Y = 3,
    };

    static constexpr Vector2 MALLET_START[2] = {Vector2(-8.0f, -3.0f), Vector2(8.0f, 3.0f)};
    static constexpr Vector2 SERVE_POSITION[2] = {Vector2(-6.0f, -2.0f), Vector2(6.0f, 2.0f)};

    // Both kept by reference; events may be null.
    AirhockeyTable(const AirhockeyMiniGameInfo& info, AirhockeyTableEvents* events);

    // The settings to read from now on (kept by reference).
    void SetInfo(const AirhockeyMiniGameInfo& info) { m_info = &info; }

    // The radii from "Mallet Radius" and "Puck Radius".
    void TakeRadii();
    // Mallets at their starts and the puck at the serving side's spot, all at rest; foul clock 15, no last
    // hitter, no goal.
    void PlaceForServe(std::int32_t servingSide);
    // All three bodies at rest.
    void Freeze();

    // Whether mallet 1 is the computer's (its speed limit is then the AI velocity of the difficulty, and
    // it never jumps to the instant velocity).
    void SetComputerMallet(bool computer, std::int32_t difficulty);
    // The mallet drive law: changes the velocity component along the direction's axis. factor 1.0 for
    // buttons, 0 ... 1 for the computer and the pointer; it scales acceleration and braking.
    void AccelerateMallet(std::int32_t mallet, std::int32_t direction, float dt, float factor);
    // The puck's pull on a human mallet within "Magnetism Radius".
    void ApplyMagnetism(std::int32_t mallet, float dt);
    // Drives the mallet toward the point along both axes, each with the share of its distance
    // (the longer axis with factor 1), on an axis only where mallet and point differ.
    void DriveMalletTo(std::int32_t mallet, const Vector2& target, float dt);
    // The computer's turn for mallet 1: its target, driven toward it when more than 1.0 away, its speed
    // then capped at the AI velocity of the difficulty.
    void SteerComputerMallet(float dt);
    // One simulation step; nothing while a goal is pending.
    void Step(float dt);

    TableBody& GetBody(std::int32_t index) { return m_bodies[index]; }
    const TableBody& GetBody(std::int32_t index) const { return m_bodies[index]; }
    TableBody& GetPuck() { return m_bodies[PUCK]; }
    const TableBody& GetPuck() const { return m_bodies[PUCK]; }
    std::int32_t GetLastHitter() const { return m_lastHitter; }
    std::int32_t GetGoalSide() const { return m_goalSide; }
    float GetFoulClock() const { return m_foulClock; }
    void SetFoulClock(float seconds) { m_foulClock = seconds; }
    // The speed limit of the mallet's drive law.
    float GetSpeedLimit(std::int32_t mallet) const;
    // The unit normal of slab k (at k × 30°): (−cos a, −sin a).
    static const Vector2& GetSlabNormal(std::int32_t slab);
    // The slab's distance, u = −distance except 0 for the centre line of mallet 0 at 0° and mallet 1 at
    // 180°.
    float GetSlabOffset(std::int32_t body, std::int32_t slab) const;

private:
    void StrikePuck(std::int32_t mallet);
    // Moves one body with its bounces; true when the puck went into a goal.
    bool MoveBody(std::int32_t index, float dt);
    void ApplyFriction(TableBody& body, float deceleration, float dt);

    const AirhockeyMiniGameInfo* m_info;
    AirhockeyTableEvents* m_events;
    std::array<TableBody, 3> m_bodies;
    std::int32_t m_lastHitter = -1;
    std::int32_t m_goalSide = NO_SIDE;
    float m_foulClock = FOUL_TIME;
    bool m_computerMallet = false;
    std::int32_t m_difficulty = 1;
};

// Where the computer drives its mallet (mallet 1, defending positive x): round a puck that lies behind it
// (never on Easy), back to its defence point (W/3, 2W/3 or W on the centre axis by difficulty) while the
// puck is wholly in the other half or crosses fast, else at the puck.
Vector2 AirhockeyComputerTarget(const Vector2& mallet, const TableBody& puck, float halfFieldWidth,
                                float halfFieldHeight, std::int32_t difficulty);
