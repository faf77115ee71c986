#include "modelfile/conversion/TreeConverter.h"

#include "modelfile/conversion/CurveConversionHooks.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/conversion/RecordMemberConversion.h"
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <initializer_list>

namespace modelfile
{
namespace
{
// Curves of the older file layout: a degree and two float arrays.
const DataTypeMember OlderCurveType[] = {
    {Int32Member, "Degree"}, {ReferenceToArrayMember, "Knots", Real32Type}, {ReferenceToArrayMember, "Controls", Real32Type}, {}};
constexpr std::int32_t OlderCurveDegreeOffset = 0;
constexpr std::int32_t OlderCurveKnotsOffset = 4;
constexpr std::int32_t OlderCurveControlsOffset = OlderCurveKnotsOffset + 4 + static_cast<std::int32_t>(sizeof(void*));
constexpr std::int32_t OlderCurveSize = OlderCurveControlsOffset + 4 + static_cast<std::int32_t>(sizeof(void*));

// What the sizing pass records for a converted source record: it has no addresses yet.
unsigned char SizingMark;

// Count word, then pointer: the layout of both array member kinds.
constexpr std::int32_t ArrayPointerOffset = 4;
constexpr std::int32_t VariantObjectOffset = static_cast<std::int32_t>(sizeof(void*));

std::int32_t LoadCount(const unsigned char* value)
{
    return LoadUnaligned<std::int32_t>(value);
}

unsigned char* LoadPointer(const unsigned char* at)
{
    return LoadUnaligned<unsigned char*>(at);
}

void StorePointer(unsigned char* at, const void* pointer)
{
    StoreUnaligned(at, pointer);
}

void StoreArray(unsigned char* value, std::int32_t count, const void* array)
{
    // The sizing pass and records shared with the source have no destination slot to store into.
    if (value == nullptr)
        return;
    StoreUnaligned(value, count);
    StorePointer(value + ArrayPointerOffset, array);
}

bool IsCurveRecord(const DataTypeMember* definition)
{
    return !definition->IsEnd() && IsCurveRecordTail(*definition);
}
} // namespace

TreeConverter::TreeConverter(const ConversionOutput& output, VariantTypeCallback variantCallback)
    : m_output(output), m_variantCallback(variantCallback), m_objects(CreatePointerHash()),
      m_objectTypes(CreatePointerHash()), m_arrays(CreatePointerHash()), m_arrayTypes(CreatePointerHash()),
      m_arrayCounts(CreatePointerHash())
{
}

TreeConverter::~TreeConverter()
{
    for (PointerHash* map : {m_objects, m_objectTypes, m_arrays, m_arrayTypes, m_arrayCounts})
        DestroyPointerHash(map);
}

bool TreeConverter::Ready() const
{
    return m_objects != nullptr && m_objectTypes != nullptr && m_arrays != nullptr && m_arrayTypes != nullptr &&
           m_arrayCounts != nullptr;
}

// True when the source was converted before (its address, null while sizing, into converted). A record
// reached again as another destination type fails the conversion: its one converted copy has the first
// type's layout, and handing it to a slot of the other type would have that record read as a layout it
// does not have, past its end when the other type is larger.
bool TreeConverter::FindConverted(const PointerHash* addresses, const PointerHash* types, const void* source,
                                  const DataTypeMember* destinationType, unsigned char** converted)
{
    void* address = nullptr;
    if (!PointerHashGet(addresses, source, &address))
        return false;
    void* type = nullptr;
    PointerHashGet(types, source, &type);
    if (type != destinationType)
        return Fail(__LINE__, "Tree conversion: a record is referenced as two different types");
    *converted = address == &SizingMark ? nullptr : static_cast<unsigned char*>(address);
    return true;
}

bool TreeConverter::Remember(PointerHash* addresses, PointerHash* types, const void* source,
                             const DataTypeMember* destinationType, unsigned char* converted)
{
    return PointerHashSet(addresses, source, converted != nullptr ? converted : &SizingMark) &&
           PointerHashSet(types, source, const_cast<DataTypeMember*>(destinationType));
}

bool TreeConverter::ConvertRoot(const DataTypeMember* sourceType, const void* source,
                                const DataTypeMember* destinationType, unsigned char** root)
{
    return ConvertRecord(sourceType, static_cast<const unsigned char*>(source), destinationType, root);
}

void* TreeConverter::ConvertedAddressOf(const void* source, const DataTypeMember* destinationType) const
{
    void* converted = nullptr;
    void* type = nullptr;
    if (!PointerHashGet(m_objects, source, &converted) || !PointerHashGet(m_objectTypes, source, &type) ||
        type != destinationType)
        return nullptr;
    return converted == &SizingMark ? nullptr : converted;
}

bool TreeConverter::Fail(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, line, "%s", message);
    return false;
}

