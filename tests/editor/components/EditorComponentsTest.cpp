/*
 * Tests the editor's value components, their owner ids and the shape that picks objects by ray or
 * volume. The values carry a change flag with rules of their own for setting, taking and
 * resetting. The shape holds only its kind and extents and asks the current component lookup for
 * its owner's position and scale, so the shape tests install a lookup for one owner first. That
 * lookup is global state: it has to be put back, since the last test relies on the default one.
 */
#include "editor/components/EditorComponentLookup.h"
#include "editor/components/EditorIntersectionFunctor.h"
#include "editor/components/EditorValueComponents.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Ray3.h"
#include "render/cameras/Frustum.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The one owner OwnerLookup answers for; another id, such as 8, finds no components.
constexpr EditorObjectId kPicked{7};

TEST(EditorObjectId, NoneSetClearAndUnsignedOrder)
{
    EditorObjectId id;
    EXPECT_TRUE(id.IsNone());
    // As a signed number this would be negative and sort before 1, so the comparisons below tell
    // the two orders apart.
    id.Set(0x80000000u);
    EXPECT_EQ(id.Get(), 0x80000000u);
    EXPECT_TRUE(EditorObjectId(1) < id) << "the order is unsigned";
    EXPECT_TRUE(id > EditorObjectId(1));
    EXPECT_FALSE(id == EditorObjectId(1));
    id.Clear();
    EXPECT_EQ(id, EditorObjectId());
}

TEST(EditorComponents, AValueIsChangedFromConstructionUntilTaken)
{
    EditorPosition3D position(kPicked);
    EXPECT_EQ(position.GetOwner(), kPicked);
    EXPECT_TRUE(position.IsChanged());
    bool changed = false;
    EXPECT_EQ(position.Take(changed), Vector3(0, 0, 0));
    EXPECT_TRUE(changed);
    position.Take(changed);
    EXPECT_FALSE(changed);

    position.Set(Vector3(1, 2, 3));
    EXPECT_TRUE(position.IsChanged());
    position.ClearChanged();
    // The flag marks that Set was called and does not compare old with new.
    position.Set(position.Get());
    EXPECT_TRUE(position.IsChanged()) << "setting the value itself still counts";
    EXPECT_EQ(position.Get(), Vector3(1, 2, 3));
}

TEST(EditorComponents, ResetRestoresTheStartValueWithoutTouchingTheFlag)
{
    EditorPosition3D position(kPicked);
    EditorScale3D scale(kPicked);
    // A new scale is zero, unlike its reset value of one, so a freshly made component needs Reset
    // before it has a usable size.
    EXPECT_EQ(scale.Get(), Vector3(0, 0, 0));
    position.Set(Vector3(4, 5, 6));
    position.ClearChanged();
    position.Reset();
    scale.Reset();
    EXPECT_EQ(position.Get(), Vector3(0, 0, 0));
    EXPECT_FALSE(position.IsChanged());
    EXPECT_EQ(scale.Get(), Vector3(1, 1, 1));
    EXPECT_TRUE(scale.IsChanged());
}

TEST(EditorComponents, AScreenPositionIsAlwaysTakenAsUnchanged)
{
    EditorPosition2D position(kPicked);
    position.Set(Vector2(3, 4));
    EXPECT_TRUE(position.IsChanged());
    // Starts as true so that the false below must have been written by Take. The component's own
    // flag stays raised all the same.
    bool changed = true;
    EXPECT_EQ(position.Take(changed), Vector2(3, 4));
    EXPECT_FALSE(changed);
    EXPECT_TRUE(position.IsChanged());
}

