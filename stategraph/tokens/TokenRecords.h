#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "animation/records/ModelRecords.h"

#include <cstdint>

// The token records of state-graph files as the program reads them: the host layout that the model-file
// reader gives every loaded tree (files written for 32-bit pointers are widened while they are read),
// members back to back without padding. The structs are packed and valid at any address; each matches
// the compiled-in definition of the same name in TokenTypes.h (a test checks sizes and offsets against
// the definitions). Arrays of pointers (texts) may be unaligned: read their elements with ReferenceAt.
//
//   const node_token& part = *static_cast<const node_token*>(nodePart);
//   for (std::int32_t i = 0; i < part.InputEdgeCount; ++i) type = part.InputEdges[i].EdgeType;

namespace stategraph
{
using anim::variant_reference;

// Edge types of node inputs and outputs.
inline constexpr std::int32_t PoseEdge = 0;
inline constexpr std::int32_t ScalarEdge = 1;
inline constexpr std::int32_t MaskEdge = 2;
inline constexpr std::int32_t EventEdge = 3;

// An input or output of a node.
struct __attribute__((packed)) edge_record
{
    const char* EdgeName;
    std::int32_t EdgeType;
    // Non-zero: the edge belongs to the inside of a container and is paired with ForwardEdge.
    std::int32_t IsInternal;
    std::int32_t ForwardEdge;
    // Inputs: the token of the node that feeds it, and that node's output (-1: none).
    variant_reference OtherNode;
    std::int32_t OtherNodeEdge;
};

// The part every node token has ("nodeToken").
struct __attribute__((packed)) node_token
{
    const char* Name;
    std::int32_t NameIsDefault;
    float EditingPosX;
    float EditingPosY;
    std::int32_t InputEdgeCount;
    edge_record* InputEdges;
    std::int32_t OutputEdgeCount;
    edge_record* OutputEdges;
    // The tokens of the transitions that start at the node.
    std::int32_t TransitionCount;
    variant_reference* Transitions;
    // The token of the container that holds the node; empty for the root.
    variant_reference ParentToken;
};

// The part of container tokens ("containerToken").
struct __attribute__((packed)) comment_record
{
    const char* Text;
    std::int32_t PosX;
    std::int32_t PosY;
    std::int32_t SizeX;
    std::int32_t SizeY;
};

struct __attribute__((packed)) container_token
{
    std::int32_t ChildTokenCount;
    variant_reference* ChildTokens;
    std::int32_t EditingPosX;
    std::int32_t EditingPosY;
    std::int32_t CommentCount;
    comment_record* Comments;
};

// The part every transition token has ("transitionToken").
struct __attribute__((packed)) sync_entry
{
    variant_reference ReferenceNode;
    variant_reference SyncedNode;
    std::int16_t ReferenceEventEdge;
    std::int16_t SyncedEventEdge;
    const char* EventName;
};

struct __attribute__((packed)) transition_token
{
    const char* Name;
    variant_reference StartNode;
    float StartX;
    float StartY;
    variant_reference EndNode;
    float EndX;
    float EndY;
    float Duration;
    std::int32_t AndConditions;
    std::int32_t ConditionalCount;
    variant_reference* Conditionals;
    std::int32_t SyncCount;
    sync_entry* Syncs;
};

// The part every conditional token has ("conditionalToken").
struct __attribute__((packed)) conditional_token
{
    const char* Name;
    std::int32_t InitialState;
    // The token of the owning state machine.
    variant_reference Owner;
};

// The first member of every token: its UID, unique within one file.
struct __attribute__((packed)) token_header
{
    std::uint32_t ContextUID;
};

// A token of a node, transition or conditional kind: the UID, the family's part, the kind's part.
struct __attribute__((packed)) kind_token
{
    std::uint32_t ContextUID;
    void* BasePart;
    void* KindPart;
};

// A token of a container kind: the UID, the node part, the container part, the kind's part.
struct __attribute__((packed)) container_kind_token
{
    std::uint32_t ContextUID;
    node_token* NodePart;
    container_token* ContainerPart;
    void* KindPart;
};
} // namespace stategraph