// Equal records are shared only without a variant callback; with one, a record of equal type is converted
// as a copy, since the variants below it may change while the source tree is never written.
bool TreeConverter::Shareable(const DataTypeMember* sourceType, const DataTypeMember* destinationType) const
{
    return m_variantCallback == nullptr && DataTypesAreEqualExcept(sourceType, destinationType, Curve2Type);
}

bool TreeConverter::ConvertRecord(const DataTypeMember* sourceType, const unsigned char* source,
                                  const DataTypeMember* destinationType, unsigned char** result)
{
    *result = nullptr;
    if (source == nullptr)
        return true;
    if (PointerHashContains(m_objects, source))
        return FindConverted(m_objects, m_objectTypes, source, destinationType, result);
    unsigned char* destination = nullptr;
    if (!m_output.Reserve(GetTotalObjectSize(destinationType), &destination) ||
        !Remember(m_objects, m_objectTypes, source, destinationType, destination))
        return false;
    *result = destination;
    return ConvertInto(sourceType, source, destinationType, destination);
}

bool TreeConverter::ConvertInto(const DataTypeMember* sourceType, const unsigned char* source,
                                const DataTypeMember* destinationType, unsigned char* destination)
{
    if (m_nesting >= MaximumNesting)
        return Fail(__LINE__, "Tree conversion: references nest too deep");
    // The members are converted in the sizing pass too, with no destination, so that texts reserve their
    // bytes there: else the size would leave them out and the writing pass would write them past the end
    // of the block that the size counted.
    const MemberPass pass{&m_output, true, nullptr};
    if (!ConvertRecordMembers(pass, sourceType, source, destinationType, destination))
        return false;
    ++m_nesting;
    const bool converted = ConvertReferences(sourceType, source, destinationType, destination);
    --m_nesting;
    return converted;
}

// No set of visited source addresses guards this pass: a record's references are converted once because
// ConvertRecord converts each source record once, and an inline record's through its parent. Keyed by
// address, an inline member at offset 0 would count as visited with its parent and keep pointers into
// the source.
bool TreeConverter::ConvertReferences(const DataTypeMember* sourceType, const unsigned char* source,
                                      const DataTypeMember* destinationType, unsigned char* destination)
{
    // A variant in a file may name its object without a definition: there are no members to follow, and
    // walking them would go through a null pointer.
    if (destinationType == nullptr)
        return true;
    std::int64_t offset = 0;
    for (const DataTypeMember* member = destinationType; !member->IsEnd(); member = member->Next())
    {
        unsigned char* value = destination != nullptr ? destination + offset : nullptr;
        offset += MemberByteSize(*member);
        MemberLocation found;
        if (!FindMemberByName(sourceType, source, member->Name(), &found) || found.member->Type() != member->Type())
        {
            if (IsCurveRecordTail(*member))
                return ConvertOlderCurve(sourceType, source, value);
            continue;
        }
        if (!ConvertMemberReferences(found, *member, value))
            return false;
    }
    if (destination != nullptr && IsCurveRecord(destinationType))
        RecordCurveFormat(destination);
    return true;
}

bool TreeConverter::ConvertMemberReferences(const MemberLocation& source, const DataTypeMember& destination,
                                            unsigned char* value)
{
    switch (destination.Type())
    {
    case InlineMember: return ConvertInline(source, destination, value);
    case ReferenceMember: return ConvertReference(source, destination, value);
    case ReferenceToArrayMember: return ConvertArrayOfRecords(source, destination, value);
    case ArrayOfReferencesMember: return ConvertArrayOfReferences(source, destination, value);
    case VariantReferenceMember: return ConvertVariant(source, value);
    default: return true; // strings and variant arrays keep the copied pointers
    }
}

