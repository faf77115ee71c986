/*
 * Checks how bindings enter, move within and leave the two rings that link them, one per model
 * instance and one per control. The inherited fixture supplies the instance, the controls and
 * bindings whose callbacks write to `calls`; the helpers here flatten a ring into a vector so that
 * a test can compare its whole order. A typical test changes a ring by creating, relinking or
 * freeing a binding, then reads the rings and the call list. The remaining tests cover making
 * instances, on one thread or two, and the mirror cache, judged by captured log messages and
 * recorded allocations.
 */
#include "animation/control/Control.h"
#include "animation/control/ControlLifetime.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "modelfile/runtime/RuntimeLog.h"
#include "tests/animation/instance/InstanceTestFixture.h"
#include "tests/animation/instance/RecordingBindingKind.h"
#include "tests/animation/pose/PoseTestSupport.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"
#include "tests/support/animation/AnimationRecordFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <thread>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace animation_fixtures;
using namespace instance_testing;

namespace
{
class ModelInstanceTest : public InstanceTest
{
protected:
    // Walks the instance's ring to its null end, so bindings that do not contribute are listed
    // too, unlike a walk with FirstActiveModelBinding and NextActiveModelBinding.
    std::vector<gr2_model_control_binding*> ModelRing(const gr2_model_instance& target) const
    {
        std::vector<gr2_model_control_binding*> ring;
        for (gr2_model_control_binding* b = FirstModelBinding(target); b != nullptr; b = NextModelBinding(*b))
            ring.push_back(b);
        return ring;
    }

    // The control's ring is circular and its head is a bare set of links with no binding around
    // it, so the walk starts after the head and stops on returning to it. Each link is turned back
    // into the binding that holds it.
    static std::vector<gr2_model_control_binding*> ControlRing(gr2_control& control)
    {
        std::vector<gr2_model_control_binding*> ring;
        ControlBindingLinks* head = &GetControlBindingListHead(control);
        for (ControlBindingLinks* at = head->Next; at != head; at = at->Next)
            ring.push_back(ModelControlBindingOf(at));
        return ring;
    }

    // Looks for the address in the list of controls and does not read through the pointer, since
    // the tests also ask about controls that have been destroyed.
    static bool ControlIsLive(const gr2_control* control)
    {
        for (gr2_control* at = ControlListFirst(); at != ControlListSentinel(); at = ControlListNext(at))
            if (at == control)
                return true;
        return false;
    }
};

TEST_F(ModelInstanceTest, InstanceCachesItsModelsSkeleton)
{
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(instance) % 16, 0u);
    EXPECT_EQ(GetSourceModel(instance), source);
    EXPECT_EQ(GetSourceSkeleton(instance), rig);
    EXPECT_EQ(instance->CachedBones, rig->Bones);
    EXPECT_EQ(instance->CachedBoneCount, 5);
    EXPECT_EQ(instance->MirrorTransformCache, nullptr);
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
}

TEST_F(ModelInstanceTest, ModelWithoutSkeletonIsRefused)
{
    CapturedRuntimeLog log;
    EXPECT_EQ(InstantiateModel(records.Model(nullptr)), nullptr);
    EXPECT_EQ(InstantiateModel(nullptr), nullptr);
    // Each of the two refused calls logs the message once: a model with no skeleton, then no model
    // at all.
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));
}

TEST_F(ModelInstanceTest, ContributingBindingsStandFirstAndWalksStopAtTheOthers)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& idle = Kind("idle");
    RecordingBindingKind::Behaviour& b = Kind("B");
    gr2_control* idleControl = Control(0.0f);
    gr2_model_control_binding* bindingA = Bind(Control(), a);
    gr2_model_control_binding* bindingIdle = Bind(idleControl, idle);
    gr2_model_control_binding* bindingB = Bind(Control(), b);
    // A contributing binding goes to the front and an idle one to the back: A gives {A}, idle
    // gives {A, idle}, and B gives {B, A, idle}.
    EXPECT_EQ(ModelRing(*instance), (std::vector{bindingB, bindingA, bindingIdle}));
    EXPECT_EQ(FirstActiveModelBinding(*instance), bindingB);
    // The binding after A is idle, at weight 0, so the active walk ends there although the ring
    // goes on.
    EXPECT_EQ(NextActiveModelBinding(*bindingA), nullptr);

    // Setting the weight is not enough to move the binding; the relink does that. Passing true
    // puts it at the front, and passing false puts it at the back.
    idleControl->BlendWeight = 0.5f;
    RelinkModelControlBinding(bindingIdle, true);
    EXPECT_EQ(ModelRing(*instance), (std::vector{bindingIdle, bindingB, bindingA}));
    RelinkModelControlBinding(bindingB, false);
    EXPECT_EQ(ModelRing(*instance), (std::vector{bindingIdle, bindingA, bindingB}));
}

