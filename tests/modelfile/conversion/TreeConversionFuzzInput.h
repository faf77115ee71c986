#pragma once

#include "modelfile/conversion/FileTreeValidator.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "tests/modelfile/types/DataTypesFuzzInput.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <cstdlib>
#include <memory>

// The input of the tree conversion fuzz target: the offset of the root record in the section (32-bit
// little-endian), then a data types fuzz input whose root is the root record's definition; its section
// holds the definitions and the records, its slots the pointers between them.

struct TreeConversionFuzzInput
{
    std::uint32_t rootObjectOffset = 0;
    DataTypesFuzzInput section;
};

inline bool ReadTreeConversionFuzzInput(const std::uint8_t* data, std::size_t size, TreeConversionFuzzInput* input)
{
    if (size < 4)
        return false;
    input->rootObjectOffset = ReadUInt32LittleEndian(data);
    return ReadDataTypesFuzzInput(data + 4, size - 4, &input->section);
}

// The input's section in a block of exactly its size (so the sanitizers see any read outside it) with the
// slots' pointers set, and the root's definition and record in it once the file validators accept them.
struct AcceptedFuzzTree
{
    std::unique_ptr<unsigned char, decltype(&std::free)> section{nullptr, &std::free};
    const modelfile::DataTypeMember* rootType = nullptr;
    const unsigned char* root = nullptr;
};

// False when the input cannot be read or the validators refuse its definitions or its tree.
inline bool AcceptTreeConversionFuzzInput(const std::uint8_t* data, std::size_t size, AcceptedFuzzTree* accepted)
{
    TreeConversionFuzzInput input;
    const DataTypesFuzzInput& fuzz = input.section;
    if (!ReadTreeConversionFuzzInput(data, size, &input) || fuzz.rootOffset >= fuzz.sectionSize ||
        input.rootObjectOffset >= fuzz.sectionSize)
        return false;
    accepted->section.reset(static_cast<unsigned char*>(std::malloc(fuzz.sectionSize)));
    unsigned char* section = accepted->section.get();
    std::memcpy(section, fuzz.section, fuzz.sectionSize);
    for (const DataTypesFuzzSlot& slot : fuzz.slots)
    {
        if (slot.offset > fuzz.sectionSize || fuzz.sectionSize - slot.offset < sizeof(void*))
            continue;
        const void* target = slot.target < fuzz.sectionSize ? section + slot.target : nullptr;
        if (target != nullptr || slot.target == DataTypesFuzzNullTarget)
            std::memcpy(section + slot.offset, &target, sizeof(target));
    }
    const modelfile::FileDataRange loaded[] = {{section, fuzz.sectionSize}};
    modelfile::FileDefinitionValidator definitions(loaded);
    modelfile::FileTreeValidator tree(definitions);
    accepted->rootType = reinterpret_cast<const modelfile::DataTypeMember*>(section + fuzz.rootOffset);
    accepted->root = section + input.rootObjectOffset;
    return definitions.Validate(accepted->rootType) && tree.Validate(accepted->rootType, accepted->root);
}

// Turns a tree image of the model-file writer's tree builder (records and definitions in one block) into
// an input: the builder's fixups become the slots, and the pointer words they name are zeroed.
inline std::vector<std::uint8_t> WriteTreeConversionFuzzInput(TreeBuilder& tree, const void* rootType, const void* root)
{
    const std::uint8_t* image = tree.Image();
    std::vector<std::uint8_t> section(image, image + tree.ImageSize());
    std::vector<DataTypesFuzzSlot> slots;
    for (const TreeBuilder::Fixup& fixup : tree.Fixups())
    {
        slots.push_back({static_cast<std::uint32_t>(fixup.slot), static_cast<std::uint32_t>(fixup.target)});
        std::memset(section.data() + fixup.slot, 0, sizeof(void*));
    }
    const auto offset = [image](const void* at) {
        return static_cast<std::uint32_t>(static_cast<const std::uint8_t*>(at) - image);
    };
    const std::uint32_t rootOffset = offset(root);
    std::vector<std::uint8_t> input;
    for (int shift = 0; shift < 32; shift += 8)
        input.push_back(static_cast<std::uint8_t>(rootOffset >> shift));
    AppendDataTypesFuzzInput(offset(rootType), slots, section, input);
    return input;
}
