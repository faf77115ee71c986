/*
 * Bends a hip, knee and foot chain towards the node's target. ResolveBones turns the token's names
 * into bone indices, Solve uses them on each pose it is given, and ForgetBones drops them again.
 * The names belong to the node only once its part is a private copy.
 */
#include "stategraph/nodes/TwoBoneIK.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AxisCodes.h"
#include "stategraph/nodes/KindNode.h"

namespace stategraph
{
namespace
{
constexpr float TwoBoneIKDefaultTargetHeight = 10.0f;
constexpr float StraightenLimit = 0.1f;
constexpr float StraightenDamping = 0.5f;

factory_entry s_twoboneIKEntry = MakeFactoryEntry<twobone_ik>();
FactoryRegistration s_twoboneIKRegistration(s_twoboneIKEntry);

} // namespace

bool twobone_ik::FillDefaultToken(void* token, const kind_description& kind)
{
    if (!FillDefaultKindNode(token, kind))
        return false;
    FreshKindPart<twobone_ik_part>(token)->DefaultFootPosition[2] = TwoBoneIKDefaultTargetHeight;
    return true;
}

twobone_ik::twobone_ik(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // During a base constructor, virtual calls would not yet reach this class's DefaultTarget.
    ResetTarget();
    if (ownsToken)
        AddFreshEdges("Pose");
}

twobone_ik::~twobone_ik()
{
    // Without a private part the names still point into the file's token data, which must not be
    // freed.
    if (!m_part.Owned())
        return;
    FreeText(SourceFile, m_part->FootName);
    FreeText(SourceFile, m_part->KneeName);
    FreeText(SourceFile, m_part->HipName);
}

// Replaces the shared name pointers with copies, which the destructor later frees under the same
// SourceFile.
void twobone_ik::OwnPartData(twobone_ik_part& part)
{
    part.FootName = CopiedText(SourceFile, part.FootName);
    part.KneeName = CopiedText(SourceFile, part.KneeName);
    part.HipName = CopiedText(SourceFile, part.HipName);
}

void twobone_ik::DefaultTarget(float* target) const
{
    for (std::int32_t i = 0; i < TargetComponents; ++i)
        target[i] = m_part->DefaultFootPosition[i];
}

void twobone_ik::ResolveBones(const skeleton& rig)
{
    m_foot = BoneNamed(rig, m_part->FootName);
    m_knee = BoneNamed(rig, m_part->KneeName);
    m_hip = BoneNamed(rig, m_part->HipName);
}

void twobone_ik::ForgetBones()
{
    m_foot = m_knee = m_hip = Unresolved;
}

void twobone_ik::Solve(const skeleton& rig, gr2_local_pose& pose, gr2_world_pose& world)
{
    // Indices 2, 3 and 5 for hip, knee and foot are solved; 4, 3 and 5 leave the pose as it is.
    if (!(m_foot > 0 && m_knee > 0 && m_hip > 0 && m_knee < m_foot && m_hip < m_knee))
        return;
    // The solver takes both poses, so the world pose must be built from the local one first.
    Gr2Api::BuildWorldPoseRange(&rig, 0, rig.BoneCount, &pose, nullptr, &world);
    Gr2Api::SolveTwoBoneIK(m_foot, m_knee, m_hip, Target(), AxisOfCode(m_part->KneePlane), &rig, nullptr, &pose, &world,
                           StraightenLimit, StraightenDamping);
}
} // namespace stategraph
