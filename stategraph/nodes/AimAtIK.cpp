/*
 * Turns a head bone toward a target by running an aim solver over the bones above it. ResolveBones
 * turns the three bone names into a head index and two link counts by climbing parent indices, and
 * Solve checks these numbers before it hands them to the solver. The numbers and the target also
 * make up the saved run-time state, so reading a state replaces them without another walk of the
 * skeleton. The names belong to the node only while it owns its part.
 */
#include "stategraph/nodes/AimAtIK.h"

#include "animation/api/Gr2PoseApi.h"
#include "animation/records/ModelRecords.h"
#include "stategraph/factory/KindFactory.h"
#include "stategraph/nodes/AxisCodes.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/RuntimeStateStream.h"

namespace stategraph
{
namespace
{
constexpr float DefaultTargetHeight = 10.0f;
constexpr std::int32_t DefaultAimAxis = 1;
constexpr std::int32_t DefaultEarAxis = 0;
constexpr std::int32_t DefaultGroundNormal = 2;
constexpr float Origin[3] = {0.0f, 0.0f, 0.0f};
constexpr std::int32_t StateWordSize = 4;

factory_entry s_aimatIKEntry = MakeFactoryEntry<aimat_ik>();
// Must follow the entry: objects in one source file are initialized from top to bottom, and the
// registration takes the entry at start-up.
FactoryRegistration s_aimatIKRegistration(s_aimatIKEntry);

bool ReadWord(runtime_state_reader* reader, std::int32_t* offset, void* word)
{
    // The offset moves only after a whole word, so calls in a row step through the stream by 4
    // bytes, and a short read leaves it where it was.
    if (reader->Read(reader, *offset, StateWordSize, word) != StateWordSize)
        return false;
    *offset += StateWordSize;
    return true;
}
} // namespace

bool aimat_ik::FillDefaultToken(void* token, const kind_description& kind)
{
    if (!FillDefaultKindNode(token, kind))
        return false;
    aimat_ik_part* part = FreshKindPart<aimat_ik_part>(token);
    part->DefaultAimPosition[2] = DefaultTargetHeight;
    part->AimAxis = DefaultAimAxis;
    part->EarAxis = DefaultEarAxis;
    part->GroundNormal = DefaultGroundNormal;
    return true;
}

aimat_ik::aimat_ik(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken)
    : kind_node(context, tokenType, tokenObject, ownsToken)
{
    // Set here, where m_part already exists and a virtual call reaches this class's DefaultTarget;
    // from a base constructor it would not.
    ResetTarget();
    if (ownsToken)
        AddFreshEdges("Pose");
}

aimat_ik::~aimat_ik()
{
    // Names in a part that is not owned belong to the token and must not be freed here.
    if (!m_part.Owned())
        return;
    FreeText(SourceFile, m_part->HeadName);
    FreeText(SourceFile, m_part->FirstActiveName);
    FreeText(SourceFile, m_part->LastActiveName);
}

void aimat_ik::OwnPartData(aimat_ik_part& part)
{
    // Each name copied here is freed in the destructor. A new text field needs a line in both
    // places, or the node would free text it does not own or leak its copy.
    part.HeadName = CopiedText(SourceFile, part.HeadName);
    part.FirstActiveName = CopiedText(SourceFile, part.FirstActiveName);
    part.LastActiveName = CopiedText(SourceFile, part.LastActiveName);
}

void aimat_ik::DefaultTarget(float* target) const
{
    for (std::int32_t i = 0; i < TargetComponents; ++i)
        target[i] = m_part->DefaultAimPosition[i];
}

void aimat_ik::ResolveBones(const skeleton& rig)
{
    m_head = BoneNamed(rig, m_part->HeadName);
    if (m_head == Unresolved)
        return;
    const std::int32_t first = BoneNamed(rig, m_part->FirstActiveName);
    const std::int32_t last = BoneNamed(rig, m_part->LastActiveName);
    // m_head is already set at this point but the counts keep their earlier values, so they must
    // have been forgotten beforehand for Solve to leave the pose alone.
    if (first == Unresolved || last == Unresolved)
        return;
    // Up from the head to the last active bone (or the root), counting steps; the links below the
    // first active bone are inactive. A damaged skeleton's parent loop ends the walk after every bone.
    std::int32_t bone = m_head;
    std::int32_t steps = 0;
    m_inactiveCount = 0;
    // With parents 5 to 4 to 3 to 2, head 5, first 4 and last 2, the walk takes three steps and
    // passes first after one: three links, one inactive. If first is the head itself or lies off
    // the chain, the inactive count stays 0 and every link turns.
    while (bone != last && steps < rig.BoneCount)
    {
        const std::int32_t parent = rig.Bones[bone].ParentIndex;
        if (parent < 0 || parent >= rig.BoneCount)
            break;
        bone = parent;
        ++steps;
        if (bone == first)
            m_inactiveCount = steps;
    }
    m_linkCount = steps;
}

void aimat_ik::ForgetBones()
{
    m_head = m_linkCount = m_inactiveCount = Unresolved;
}

void aimat_ik::Solve(const skeleton& rig, gr2_local_pose& pose, gr2_world_pose& world)
{
    // Bone 0 is refused because a root has no chain above it. The strict comparison keeps at least
    // one link active: three links with three inactive are refused.
    if (!(m_head > 0 && m_linkCount > 0 && m_inactiveCount >= 0 && m_inactiveCount < m_linkCount))
        return;
    // The world pose is rebuilt from the incoming local pose first, because the solver takes both
    // and they must describe the same pose.
    Gr2Api::BuildWorldPoseRange(&rig, 0, rig.BoneCount, &pose, nullptr, &world);
    Gr2Api::SolveAimAt(m_head, m_linkCount, m_inactiveCount, Origin, AxisOfCode(m_part->AimAxis),
                       AxisOfCode(m_part->EarAxis), AxisOfCode(m_part->GroundNormal), Target(), &rig, &pose, nullptr,
                       &world);
}

bool aimat_ik::WriteRuntimeState(runtime_state_writer* writer)
{
    if (!node::WriteRuntimeState(writer))
        return false;
    // Order and word size must match ReadRuntimeState, which reads the words back by position
    // alone.
    const std::int32_t bones[] = {m_head, m_linkCount, m_inactiveCount};
    for (std::int32_t i = 0; i < TargetComponents; ++i)
        if (!writer->Write(writer, StateWordSize, &Target()[i]))
            return false;
    for (const std::int32_t bone : bones)
        if (!writer->Write(writer, StateWordSize, &bone))
            return false;
    return true;
}

bool aimat_ik::ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset)
{
    if (!node::ReadRuntimeState(reader, offset))
        return false;
    // Words are read into locals first, so a stream that ends early leaves the target and bones
    // unchanged, though the offset has moved past the words already read.
    float target[TargetComponents];
    std::int32_t bones[3];
    for (float& component : target)
        if (!ReadWord(reader, offset, &component))
            return false;
    for (std::int32_t& bone : bones)
        if (!ReadWord(reader, offset, &bone))
            return false;
    SetTarget(target);
    m_head = bones[0];
    m_linkCount = bones[1];
    m_inactiveCount = bones[2];
    return true;
}
} // namespace stategraph
