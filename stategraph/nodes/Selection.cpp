/*
 * Turns a scalar parameter into an input index and hands the query to the node linked there. The
 * choice is not stored: each pose, root-motion or loop query works it out again for its own time t
 * through ChosenInput and ChoiceAt. Those queries and the clock restart share one busy flag, held
 * while the parameter is read as well, because a cycle can also run through that link.
 */
#include "stategraph/nodes/Selection.h"

#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/QueryGuard.h"
#include "stategraph/nodes/RootMotion.h"
#include "stategraph/nodes/SelectionChoice.h"

namespace stategraph
{
namespace
{
constexpr std::int32_t ParameterInput = 0;
constexpr float DefaultLow = 0.0f;
constexpr float DefaultHigh = 1.0f;

factory_entry s_selectionEntry = MakeFactoryEntry<selection>();
FactoryRegistration s_selectionRegistration(s_selectionEntry);
} // namespace

selection::selection(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    if (!ownsToken)
        return;
    // Order matters for the inputs: "Param" has to be input 0, and the choices follow from 1.
    AppendOutputEdge(PoseEdge, "Selection");
    AppendInputEdge(ScalarEdge, "Param");
    AppendInputEdge(PoseEdge, "Input");
    AppendInputEdge(PoseEdge, "Input");
}

std::int32_t selection::ChoiceAt(float t)
{
    std::int32_t output = -1;
    node* parameter = GetInputLink(ParameterInput, &output);
    if (parameter == nullptr)
        return NoSelection;
    float lo = DefaultLow;
    float hi = DefaultHigh;
    // A missing or empty range falls back to [0, 1], since SelectedInput picks nothing when both
    // ends are equal. Both ends are set again in case the call changed one.
    if (!parameter->ScalarRange(output, &lo, &hi) || hi == lo)
    {
        lo = DefaultLow;
        hi = DefaultHigh;
    }
    // The count includes the parameter. With two choices it is 3, and over [0, 1] a value of 0.5
    // gives input 1, while input 2 is reached only at 1.
    return SelectedInput(lo, hi, parameter->ScalarAt(output, t), GetNumInputs());
}

node* selection::ChosenInput(float t, std::int32_t* output)
{
    const std::int32_t choice = ChoiceAt(t);
    return choice != NoSelection ? GetInputLink(choice, output) : nullptr;
}

gr2_local_pose* selection::PoseAt(std::int32_t, float t, float allowedError, gr2_pose_cache* cache)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return nullptr;
    std::int32_t output = -1;
    node* chosen = ChosenInput(t, &output);
    return chosen != nullptr ? chosen->PoseAt(output, t, allowedError, cache) : nullptr;
}

bool selection::RootMotionOver(std::int32_t, float t, float dt, float* translation, float* rotation, bool flag)
{
    if (!ZeroRootMotion(translation, rotation))
        return false;
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t output = -1;
    node* chosen = ChosenInput(t, &output);
    return chosen != nullptr && chosen->RootMotionOver(output, t, dt, translation, rotation, flag);
}

bool selection::LoopedWithin(std::int32_t, float t, float dt)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return false;
    std::int32_t output = -1;
    node* chosen = ChosenInput(t, &output);
    // The input chosen at t answers for the whole step, even if another was chosen at t - dt.
    return chosen != nullptr && chosen->LoopedWithin(output, t, dt);
}

void selection::RestartClockAt(std::int32_t output, float t)
{
    query_guard guard(m_busy);
    if (!guard.Entered())
        return;
    // The loop starts at 0, so the parameter's node is restarted too. Unchosen inputs are included
    // because the parameter may select them later.
    for (std::int32_t i = 0; i < GetNumInputs(); ++i)
    {
        std::int32_t linkedOutput = -1;
        if (node* input = GetInputLink(i, &linkedOutput))
            input->RestartClockAt(linkedOutput, t);
    }
    node::RestartClockAt(output, t);
}

bool selection::DeleteInputEdge(std::int32_t index)
{
    // The parameter is found by its position, so its edge has to stay.
    return index != ParameterInput && node::DeleteInputEdge(index);
}
} // namespace stategraph
