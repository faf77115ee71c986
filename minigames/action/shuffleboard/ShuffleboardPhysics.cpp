/*
 * Moves the discs through one fixed time step and lets them collide in the order in which they
 * touch. Step looks for the earliest impact in the time that remains, moves every disc up to that
 * moment, resolves the pair and searches again, then spends what is left. The table of collided
 * pairs ties these parts together: it is cleared at the start of a step, filled by Resolve and
 * skipped over by the search, so a pair collides at most once per step and the loop must end.
 */
#include "minigames/action/shuffleboard/ShuffleboardPhysics.h"

#include "audio/engine/SoundControl.h"
#include "minigames/action/shuffleboard/Disc.h"

#include <cmath>

namespace
{
float ShuffleboardGap(const Vector2& offset, const Vector2& closing, float t, float radius)
{
    // Only the relative motion counts, so one disc can be treated as standing still. The result is
    // negative when the discs overlap.
    return (offset + closing * t).Length() - 2.0f * radius;
}
} // namespace

ShuffleboardPhysics::Impact ShuffleboardPhysics::TimeOfImpact(const Vector2& pa, const Vector2& va, const Vector2& pb,
                                                              const Vector2& vb, float radius, float dt)
{
    const Vector2 offset = pb - pa;
    const Vector2 closing = vb - va;
    Impact impact;
    if (ShuffleboardGap(offset, closing, 0.0f, radius) < 0.0f)
    {
        impact.time = 0.0f;
        return impact;
    }
    // From here the discs are apart at 0 and overlap at dt, which the halving below depends on.
    // With an offset of 3, a closing speed of 10, a radius of 1 and a dt of 0.2 the gap goes from
    // 1 to -1, and the first midpoint, 0.1, is the contact.
    if (!(ShuffleboardGap(offset, closing, dt, radius) < 0.0f))
        return impact;
    float low = 0.0f;
    float high = dt;
    for (impact.midpoints = 1;; ++impact.midpoints)
    {
        const float t = (low + high) / 2.0f;
        const float gap = ShuffleboardGap(offset, closing, t, radius);
        // The cap on midpoints ends the search even if the tolerance is not reached; the last
        // midpoint then serves as the time.
        if (std::fabs(gap) <= CONTACT_TOLERANCE || impact.midpoints == MAX_MIDPOINTS)
        {
            impact.time = t;
            return impact;
        }
        if (gap >= 0.0f)
            low = t;
        else
            high = t;
    }
}

void ShuffleboardPhysics::Collide(const Vector2& pa, Vector2& va, const Vector2& pb, Vector2& vb)
{
    Vector2 normal = pa - pb;
    // Centres that nearly coincide give no usable direction, so a fixed one stands in for
    // normalizing a vector of almost no length.
    if (normal.Length() <= CONTACT_TOLERANCE)
        normal = Vector2(1.0f, 0.0f);
    else
        normal.Normalize();
    const Vector2 tangent(normal.y, -normal.x);
    const float aTangent = va.Dot(tangent);
    const float bTangent = vb.Dot(tangent);
    const float aNormal = va.Dot(normal);
    const float bNormal = vb.Dot(normal);
    // Discs of equal mass swap their speeds along the line of centres and keep those across it. A
    // disc at (0, 0) moving at (10, 3) into a resting one at (2, 0) leaves with (0, 3), and the
    // other with (10, 0).
    va = tangent * aTangent + normal * bNormal;
    vb = tangent * bTangent + normal * aNormal;
}

float ShuffleboardPhysics::ImpactStrength(const Vector2& va, const Vector2& vb, float maxVelocity)
{
    const float mean = (va.Length() + vb.Length()) / 2.0f;
    // A top speed of 0 would divide by zero: such an impact sounds at full strength.
    return maxVelocity > 0.0f ? mean / maxVelocity : 1.0f;
}

std::int32_t ShuffleboardPhysics::ImpactSoundIndex(float k)
{
    // The index does not rise with strength: 0.4 gives 2, 0.25 gives 1, 0.15 gives 0, and 0.1 or
    // less gives 3.
    if (k > 0.3f)
        return 2;
    if (k > 0.2f)
        return 1;
    if (k > 0.1f)
        return 0;
    return 3;
}

bool ShuffleboardPhysics::AllDiscsAtRest() const
{
    for (const Disc* disc : m_discs)
    {
        if (disc != nullptr && disc->active && disc->IsMoving())
            return false;
    }
    return true;
}

bool ShuffleboardPhysics::FindFirstCollision(float dt, std::int32_t& a, std::int32_t& b, float& time) const
{
    bool found = false;
    const float radius = Disc::GetRadius();
    for (std::int32_t first = 0; first < DISCS; ++first)
    {
        const Disc* one = m_discs[first];
        if (one == nullptr || !one->active)
            continue;
        for (std::int32_t second = first + 1; second < DISCS; ++second)
        {
            const Disc* other = m_discs[second];
            if (other == nullptr || !other->active || m_collided[first][second])
                continue;
            const Impact impact = TimeOfImpact(one->position, one->velocity, other->position, other->velocity, radius, dt);
            // Only a strictly earlier impact replaces the one found, so of two at the same time
            // the pair with the lower indices goes first.
            if (impact.time == NO_IMPACT || (found && !(impact.time < time)))
                continue;
            found = true;
            a = first;
            b = second;
            time = impact.time;
        }
    }
    return found;
}

void ShuffleboardPhysics::Resolve(std::int32_t a, std::int32_t b)
{
    Disc& one = *m_discs[a];
    Disc& other = *m_discs[b];
    Collide(one.position, one.velocity, other.position, other.velocity);
    PlayImpactSound(one, other);
    // A disc not yet shot never moves, so it gives up what the exchange handed it (else it would never
    // come to rest and the shot would never end); the sound above follows the exchange itself.
    for (Disc* disc : {&one, &other})
    {
        if (!disc->shot)
            disc->velocity = Vector2(0.0f, 0.0f);
    }
    // Without this mark the pair, still touching, could be found again at time 0 and hold the loop
    // in Step. The search only asks for pairs with the lower index first, so one half of the table
    // is enough.
    m_collided[a][b] = true;
    ++m_impactCount;
}

void ShuffleboardPhysics::PlayImpactSound(const Disc& a, const Disc& b)
{
    const float k = ImpactStrength(a.velocity, b.velocity, m_maxVelocity);
    if (SoundControl* sound = m_impactSounds[ImpactSoundIndex(k)])
    {
        sound->SetVolume(k);
        sound->Play();
    }
}

void ShuffleboardPhysics::StepAll(float dt)
{
    for (Disc* disc : m_discs)
    {
        if (disc != nullptr)
            disc->Step(dt);
    }
}

bool ShuffleboardPhysics::Step(float dt)
{
    for (std::array<bool, DISCS>& row : m_collided)
        row.fill(false);
    float remaining = dt;
    std::int32_t a = 0;
    std::int32_t b = 0;
    float time = 0.0f;
    while (FindFirstCollision(remaining, a, b, time) && time >= 0.0f)
    {
        // The discs must stand at the point of contact before Resolve reads the line between their
        // centres. With a step of 0.02 and an impact at 0.005, 0.015 remains for the next search.
        StepAll(time);
        Resolve(a, b);
        remaining -= time;
    }
    StepAll(remaining);
    return AllDiscsAtRest();
}
