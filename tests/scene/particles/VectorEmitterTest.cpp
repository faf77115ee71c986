/*
 * Tests the point, box, sphere and circle emitters and the helpers that create them, tell their
 * kind and change it. Scripted draws pin exact points, which also fixes the order in which an
 * emitter consumes its draws, while a seeded run checks that many samples stay within a shape. The
 * last test covers the owning slot and the two directions of copying, which differ in whether the
 * key goes along.
 */
#include "scene/particles/BoxEmitter.h"
#include "scene/particles/CircleEmitter.h"
#include "scene/particles/PointEmitter.h"
#include "scene/particles/SphereEmitter.h"
#include "scene/particles/VectorEmitterFactory.h"
#include "tests/foundation/math/MathExpectations.h"
#include "tests/scene/particles/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// The centre has three different coordinates, so a sample taken in the wrong plane or offset along
// the wrong axis gives a different point.
std::unique_ptr<CircleEmitter> Circle(float radius, std::int32_t plane, bool filled, float ringWidth, float height)
{
    auto circle = std::make_unique<CircleEmitter>(Vector3(1.0f, 2.0f, 3.0f), radius);
    circle->SetPlane(plane);
    circle->SetFilled(filled);
    circle->SetRingWidth(ringWidth);
    circle->SetHeight(height);
    return circle;
}
} // namespace

// Each case scripts the uniform draws in the order the emitter takes them and states the point.
TEST(VectorEmitterTest, ScriptedDrawsGiveFixedPoints)
{
    // A circle takes three draws: the angle, then the ring width or the distance from the centre
    // when filled, then the height. Angle 0 points along +y in plane x, along +z in plane y and
    // along +x in plane z. Plane number 5 matches none of these and yields the centre, yet the
    // three draws are still consumed.
    struct Case
    {
        const char* name;
        std::shared_ptr<VectorEmitter> emitter;
        std::vector<float> draws;
        Vector3 expected;
    } const cases[] = {
        {"point", std::make_shared<PointEmitter>(Vector3(1.0f, 2.0f, 3.0f)), {}, {1.0f, 2.0f, 3.0f}},
        // s = -1, 0, 0.5 for x, y, z.
        {"box", std::make_shared<BoxEmitter>(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 4.0f)),
         {0.0f, 0.5f, 0.75f}, {0.0f, 0.0f, 2.0f}},
        // phi = 0.75 * 2pi - pi = pi/2 first, then theta = 0.5 * pi: the +y pole of the equator.
        {"sphere", std::make_shared<SphereEmitter>(Vector3(1.0f, 2.0f, 3.0f), 2.0f), {0.75f, 0.5f}, {1.0f, 4.0f, 3.0f}},
        // theta = 0: the +z pole, whatever phi is.
        {"sphere pole", std::make_shared<SphereEmitter>(Vector3::Zero, 2.0f), {0.3f, 0.0f}, {0.0f, 0.0f, 2.0f}},
        // alpha = pi/2, ring width 2 with s = 0.5 widens to 1.5, height 4 with s = -0.5 lowers by 1.
        {"ring plane y", Circle(1.0f, CircleEmitter::PLANE_Y, false, 2.0f, 4.0f), {0.25f, 0.75f, 0.25f},
         {2.5f, 1.0f, 3.0f}},
        {"ring plane x", Circle(1.0f, CircleEmitter::PLANE_X, false, 0.0f, 0.0f), {0.0f, 0.5f, 0.5f},
         {1.0f, 3.0f, 3.0f}},
        {"ring plane z", Circle(1.0f, CircleEmitter::PLANE_Z, false, 0.0f, 0.0f), {0.0f, 0.5f, 0.5f},
         {2.0f, 2.0f, 3.0f}},
        // Filled: radius 2 with u2 = 0.5 lies at 2 * 0.25 = 0.5 from the centre.
        {"disc", Circle(2.0f, CircleEmitter::PLANE_Y, true, 0.0f, 0.0f), {0.0f, 0.5f, 0.5f}, {1.0f, 2.0f, 3.5f}},
        {"other plane", Circle(1.0f, 5, false, 0.0f, 0.0f), {0.25f, 0.5f, 0.5f}, {1.0f, 2.0f, 3.0f}},
    };
    ScriptedRandomScope random;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        random->Script(c.draws);
        // The tolerance absorbs rounding in the sines and cosines of multiples of pi.
        EXPECT_TRUE(Near(c.emitter->Sample(), c.expected, 1e-5f));
        // Script replaces any leftover draws, so a case that consumed too few has to be caught
        // before the next one starts.
        EXPECT_EQ(random->Remaining(), 0u);
    }
}

