/*
 * Follows controls from creation to destruction. Creation takes one from a pool and links it at
 * the front of a process-wide list; destruction unlinks it, whether asked for directly, on
 * completion or when no binding is left. Several tests compare the whole list, so a control leaked
 * by one would fail others. ControlPointer owns the controls except where the code under test
 * frees them or none should remain.
 */
#include "animation/control/ControlClock.h"
#include "animation/control/ControlSettings.h"
#include "animation/control/ControlWeight.h"
#include "tests/animation/control/ControlPointer.h"
#include "tests/modelfile/runtime/RecordingAllocationHooks.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
// The list is closed by a sentinel that stands for no control, so the walk stops there and not at
// null.
std::vector<gr2_control*> ListedControls()
{
    std::vector<gr2_control*> controls;
    for (gr2_control* control = ControlListFirst(); control != ControlListSentinel();
         control = ControlListNext(control))
        controls.push_back(control);
    return controls;
}

TEST(ControlLifetimeTest, ANewControlPlaysOneLoopAtFullWeightFromItsClock)
{
    ControlPointer control(MakeControl(3.5f, 2.0f));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Flags, ControlFlag::Playing);
    EXPECT_FLOAT_EQ(control->ControlClock, 3.5f);
    EXPECT_FLOAT_EQ(ReadControlClipClock(*control), 0.0f);
    EXPECT_FLOAT_EQ(ControlPlaybackRate(*control), 1.0f);
    EXPECT_FLOAT_EQ(ControlClipLength(*control), 2.0f);
    EXPECT_EQ(control->CurrentLoop, 0);
    EXPECT_EQ(control->LoopTotal, 1);
    EXPECT_FLOAT_EQ(control->BlendWeight, 1.0f);
    EXPECT_FLOAT_EQ(ControlContribution(*control), 1.0f);
    EXPECT_FALSE(ControlHasCompletionClock(*control));
    EXPECT_FALSE(ControlReachedCompletion(*control));

    float fadeIn[4];
    float fadeOut[4];
    UnpackEaseCurve(control->FadeInCurve, fadeIn);
    UnpackEaseCurve(control->FadeOutCurve, fadeOut);
    EXPECT_EQ(std::vector<float>(fadeIn, fadeIn + 4), (std::vector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    EXPECT_EQ(std::vector<float>(fadeOut, fadeOut + 4), (std::vector<float>{1.0f, 1.0f, 0.0f, 0.0f}));

    EXPECT_TRUE(ControlIsUnbound(*control));
    // Even with no binding, the list head names the control it belongs to.
    EXPECT_EQ(GetControlBindingListHead(*control).Control, control.get());
}

TEST(ControlLifetimeTest, TheProcessWideListHoldsLiveControlsNewestFirst)
{
    ControlPointer first(MakeControl(0.0f, 1.0f));
    ControlPointer second(MakeControl(0.0f, 1.0f));
    ControlPointer third(MakeControl(0.0f, 1.0f));
    EXPECT_EQ(ListedControls(), (std::vector<gr2_control*>{third.get(), second.get(), first.get()}));
    // Giving up ownership first keeps the pointer's deleter from destroying the control a second
    // time.
    DestroyControl(second.release());
    EXPECT_EQ(ListedControls(), (std::vector<gr2_control*>{third.get(), first.get()}));
    EXPECT_EQ(ControlListNext(nullptr), nullptr);
    DestroyControl(nullptr);
}

TEST(ControlLifetimeTest, AnUnboundControlMarkedToGoWithItsBindingsGoesAtOnce)
{
    ControlPointer kept(MakeControl(0.0f, 1.0f));
    EXPECT_FALSE(DestroyControlIfUnbound(kept.get())) << "not marked";
    // A raw pointer, because the next call frees the control at once and leaves the pointer
    // dangling.
    gr2_control* marked = MakeControl(0.0f, 1.0f);
    DestroyControlWhenUnbound(marked);
    EXPECT_EQ(ListedControls(), (std::vector<gr2_control*>{kept.get()}));
}

TEST(ControlLifetimeTest, ACompleteControlIsFreedOnRequest)
{
    gr2_control* control = MakeControl(0.0f, 1.0f);
    EXPECT_FALSE(DestroyControlIfCompleted(nullptr));
    EXPECT_FALSE(DestroyControlIfCompleted(control)) << "no completion clock";
    SetControlCompletion(*control, 2.0f);
    AdvanceControlTo(*control, 1.5f);
    EXPECT_FALSE(DestroyControlIfCompleted(control));
    // Completion counts from the exact clock on: 1.5 is too early, 2.0 is enough.
    AdvanceControlTo(*control, 2.0f);
    EXPECT_TRUE(DestroyControlIfCompleted(control));
    EXPECT_TRUE(ListedControls().empty());
}

TEST(ControlLifetimeTest, CreationFailsWhenThePoolCannotGrow)
{
    // With no control alive the pool holds no block, so a new control needs an allocation.
    ASSERT_TRUE(ListedControls().empty()) << "a control of another test is still alive";
    RecordingAllocationHooks allocations;
    // Refuses from the first allocation on, so the pool cannot get a block, and creation must
    // return null with nothing linked into the list.
    allocations.RefuseFrom(0);
    EXPECT_EQ(MakeControl(0.0f, 1.0f), nullptr);
    EXPECT_TRUE(ListedControls().empty());
}

TEST(ControlLifetimeTest, TheApplicationSlotsLiveInTheControl)
{
    ControlPointer control(MakeControl(0.0f, 1.0f));
    int owner = 0;
    void** slots = ControlApplicationSlots(*control);
    slots[3] = &owner;
    // The returned array is the control's own storage, so a write through it shows in the field.
    EXPECT_EQ(control->ApplicationSlots[3], &owner);
    EXPECT_EQ(ControlApplicationSlots(*control), slots);
}

TEST(ControlLifetimeTest, ThreadsMakeAndFreeControlsSafely)
{
    constexpr int RoundsPerThread = 2000;
    // RoundsPerThread needs no capture because it is a constexpr whose value is just read. Both
    // threads run this against the one process-wide list.
    const auto churn = [] {
        for (int round = 0; round < RoundsPerThread; ++round)
            DestroyControl(MakeControl(static_cast<float>(round), 1.0f));
    };
    std::thread loader(churn);
    churn();
    // Joined before the list is walked, because ListedControls takes no lock of its own.
    loader.join();
    EXPECT_TRUE(ListedControls().empty());
}
} // namespace
