#pragma once

namespace modelfile
{
class ConversionOutput;
class DataTypeMember;

// The member pass of every conversion between record layouts: for each destination member in order,
// empty it when asked, find the source member of the same name, and convert its value (inline records
// member by member, over the smaller array width); members without a source keep what they hold. A
// destination curve record without a source curve member ends the pass: the older curve layout is
// converted by the reference pass of tree conversion. References are not followed here.
//
//   MemberPass pass{&output, true, nullptr};
//   ConvertRecordMembers(pass, sourceType, source, destinationType, destination);

// Converts one member itself and answers true, or answers false to leave it to the pass.
using MemberConversionCallback = bool (*)(const DataTypeMember& sourceMember, const void* sourceValue,
                                          const DataTypeMember& destinationMember, void* destinationValue);

struct MemberPass
{
    ConversionOutput* output;
    // Empty every destination member first (ClearMember), so members without a source read as zero and
    // transforms as the identity.
    bool zeroFillNewMembers;
    MemberConversionCallback memberCallback;
};

// destination may be null (the sizing pass: only output reservations are made). False when the output
// overflowed.
bool ConvertRecordMembers(const MemberPass& pass, const DataTypeMember* sourceType, const unsigned char* source,
                          const DataTypeMember* destinationType, unsigned char* destination);
} // namespace modelfile