bool TreeConverter::ConvertInline(const MemberLocation& source, const DataTypeMember& destination, unsigned char* value)
{
    if (Shareable(source.member->ReferenceType(), destination.ReferenceType()))
        return true;
    const std::int32_t count = std::min(MemberElementCount(*source.member), MemberElementCount(destination));
    const std::int64_t sourceStride = MemberElementSize(*source.member);
    const std::int64_t destinationStride = MemberElementSize(destination);
    for (std::int32_t element = 0; element < count; ++element)
    {
        unsigned char* target = value != nullptr ? value + element * destinationStride : nullptr;
        if (!ConvertReferences(source.member->ReferenceType(), source.address + element * sourceStride,
                               destination.ReferenceType(), target))
            return false;
    }
    return true;
}

bool TreeConverter::ConvertReference(const MemberLocation& source, const DataTypeMember& destination,
                                     unsigned char* value)
{
    const unsigned char* target = LoadPointer(source.address);
    if (target == nullptr || Shareable(source.member->ReferenceType(), destination.ReferenceType()))
        return true;
    unsigned char* converted = nullptr;
    if (!ConvertRecord(source.member->ReferenceType(), target, destination.ReferenceType(), &converted))
        return false;
    if (value != nullptr)
        StorePointer(value, converted);
    return true;
}

bool TreeConverter::ArrayToConvert(const MemberLocation& source, const DataTypeMember& destination, std::int32_t* count,
                                   const unsigned char** array)
{
    *count = LoadCount(source.address);
    *array = LoadPointer(source.address + ArrayPointerOffset);
    // A null array keeps its copied count and null pointer. With a count it comes from a damaged file, and
    // converting it would read through null; without one it is the tree's way of saying the member has no
    // array at all, and a new empty array would make a member the file left absent read as present to
    // every caller that asks whether the array is there.
    if (*array == nullptr || Shareable(source.member->ReferenceType(), destination.ReferenceType()))
    {
        *array = nullptr;
        return true;
    }
    // A negative count in a damaged file would be taken as billions of elements and the conversion would
    // read and write far past the blocks: the whole tree is refused.
    return *count >= 0 || Fail(__LINE__, "Tree conversion: negative array count");
}

// A source array is converted once for every reference that its converted copy covers (the same type, no
// more elements): an element whose array member leads back to its own array would otherwise be converted
// again and again until the nesting limit fails the whole tree. A reference with more elements or another
// type gets a copy of its own, which later references then share.
bool TreeConverter::ConvertedArray(const unsigned char* array, std::int32_t count,
                                   const DataTypeMember* destinationType, unsigned char** converted) const
{
    void* address = nullptr;
    void* type = nullptr;
    void* convertedCount = nullptr;
    if (!PointerHashGet(m_arrays, array, &address) || !PointerHashGet(m_arrayTypes, array, &type) ||
        !PointerHashGet(m_arrayCounts, array, &convertedCount) || type != destinationType ||
        count > static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(convertedCount)))
        return false;
    *converted = address == &SizingMark ? nullptr : static_cast<unsigned char*>(address);
    return true;
}

bool TreeConverter::ConvertArrayOfRecords(const MemberLocation& source, const DataTypeMember& destination,
                                          unsigned char* value)
{
    std::int32_t count = 0;
    const unsigned char* array = nullptr;
    if (!ArrayToConvert(source, destination, &count, &array))
        return false;
    if (array == nullptr)
        return true;
    const DataTypeMember* sourceType = source.member->ReferenceType();
    const DataTypeMember* destinationType = destination.ReferenceType();
    unsigned char* known = nullptr;
    if (ConvertedArray(array, count, destinationType, &known))
    {
        StoreArray(value, count, known);
        return true;
    }
    const std::int64_t sourceStride = GetTotalObjectSize(sourceType);
    const std::int64_t destinationStride = GetTotalObjectSize(destinationType);
    unsigned char* converted = nullptr;
    if (!m_output.Reserve(count * destinationStride, &converted) ||
        !Remember(m_arrays, m_arrayTypes, array, destinationType, converted) ||
        !PointerHashSet(m_arrayCounts, array, reinterpret_cast<void*>(static_cast<std::intptr_t>(count))))
        return false;
    StoreArray(value, count, converted);
    for (std::int64_t element = 0; element < count; ++element)
    {
        unsigned char* slot = converted != nullptr ? converted + element * destinationStride : nullptr;
        if (!ConvertInto(sourceType, array + element * sourceStride, destinationType, slot))
            return false;
    }
    return true;
}

