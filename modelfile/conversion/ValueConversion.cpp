/*
 * Converts the value of one member into another member's kind, for when the two definitions
 * disagree. ConvertMemberValue picks one of three paths: equal kinds are copied as bytes, a string
 * destination gets the value formatted as text in the output, and a numeric destination is filled
 * element by element. Numeric elements are read through AsReal or AsInteger, whichever suits the
 * destination kind, and stored by StoreElement. A null destination writes no value, yet text still
 * reserves its space in the output.
 */
#include "modelfile/conversion/ValueConversion.h"

#include "modelfile/conversion/ConversionOutput.h"
#include "modelfile/conversion/HalfFloat.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>

namespace modelfile
{
namespace
{
// The scales map a stored integer to a fraction: 127 reads as 1.0 and -127 as -1.0, while -128
// falls slightly below -1.
constexpr double BinormalInt8Scale = 127.0;
constexpr double NormalUInt8Scale = 255.0;
constexpr double BinormalInt16Scale = 32767.0;
constexpr double NormalUInt16Scale = 65535.0;
constexpr std::int32_t TextDigitsAfterPoint = 6;
constexpr std::int64_t TextReservationUnit = 4;
// Enough for any float written with six digits after the point.
constexpr std::size_t NumberTextCapacity = 64;

// A decimal number at the start of the text (leading blanks and a plus sign allowed); 0 when there is none.
double ParseDecimal(const char* text)
{
    if (text == nullptr)
        return 0.0;
    // std::from_chars accepts neither leading blanks nor a plus sign, so both are stepped over
    // first.
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '+')
        ++text;
    double value = 0.0;
    // Parsing stops at the first character that doesn't fit, so "12abc" gives 12. Without a
    // number, or with one out of range, value keeps its 0.0.
    std::from_chars(text, text + std::strlen(text), value);
    return value;
}

std::int64_t RoundToInteger(double value)
{
    // A file's NaN or out-of-range real would make the cast to an integer undefined.
    if (!(value == value))
        return 0;
    // The bounds lie just inside the 64-bit range, so infinities are caught too. In the default
    // rounding mode ties go to the even number: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(value, -9.2e18, 9.2e18)));
}

double AsReal(std::int32_t kind, const unsigned char* value)
{
    switch (kind)
    {
    case StringMember: return ParseDecimal(LoadUnaligned<const char*>(value));
    case Real32Member: return LoadUnaligned<float>(value);
    case Int8Member: return LoadUnaligned<std::int8_t>(value);
    case UInt8Member: return LoadUnaligned<std::uint8_t>(value);
    case BinormalInt8Member: return LoadUnaligned<std::int8_t>(value) / BinormalInt8Scale;
    case NormalUInt8Member: return LoadUnaligned<std::uint8_t>(value) / NormalUInt8Scale;
    case Int16Member: return LoadUnaligned<std::int16_t>(value);
    case UInt16Member: return LoadUnaligned<std::uint16_t>(value);
    case BinormalInt16Member: return LoadUnaligned<std::int16_t>(value) / BinormalInt16Scale;
    case NormalUInt16Member: return LoadUnaligned<std::uint16_t>(value) / NormalUInt16Scale;
    case Int32Member: return LoadUnaligned<std::int32_t>(value);
    case UInt32Member: return LoadUnaligned<std::uint32_t>(value);
    case Real16Member: return HalfToFloat(LoadUnaligned<std::uint16_t>(value));
    // Kinds with no numeric reading count as zero, so a numeric destination fed from one is
    // written as 0.
    default: return 0.0;
    }
}

// Binormal values count as 1 above half their range and -1 below minus half; normal values as 1 above half.
std::int64_t SignOfHalfRange(std::int64_t value, std::int64_t half)
{
    return value > half ? 1 : (value < -half ? -1 : 0);
}

// Plain integers are read directly, without passing through a double. Scaled kinds collapse to -1,
// 0 or 1 instead of being divided, so fractions don't simply round.
std::int64_t AsInteger(std::int32_t kind, const unsigned char* value)
{
    switch (kind)
    {
    case StringMember: return RoundToInteger(ParseDecimal(LoadUnaligned<const char*>(value)));
    case Real32Member:
    case Real16Member: return RoundToInteger(AsReal(kind, value));
    case Int8Member: return LoadUnaligned<std::int8_t>(value);
    case UInt8Member: return LoadUnaligned<std::uint8_t>(value);
    // With half at 63, a stored 64 gives 1, anything from -63 to 63 gives 0, and -64 gives -1.
    case BinormalInt8Member: return SignOfHalfRange(LoadUnaligned<std::int8_t>(value), 63);
    case NormalUInt8Member: return SignOfHalfRange(LoadUnaligned<std::uint8_t>(value), 127);
    case Int16Member: return LoadUnaligned<std::int16_t>(value);
    case UInt16Member: return LoadUnaligned<std::uint16_t>(value);
    case BinormalInt16Member: return SignOfHalfRange(LoadUnaligned<std::int16_t>(value), 16383);
    case NormalUInt16Member: return SignOfHalfRange(LoadUnaligned<std::uint16_t>(value), 32767);
    case Int32Member: return LoadUnaligned<std::int32_t>(value);
    case UInt32Member: return LoadUnaligned<std::uint32_t>(value);
    default: return 0;
    }
}

// Keeps only the low bits, so one unsigned store serves the signed and unsigned kinds of a width:
// -1 is stored as 255 in a byte, which reads back as -1. A value too wide wraps: 300 becomes 44.
template <typename Value>
void StoreLow(unsigned char* at, std::int64_t value)
{
    StoreUnaligned(at, static_cast<Value>(value));
}

void StoreElement(std::int32_t kind, unsigned char* at, std::int32_t sourceKind, const unsigned char* source)
{
    switch (kind)
    {
    case Real32Member: StoreUnaligned(at, static_cast<float>(AsReal(sourceKind, source))); break;
    case Int8Member:
    case UInt8Member: StoreLow<std::uint8_t>(at, AsInteger(sourceKind, source)); break;
    case BinormalInt8Member: StoreLow<std::uint8_t>(at, RoundToInteger(AsReal(sourceKind, source) * BinormalInt8Scale)); break;
    case NormalUInt8Member: StoreLow<std::uint8_t>(at, RoundToInteger(AsReal(sourceKind, source) * NormalUInt8Scale)); break;
    case Int16Member:
    case UInt16Member: StoreLow<std::uint16_t>(at, AsInteger(sourceKind, source)); break;
    case BinormalInt16Member: StoreLow<std::uint16_t>(at, RoundToInteger(AsReal(sourceKind, source) * BinormalInt16Scale)); break;
    // Going through the fraction rescales between widths: a NormalUInt8Member of 128 is 128/255,
    // which times 65535 is stored as 32896.
    case NormalUInt16Member: StoreLow<std::uint16_t>(at, RoundToInteger(AsReal(sourceKind, source) * NormalUInt16Scale)); break;
    case Int32Member:
    case UInt32Member: StoreLow<std::uint32_t>(at, AsInteger(sourceKind, source)); break;
    case Real16Member:
        StoreUnaligned(at, sourceKind == Real16Member ? LoadUnaligned<std::uint16_t>(source)
                                                      : FloatToHalf(static_cast<float>(AsReal(sourceKind, source))));
        break;
    default: break;
    }
}

bool IsNumericKind(std::int32_t kind)
{
    // Relies on the numbering of the kinds: whatever lies between these two counts as numeric, so
    // a kind added there needs cases in AsReal, AsInteger and StoreElement.
    return kind >= Real32Member && kind <= Real16Member;
}

bool IsScaledOrRealKind(std::int32_t kind)
{
    return kind == Real32Member || kind == Real16Member || kind == BinormalInt8Member || kind == NormalUInt8Member ||
           kind == BinormalInt16Member || kind == NormalUInt16Member;
}

// The text of the source's first value, in its own storage or in number; null for kinds without text.
const char* ValueText(std::int32_t kind, const unsigned char* value, char (&number)[NumberTextCapacity])
{
    if (kind == StringMember)
        return LoadUnaligned<const char*>(value);
    if (!IsNumericKind(kind))
        return nullptr;
    // Kinds that can hold fractions print with six digits (0.5 becomes "0.500000"), the others as
    // whole numbers. One byte is held back because std::to_chars writes no terminator.
    const std::to_chars_result written =
        IsScaledOrRealKind(kind)
            ? std::to_chars(number, number + NumberTextCapacity - 1, AsReal(kind, value), std::chars_format::fixed,
                            TextDigitsAfterPoint)
            : std::to_chars(number, number + NumberTextCapacity - 1, AsInteger(kind, value));
    *(written.ec == std::errc() ? written.ptr : number) = '\0';
    return number;
}

bool ConvertToText(const DataTypeMember& source, const unsigned char* sourceValue, unsigned char* destinationValue,
                   ConversionOutput& output)
{
    char number[NumberTextCapacity];
    const char* text = ValueText(source.Type(), sourceValue, number);
    // Converting a single record into the caller's (ConvertObjectWithRemap) has no output block to hold text.
    if (text == nullptr || !output.HasOutput())
        return true;
    const std::int64_t length = static_cast<std::int64_t>(std::strlen(text)) + 1;
    unsigned char* copy = nullptr;
    // Space is reserved before the destination is checked, so a call without one advances the
    // output equally. Sizes round up to multiples of four: "12.500000" needs 10 bytes with its
    // terminator and takes 12.
    if (!output.Reserve((length + TextReservationUnit - 1) / TextReservationUnit * TextReservationUnit, &copy))
        return false;
    if (destinationValue != nullptr && copy != nullptr)
    {
        std::memcpy(copy, text, static_cast<std::size_t>(length));
        // The member must point at the copy in the output, since the local number buffer ends with
        // this call.
        StoreUnaligned(destinationValue, reinterpret_cast<const char*>(copy));
    }
    return true;
}
} // namespace