TEST_F(ModelInstanceTest, ControlRingHoldsItsBindingsNewestFirst)
{
    gr2_model_instance* other = InstantiateModel(source);
    RecordingBindingKind::Behaviour& first = Kind("first");
    RecordingBindingKind::Behaviour& second = Kind("second");
    gr2_control* control = Control();
    gr2_model_control_binding* one = Bind(control, first);
    gr2_model_control_binding* two = Bind(control, second, other);
    EXPECT_EQ(ControlRing(*control), (std::vector{two, one}));
    EXPECT_EQ(one->ControlLinks.Control, control);
    EXPECT_EQ(two->ModelInstance, other);
    EXPECT_EQ(one->Callbacks, &RecordingBindingKind::Callbacks);
    EXPECT_EQ(one->KindData[KindMarkerWord], RecordingBindingKind::KindMarker);

    // Freeing an instance frees its bindings, which must also leave the ring of a control that
    // lives on. Only the binding on the fixture's own instance remains.
    FreeModelInstance(other);
    EXPECT_EQ(ControlRing(*control), (std::vector{one}));
    EXPECT_EQ(calls.back(), "release second");
}

TEST_F(ModelInstanceTest, FailedInitialisationLeavesBothRingsAsTheyWere)
{
    RecordingBindingKind::Behaviour& kept = Kind("kept");
    RecordingBindingKind::Behaviour& failing = Kind("failing");
    // Makes the Initialize callback return false after it has recorded its call, so creation fails
    // midway.
    failing.initializes = false;
    gr2_control* control = Control();
    gr2_model_control_binding* existing = Bind(control, kept);
    CapturedRuntimeLog log;

    EXPECT_EQ(Bind(control, failing), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"CreateModelControlBinding: unable to initialize binding"});
    EXPECT_EQ(log.Entries().at(0).type, RuntimeLogType::Error);
    EXPECT_EQ(ModelRing(*instance), std::vector{existing});
    EXPECT_EQ(ControlRing(*control), std::vector{existing});
    // ModelRing follows the ring in one direction only, so the backward links are checked here.
    // With one binding left, it and the sentinel must point at each other; the control's ring head
    // is checked in the same way.
    EXPECT_EQ(existing->ModelPrev, &instance->BindingSentinel);
    EXPECT_EQ(instance->BindingSentinel.ModelPrev, existing);
    EXPECT_EQ(GetControlBindingListHead(*control).Prev, &existing->ControlLinks);
    // No "release failing" follows: a binding whose initialisation failed is not passed to the
    // release callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"initialize kept", "initialize failing"}));
}

TEST_F(ModelInstanceTest, FreeingBindingsReleasesThemAndControlsThatGoWithTheirLast)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& b = Kind("B");
    RecordingBindingKind::Behaviour& c = Kind("C");
    gr2_control* shared = Control();
    gr2_control* own = Control();
    Bind(shared, a);
    Bind(own, b);
    gr2_model_instance* other = InstantiateModel(source);
    Bind(shared, c, other);
    // From here the control is destroyed with its last binding, so it must leave the fixture's
    // list or the destructor would destroy it a second time. pop_back removes the right one
    // because `own` was the last control made.
    DestroyControlWhenUnbound(own);
    controls.pop_back();

    FreeModelInstanceBindings(instance);
    EXPECT_EQ(FirstModelBinding(*instance), nullptr);
    EXPECT_FALSE(ControlIsLive(own));
    // `shared` still has a binding on the other instance and was not marked to go when unbound, so
    // it outlives the loss of A.
    EXPECT_TRUE(ControlIsLive(shared));
    calls.clear();

    FreeControlBindings(shared);
    EXPECT_EQ(calls, std::vector<std::string>{"release C"});
    EXPECT_EQ(FirstModelBinding(*other), nullptr);
    // Freeing the bindings from the control's side empties the ring of the other instance as well,
    // yet the control itself stays for the fixture to destroy.
    EXPECT_TRUE(ControlRing(*shared).empty());
    FreeModelInstance(other);
}

