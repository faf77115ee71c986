#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "modelfile/types/DataTypeMember.h"

#include <array>
#include <cstdint>
#include <string_view>

// The compiled-in data types of state-graph tokens. A token is a record whose first member is a UInt32
// named "ContextUID_" and its kind name (the token's UID); references to its parts follow: the family's
// part ("nodeToken", "transitionToken" or "conditionalToken"), for containers "containerToken", then the
// kind's own part ("<kind>Token"). The 30 kinds stand in KindDescriptions in the order in which they
// register. Files are converted to these definitions when they were written with others; the host-layout
// records of TokenRecords.h and KindPartRecords.h match them.
//
//   const DataTypeMember* type = stategraph::CompiledTokenType("anim_source");
//   const kind_description* kind = stategraph::FindKindOfUIDMember("ContextUID_blend");

namespace stategraph
{
// The element type of arrays of tokens: one VariantReference.
extern const DataTypeMember VariantType[];
extern const DataTypeMember EdgeType[];
extern const DataTypeMember NodeTokenType[];
extern const DataTypeMember CommentType[];
extern const DataTypeMember ContainerTokenType[];
extern const DataTypeMember SyncEntryType[];
extern const DataTypeMember TransitionTokenType[];
extern const DataTypeMember ConditionalTokenType[];
// Element types that kind parts share.
extern const DataTypeMember NamedWeightType[];
extern const DataTypeMember UnboundTrackMaskType[];
extern const DataTypeMember StoredPoseEntryType[];
extern const DataTypeMember StoredLocalPoseType[];
// Element types of kind parts.
extern const DataTypeMember OutputMapType[];
extern const DataTypeMember ParameterType[];
extern const DataTypeMember AnimSourceEventEdgeType[];
extern const DataTypeMember AnimSourceScalarEdgeType[];
extern const DataTypeMember ScalarCompareEntryType[];

inline constexpr const char UIDMemberPrefix[] = "ContextUID_";
inline constexpr std::int32_t UIDMemberPrefixLength = sizeof(UIDMemberPrefix) - 1;
inline constexpr const char PartTypeSuffix[] = "Token";

// "<kind>Token" for a kind that names itself with KindName, joined when the program is compiled: every
// state-graph allocation comes from the model runtime's allocation pair, and a name joined at run time
// would take memory of its own each time a node is made.
template <typename Kind>
constexpr auto JoinKindPartTypeName()
{
    constexpr std::string_view kind = Kind::KindName;
    constexpr std::string_view suffix = PartTypeSuffix;
    std::array<char, kind.size() + suffix.size() + 1> name{};
    kind.copy(name.data(), kind.size());
    suffix.copy(name.data() + kind.size(), suffix.size());
    return name;
}
template <typename Kind>
inline constexpr auto KindPartTypeName = JoinKindPartTypeName<Kind>();

enum class token_family
{
    Node,
    Container,
    Transition,
    Conditional,
};

// The visitor entry of nodes of kinds without one of their own.
inline constexpr std::int32_t VisitorEntryOtherNode = 24;
inline constexpr std::int32_t NoVisitorEntry = -1;

struct kind_description
{
    // The kind name ("anim_source").
    const char* Name;
    // The token's first member name ("ContextUID_anim_source").
    const char* UIDMemberName;
    token_family Family;
    const DataTypeMember* TokenType;
    // The kind's own part ("anim_sourceToken").
    const DataTypeMember* PartType;
    // The entry a visitor gets for nodes of the kind; NoVisitorEntry for transitions and conditionals.
    std::int32_t VisitorEntry;
};

inline constexpr std::int32_t KindCount = 30;
// The 30 kinds in registration order (additive_blend first, event_triggered last).
const kind_description* KindDescriptions();

// The kind of that name, or of that UID member name; null when there is none.
const kind_description* FindKind(const char* kindName);
const kind_description* FindKindOfUIDMember(const char* uidMemberName);

// The compiled-in token type of the kind, or its kind part's type; null for an unknown kind.
const DataTypeMember* CompiledTokenType(const char* kindName);
const DataTypeMember* CompiledPartType(const char* kindName);

// The family part a token type names first after its UID ("nodeToken", "transitionToken",
// "conditionalToken").
const char* FamilyPartName(token_family family);
} // namespace stategraph
