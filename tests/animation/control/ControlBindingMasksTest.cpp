/*
 * Attaches masks to what a control plays and reads them back through the control. Bone masks are
 * looked up by model instance, track masks by animation and group index, and both land as plain
 * pointers in the played controlled animation. A lookup that matches no binding gives false or
 * null. So do null or out-of-range arguments, which also log a failed parameter check.
 */
#include "animation/control/ControlBindingMasks.h"
#include "animation/masks/TrackMaskWeights.h"
#include "tests/animation/controlled/ControlledAnimationFixture.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr std::int32_t MaskedGroup = 1;
} // namespace

TEST_F(ControlledAnimationTest, MasksAreReachedThroughTheControl)
{
    gr2_control* control = Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    gr2_model_instance* stranger = InstantiateModel(hero);
    track_mask* mask = NewTrackMask(0.5f, 3);

    EXPECT_TRUE(SetControlBindingBoneMask(control, instance, mask));
    EXPECT_EQ(FirstPlayed()->BoneMask, mask);
    EXPECT_EQ(ControlBindingBoneMask(control, instance), mask);
    EXPECT_FALSE(SetControlBindingBoneMask(control, stranger, nullptr));
    EXPECT_EQ(ControlBindingBoneMask(control, stranger), nullptr);

    EXPECT_TRUE(SetControlBindingTrackMask(control, walk, MaskedGroup, mask));
    EXPECT_EQ(FirstPlayed()->TrackMask, mask);
    EXPECT_EQ(ControlBindingTrackMask(control, walk, MaskedGroup), mask);
    // The other group was not played.
    EXPECT_FALSE(SetControlBindingTrackMask(control, walk, 0, mask));
    EXPECT_EQ(ControlBindingTrackMask(control, walk, 0), nullptr);

    // Opened after the earlier refusals, so the five messages expected below come from the five
    // calls in between, one each. Group 2 is one past the end, since walk has groups 0 and 1.
    CapturedRuntimeLog log;
    EXPECT_FALSE(SetControlBindingBoneMask(control, nullptr, mask));
    EXPECT_EQ(ControlBindingBoneMask(control, nullptr), nullptr);
    EXPECT_FALSE(SetControlBindingTrackMask(control, nullptr, 0, mask));
    EXPECT_EQ(ControlBindingTrackMask(control, walk, 2), nullptr);
    EXPECT_FALSE(SetControlBindingTrackMask(control, walk, -1, mask));
    EXPECT_EQ(log.Messages(), std::vector<std::string>(5, ParameterCheckFailedMessage));

    FreeModelInstance(stranger);
    FreeTrackMask(mask);
}

TEST_F(ControlledAnimationTest, TheThirdKindOfBoundObjectHasNoMaskToReach)
{
    gr2_control* control = Keep(PlayAnimationOnInstance(0.0f, walk, instance));
    track_mask* mask = NewTrackMask(0.5f, 3);

    // The instance is bound, yet the setter refuses. The two null checks on the played animation
    // show that the mask did not land in one of the other slots instead.
    EXPECT_FALSE(SetControlBindingThirdKindMask(control, instance, mask));
    EXPECT_EQ(ControlBindingThirdKindMask(control, instance), nullptr);
    EXPECT_EQ(FirstPlayed()->BoneMask, nullptr);
    EXPECT_EQ(FirstPlayed()->TrackMask, nullptr);

    CapturedRuntimeLog log;
    EXPECT_FALSE(SetControlBindingThirdKindMask(control, nullptr, mask));
    EXPECT_EQ(ControlBindingThirdKindMask(control, nullptr), nullptr);
    EXPECT_EQ(log.Messages(), std::vector<std::string>(2, ParameterCheckFailedMessage));

    FreeTrackMask(mask);
}
