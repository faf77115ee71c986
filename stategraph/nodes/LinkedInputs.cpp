/*
 * Passes a query from a node on to whatever is linked to one of its inputs. Each function follows
 * the same path: GetInputLink yields the source node and the number of the source's output, and
 * the query goes to that node with that output number. The functions keep no state of their own.
 */
#include "stategraph/nodes/LinkedInputs.h"

#include "stategraph/nodes/Node.h"

namespace stategraph
{
gr2_local_pose* LinkedPose(const node& self, std::int32_t input, float t, float allowedError, gr2_pose_cache* cache)
{
    std::int32_t output = 0;
    node* source = self.GetInputLink(input, &output);
    return source != nullptr ? source->PoseAt(output, t, allowedError, cache) : nullptr;
}

bool LinkedRootMotion(const node& self, std::int32_t input, float t, float dt, float* translation, float* rotation,
                      bool flag)
{
    std::int32_t output = 0;
    node* source = self.GetInputLink(input, &output);
    // The null test comes first, so an unlinked input leaves translation and rotation untouched.
    return source != nullptr && source->RootMotionOver(output, t, dt, translation, rotation, flag);
}

bool LinkedScalar(const node& self, std::int32_t input, float t, float* value)
{
    std::int32_t output = 0;
    node* source = self.GetInputLink(input, &output);
    // Nothing is written to value here, so the caller must check the result before reading it.
    if (source == nullptr)
        return false;
    *value = source->ScalarAt(output, t);
    return true;
}

bool LinkedMask(const node& self, std::int32_t input, float t, track_mask* mask)
{
    std::int32_t output = 0;
    node* source = self.GetInputLink(input, &output);
    return source != nullptr && source->MaskAt(output, t, mask);
}

void RestartLinkedClock(const node& self, std::int32_t input, float t)
{
    std::int32_t output = 0;
    if (node* source = self.GetInputLink(input, &output))
        source->RestartClockAt(output, t);
}

float LinkedDuration(const node& self, std::int32_t input)
{
    std::int32_t output = 0;
    node* source = self.GetInputLink(input, &output);
    return source != nullptr ? source->OutputDuration(output) : -1.0f;
}
} // namespace stategraph