bool ConvertMemberValue(const DataTypeMember& source, const unsigned char* sourceValue,
                        const DataTypeMember& destination, unsigned char* destinationValue, ConversionOutput& output)
{
    const std::int32_t kind = destination.Type();
    if (kind == source.Type())
    {
        // The smaller size bounds the copy, so neither member is overrun, and the rest of a larger
        // destination stays untouched. For a string this copies the pointer, not the text.
        if (destinationValue != nullptr)
            std::memcpy(destinationValue, sourceValue,
                        static_cast<std::size_t>(std::min(MemberByteSize(source), MemberByteSize(destination))));
        return true;
    }
    if (kind == StringMember)
        return ConvertToText(source, sourceValue, destinationValue, output);
    if (!IsNumericKind(kind) || destinationValue == nullptr)
        return true;
    // Elements pair up by index as far as the shorter member reaches; later destination elements
    // are not written. Each side steps by its own size: from bytes to 32-bit floats, element 2 is
    // read at offset 2 and stored at offset 8.
    const std::int32_t count = std::min(MemberElementCount(source), MemberElementCount(destination));
    const std::int32_t sourceStride = MemberElementSize(source);
    const std::int32_t destinationStride = MemberElementSize(destination);
    for (std::int32_t element = 0; element < count; ++element)
        StoreElement(kind, destinationValue + element * destinationStride, source.Type(),
                     sourceValue + element * sourceStride);
    return true;
}
} // namespace modelfile