TEST_F(ModelInstanceTest, DestroyingOneBindingLeavesTheOthersOfBothRings)
{
    RecordingBindingKind::Behaviour& a = Kind("A");
    RecordingBindingKind::Behaviour& b = Kind("B");
    gr2_control* shared = Control();
    gr2_control* own = Control();
    gr2_model_control_binding* kept = Bind(shared, a);
    gr2_model_control_binding* last = Bind(own, b);
    gr2_model_instance* other = InstantiateModel(source);
    gr2_model_control_binding* gone = Bind(shared, b, other);
    DestroyControlWhenUnbound(own);
    // `own` now belongs to its last binding, so the fixture must not destroy it too.
    controls.pop_back();
    calls.clear();

    DestroyControlBinding(gone);
    EXPECT_EQ(calls, std::vector<std::string>{"release B"});
    EXPECT_EQ(FirstModelBinding(*other), nullptr);
    EXPECT_EQ(ControlRing(*shared), std::vector{kept});
    EXPECT_TRUE(ControlIsLive(shared));

    // The control marked to go with its last binding goes with it.
    DestroyControlBinding(last);
    EXPECT_FALSE(ControlIsLive(own));
    EXPECT_EQ(ModelRing(*instance), std::vector{kept});
    FreeModelInstance(other);
}

TEST_F(ModelInstanceTest, MirrorCacheIsAllocatedOnce)
{
    // The hooks are installed after the fixture has made its instance, so the only request they
    // see is the one for the cache.
    RecordingAllocationHooks allocations;
    CreateMirrorTransformCache(instance);
    gr2_transform* cache = instance->MirrorTransformCache;
    CreateMirrorTransformCache(instance);
    EXPECT_EQ(instance->MirrorTransformCache, cache);
    ASSERT_EQ(allocations.Requests().size(), 1u);
    // One transform for each of the rig's five bones.
    EXPECT_EQ(allocations.Requests()[0].size, 5 * sizeof(gr2_transform));
}

TEST_F(ModelInstanceTest, MirrorCacheFailureIsReported)
{
    RecordingAllocationHooks allocations;
    // Refuses requests from the first one on, so the cache allocation fails; the pointer must stay
    // null and the log must name the bone count.
    allocations.RefuseFrom(0);
    CapturedRuntimeLog log;
    CreateMirrorTransformCache(instance);
    EXPECT_EQ(instance->MirrorTransformCache, nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"CreateMirrorTransformCache: Unable to allocate a mirror cache of 5 bones"});
}

TEST_F(ModelInstanceTest, InstancesMayBeMadeOnSeveralThreadsAtOnce)
{
    constexpr int PerThread = 200;
    // Makes 200 instances and frees the newest 100, so that allocation and freeing overlap between
    // the threads. Each thread fills its own vector, and the vectors are read only after the join.
    auto churn = [&](std::vector<gr2_model_instance*>& made) {
        for (int i = 0; i < PerThread; ++i)
            made.push_back(InstantiateModel(source));
        for (int i = 0; i < PerThread / 2; ++i)
        {
            FreeModelInstance(made.back());
            made.pop_back();
        }
    };
    std::vector<gr2_model_instance*> first, second;
    std::thread other([&] { churn(second); });
    churn(first);
    other.join();
    std::vector<gr2_model_instance*> all(first);
    all.insert(all.end(), second.begin(), second.end());
    // Sorting puts equal pointers side by side, so adjacent_find would reveal an instance handed
    // out twice among the 200 that remain from both threads.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    EXPECT_EQ(std::count(all.begin(), all.end(), nullptr), 0);
    for (gr2_model_instance* made : all)
        FreeModelInstance(made);
}
} // namespace