TEST(VectorEmitterTest, BoxAndUnitRingStayInTheirShapesOnTheSeededSequence)
{
    // No scripted scope is active here, so this seeds the installed generator and makes the
    // thousand samples repeatable.
    g_randomGenerator->SetSeed(43);
    const BoxEmitter box(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 1.0f));
    const std::unique_ptr<CircleEmitter> ring = Circle(1.0f, CircleEmitter::PLANE_Y, false, 0.0f, 0.0f);
    for (int i = 0; i < 1000; ++i)
    {
        const Vector3 p = box.Sample();
        // The size acts as a half extent around the position: x is 1 + s with s in [-1, 1), hence
        // [0, 2) with the upper end excluded.
        ASSERT_TRUE(p.x >= 0.0f && p.x < 2.0f && p.y >= -1.0f && p.y < 1.0f && p.z >= -1.0f && p.z < 1.0f);
        const Vector3 offset = ring->Sample() - Vector3(1.0f, 2.0f, 3.0f);
        ASSERT_EQ(offset.y, 0.0f);
        // Ring width 0 leaves the radius at 1, so the squared distance in the xz plane is 1.
        ASSERT_NEAR(offset.x * offset.x + offset.z * offset.z, 1.0f, 1e-5f);
    }
}

TEST(VectorEmitterTest, KindsCopiesAndCorners)
{
    for (std::int32_t kind : {VECTOR_EMITTER_POINT, VECTOR_EMITTER_BOX, VECTOR_EMITTER_SPHERE, VECTOR_EMITTER_CIRCLE})
        EXPECT_EQ(GetVectorEmitterKind(CreateVectorEmitter(kind).get()), kind);
    // An unknown kind falls back to a point.
    EXPECT_EQ(GetVectorEmitterKind(CreateVectorEmitter(9).get()), VECTOR_EMITTER_POINT);
    // An object that is no vector emitter has its own answer, distinct from the four kinds.
    const Object plain;
    EXPECT_EQ(GetVectorEmitterKind(&plain), VECTOR_EMITTER_NONE);

    std::unique_ptr<VectorEmitter> slot = CreatePointEmitter(Vector3::Zero);
    EXPECT_FALSE(ChangeVectorEmitterKind(slot, VECTOR_EMITTER_POINT));
    EXPECT_TRUE(ChangeVectorEmitterKind(slot, VECTOR_EMITTER_SPHERE));
    EXPECT_EQ(GetVectorEmitterKind(slot.get()), VECTOR_EMITTER_SPHERE);
    DeleteVectorEmitter(slot);
    EXPECT_EQ(slot, nullptr);
    // An emptied slot has no kind to match, so even a point counts as a change.
    EXPECT_TRUE(ChangeVectorEmitterKind(slot, VECTOR_EMITTER_POINT));
    EXPECT_EQ(GetVectorEmitterKind(slot.get()), VECTOR_EMITTER_POINT);

    BoxEmitter box;
    box.SetCorners({1.0f, 1.0f, 1.0f}, {2.0f, 4.0f, 6.0f});
    box.SetKey(5);
    BoxEmitter copy;
    copy.CopyFrom(box);
    // CopyFrom takes the key along with the values.
    EXPECT_EQ(copy.GetKey(), 5);
    EXPECT_EQ(copy.GetPosition(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(copy.GetSize(), Vector3(1.0f, 3.0f, 5.0f));

    // CopyTo gives values only; across kinds only the position.
    SphereEmitter sphere(Vector3::Zero, 3.0f);
    box.CopyTo(sphere);
    // The box has key 5, so 0 shows that the key stayed behind.
    EXPECT_EQ(sphere.GetKey(), 0);
    EXPECT_EQ(sphere.GetPosition(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(sphere.GetRadius(), 3.0f);
}
