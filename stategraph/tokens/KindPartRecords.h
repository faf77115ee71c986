/*
 * Lays plain structs over the kind tokens' bytes, so that nodes, transitions and conditionals can
 * read their settings without parsing. Member order and width are the format itself: a change must
 * go together with the matching type definition. The structs own nothing, and copying one copies
 * its pointers but not the texts or arrays behind them. Members may be unaligned, so read them
 * through the struct and do not keep plain pointers to them.
 */
#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>

// The kind parts of the 30 state-graph kinds ("<kind>Token") in the host layout, packed like the records
// of TokenRecords.h and matching the compiled-in definitions of TokenTypes.h. Arrays of texts hold
// pointers that may be unaligned: read them with ReferenceAt.
//
//   const auto& part = *static_cast<const blend_part*>(kindPart);
//   if (part.PhaseLocked != 0) ...

namespace stategraph
{
struct animation_slot;

// Kinds whose part is one placeholder word.
struct __attribute__((packed)) dummy_member_part
{
    std::int32_t DummyMember;
};

struct __attribute__((packed)) dummy_part
{
    std::int32_t Dummy;
};

// tr_onrequest and tr_onconditional use this part without reading it, and their FillKindPart
// leaves it untouched.
struct __attribute__((packed)) placeholder_part
{
    std::int32_t Placeholder;
};

struct __attribute__((packed)) probability_part
{
    // Fresh tr_onloop and tr_lastresort tokens start at 1.0.
    float Probability;
};

// With 8-byte pointers, Entries sits at byte 4 and a record takes 12 bytes, so in an array the
// second record's Entries is at byte 16 and the third's at 28.
struct __attribute__((packed)) state_machine_output_map
{
    std::int32_t EntryCount;
    std::int32_t* Entries;
};

struct __attribute__((packed)) state_machine_part
{
    std::int32_t StartState;
    std::int32_t OutputMapCount;
    state_machine_output_map* OutputMaps;
    std::int32_t ConditionalCount;
    variant_reference* Conditionals;
};

struct __attribute__((packed)) parameter_record
{
    float MinValue;
    float MaxValue;
    float DefaultValue;
};

struct __attribute__((packed)) parameters_part
{
    std::int32_t ParameterCount;
    parameter_record* Parameters;
    std::int32_t ClampToInts;
};

struct __attribute__((packed)) event_source_part
{
    std::int32_t PossibleEventCount;
    char** PossibleEvents;
};

struct __attribute__((packed)) anim_source_event_edge
{
    std::int32_t UseAnimEvents;
    const char* TrackName;
};

struct __attribute__((packed)) anim_source_scalar_edge
{
    const char* TrackName;
    std::uint32_t TrackKey;
};

struct __attribute__((packed)) anim_source_part
{
    animation_slot* AnimationSlot;
    std::int32_t ClampedLooping;
    float Speed;
    std::int32_t EventEdgeCount;
    anim_source_event_edge* EventEdges;
    std::int32_t ScalarEdgeCount;
    anim_source_scalar_edge* ScalarEdges;
};

struct __attribute__((packed)) blend_part
{
    std::int32_t PhaseLocked;
    std::int32_t UseNeighborhood;
};

struct __attribute__((packed)) mask_source_part
{
    // Held by value, so a change to unbound_track_mask changes this record's layout too.
    unbound_track_mask Mask;
};

struct __attribute__((packed)) timeselect_part
{
    std::int32_t TimeIsUnitRelative;
};

struct __attribute__((packed)) twobone_ik_part
{
    float DefaultFootPosition[3];
    // The three names point at file data until twobone_ik::OwnPartData replaces them with copies.
    const char* FootName;
    const char* KneeName;
    const char* HipName;
    // An axis code, which twobone_ik passes through AxisOfCode before solving.
    std::int32_t KneePlane;
};

struct __attribute__((packed)) aimat_ik_part
{
    float DefaultAimPosition[3];
    const char* HeadName;
    const char* FirstActiveName;
    const char* LastActiveName;
    std::int32_t AimAxis;
    std::int32_t EarAxis;
    std::int32_t GroundNormal;
};

// A local pose as pose_storage tokens store it.
struct __attribute__((packed)) stored_pose_entry
{
    float Weight;
    std::int32_t Count;
    // The transform is embedded, so the distance between entries depends on the size of
    // gr2_transform.
    gr2_transform Transform;
    std::int32_t TraversalID;
};

struct __attribute__((packed)) stored_local_pose
{
    std::int32_t TransformCount;
    stored_pose_entry* Transforms;
    float FillThreshold;
    std::int32_t TraversalID;
    // Poses can be chained; copying one record still shares the rest of the chain.
    stored_local_pose* NextPose;
};

struct __attribute__((packed)) pose_storage_part
{
    stored_local_pose* Pose;
};

struct __attribute__((packed)) mirror_part
{
    std::int32_t MirrorAxis;
    std::int32_t NameSwapCount;
    char** NameSwaps;
};

// lod_protect and constant_velocity.
struct __attribute__((packed)) axis_speed_part
{
    // Two kinds share this record, so a layout change affects both.
    float Axis[3];
    float Speed;
};

struct __attribute__((packed)) event_renamer_part
{
    std::int32_t RenameCount;
    char** Renames;
};

struct __attribute__((packed)) tr_onsubloop_part
{
    // A null Object means that no subnode is named, which tr_onsubloop accepts when it links.
    variant_reference Subnode;
    // -1 means no output is watched; fresh tokens start there, and removing the subnode or the
    // watched output returns to it.
    std::int32_t SubnodeOutput;
};

struct __attribute__((packed)) scalar_compare_entry
{
    // Refers to a token, not a live node, so it has to be resolved before use.
    variant_reference OutputNodeToken;
    std::int32_t OutputIdx;
    std::int32_t Operation;
    float ReferenceValue;
};

struct __attribute__((packed)) scalar_compare_part
{
    std::int32_t CompareCount;
    scalar_compare_entry* Compares;
    std::int32_t AndConditional;
};

struct __attribute__((packed)) event_triggered_part
{
    // Embedded by value, so the offsets of both later members depend on its size.
    variant_reference OutputNodeToken;
    std::int32_t OutputIndex;
    const char* EventName;
};
} // namespace stategraph