TEST(EditorComponents, ASelectionChangesAndReadsOnlyWhileSelectable)
{
    EditorSelection selection(kPicked);
    EXPECT_TRUE(selection.IsSelectable());
    selection.SetValue(3);
    EXPECT_EQ(selection.GetValue(), 3);

    selection.ClearChanged();
    selection.SetSelectable(false);
    // Dropped because the selection is not selectable. The 3 set earlier is kept but hidden, and
    // reads give 0 meanwhile.
    selection.SetValue(9);
    EXPECT_FALSE(selection.IsChanged());
    EXPECT_EQ(selection.GetValue(), 0);
    bool changed = true;
    // While not selectable, TakeValue does not write to its argument, so callers must give it a
    // value beforehand.
    EXPECT_EQ(selection.TakeValue(changed), 0);
    EXPECT_TRUE(changed) << "left alone";

    selection.SetSelectable(true);
    // The stored 3 shows again, and the refused 9 raised no flag.
    EXPECT_EQ(selection.TakeValue(changed), 3);
    EXPECT_FALSE(changed);
    int settings = 0;
    selection.SetObject(&settings);
    selection.Reset();
    EXPECT_EQ(selection.GetObject(), nullptr);
    EXPECT_EQ(selection.GetValue(), 0);
}

// A lookup that knows the components of one owner.
class OwnerLookup : public EditorComponentLookup
{
public:
    // Remembers the lookup it replaces and the destructor puts it back, so instances must end in
    // the reverse order of their making.
    OwnerLookup() : m_previous(GetInstance()) { SetInstance(this); }
    ~OwnerLookup() override { SetInstance(m_previous); }
    OwnerLookup(const OwnerLookup&) = delete;
    OwnerLookup& operator=(const OwnerLookup&) = delete;

    EditorComponent* FindComponent(EditorObjectId owner, EditorComponentClass kind) override
    {
        if (owner != kPicked)
            return nullptr;
        if (kind == EditorComponentClass::Position3D)
            return &position;
        // Scale can be withheld through hasScale to stand for an owner that has only a position.
        // The pointers lead into this object and end with it.
        return kind == EditorComponentClass::Scale3D && hasScale ? &scale : nullptr;
    }

    EditorPosition3D position{kPicked};
    EditorScale3D scale{kPicked};
    bool hasScale = true;

private:
    EditorComponentLookup* m_previous;
};

// Answers with fixed results and counts its calls.
class FixedTest : public EditorIntersectionTest
{
public:
    bool RayTest(const Ray3&, float& distance) override
    {
        ++rayCalls;
        distance = 42.0f;
        return true;
    }
    bool VolumeTest(const Frustum&) override
    {
        ++volumeCalls;
        return false;
    }
    int rayCalls = 0;
    int volumeCalls = 0;
};

// Depth 0 to 10 along z, x and y from -1 to 1.
Frustum UnitVolume()
{
    Frustum frustum;
    frustum.Update(Matrix4::Identity, Matrix4::Orthographic(-1.0f, 1.0f, 1.0f, -1.0f, 0.0f, 10.0f));
    return frustum;
}

TEST(EditorIntersectionFunctor, BoundingRadiusByKind)
{
    EditorIntersectionFunctor shape(kPicked);
    // The radius depends on the kind: the box gives its largest extent, 5, the sphere its x
    // extent, 2, and a custom shape 1 whatever the extents.
    shape.SetExtents(Vector3(2, 5, 3));
    EXPECT_FLOAT_EQ(shape.GetBoundingRadius(), 5.0f);
    shape.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
    EXPECT_FLOAT_EQ(shape.GetBoundingRadius(), 2.0f);
    FixedTest custom;
    shape.SetCustomTest(&custom);
    EXPECT_EQ(shape.GetKind(), EditorIntersectionFunctor::KIND_CUSTOM);
    EXPECT_FLOAT_EQ(shape.GetBoundingRadius(), 1.0f);
    shape.Reset();
    EXPECT_EQ(shape.GetKind(), EditorIntersectionFunctor::KIND_BOX);
    EXPECT_EQ(shape.GetExtents(), Vector3(1, 1, 1));
}

TEST(EditorIntersectionFunctor, ACustomShapeForwardsBothTests)
{
    EditorIntersectionFunctor shape(kPicked);
    FixedTest custom;
    shape.SetCustomTest(&custom);
    float distance = 0.0f;
    // The two fixed answers differ, true for the ray and false for the volume, so a mix-up of the
    // calls would show.
    EXPECT_TRUE(shape.RayTest(Ray3(), distance));
    EXPECT_FLOAT_EQ(distance, 42.0f);
    EXPECT_FALSE(shape.VolumeTest(UnitVolume()));
    EXPECT_EQ(custom.rayCalls, 1);
    EXPECT_EQ(custom.volumeCalls, 1);
}

