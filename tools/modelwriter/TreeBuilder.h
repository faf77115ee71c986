#pragma once

#include "modelfile/types/DataTypeMember.h"

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

// Builds trees of records in the host layout, the way files store them once loaded: records (and arrays
// of records) are allocated by their definition, zero-filled, and their members are set by name. The
// builder owns every record, array and text it made; they live as long as the builder. Setting a member
// the record does not have, or of another kind, throws std::invalid_argument: fixtures are written once
// and should fail loudly.
//
// A builder made with an image capacity places everything (records, arrays, texts, copied definitions)
// in one block, back to back at pointer alignment, the way a tree image is loaded as one block; it throws
// std::length_error when the block is full.
//
//   TreeBuilder tree;
//   unsigned char* skeleton = tree.Add(SkeletonType);
//   unsigned char* bones = tree.AddArray(BoneType, 2);
//   tree.SetString(skeleton, SkeletonType, "Name", "Root");
//   tree.SetArray(skeleton, SkeletonType, "Bones", bones, 2);

class TreeBuilder
{
public:
    TreeBuilder() = default;
    explicit TreeBuilder(std::size_t imageCapacity);

    // The image block and the bytes used of it (empty without an image).
    unsigned char* Image() { return m_image.data(); }
    std::size_t ImageSize() const { return m_imageUsed; }

    // A copy of a definition (end member included) whose member names are copied too: for definitions
    // that a tree image holds.
    DataTypeMember* AddDefinition(const DataTypeMember* definition);

    // A zero-filled record, or count records back to back.
    unsigned char* Add(const DataTypeMember* type);
    unsigned char* AddArray(const DataTypeMember* type, std::int32_t count);
    // Raw bytes (element arrays of numbers).
    unsigned char* AddBytes(const void* bytes, std::size_t size);
    template <typename Value>
    Value* AddValues(std::initializer_list<Value> values)
    {
        return reinterpret_cast<Value*>(AddBytes(values.begin(), values.size() * sizeof(Value)));
    }
    // A text owned by the builder.
    const char* AddText(const std::string& text);

    // The address of a member's value; throws when the record has no such member.
    static unsigned char* MemberAddress(unsigned char* record, const DataTypeMember* type, const char* name);

    void SetInt32(unsigned char* record, const DataTypeMember* type, const char* name, std::int32_t value);
    // Real32 members, element by element from the first.
    void SetReal32(unsigned char* record, const DataTypeMember* type, const char* name, std::initializer_list<float> values);
    // Any plain member: its bytes as given.
    void SetBytes(unsigned char* record, const DataTypeMember* type, const char* name, const void* bytes, std::size_t size);
    void SetString(unsigned char* record, const DataTypeMember* type, const char* name, const std::string& text);
    void SetReference(unsigned char* record, const DataTypeMember* type, const char* name, const void* target);
    // Reference-to-array and array-of-references members: count, then the array.
    void SetArray(unsigned char* record, const DataTypeMember* type, const char* name, const void* array, std::int32_t count);
    void SetReferenceArray(unsigned char* record, const DataTypeMember* type, const char* name,
                           const std::vector<const void*>& targets);
    void SetVariant(unsigned char* record, const DataTypeMember* type, const char* name,
                    const DataTypeMember* objectType, const void* object);
    void SetVariantArray(unsigned char* record, const DataTypeMember* type, const char* name,
                         const DataTypeMember* elementType, const void* array, std::int32_t count);

private:
    unsigned char* Allocate(std::size_t size);
    static unsigned char* CheckedMember(unsigned char* record, const DataTypeMember* type, const char* name,
                                        std::int32_t kind);

    std::vector<unsigned char> m_image;
    std::size_t m_imageUsed = 0;
    std::deque<std::vector<unsigned char>> m_blocks;
};
