/*
 * Compares the C++ records of the host with the member definitions that describe the same data.
 * Two hand-written tables pair definitions with host records: one holds sizes and member offsets,
 * the other the sizes of the kind parts. A further test walks KindDescriptions and checks the
 * member order of each token, and the last one pins sizes at 32-bit pointer width. The host
 * figures come from sizeof and offsetof, so changing the size of a record without its definition,
 * or the reverse, fails here.
 */
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/tokens/KindPartRecords.h"
#include "stategraph/tokens/TokenRecords.h"
#include "stategraph/tokens/TokenTypes.h"

#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/MemberSizes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

using namespace stategraph;
using namespace modelfile;

namespace
{
// A host-layout record and the definition it must match: its size, and the offset of every member the
// runtime reads by name.
struct RecordLayoutCase
{
    const char* name;
    const DataTypeMember* type;
    std::size_t size;
    // Keyed by the member's name in the definition, which can differ from the field's name in the
    // host record.
    std::vector<std::pair<const char*, std::size_t>> offsets;
};

// An array member is looked up by its own name but compared with the offset of its count field:
// "InputEdges" must lie where InputEdgeCount does. An offset also depends on the sizes of what
// stands ahead of it, so one listed member helps to guard those before it.
std::vector<RecordLayoutCase> RecordLayoutCases()
{
    using namespace stategraph;
    return {
        {"edge", EdgeType, sizeof(edge_record),
         {{"ForwardEdge", offsetof(edge_record, ForwardEdge)}, {"OtherNode", offsetof(edge_record, OtherNode)},
          {"OtherNodeEdge", offsetof(edge_record, OtherNodeEdge)}}},
        {"nodeToken", NodeTokenType, sizeof(node_token),
         {{"InputEdges", offsetof(node_token, InputEdgeCount)}, {"OutputEdges", offsetof(node_token, OutputEdgeCount)},
          {"Transitions", offsetof(node_token, TransitionCount)}, {"ParentToken", offsetof(node_token, ParentToken)}}},
        {"containerToken", ContainerTokenType, sizeof(container_token),
         {{"Comments", offsetof(container_token, CommentCount)}}},
        {"comment", CommentType, sizeof(comment_record), {{"SizeY", offsetof(comment_record, SizeY)}}},
        {"transitionToken", TransitionTokenType, sizeof(transition_token),
         {{"EndNode", offsetof(transition_token, EndNode)}, {"Duration", offsetof(transition_token, Duration)},
          {"Syncs", offsetof(transition_token, SyncCount)}}},
        {"sync", SyncEntryType, sizeof(sync_entry), {{"EventName", offsetof(sync_entry, EventName)}}},
        {"conditionalToken", ConditionalTokenType, sizeof(conditional_token), {{"Owner", offsetof(conditional_token, Owner)}}},
        {"local pose", StoredLocalPoseType, sizeof(stored_local_pose), {{"NextPose", offsetof(stored_local_pose, NextPose)}}},
        {"pose entry", StoredPoseEntryType, sizeof(stored_pose_entry),
         {{"TraversalID", offsetof(stored_pose_entry, TraversalID)}}},
        {"named weight", NamedWeightType, sizeof(unbound_weight), {{"Weight", offsetof(unbound_weight, Weight)}}},
        {"slot", AnimationSlotType, sizeof(animation_slot), {{"SlotIndex", offsetof(animation_slot, SlotIndex)}}},
        {"source file", SourceFileReferenceType, sizeof(source_file_reference),
         {{"SourceInfo", offsetof(source_file_reference, SourceInfo)}}},
        {"animation_spec", AnimationSpecType, sizeof(animation_spec), {{"ExpectedName", offsetof(animation_spec, ExpectedName)}}},
        {"set", AnimationSetType, sizeof(animation_set), {{"AnimationSpecs", offsetof(animation_set, AnimationSpecCount)}}},
        {"character info", CharacterInfoType, sizeof(character_info),
         {{"AnimationSets", offsetof(character_info, AnimationSetCount)}, {"EditorData", offsetof(character_info, EditorData)}}},
    };
}

// Each kind's part and the host record that stands for it.
struct KindPartCase
{
    const char* kind;
    std::size_t size;
};

// Kinds can share a host record: constant_velocity and lod_protect both use axis_speed_part, so a
// change to that record concerns both definitions. The size test walks this table and not
// KindDescriptions, so a new kind is checked there only once it has a row.
constexpr KindPartCase KindPartCases[] = {
    {"additive_blend", sizeof(stategraph::dummy_member_part)},
    {"aimat_ik", sizeof(stategraph::aimat_ik_part)},
    {"anim_source", sizeof(stategraph::anim_source_part)},
    {"blend", sizeof(stategraph::blend_part)},
    {"blend_graph", sizeof(stategraph::dummy_member_part)},
    {"constant_velocity", sizeof(stategraph::axis_speed_part)},
    {"event_mixer", sizeof(stategraph::dummy_member_part)},
    {"event_source", sizeof(stategraph::event_source_part)},
    {"event_renamer", sizeof(stategraph::event_renamer_part)},
    {"lod_protect", sizeof(stategraph::axis_speed_part)},
    {"mask_invert", sizeof(stategraph::dummy_part)},
    {"mask_source", sizeof(stategraph::mask_source_part)},
    {"mask_union", sizeof(stategraph::dummy_part)},
    {"masked_combine", sizeof(stategraph::dummy_part)},
    {"mirror", sizeof(stategraph::mirror_part)},
    {"nway_blend", sizeof(stategraph::dummy_member_part)},
    {"parameters", sizeof(stategraph::parameters_part)},
    {"pose_storage", sizeof(stategraph::pose_storage_part)},
    {"selection", sizeof(stategraph::dummy_member_part)},
    {"state_machine", sizeof(stategraph::state_machine_part)},
    {"timeselect", sizeof(stategraph::timeselect_part)},
    {"timeshift", sizeof(stategraph::dummy_part)},
    {"twobone_ik", sizeof(stategraph::twobone_ik_part)},
    {"tr_lastresort", sizeof(stategraph::probability_part)},
    {"tr_onrequest", sizeof(stategraph::placeholder_part)},
    {"tr_onloop", sizeof(stategraph::probability_part)},
    {"tr_onsubloop", sizeof(stategraph::tr_onsubloop_part)},
    {"tr_onconditional", sizeof(stategraph::placeholder_part)},
    {"scalar_compare", sizeof(stategraph::scalar_compare_part)},
    {"event_triggered", sizeof(stategraph::event_triggered_part)},
};

TEST(TokenRecordsTest, HostRecordsHaveTheLayoutOfTheirDefinitions)
{
    for (const RecordLayoutCase& record : RecordLayoutCases())
    {
        SCOPED_TRACE(record.name);
        // No pointer width is passed, unlike in the 32-bit test below, so the result has to agree
        // with sizeof on the machine running the test.
        EXPECT_EQ(record.size, static_cast<std::size_t>(GetTotalObjectSize(record.type)));
        for (const auto& [member, offset] : record.offsets)
        {
            MemberLocation found;
            // A made-up, non-null base: the test itself never reads through it and only subtracts
            // it from the address found. A member found at 0x1008 has offset 8.
            const auto* base = reinterpret_cast<const unsigned char*>(0x1000);
            // Ends the whole test when the name is missing, because found.address would then hold
            // nothing worth comparing.
            ASSERT_TRUE(FindMemberByName(record.type, base, member, &found)) << member;
            EXPECT_EQ(static_cast<std::size_t>(found.address - base), offset) << member;
        }
    }
}

TEST(TokenRecordsTest, EveryKindPartHasTheSizeOfItsHostRecord)
{
    for (const KindPartCase& kind : KindPartCases)
        EXPECT_EQ(static_cast<std::size_t>(GetTotalObjectSize(stategraph::CompiledPartType(kind.kind))), kind.size)
            << kind.kind;
}

TEST(TokenRecordsTest, TokensAreTheUIDFollowedByReferencesToTheirParts)
{
    using namespace stategraph;
    for (std::int32_t k = 0; k < KindCount; ++k)
    {
        const kind_description& kind = KindDescriptions()[k];
        SCOPED_TRACE(kind.Name);
        // The family alone decides the token's size, so two host structs stand for the tokens of
        // all kinds.
        const bool isContainer = kind.Family == token_family::Container;
        EXPECT_EQ(static_cast<std::size_t>(GetTotalObjectSize(kind.TokenType)),
                  isContainer ? sizeof(container_kind_token) : sizeof(kind_token));
        EXPECT_EQ(std::string(kind.TokenType[0].Name()), std::string(UIDMemberPrefix) + kind.Name);
        EXPECT_EQ(std::string(kind.TokenType[1].Name()), FamilyPartName(kind.Family));
        // Containers have one more member ahead of their own part, which moves it from index 2 to
        // index 3.
        const DataTypeMember& own = kind.TokenType[isContainer ? 3 : 2];
        EXPECT_EQ(std::string(own.Name()), std::string(kind.Name) + PartTypeSuffix);
        // The name alone does not prove the link, so the reference must also lead to the part the
        // description gives.
        EXPECT_EQ(own.ReferenceType(), kind.PartType);
    }
}

TEST(TokenRecordsTest, ThirtyBitLayoutsKeepTheSizesFilesStore)
{
    // The sizes 32-bit files store for the shared parts: node 48, edge 28, transition 60, sync 24,
    // conditional 16, and the kind parts named with their sizes.
    using namespace stategraph;
    // sizeof only tells the layout of the host running the test, so the 32-bit sizes have to be
    // literals. They describe existing files: when one fails, the definition has changed, and the
    // number must not be adjusted to fit.
    const std::pair<const DataTypeMember*, std::int32_t> stored[] = {
        {NodeTokenType, 48}, {EdgeType, 28}, {TransitionTokenType, 60}, {SyncEntryType, 24}, {ConditionalTokenType, 16},
        {CompiledPartType("anim_source"), 28}, {CompiledPartType("event_triggered"), 16},
        {CompiledPartType("twobone_ik"), 28}, {CompiledPartType("aimat_ik"), 36},
    };
    // The table carries no labels, so a failure prints the name of the definition's first member.
    for (const auto& [type, size] : stored)
        EXPECT_EQ(GetTotalObjectSize(type, PointerWidth32), size) << type[0].Name();
}
} // namespace
