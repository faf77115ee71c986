#pragma once

#include "foundation/math/Vector2.h"

#include <array>
#include <cstdint>

class Disc;
class SoundControl;

// The shuffleboard's disc physics in fixed steps: friction and motion per disc (Disc::Step) and exact
// disc-to-disc collision times. A step looks for the earliest impact within the remaining time among the
// pairs of active discs that have not yet collided in this step (pairs in index order, the first found
// winning a tie), moves every disc to it, resolves it (equal masses, elastic: the velocities' normal
// parts are exchanged, their tangential parts kept), plays the impact sound and repeats; then moves every
// disc by the rest of the step. There are no walls. An impact leaves a disc that has not been shot at
// rest: such a disc never moves, and carries no velocity into later impacts or the rest test. A step
// allocates nothing.
//
// The physics (the step, the first collision, the rest test and the impact sound) is a class of its own
// rather than operations of the game, by our rule of small files with one purpose: the game class holds
// the flow of a match, and the disc physics, a job of its own, lives here, where it is tested on plain
// discs without a loaded game.
//
//   ShuffleboardPhysics physics;
//   physics.SetDiscs(discs);                 // eight discs the caller keeps
//   if (physics.Step(1.0f / 60.0f)) ...      // all discs in play rest
class ShuffleboardPhysics
{
public:
    static constexpr std::int32_t DISCS = 8;
    static constexpr std::int32_t IMPACT_SOUNDS = 4;
    // Reported for no impact within the time.
    static constexpr float NO_IMPACT = -3.4028235e38f;
    static constexpr float CONTACT_TOLERANCE = 1e-6f;
    static constexpr std::int32_t MAX_MIDPOINTS = 27;
    static constexpr const char* IMPACT_SOUND_FILES[IMPACT_SOUNDS] = {"sfx_puck_hit_01.wav", "sfx_puck_hit_02.wav",
                                                                      "sfx_puck_hit_03.wav", "sfx_puck_hit_04.wav"};

    struct Impact
    {
        // In [0, dt], or NO_IMPACT.
        float time = NO_IMPACT;
        // The bisection's midpoints computed (0 when the discs touch at the start or never meet).
        std::int32_t midpoints = 0;
    };
    // When within dt the discs of radius R at pa, pb moving with va, vb come to touch:
    // g(t) = |(pb - pa) + (vb - va) t| - 2R; 0 when g(0) < 0; bisection on [0, dt] when g(dt) < 0, taking
    // the later half while g >= 0, until |g| <= CONTACT_TOLERANCE or the MAX_MIDPOINTS-th midpoint.
    static Impact TimeOfImpact(const Vector2& pa, const Vector2& va, const Vector2& pb, const Vector2& vb, float radius,
                               float dt);
    // The elastic collision of equal masses along n = normalise(pa - pb) ((1, 0) for coincident centres).
    static void Collide(const Vector2& pa, Vector2& va, const Vector2& pb, Vector2& vb);
    // Which impact sample sounds for the mean speed after an impact, k = ((|va| + |vb|) / 2) / maxVelocity:
    // above 0.3 sample 2 ("_03"), above 0.2 sample 1, above 0.1 sample 0, else sample 3 ("_04").
    static std::int32_t ImpactSoundIndex(float k);
    static float ImpactStrength(const Vector2& va, const Vector2& vb, float maxVelocity);

    void SetDiscs(const std::array<Disc*, DISCS>& discs) { m_discs = discs; }
    // The four impact controls in file order (any may be null); each is restarted on its impact.
    void SetImpactSounds(const std::array<SoundControl*, IMPACT_SOUNDS>& sounds) { m_impactSounds = sounds; }
    void SetMaxVelocity(float maxVelocity) { m_maxVelocity = maxVelocity; }

    // One step of dt; true when every active disc rests afterwards.
    bool Step(float dt);
    // The earliest impact within dt among the active pairs not yet collided in this step; false for none.
    bool FindFirstCollision(float dt, std::int32_t& a, std::int32_t& b, float& time) const;
    bool AllDiscsAtRest() const;
    // Impacts resolved since construction.
    std::int32_t GetImpactCount() const { return m_impactCount; }

private:
    void Resolve(std::int32_t a, std::int32_t b);
    // The impact sample of the discs' mean speed after their exchange, restarted at volume k.
    void PlayImpactSound(const Disc& a, const Disc& b);
    void StepAll(float dt);

    std::array<Disc*, DISCS> m_discs{};
    std::array<SoundControl*, IMPACT_SOUNDS> m_impactSounds{};
    // The pairs that collided in the current step.
    std::array<std::array<bool, DISCS>, DISCS> m_collided{};
    float m_maxVelocity = 50.0f;
    std::int32_t m_impactCount = 0;
};
