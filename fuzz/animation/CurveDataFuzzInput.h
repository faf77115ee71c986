#pragma once

#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormat.h"
#include "platform/common/ByteOrder.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/MemberSizes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

// The input of the curve data fuzz target: one curve as a file would bring it. Layout: one byte naming
// the row whose definition the curve carries (modulo the row count; it may differ from the Format byte,
// which is the data's first byte), then the curve data in the host layout of that definition (its array
// members' pointer words are ignored), then for each array member of the definition in order a signed
// 32-bit little-endian count followed by the elements. A count beyond what the input still holds is cut
// to it; a negative count is kept, without elements. The bytes left over are times to search for (four
// bytes each).

// One array member read from the input: where it goes in the curve data, its count and its element bytes.
struct CurveFuzzArray
{
    std::int32_t memberOffset;
    std::int32_t count;
    std::int32_t elementSize;
    const std::uint8_t* elements;
};

struct CurveFuzzInput
{
    std::int32_t definitionRow = 0;
    const std::uint8_t* data = nullptr;
    std::int32_t dataSize = 0;
    std::vector<CurveFuzzArray> arrays;
    std::vector<float> times;
};

// The array members of a definition with their offsets in the host layout and element sizes.
inline std::vector<CurveFuzzArray> CurveFuzzArrayMembers(const modelfile::DataTypeMember* definition)
{
    std::vector<CurveFuzzArray> arrays;
    std::int32_t offset = 0;
    for (const modelfile::DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        if (member->Type() == modelfile::ReferenceToArrayMember)
            arrays.push_back({offset, 0, modelfile::GetTotalObjectSize(member->ReferenceType()), nullptr});
        offset += modelfile::MemberByteSize(*member);
    }
    return arrays;
}

// False when the input is too short for the row byte and the curve data.
inline bool ReadCurveFuzzInput(const std::uint8_t* bytes, std::size_t size, CurveFuzzInput* input)
{
    constexpr std::size_t CountSize = 4;
    if (size < 1)
        return false;
    input->definitionRow = bytes[0] % anim::CurveFormatCount;
    const modelfile::DataTypeMember* definition = anim::CurveFormatTable[input->definitionRow]->DataType;
    input->dataSize = modelfile::GetTotalObjectSize(definition);
    std::size_t position = 1;
    if (size - position < static_cast<std::size_t>(input->dataSize))
        return false;
    input->data = bytes + position;
    position += static_cast<std::size_t>(input->dataSize);
    input->arrays = CurveFuzzArrayMembers(definition);
    for (CurveFuzzArray& array : input->arrays)
    {
        if (size - position < CountSize)
            return false;
        const auto count = static_cast<std::int32_t>(ReadUInt32LittleEndian(bytes + position));
        position += CountSize;
        const std::size_t available = (size - position) / static_cast<std::size_t>(array.elementSize);
        array.count =
            count < 0 ? count
                      : static_cast<std::int32_t>(std::min<std::size_t>(static_cast<std::size_t>(count), available));
        array.elements = bytes + position;
        if (array.count > 0)
            position += static_cast<std::size_t>(array.count) * static_cast<std::size_t>(array.elementSize);
    }
    for (; size - position >= sizeof(float); position += sizeof(float))
    {
        float time;
        std::memcpy(&time, bytes + position, sizeof(time));
        input->times.push_back(time);
    }
    return true;
}

// The input that stands for a curve: its format's row, its data and its arrays.
inline std::vector<std::uint8_t> WriteCurveFuzzInput(const anim::curve2& curve, const std::vector<float>& times)
{
    const std::int32_t row = curve.Data()[anim::CurveFormatByteOffset];
    const modelfile::DataTypeMember* definition = anim::CurveFormatTable[row]->DataType;
    std::vector<std::uint8_t> input = {static_cast<std::uint8_t>(row)};
    input.insert(input.end(), curve.Data(), curve.Data() + modelfile::GetTotalObjectSize(definition));
    for (const CurveFuzzArray& member : CurveFuzzArrayMembers(definition))
    {
        std::int32_t count;
        const std::uint8_t* elements;
        std::memcpy(&count, curve.Data() + member.memberOffset, sizeof(count));
        std::memcpy(&elements, curve.Data() + member.memberOffset + 4, sizeof(elements));
        for (int shift = 0; shift < 32; shift += 8)
            input.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(count) >> shift));
        input.insert(input.end(), elements,
                     elements + static_cast<std::size_t>(count) * static_cast<std::size_t>(member.elementSize));
    }
    for (const float time : times)
    {
        const auto* timeBytes = reinterpret_cast<const std::uint8_t*>(&time);
        input.insert(input.end(), timeBytes, timeBytes + sizeof(time));
    }
    return input;
}
