/*
 * Describes the layout of state-graph tokens as data and finds a kind's description by name. Each
 * table lists a record's members in storage order and ends with an empty entry. Tables refer to
 * one another: a token table points to its family's part and its kind's part, and those point to
 * the element types of their arrays. Kinds joins name, UID member name, family, token type, part
 * type and visitor entry for each kind. The lookups go through FindKind, which searches Kinds, and
 * return pointers to static data that callers must not free.
 */
#include "stategraph/tokens/TokenTypes.h"

#include "modelfile/types/ScalarTypes.h"
#include "stategraph/character/CharacterInfoType.h"

#include <cstring>

namespace stategraph
{
// Arrays with this element type can mix kinds: a container's ChildTokens, for instance, may hold a
// blend next to a state_machine. The name "Variant" belongs to the single member of the element,
// not to the array.
const DataTypeMember VariantType[] = {
    {VariantReferenceMember, "Variant"},
    {},
};

// Must list the members in the order of edge_record, whose fields are packed without gaps.
// Inserting, removing or retyping a row here shifts the offset of what follows, so the struct has
// to change with it.
const DataTypeMember EdgeType[] = {
    {StringMember, "EdgeName"},
    {Int32Member, "EdgeType"},
    {Int32Member, "IsInternal"},
    {Int32Member, "ForwardEdge"},
    {VariantReferenceMember, "OtherNode"},
    {Int32Member, "OtherNodeEdge"},
    {},
};

// Eight rows describe the eleven fields of node_token, because a ReferenceToArrayMember row stands
// for two fields, the count and then the pointer. InputEdges here is InputEdgeCount and InputEdges
// in the struct, and the same holds for OutputEdges and Transitions. Looking for a separate count
// row, or adding one, would break the match.
const DataTypeMember NodeTokenType[] = {
    {StringMember, "Name"},
    {Int32Member, "NameIsDefault"},
    {Real32Member, "EditingPosX"},
    {Real32Member, "EditingPosY"},
    {ReferenceToArrayMember, "InputEdges", EdgeType},
    {ReferenceToArrayMember, "OutputEdges", EdgeType},
    {ReferenceToArrayMember, "Transitions", VariantType},
    {VariantReferenceMember, "ParentToken"},
    {},
};

const DataTypeMember CommentType[] = {
    {StringMember, "Text"}, {Int32Member, "PosX"}, {Int32Member, "PosY"}, {Int32Member, "SizeX"}, {Int32Member, "SizeY"},
    {},
};

// ChildTokens and Comments each cover a count and a pointer, so these four rows match the six
// fields of container_token. The editing position is Int32 here but Real32 in NodeTokenType, and a
// container token has both parts; the two pairs must not be read with each other's type.
const DataTypeMember ContainerTokenType[] = {
    {ReferenceToArrayMember, "ChildTokens", VariantType},
    {Int32Member, "EditingPosX"},
    {Int32Member, "EditingPosY"},
    {ReferenceToArrayMember, "Comments", CommentType},
    {},
};

// The two Int16 members take four bytes together, and EventName follows them directly in the
// packed sync_entry. Widening one of them to Int32 would move EventName by two bytes.
const DataTypeMember SyncEntryType[] = {
    {VariantReferenceMember, "ReferenceNode"},
    {VariantReferenceMember, "SyncedNode"},
    {Int16Member, "ReferenceEventEdge"},
    {Int16Member, "SyncedEventEdge"},
    {StringMember, "EventName"},
    {},
};

// StartNode and EndNode are variant references because the nodes they lead to may be of different
// kinds. Conditionals and Syncs again stand for a count and a pointer each, so eleven rows match
// the thirteen fields of transition_token.
const DataTypeMember TransitionTokenType[] = {
    {StringMember, "Name"},
    {VariantReferenceMember, "StartNode"},
    {Real32Member, "StartX"},
    {Real32Member, "StartY"},
    {VariantReferenceMember, "EndNode"},
    {Real32Member, "EndX"},
    {Real32Member, "EndY"},
    {Real32Member, "Duration"},
    {Int32Member, "AndConditions"},
    {ReferenceToArrayMember, "Conditionals", VariantType},
    {ReferenceToArrayMember, "Syncs", SyncEntryType},
    {},
};

// The part that scalar_compare and event_triggered tokens share. FamilyPartName gives the member
// name under which their token tables refer to it.
const DataTypeMember ConditionalTokenType[] = {
    {StringMember, "Name"},
    {Int32Member, "InitialState"},
    {VariantReferenceMember, "Owner"},
    {},
};

const DataTypeMember NamedWeightType[] = {
    {StringMember, "Name"},
    {Real32Member, "Weight"},
    {},
};

// Holds weights by name rather than by bone index, with DefaultWeight beside the list. It is
// embedded in mask_source_part instead of being reached through a reference.
const DataTypeMember UnboundTrackMaskType[] = {
    {Real32Member, "DefaultWeight"},
    {ReferenceToArrayMember, "Weights", NamedWeightType},
    {},
};

const DataTypeMember StoredPoseEntryType[] = {
    {Real32Member, "Weight"},
    {Int32Member, "Count"},
    {TransformMember, "Transform"},
    {Int32Member, "TraversalID"},
    {},
};

// The type names itself in NextPose, so stored poses can form a chain. This works only as a
// ReferenceMember: an inline member of its own type would have no finite size. The extern
// declaration in the header also makes the name known before this definition.
const DataTypeMember StoredLocalPoseType[] = {
    {ReferenceToArrayMember, "Transforms", StoredPoseEntryType},
    {Real32Member, "FillThreshold"},
    {Int32Member, "TraversalID"},
    {ReferenceMember, "NextPose", StoredLocalPoseType},
    {},
};

// Wraps an Int32 array in a record so that an array of such arrays can be described:
// state_machine_part has an array of OutputMaps, and each of them has its own count of Entries.
const DataTypeMember OutputMapType[] = {
    {ReferenceToArrayMember, "Entries", Int32Type},
    {},
};

const DataTypeMember ParameterType[] = {
    {Real32Member, "MinValue"},
    {Real32Member, "MaxValue"},
    {Real32Member, "DefaultValue"},
    {},
};

const DataTypeMember AnimSourceEventEdgeType[] = {
    {Int32Member, "UseAnimEvents"},
    {StringMember, "TrackName"},
    {},
};

// TrackKey is unsigned, unlike the other 32-bit integers of the shared element types. The event
// edges of the same kind have a different record, so the two arrays of anim_source_part cannot
// share an element type.
const DataTypeMember AnimSourceScalarEdgeType[] = {
    {StringMember, "TrackName"},
    {UInt32Member, "TrackKey"},
    {},
};

// OutputNodeToken and OutputIdx belong together: the index picks an output of the node the
// reference leads to. The index is called OutputIdx here but OutputIndex in event_triggered_part.
// Member names are strings in the data, so the compiler does not notice when one is changed.
const DataTypeMember ScalarCompareEntryType[] = {
    {VariantReferenceMember, "OutputNodeToken"},
    {Int32Member, "OutputIdx"},
    {Int32Member, "Operation"},
    {Real32Member, "ReferenceValue"},
    {},
};

namespace
{
// The kinds' own parts, then their whole tokens.
const DataTypeMember additive_blend_part[] = {
    {Int32Member, "DummyMember"},
    {},
};

// The trailing 3 makes DefaultAimPosition three consecutive floats under one member name. The
// nullptr before it fills the place where other rows name an element type, since plain floats have
// none.
const DataTypeMember aimat_ik_part[] = {
    {Real32Member, "DefaultAimPosition", nullptr, 3}, {StringMember, "HeadName"}, {StringMember, "FirstActiveName"},
    {StringMember, "LastActiveName"}, {Int32Member, "AimAxis"}, {Int32Member, "EarAxis"}, {Int32Member, "GroundNormal"},
    {},
};

// AnimationSlot is a reference to a single record, while EventEdges and ScalarEdges are counted
// arrays. The slot's type is not defined here; it comes with the character info types.
const DataTypeMember anim_source_part[] = {
    {ReferenceMember, "AnimationSlot", AnimationSlotType}, {Int32Member, "ClampedLooping"}, {Real32Member, "Speed"},
    {ReferenceToArrayMember, "EventEdges", AnimSourceEventEdgeType}, {ReferenceToArrayMember, "ScalarEdges", AnimSourceScalarEdgeType},
    {},
};

const DataTypeMember blend_part[] = {
    {Int32Member, "PhaseLocked"}, {Int32Member, "UseNeighborhood"},
    {},
};

const DataTypeMember blend_graph_part[] = {
    {Int32Member, "DummyMember"},
    {},
};

const DataTypeMember constant_velocity_part[] = {
    {Real32Member, "Axis", nullptr, 3}, {Real32Member, "Speed"},
    {},
};

const DataTypeMember event_mixer_part[] = {
    {Int32Member, "DummyMember"},
    {},
};

const DataTypeMember event_source_part[] = {
    {ReferenceToArrayMember, "PossibleEvents", StringType},
    {},
};

// Renames is one flat array of strings. The type records no grouping of its elements, so code that
// fills or reads it has to agree on their order.
const DataTypeMember event_renamer_part[] = {
    {ReferenceToArrayMember, "Renames", StringType},
    {},
};

const DataTypeMember lod_protect_part[] = {
    {Real32Member, "Axis", nullptr, 3}, {Real32Member, "Speed"},
    {},
};

const DataTypeMember mask_invert_part[] = {
    {Int32Member, "Dummy"},
    {},
};

// InlineMember puts the mask's members directly into this part, so DefaultWeight is at the part's
// start and there is no pointer to follow or to test for null. Changing it to ReferenceMember
// would change the layout.
const DataTypeMember mask_source_part[] = {
    {InlineMember, "Mask", UnboundTrackMaskType},
    {},
};

const DataTypeMember mask_union_part[] = {
    {Int32Member, "Dummy"},
    {},
};

const DataTypeMember masked_combine_part[] = {
    {Int32Member, "Dummy"},
    {},
};

const DataTypeMember mirror_part[] = {
    {Int32Member, "MirrorAxis"}, {ReferenceToArrayMember, "NameSwaps", StringType},
    {},
};

const DataTypeMember nway_blend_part[] = {
    {Int32Member, "DummyMember"},
    {},
};

const DataTypeMember parameters_part[] = {
    {ReferenceToArrayMember, "Parameters", ParameterType}, {Int32Member, "ClampToInts"},
    {},
};

// Reaches the pose through a reference, in contrast to the inline mask of mask_source_part. The
// pose can lead on to further ones through NextPose.
const DataTypeMember pose_storage_part[] = {
    {ReferenceMember, "Pose", StoredLocalPoseType},
    {},
};

const DataTypeMember selection_part[] = {
    {Int32Member, "DummyMember"},
    {},
};

// Conditionals refers to tokens of the conditional family, which name their state machine in turn
// through Owner in ConditionalTokenType. The links form a cycle, so code that walks references
// from here must not follow Owner back without a check.
const DataTypeMember state_machine_part[] = {
    {Int32Member, "StartState"}, {ReferenceToArrayMember, "OutputMaps", OutputMapType},
    {ReferenceToArrayMember, "Conditionals", VariantType},
    {},
};

const DataTypeMember timeselect_part[] = {
    {Int32Member, "TimeIsUnitRelative"},
    {},
};

const DataTypeMember timeshift_part[] = {
    {Int32Member, "Dummy"},
    {},
};

const DataTypeMember twobone_ik_part[] = {
    {Real32Member, "DefaultFootPosition", nullptr, 3}, {StringMember, "FootName"}, {StringMember, "KneeName"},
    {StringMember, "HipName"}, {Int32Member, "KneePlane"},
    {},
};

const DataTypeMember tr_lastresort_part[] = {
    {Real32Member, "Probability"},
    {},
};

const DataTypeMember tr_onrequest_part[] = {
    {Int32Member, "Placeholder"},
    {},
};

const DataTypeMember tr_onloop_part[] = {
    {Real32Member, "Probability"},
    {},
};

// Subnode and SubnodeOutput name one output of one node, the same pairing as OtherNode and
// OtherNodeEdge in EdgeType.
const DataTypeMember tr_onsubloop_part[] = {
    {VariantReferenceMember, "Subnode"}, {Int32Member, "SubnodeOutput"},
    {},
};

// The kind-specific part is just a placeholder. What such a transition tests is held by the
// Conditionals and AndConditions of the shared TransitionTokenType.
const DataTypeMember tr_onconditional_part[] = {
    {Int32Member, "Placeholder"},
    {},
};

// Each entry of Compares has its own node, output and reference value, and AndConditional applies
// to the list as a whole. It is separate from AndConditions of a transition, which concerns that
// transition's list of conditionals.
const DataTypeMember scalar_compare_part[] = {
    {ReferenceToArrayMember, "Compares", ScalarCompareEntryType}, {Int32Member, "AndConditional"},
    {},
};

const DataTypeMember event_triggered_part[] = {
    {VariantReferenceMember, "OutputNodeToken"}, {Int32Member, "OutputIndex"}, {StringMember, "EventName"},
    {},
};

// The pattern of the plain node tokens below: UID, node part, kind part, matching kind_token. The
// first member's name ends in the kind name, which is how FindKindOfUIDMember tells a token's kind
// from its type. The part tables must stay above the token tables, because names in this unnamed
// namespace are not declared in advance.
const DataTypeMember additive_blend_token[] = {
    {UInt32Member, "ContextUID_additive_blend"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "additive_blendToken", additive_blend_part}, {},
};

const DataTypeMember aimat_ik_token[] = {
    {UInt32Member, "ContextUID_aimat_ik"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "aimat_ikToken", aimat_ik_part}, {},
};

const DataTypeMember anim_source_token[] = {
    {UInt32Member, "ContextUID_anim_source"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "anim_sourceToken", anim_source_part}, {},
};

const DataTypeMember blend_token[] = {
    {UInt32Member, "ContextUID_blend"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "blendToken", blend_part}, {},
};

// A container token has containerToken between the node part and the kind part, so it matches
// container_kind_token. Read as a kind_token, its third member would yield the container part in
// place of blend_graph_part.
const DataTypeMember blend_graph_token[] = {
    {UInt32Member, "ContextUID_blend_graph"}, {ReferenceMember, "nodeToken", NodeTokenType}, {ReferenceMember, "containerToken", ContainerTokenType},
    {ReferenceMember, "blend_graphToken", blend_graph_part}, {},
};

const DataTypeMember constant_velocity_token[] = {
    {UInt32Member, "ContextUID_constant_velocity"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "constant_velocityToken", constant_velocity_part}, {},
};

const DataTypeMember event_mixer_token[] = {
    {UInt32Member, "ContextUID_event_mixer"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "event_mixerToken", event_mixer_part}, {},
};

const DataTypeMember event_source_token[] = {
    {UInt32Member, "ContextUID_event_source"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "event_sourceToken", event_source_part}, {},
};

const DataTypeMember event_renamer_token[] = {
    {UInt32Member, "ContextUID_event_renamer"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "event_renamerToken", event_renamer_part}, {},
};

const DataTypeMember lod_protect_token[] = {
    {UInt32Member, "ContextUID_lod_protect"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "lod_protectToken", lod_protect_part}, {},
};

const DataTypeMember mask_invert_token[] = {
    {UInt32Member, "ContextUID_mask_invert"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "mask_invertToken", mask_invert_part}, {},
};

const DataTypeMember mask_source_token[] = {
    {UInt32Member, "ContextUID_mask_source"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "mask_sourceToken", mask_source_part}, {},
};

const DataTypeMember mask_union_token[] = {
    {UInt32Member, "ContextUID_mask_union"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "mask_unionToken", mask_union_part}, {},
};

const DataTypeMember masked_combine_token[] = {
    {UInt32Member, "ContextUID_masked_combine"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "masked_combineToken", masked_combine_part}, {},
};

const DataTypeMember mirror_token[] = {
    {UInt32Member, "ContextUID_mirror"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "mirrorToken", mirror_part}, {},
};

const DataTypeMember nway_blend_token[] = {
    {UInt32Member, "ContextUID_nway_blend"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "nway_blendToken", nway_blend_part}, {},
};

const DataTypeMember parameters_token[] = {
    {UInt32Member, "ContextUID_parameters"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "parametersToken", parameters_part}, {},
};

const DataTypeMember pose_storage_token[] = {
    {UInt32Member, "ContextUID_pose_storage"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "pose_storageToken", pose_storage_part}, {},
};

const DataTypeMember selection_token[] = {
    {UInt32Member, "ContextUID_selection"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "selectionToken", selection_part}, {},
};

// The second container kind, with the same four members as blend_graph_token. Its row in Kinds has
// to say token_family::Container, because the family is what tells a reader that the extra
// reference is there.
const DataTypeMember state_machine_token[] = {
    {UInt32Member, "ContextUID_state_machine"}, {ReferenceMember, "nodeToken", NodeTokenType}, {ReferenceMember, "containerToken", ContainerTokenType},
    {ReferenceMember, "state_machineToken", state_machine_part}, {},
};

const DataTypeMember timeselect_token[] = {
    {UInt32Member, "ContextUID_timeselect"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "timeselectToken", timeselect_part}, {},
};

const DataTypeMember timeshift_token[] = {
    {UInt32Member, "ContextUID_timeshift"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "timeshiftToken", timeshift_part}, {},
};

const DataTypeMember twobone_ik_token[] = {
    {UInt32Member, "ContextUID_twobone_ik"}, {ReferenceMember, "nodeToken", NodeTokenType},
    {ReferenceMember, "twobone_ikToken", twobone_ik_part}, {},
};

// From here on the tokens belong to transitions: the second member is transitionToken instead of
// nodeToken. The size and shape stay those of kind_token, so just the type behind BasePart
// differs.
const DataTypeMember tr_lastresort_token[] = {
    {UInt32Member, "ContextUID_tr_lastresort"}, {ReferenceMember, "transitionToken", TransitionTokenType},
    {ReferenceMember, "tr_lastresortToken", tr_lastresort_part}, {},
};

const DataTypeMember tr_onrequest_token[] = {
    {UInt32Member, "ContextUID_tr_onrequest"}, {ReferenceMember, "transitionToken", TransitionTokenType},
    {ReferenceMember, "tr_onrequestToken", tr_onrequest_part}, {},
};

const DataTypeMember tr_onloop_token[] = {
    {UInt32Member, "ContextUID_tr_onloop"}, {ReferenceMember, "transitionToken", TransitionTokenType},
    {ReferenceMember, "tr_onloopToken", tr_onloop_part}, {},
};

const DataTypeMember tr_onsubloop_token[] = {
    {UInt32Member, "ContextUID_tr_onsubloop"}, {ReferenceMember, "transitionToken", TransitionTokenType},
    {ReferenceMember, "tr_onsubloopToken", tr_onsubloop_part}, {},
};

const DataTypeMember tr_onconditional_token[] = {
    {UInt32Member, "ContextUID_tr_onconditional"}, {ReferenceMember, "transitionToken", TransitionTokenType},
    {ReferenceMember, "tr_onconditionalToken", tr_onconditional_part}, {},
};

// The two conditional kinds refer to conditionalToken as their family part. FamilyPartName must
// return exactly this spelling for the conditional family.
const DataTypeMember scalar_compare_token[] = {
    {UInt32Member, "ContextUID_scalar_compare"}, {ReferenceMember, "conditionalToken", ConditionalTokenType},
    {ReferenceMember, "scalar_compareToken", scalar_compare_part}, {},
};

const DataTypeMember event_triggered_token[] = {
    {UInt32Member, "ContextUID_event_triggered"}, {ReferenceMember, "conditionalToken", ConditionalTokenType},
    {ReferenceMember, "event_triggeredToken", event_triggered_part}, {},
};

// The order is the registration order. Visitor entries of nodes and containers run downwards from
// 23 to 1, so the entry is 23 minus the row's index: blend_graph at index 4 has 19, state_machine
// at index 19 has 4. The seven transitions and conditionals have none. A row too many does not
// compile, but with a row too few the last element would be zeroed, and FindKind would pass its
// null Name to strcmp. Change KindCount together with the rows.
const kind_description Kinds[KindCount] = {
    {"additive_blend", "ContextUID_additive_blend", token_family::Node, additive_blend_token, additive_blend_part, 23},
    {"aimat_ik", "ContextUID_aimat_ik", token_family::Node, aimat_ik_token, aimat_ik_part, 22},
    {"anim_source", "ContextUID_anim_source", token_family::Node, anim_source_token, anim_source_part, 21},
    {"blend", "ContextUID_blend", token_family::Node, blend_token, blend_part, 20},
    {"blend_graph", "ContextUID_blend_graph", token_family::Container, blend_graph_token, blend_graph_part, 19},
    {"constant_velocity", "ContextUID_constant_velocity", token_family::Node, constant_velocity_token, constant_velocity_part, 18},
    {"event_mixer", "ContextUID_event_mixer", token_family::Node, event_mixer_token, event_mixer_part, 17},
    {"event_source", "ContextUID_event_source", token_family::Node, event_source_token, event_source_part, 16},
    {"event_renamer", "ContextUID_event_renamer", token_family::Node, event_renamer_token, event_renamer_part, 15},
    {"lod_protect", "ContextUID_lod_protect", token_family::Node, lod_protect_token, lod_protect_part, 14},
    {"mask_invert", "ContextUID_mask_invert", token_family::Node, mask_invert_token, mask_invert_part, 13},
    {"mask_source", "ContextUID_mask_source", token_family::Node, mask_source_token, mask_source_part, 12},
    {"mask_union", "ContextUID_mask_union", token_family::Node, mask_union_token, mask_union_part, 11},
    {"masked_combine", "ContextUID_masked_combine", token_family::Node, masked_combine_token, masked_combine_part, 10},
    {"mirror", "ContextUID_mirror", token_family::Node, mirror_token, mirror_part, 9},
    {"nway_blend", "ContextUID_nway_blend", token_family::Node, nway_blend_token, nway_blend_part, 8},
    {"parameters", "ContextUID_parameters", token_family::Node, parameters_token, parameters_part, 7},
    {"pose_storage", "ContextUID_pose_storage", token_family::Node, pose_storage_token, pose_storage_part, 6},
    {"selection", "ContextUID_selection", token_family::Node, selection_token, selection_part, 5},
    {"state_machine", "ContextUID_state_machine", token_family::Container, state_machine_token, state_machine_part, 4},
    {"timeselect", "ContextUID_timeselect", token_family::Node, timeselect_token, timeselect_part, 3},
    {"timeshift", "ContextUID_timeshift", token_family::Node, timeshift_token, timeshift_part, 2},
    {"twobone_ik", "ContextUID_twobone_ik", token_family::Node, twobone_ik_token, twobone_ik_part, 1},
    {"tr_lastresort", "ContextUID_tr_lastresort", token_family::Transition, tr_lastresort_token, tr_lastresort_part, NoVisitorEntry},
    {"tr_onrequest", "ContextUID_tr_onrequest", token_family::Transition, tr_onrequest_token, tr_onrequest_part, NoVisitorEntry},
    {"tr_onloop", "ContextUID_tr_onloop", token_family::Transition, tr_onloop_token, tr_onloop_part, NoVisitorEntry},
    {"tr_onsubloop", "ContextUID_tr_onsubloop", token_family::Transition, tr_onsubloop_token, tr_onsubloop_part, NoVisitorEntry},
    {"tr_onconditional", "ContextUID_tr_onconditional", token_family::Transition, tr_onconditional_token, tr_onconditional_part, NoVisitorEntry},
    {"scalar_compare", "ContextUID_scalar_compare", token_family::Conditional, scalar_compare_token, scalar_compare_part, NoVisitorEntry},
    {"event_triggered", "ContextUID_event_triggered", token_family::Conditional, event_triggered_token, event_triggered_part, NoVisitorEntry},};
} // namespace

// Returns the first of KindCount elements. The array has no end marker, so callers must bound
// their loops by KindCount.
const kind_description* KindDescriptions()
{
    return Kinds;
}

// Compares whole names and respects case: "blend" finds the kind at index 3 and does not stop at
// "blend_graph", while "Blend" finds nothing.
const kind_description* FindKind(const char* kindName)
{
    // strcmp must not be given a null pointer. The test here also covers CompiledTokenType and
    // CompiledPartType, which pass their argument on untested.
    if (kindName == nullptr)
        return nullptr;
    for (const kind_description& kind : Kinds)
        if (std::strcmp(kind.Name, kindName) == 0)
            return &kind;
    return nullptr;
}

// Derives the kind from the member name alone and does not consult UIDMemberName in Kinds. Both
// spellings must therefore stay "ContextUID_" followed by the kind name.
const kind_description* FindKindOfUIDMember(const char* uidMemberName)
{
    // strncmp stops at the end of a shorter string, so a name with fewer than eleven characters is
    // rejected without reading past it.
    if (uidMemberName == nullptr || std::strncmp(uidMemberName, UIDMemberPrefix, UIDMemberPrefixLength) != 0)
        return nullptr;
    // The prefix has eleven characters, so "ContextUID_blend" plus 11 points at "blend". The
    // pointer leads into the caller's string and nothing is copied.
    return FindKind(uidMemberName + UIDMemberPrefixLength);
}

const DataTypeMember* CompiledTokenType(const char* kindName)
{
    const kind_description* kind = FindKind(kindName);
    // An unknown or null kind name gives null rather than an empty table, so callers have to test
    // the result before they walk the members.
    return kind != nullptr ? kind->TokenType : nullptr;
}

// Gives the kind's own part, not the part its family shares. For "anim_source" that is the table
// starting with AnimationSlot, whereas CompiledTokenType gives the one starting with the UID.
const DataTypeMember* CompiledPartType(const char* kindName)
{
    const kind_description* kind = FindKind(kindName);
    return kind != nullptr ? kind->PartType : nullptr;
}

const char* FamilyPartName(token_family family)
{
    // There is no default case, so a compiler that warns about unhandled enumerators can point
    // here when a family is added.
    switch (family)
    {
    case token_family::Node:
    // Containers are nodes too: their first reference after the UID is nodeToken, and
    // containerToken comes second.
    case token_family::Container:
        return "nodeToken";
    case token_family::Transition:
        return "transitionToken";
    case token_family::Conditional:
        return "conditionalToken";
    }
    // Reached only with a value that is none of the enumerators, for instance one cast from an
    // integer.
    return nullptr;
}
} // namespace stategraph
