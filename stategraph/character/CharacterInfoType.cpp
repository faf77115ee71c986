/*
 * Describes the records of a state-graph file member by member, from the character info at the
 * root down to its slots, sets, specs and source file references. Member order and kinds mirror
 * the packed structs in the header, through which loaded data is read, so a change to one needs
 * the same change in the other. An empty entry ends each table.
 */
#include "stategraph/character/CharacterInfoType.h"

namespace stategraph
{
const DataTypeMember AnimationSlotType[] = {
    {StringMember, "Name"},
    {Int32Member, "SlotIndex"},
    {},
};

const DataTypeMember SourceFileReferenceType[] = {
    {StringMember, "SourceFilename"},
    {Int32Member, "ExpectedAnimCount"},
    {UInt32Member, "AnimCRC"},
    {EmptyReferenceMember, "SourceInfo"},
    {},
};

const DataTypeMember AnimationSpecType[] = {
    {ReferenceMember, "SourceReference", SourceFileReferenceType},
    {Int32Member, "AnimationIndex"},
    {StringMember, "ExpectedName"},
    {},
};

// SourceFileReferences points to an array of pointers, while AnimationSpecs points to one block of
// adjacent records.
const DataTypeMember AnimationSetType[] = {
    {StringMember, "Name"},
    {ArrayOfReferencesMember, "SourceFileReferences", SourceFileReferenceType},
    {ReferenceToArrayMember, "AnimationSpecs", AnimationSpecType},
    {},
};

const DataTypeMember CharacterInfoType[] = {
    {Int32Member, "NumUniqueTokenized"},
    {VariantReferenceMember, "StateMachine"},
    {ArrayOfReferencesMember, "AnimationSlots", AnimationSlotType},
    {ArrayOfReferencesMember, "AnimationSets", AnimationSetType},
    {StringMember, "ModelNameHint"},
    {Int32Member, "ModelIndexHint"},
    {VariantReferenceMember, "EditorData"},
    {},
};
} // namespace stategraph
