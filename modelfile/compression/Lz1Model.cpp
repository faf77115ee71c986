/*
 * Unpacks the 12-byte parameters of an Lz1 part and builds the adaptive models that part is
 * decoded with. Read only splits the words; WithinLimits decides whether they fit the fixed
 * arrays, and Create relies on that answer, so the check must come between the two. Create hands
 * out one shared storage block from the front, and mid models take their share later, on first
 * use.
 */
#include "modelfile/compression/Lz1Model.h"

#include "platform/common/ByteOrder.h"

#include <algorithm>
#include <iterator>

namespace modelfile
{
namespace
{
constexpr std::uint32_t Lz1ModelParameterBits = 9;
constexpr std::uint32_t Lz1ModelParameterMask = (1u << Lz1ModelParameterBits) - 1;
constexpr std::uint32_t HighCapacityShift = 19;

std::uint32_t ReadWord(const std::uint8_t* bytes, bool byteReversed)
{
    const std::uint32_t word = ReadUInt32LittleEndian(bytes);
    return byteReversed ? __builtin_bswap32(word) : word;
}
} // namespace

Lz1PartParameters Lz1PartParameters::Read(const std::uint8_t* bytes, bool byteReversed)
{
    const std::uint32_t first = ReadWord(bytes, byteReversed);
    const std::uint32_t second = ReadWord(bytes + 4, byteReversed);
    const std::uint32_t third = ReadWord(bytes + 8, byteReversed);
    Lz1PartParameters parameters;
    parameters.literalAlphabet = first & Lz1ModelParameterMask;
    parameters.window = first >> Lz1ModelParameterBits;
    parameters.literalCapacity = second & Lz1ModelParameterMask;
    // The stored field is one less than the capacity, so a capacity of 0 cannot occur: 0 reads as
    // 1, 255 as 256.
    parameters.highCapacity = (second >> HighCapacityShift) + 1;
    // Most significant byte first.
    for (std::uint32_t group = 0; group < LengthGroups; ++group)
        parameters.lengthCapacity[group] = (third >> (8 * (LengthGroups - 1 - group))) & 0xFF;
    return parameters;
}

bool Lz1PartParameters::WithinLimits() const
{
    const bool lengthsFit = std::all_of(std::begin(lengthCapacity), std::end(lengthCapacity), [](std::uint32_t capacity) {
        return capacity <= MaximumLengthCapacity;
    });
    // The literal alphabet needs no upper check, because its 9-bit field cannot exceed 511. The
    // window limit also keeps HighCount() within the 256 entries of m_mid.
    return lengthsFit && literalAlphabet >= 1 && literalCapacity >= 1 && literalCapacity <= MaximumLiteralCapacity &&
           window <= MaximumWindow && highCapacity <= MaximumHighCapacity;
}

void Lz1Model::Create(const Lz1PartParameters& parameters)
{
    std::uint16_t* storage = m_storage;
    const auto place = [&storage](AdaptiveModel& model, std::uint32_t maximumSymbol, std::uint32_t capacity) {
        model.Create(maximumSymbol, capacity, storage);
        storage += AdaptiveModel::StorageWords(capacity);
    };
    for (AdaptiveModel& model : m_literal)
        place(model, parameters.literalAlphabet - 1, parameters.literalCapacity);
    for (std::uint32_t symbol = 0; symbol < LengthSymbols; ++symbol)
    {
        const std::uint32_t group = std::min(symbol / 16, Lz1PartParameters::LengthGroups - 1);
        place(m_length[symbol], LengthSymbols - 1, parameters.lengthCapacity[group]);
    }
    place(m_low, parameters.LowAlphabet() - 1, parameters.LowAlphabet());
    place(m_high, parameters.HighCount() - 1, parameters.highCapacity);

    m_midStorage = storage;
    m_midAlphabet = parameters.MidAlphabet();
    // Clearing the flags is what retires the previous part's mid models; Mid then rebuilds each
    // one when it is next asked for.
    std::fill_n(m_midCreated, parameters.HighCount(), false);
}

void Lz1Model::CreateMid(std::uint32_t high)
{
    // Each high value owns a fixed slice, so the order of first use does not matter: high 3 starts
    // three slices in.
    m_mid[high].Create(m_midAlphabet - 1, m_midAlphabet, m_midStorage + high * AdaptiveModel::StorageWords(m_midAlphabet));
    m_midCreated[high] = true;
}
} // namespace modelfile