bool TreeConverter::ConvertArrayOfReferences(const MemberLocation& source, const DataTypeMember& destination,
                                             unsigned char* value)
{
    std::int32_t count = 0;
    const unsigned char* array = nullptr;
    if (!ArrayToConvert(source, destination, &count, &array))
        return false;
    if (array == nullptr)
        return true;
    // The new array holds this 64-bit host's pointers, 8 bytes each; files of 4-byte pointers are widened
    // when they are read, so every tree converted here holds 8-byte ones.
    constexpr std::int64_t PointerSize = sizeof(void*);
    unsigned char* pointers = nullptr;
    if (!m_output.Reserve(count * PointerSize, &pointers))
        return false;
    StoreArray(value, count, pointers);
    for (std::int64_t element = 0; element < count; ++element)
    {
        unsigned char* converted = nullptr;
        if (!ConvertRecord(source.member->ReferenceType(), LoadPointer(array + element * PointerSize),
                           destination.ReferenceType(), &converted))
            return false;
        if (pointers != nullptr)
            StorePointer(pointers + element * PointerSize, converted);
    }
    return true;
}

bool TreeConverter::ConvertVariant(const MemberLocation& source, unsigned char* value)
{
    const auto* type = LoadUnaligned<const DataTypeMember*>(source.address);
    const unsigned char* object = LoadPointer(source.address + VariantObjectOffset);
    if (m_variantCallback == nullptr)
        return true;
    // A variant without an object is asked too: its destination still names the type the callback gives,
    // with a null object (ConvertRecord answers null for it).
    const DataTypeMember* target = m_variantCallback(type, object);
    // A variant kept at its own type is converted as a copy rather than processed where it lies: its
    // records' references would be rewritten inside the source tree, which a conversion never writes.
    if (target == nullptr)
        target = type;
    unsigned char* converted = nullptr;
    if (!ConvertRecord(type, object, target, &converted))
        return false;
    if (value != nullptr)
    {
        StorePointer(value, target);
        StorePointer(value + VariantObjectOffset, converted);
    }
    return true;
}

bool TreeConverter::ConvertOlderCurve(const DataTypeMember* sourceType, const unsigned char* source,
                                      unsigned char* curve)
{
    // The project's layering puts this library below the animation runtime, so the curve builder is
    // reached through the hooks the runtime installs at start-up; every program that reads model files
    // links the runtime.
    const CurveConversionHooks* hooks = GetCurveConversionHooks();
    // The curve data is the record's size on this 64-bit host (its two arrays hold 8-byte pointers), not
    // the 20 bytes it takes with 4-byte pointers: fewer would let the curve write past its reservation.
    unsigned char* curveData = nullptr;
    if (!m_output.Reserve(hooks->staticCurveDataSize(), &curveData))
        return false;
    unsigned char older[OlderCurveSize] = {};
    unsigned char* olderValue = curve != nullptr ? older : nullptr;
    if (!ConvertInto(sourceType, source, OlderCurveType, olderValue))
        return false;
    if (curve == nullptr)
        return true;
    const std::int32_t knotCount = LoadCount(older + OlderCurveKnotsOffset);
    const std::int32_t controlCount = LoadCount(older + OlderCurveControlsOffset);
    hooks->makeStaticCurve(curve, curveData, knotCount, LoadCount(older + OlderCurveDegreeOffset),
                           knotCount > 0 ? controlCount / knotCount : 0,
                           LoadUnaligned<float*>(older + OlderCurveKnotsOffset + ArrayPointerOffset),
                           LoadUnaligned<float*>(older + OlderCurveControlsOffset + ArrayPointerOffset));
    return true;
}

void TreeConverter::RecordCurveFormat(unsigned char* curve) const
{
    const CurveConversionHooks* hooks = GetCurveConversionHooks();
    unsigned char* data = LoadPointer(curve + VariantObjectOffset);
    // The format table belongs to the animation runtime above this library (the hooks). A curve without
    // data has no byte to store. Curve data shared with the source keeps the file's byte, since the source is never
    // written: sharing keeps the data's own definition beside it, so the pair is the file's as it would be
    // had the file needed no conversion, and a byte that disagrees with its definition is refused where
    // curves reach the runtime (ValidateCurve) for converted and unconverted files alike.
    if (data == nullptr || !m_output.Contains(data))
        return;
    hooks->recordFormat(LoadUnaligned<const DataTypeMember*>(curve), data);
}
} // namespace modelfile
