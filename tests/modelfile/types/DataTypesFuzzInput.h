#pragma once

#include "platform/common/ByteOrder.h"
#include "modelfile/types/DataTypeMember.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// The input of the data types fuzz target: one loaded section holding data type definitions, with the
// pointer slots that fixups would have set. Layout (32-bit little-endian words): the offset of the root
// definition in the section, the slot count, then per slot its offset in the section and its target's
// offset (DataTypesFuzzNullTarget writes null), then the section's bytes. A slot writes one host pointer.
inline constexpr std::uint32_t DataTypesFuzzNullTarget = 0xFFFFFFFFu;
inline constexpr std::uint32_t DataTypesFuzzMaximumSlots = 4096;

struct DataTypesFuzzSlot
{
    std::uint32_t offset;
    std::uint32_t target;
};

struct DataTypesFuzzInput
{
    std::uint32_t rootOffset = 0;
    std::vector<DataTypesFuzzSlot> slots;
    const std::uint8_t* section = nullptr;
    std::size_t sectionSize = 0;
};

// False when the input is too short for its words or names too many slots.
inline bool ReadDataTypesFuzzInput(const std::uint8_t* data, std::size_t size, DataTypesFuzzInput* input)
{
    if (size < 8)
        return false;
    input->rootOffset = ReadUInt32LittleEndian(data);
    const std::uint32_t slotCount = ReadUInt32LittleEndian(data + 4);
    if (slotCount > DataTypesFuzzMaximumSlots || size - 8 < std::size_t{8} * slotCount)
        return false;
    input->slots.resize(slotCount);
    for (std::uint32_t i = 0; i < slotCount; ++i)
        input->slots[i] = {ReadUInt32LittleEndian(data + 8 + 8 * i), ReadUInt32LittleEndian(data + 12 + 8 * i)};
    input->section = data + 8 + std::size_t{8} * slotCount;
    input->sectionSize = size - 8 - std::size_t{8} * slotCount;
    return true;
}

// Appends the words of an input (the root's offset, the slots) and the section's bytes.
inline void AppendDataTypesFuzzInput(std::uint32_t rootOffset, const std::vector<DataTypesFuzzSlot>& slots,
                                     const std::vector<std::uint8_t>& section, std::vector<std::uint8_t>& input)
{
    const auto putWord = [&input](std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            input.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    putWord(rootOffset);
    putWord(static_cast<std::uint32_t>(slots.size()));
    for (const DataTypesFuzzSlot& slot : slots)
    {
        putWord(slot.offset);
        putWord(slot.target);
    }
    input.insert(input.end(), section.begin(), section.end());
}

// A definition for the writer: members refer to names and to other definitions by index (-1 for none).
struct DataTypesFuzzMember
{
    std::int32_t kind;
    std::int32_t name;
    std::int32_t referenceType;
    std::int32_t arrayWidth;
};
using DataTypesFuzzDefinition = std::vector<DataTypesFuzzMember>;

// Lays out the names, then the member records of every definition (each closed by an end member), and
// the slots that point their names and referenced types into the section.
inline std::vector<std::uint8_t> WriteDataTypesFuzzInput(const std::vector<std::string>& names,
                                                         const std::vector<DataTypesFuzzDefinition>& definitions,
                                                         std::size_t root)
{
    std::vector<std::uint8_t> section;
    std::vector<std::uint32_t> nameOffsets;
    for (const std::string& name : names)
    {
        nameOffsets.push_back(static_cast<std::uint32_t>(section.size()));
        section.insert(section.end(), name.begin(), name.end());
        section.push_back(0);
    }
    std::vector<std::uint32_t> definitionOffsets;
    std::uint32_t offset = static_cast<std::uint32_t>(section.size());
    for (const DataTypesFuzzDefinition& definition : definitions)
    {
        definitionOffsets.push_back(offset);
        offset += static_cast<std::uint32_t>((definition.size() + 1) * modelfile::DataTypeMember::Size);
    }
    std::vector<DataTypesFuzzSlot> slots;
    for (std::size_t d = 0; d < definitions.size(); ++d)
    {
        for (std::size_t m = 0; m <= definitions[d].size(); ++m)
        {
            const std::uint32_t record = definitionOffsets[d] + static_cast<std::uint32_t>(m * modelfile::DataTypeMember::Size);
            modelfile::DataTypeMember member;
            if (m < definitions[d].size())
            {
                const DataTypesFuzzMember& source = definitions[d][m];
                member = {source.kind, nullptr, nullptr, source.arrayWidth};
                if (source.name >= 0)
                    slots.push_back({record + modelfile::DataTypeMember::Layout.nameOffset, nameOffsets[source.name]});
                if (source.referenceType >= 0)
                    slots.push_back({record + modelfile::DataTypeMember::Layout.referenceTypeOffset, definitionOffsets[source.referenceType]});
            }
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&member);
            section.insert(section.end(), bytes, bytes + modelfile::DataTypeMember::Size);
        }
    }
    std::vector<std::uint8_t> input;
    AppendDataTypesFuzzInput(definitionOffsets.at(root), slots, section, input);
    return input;
}
