#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "animation/records/ModelRecords.h"
#include "modelfile/types/DataTypeMember.h"

#include <cstdint>

// The root of state-graph files, the character info, with its animation slots and sets: the compiled-in
// definitions (what files are converted to when their type tag differs from CharacterInfoTypeTag) and
// the matching host-layout records, packed like every record of loaded file data.
//
//   const auto& info = *static_cast<const stategraph::character_info*>(root);
//   const stategraph::animation_set* set = ReferenceAt(info.AnimationSets, 0);

namespace stategraph
{
inline constexpr std::uint32_t CharacterInfoTypeTag = 0x806574A6u;

extern const DataTypeMember AnimationSlotType[];
extern const DataTypeMember SourceFileReferenceType[];
extern const DataTypeMember AnimationSpecType[];
extern const DataTypeMember AnimationSetType[];
extern const DataTypeMember CharacterInfoType[];

struct __attribute__((packed)) animation_slot
{
    const char* Name;
    std::int32_t SlotIndex;
};

struct __attribute__((packed)) source_file_reference
{
    const char* SourceFilename;
    std::int32_t ExpectedAnimCount;
    std::uint32_t AnimCRC;
    // The bound file info; null until bound.
    void* SourceInfo;
};

struct __attribute__((packed)) animation_spec
{
    source_file_reference* SourceReference;
    std::int32_t AnimationIndex;
    const char* ExpectedName;
};

struct __attribute__((packed)) animation_set
{
    const char* Name;
    std::int32_t SourceFileReferenceCount;
    source_file_reference** SourceFileReferences;
    // One per animation slot, indexed by the slot's SlotIndex.
    std::int32_t AnimationSpecCount;
    animation_spec* AnimationSpecs;
};

struct __attribute__((packed)) character_info
{
    std::int32_t NumUniqueTokenized;
    // The root state machine's token.
    variant_reference StateMachine;
    std::int32_t AnimationSlotCount;
    animation_slot** AnimationSlots;
    std::int32_t AnimationSetCount;
    animation_set** AnimationSets;
    const char* ModelNameHint;
    std::int32_t ModelIndexHint;
    variant_reference EditorData;
};
} // namespace stategraph
