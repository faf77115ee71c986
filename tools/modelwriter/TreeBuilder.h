#pragma once

#include "modelfile/types/DataTypeMember.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Builds trees of records the way files hold them: records (and arrays of records) are allocated by their
// definition, zero-filled, and their members are set by name, in any record layout (a file's older one or
// the built-in one). The builder owns everything it made; it lives as long as the builder. Setting a
// member the record does not have, or of another kind, throws std::invalid_argument: fixtures are
// written once and should fail loudly.
//
// A builder made with an image capacity places everything (records, arrays, texts, copied definitions)
// in one block, back to back at pointer alignment, the way a tree image or a file section holds them,
// and throws std::length_error when the block is full. It records a fixup for every pointer it stores
// into the image that names a place in the image. An image may have 32-bit pointers, as files written for
// them store it: records are then laid out with 32-bit sizes (definitions still name their members
// with the host definitions), every pointer slot holds the target's offset in the image (a target
// outside the image throws), and copied definitions are 32-byte member records.
//
//   TreeBuilder tree;
//   unsigned char* skeleton = tree.Add(SkeletonType);
//   unsigned char* bones = tree.AddArray(BoneType, 2);
//   tree.SetString(skeleton, SkeletonType, "Name", "Root");
//   tree.SetArray(skeleton, SkeletonType, "Bones", bones, 2);

class TreeBuilder
{
public:
    // A pointer slot in the image and the offset of the place it names.
    struct Fixup
    {
        std::size_t slot;
        std::size_t target;
    };

    TreeBuilder() = default;
    explicit TreeBuilder(std::size_t imageCapacity, std::int32_t pointerWidth = modelfile::HostPointerWidth);

    std::int32_t PointerWidth() const { return m_pointerWidth; }
    // The image block and the bytes used of it (empty without an image).
    unsigned char* Image() { return m_image.data(); }
    std::size_t ImageSize() const { return m_imageUsed; }
    const std::vector<Fixup>& Fixups() const { return m_fixups; }

    // A copy of a definition (end member included) whose member names are copied too: for definitions
    // that a tree image holds. In a 32-bit image the copy is stored member records, not a host definition:
    // use it only as a pointer target (a variant's type).
    modelfile::DataTypeMember* AddDefinition(const modelfile::DataTypeMember* definition);
    // Copies of the definition and of every definition it refers to, referring to each other (each
    // definition is copied once per builder).
    modelfile::DataTypeMember* AddDefinitionTree(const modelfile::DataTypeMember* definition);

    // A zero-filled record, or count records back to back.
    unsigned char* Add(const modelfile::DataTypeMember* type);
    unsigned char* AddArray(const modelfile::DataTypeMember* type, std::int32_t count);
    // Raw bytes (element arrays of numbers).
    unsigned char* AddBytes(const void* bytes, std::size_t size);
    template <typename Value>
    Value* AddValues(std::initializer_list<Value> values)
    {
        return reinterpret_cast<Value*>(AddBytes(values.begin(), values.size() * sizeof(Value)));
    }
    // A text owned by the builder.
    const char* AddText(const std::string& text);

    // The address of a member's value in the builder's layout; throws when the record has no such member.
    unsigned char* MemberAddress(unsigned char* record, const modelfile::DataTypeMember* type, const char* name) const;

    void SetInt32(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, std::int32_t value);
    // Real32 members, element by element from the first.
    void SetReal32(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, std::initializer_list<float> values);
    // Any plain member: its bytes as given.
    void SetBytes(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, const void* bytes, std::size_t size);
    void SetString(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, const std::string& text);
    void SetReference(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, const void* target);
    // Reference-to-array and array-of-references members: count, then the array.
    void SetArray(unsigned char* record, const modelfile::DataTypeMember* type, const char* name, const void* array, std::int32_t count);
    void SetReferenceArray(unsigned char* record, const modelfile::DataTypeMember* type, const char* name,
                           const std::vector<const void*>& targets);
    void SetVariant(unsigned char* record, const modelfile::DataTypeMember* type, const char* name,
                    const modelfile::DataTypeMember* objectType, const void* object);
    void SetVariantArray(unsigned char* record, const modelfile::DataTypeMember* type, const char* name,
                         const modelfile::DataTypeMember* elementType, const void* array, std::int32_t count);

private:
    unsigned char* Allocate(std::size_t size);
    std::size_t PointerBytes() const { return static_cast<std::size_t>(m_pointerWidth / 8); }
    bool InImage(const void* address) const;
    void StorePointer(unsigned char* slot, const void* target);
    unsigned char* CheckedMember(unsigned char* record, const modelfile::DataTypeMember* type, const char* name,
                                 std::int32_t kind) const;

    std::int32_t m_pointerWidth = modelfile::HostPointerWidth;
    std::vector<unsigned char> m_image;
    std::size_t m_imageUsed = 0;
    std::vector<Fixup> m_fixups;
    std::deque<std::vector<unsigned char>> m_blocks;
    std::map<const modelfile::DataTypeMember*, modelfile::DataTypeMember*> m_definitionCopies;
};
