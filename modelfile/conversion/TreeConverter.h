#pragma once

#include "foundation/core/NonCopyable.h"
#include "modelfile/conversion/ConversionOutput.h"
#include "modelfile/conversion/TreeConversion.h"

#include <cstdint>

namespace modelfile
{
struct PointerHash;
struct MemberLocation;

// One tree conversion pass (sizing or writing) over a source tree: converts the root record into the
// output, then follows its references. A source record is converted once (the object map keeps its
// converted address, so shared records stay shared and cycles end), and so is a source array of records
// for every reference that its copy covers (an array reached again with more elements or as another
// type gets a copy of its own); a record reached again as another destination type is damaged data and
// fails the conversion (its result would be read past its end);
// records and arrays whose types equal the destination's (names ignored, curve records never) are shared
// with the source when there is no variant callback. With a variant callback every followed record is
// converted, so the source is never written. Any failure ends the pass with a message.
//
//   TreeConverter sizing(ConversionOutput::Sizing(), callback);
//   if (sizing.Ready() && sizing.ConvertRoot(sourceType, source, destinationType)) size = sizing.Output().Offset();

class TreeConverter : private NonCopyable
{
public:
    // References nested deeper than this fail the conversion (a stack bound for damaged data).
    static constexpr std::int32_t MaximumNesting = 1024;

    TreeConverter(const ConversionOutput& output, VariantTypeCallback variantCallback);
    ~TreeConverter() override;

    // False when the pointer hashes could not be created.
    bool Ready() const;
    const ConversionOutput& Output() const { return m_output; }

    // Converts the root into the start of the output; the root's address while writing.
    bool ConvertRoot(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                     unsigned char** root);
    // The converted address of a source record, null when it was not converted to the destination type.
    void* ConvertedAddressOf(const void* source, const DataTypeMember* destinationType) const;

private:
    bool ConvertRecord(const DataTypeMember* sourceType, const unsigned char* source,
                       const DataTypeMember* destinationType, unsigned char** result);
    bool ConvertInto(const DataTypeMember* sourceType, const unsigned char* source,
                     const DataTypeMember* destinationType, unsigned char* destination);
    bool ConvertReferences(const DataTypeMember* sourceType, const unsigned char* source,
                           const DataTypeMember* destinationType, unsigned char* destination);
    bool ConvertMemberReferences(const MemberLocation& source, const DataTypeMember& destination,
                                 unsigned char* value);
    bool ConvertInline(const MemberLocation& source, const DataTypeMember& destination, unsigned char* value);
    bool ConvertReference(const MemberLocation& source, const DataTypeMember& destination, unsigned char* value);
    // The source array of an array member that needs converting, or null where the copied member stays
    // (no array, or shared); false for a negative count.
    bool ArrayToConvert(const MemberLocation& source, const DataTypeMember& destination, std::int32_t* count,
                        const unsigned char** array);
    // True when an earlier conversion of the array covers this reference; its address (null while sizing).
    bool ConvertedArray(const unsigned char* array, std::int32_t count, const DataTypeMember* destinationType,
                        unsigned char** converted) const;
    bool ConvertArrayOfRecords(const MemberLocation& source, const DataTypeMember& destination, unsigned char* value);
    bool ConvertArrayOfReferences(const MemberLocation& source, const DataTypeMember& destination,
                                  unsigned char* value);
    bool ConvertVariant(const MemberLocation& source, unsigned char* value);
    bool ConvertOlderCurve(const DataTypeMember* sourceType, const unsigned char* source, unsigned char* curve);
    void RecordCurveFormat(unsigned char* curve) const;
    bool FindConverted(const PointerHash* addresses, const PointerHash* types, const void* source,
                       const DataTypeMember* destinationType, unsigned char** converted);
    bool Remember(PointerHash* addresses, PointerHash* types, const void* source, const DataTypeMember* destinationType,
                  unsigned char* converted);
    bool Shareable(const DataTypeMember* sourceType, const DataTypeMember* destinationType) const;
    bool Fail(std::int32_t line, const char* message);

    ConversionOutput m_output;
    VariantTypeCallback m_variantCallback;
    // Source record or array -> converted address, and -> the destination type it was converted to.
    PointerHash* m_objects = nullptr;
    PointerHash* m_objectTypes = nullptr;
    PointerHash* m_arrays = nullptr;
    PointerHash* m_arrayTypes = nullptr;
    // Source array -> the element count it was converted with.
    PointerHash* m_arrayCounts = nullptr;
    std::int32_t m_nesting = 0;
};
} // namespace modelfile