TEST(EditorIntersectionFunctor, TheSphereIsCentredOnTheOwnersPosition)
{
    OwnerLookup lookup;
    lookup.position.Set(Vector3(0, 0, 5));
    EditorIntersectionFunctor shape(kPicked);
    shape.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
    shape.SetExtents(Vector3(1, 0, 0));

    float distance = -1.0f;
    EXPECT_TRUE(shape.RayTest(Ray3(Vector3(0, 0, 0), Vector3(0, 0, 1)), distance));
    // The centre lies at depth 5 and the radius is 1, so the ray enters at 5 - 1 = 4.
    EXPECT_FLOAT_EQ(distance, 4.0f);
    // This ray runs parallel to the first, 3 beside the centre and so outside the radius of 1.
    EXPECT_FALSE(shape.RayTest(Ray3(Vector3(3, 0, 0), Vector3(0, 0, 1)), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f) << "a miss leaves the distance";

    EXPECT_TRUE(shape.VolumeTest(UnitVolume()));
    // The sphere now spans depths 19 to 21, wholly behind the volume's end at 10.
    lookup.position.Set(Vector3(0, 0, 20));
    EXPECT_FALSE(shape.VolumeTest(UnitVolume()));
    // The centre is outside, but the sphere spans x from 0.5 to 2.5 and so crosses the side at 1.
    lookup.position.Set(Vector3(1.5f, 0, 5)) ;
    EXPECT_TRUE(shape.VolumeTest(UnitVolume())) << "crossing a plane counts";

    EditorIntersectionFunctor stranger(EditorObjectId(8));
    stranger.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
    // A radius of 100 would reach both the ray and the volume from anywhere near, so the misses
    // come from the owner having no position.
    stranger.SetExtents(Vector3(100, 0, 0));
    EXPECT_FALSE(stranger.RayTest(Ray3(Vector3(0, 0, 0), Vector3(0, 0, 1)), distance));
    EXPECT_FALSE(stranger.VolumeTest(UnitVolume()));
}

TEST(EditorIntersectionFunctor, TheBoxNeedsTheOwnersPositionAndScale)
{
    OwnerLookup lookup;
    lookup.position.Set(Vector3(0, 0, 5));
    lookup.scale.Set(Vector3(1, 1, 2));
    EditorIntersectionFunctor shape(kPicked);
    shape.Reset();

    float distance = 0.0f;
    EXPECT_TRUE(shape.RayTest(Ray3(Vector3(0, 0, 0), Vector3(0, 0, 1)), distance));
    // Extent 1 times scale 2 gives a half depth of 2, which puts the near face at 5 - 2 = 3.
    EXPECT_FLOAT_EQ(distance, 3.0f) << "the box reaches 1 x 2 towards the ray";
    EXPECT_TRUE(shape.VolumeTest(UnitVolume()));

    // The position is still found, so the misses below are due to the scale alone.
    lookup.hasScale = false;
    EXPECT_FALSE(shape.RayTest(Ray3(Vector3(0, 0, 0), Vector3(0, 0, 1)), distance));
    EXPECT_FALSE(shape.VolumeTest(UnitVolume()));
}

TEST(EditorIntersectionFunctor, TheGamesLookupFindsNothingSoNothingIsHit)
{
    // No OwnerLookup is alive here, so this asks the default lookup. A shape without its owner's
    // components counts as missed, however large it is.
    EXPECT_EQ(EditorComponentLookup::Current().Find<EditorPosition3D>(kPicked), nullptr);
    EditorIntersectionFunctor sphere(kPicked);
    sphere.SetKind(EditorIntersectionFunctor::KIND_SPHERE);
    sphere.SetExtents(Vector3(100, 100, 100));
    EditorIntersectionFunctor box(kPicked);
    box.Reset();
    float distance = 0.0f;
    for (EditorIntersectionFunctor* shape : {&sphere, &box})
    {
        EXPECT_FALSE(shape->RayTest(Ray3(), distance));
        EXPECT_FALSE(shape->VolumeTest(UnitVolume()));
    }
}
} // namespace
