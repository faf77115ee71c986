#include "modelfile/conversion/TreeRebasing.h"

#include "foundation/core/NonCopyable.h"
#include "modelfile/pointerhash/PointerHash.h"
#include "modelfile/types/DataTypeMember.h"
#include "modelfile/types/DataTypesLog.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/UnalignedAccess.h"

#include <algorithm>
#include <initializer_list>

namespace modelfile
{
namespace
{
// The walk recurses once per record or definition it follows, so a damaged image whose references
// chain through many thousands of records would run the thread out of stack and crash the reader; it
// fails here instead, and no sound tree nests anywhere near this deep.
constexpr std::int32_t MaximumNesting = 1024;
// Inline records inside image definitions nest at most this deep (deeper is damage or a cycle).
constexpr std::int32_t MaximumInlineNesting = 32;
constexpr std::size_t TreeRebasingCountSize = 4;
constexpr std::size_t TreeRebasingPointerSize = sizeof(void*);

struct StringRule
{
    bool rebase;
    RebaseStringCallback callback;
    void* userData;
};

// A definition as the walk uses it: its address, and whether it lies in the image (then its pointers
// were rebased and are resolved like the tree's).
struct Definition
{
    const DataTypeMember* members;
    bool inImage;
};

// What the walk has done is kept in pointer hashes beside the tree, never as marks written into it: a
// record shorter than a pointer (or of no bytes at all) has no first word of its own to hold a mark, so
// a mark would overwrite its neighbour, and a walk that stops at damage would leave marks behind.
class TreeRebaser : private NonCopyable
{
public:
    TreeRebaser(std::intptr_t offset, const StringRule& strings, const void* image, std::size_t imageSize)
        : m_offset(offset), m_strings(strings), m_begin(reinterpret_cast<std::uintptr_t>(image)), m_size(imageSize),
          m_records(CreatePointerHash()), m_pointerArrays(CreatePointerHash()), m_definitions(CreatePointerHash())
    {
    }

    ~TreeRebaser() override
    {
        for (PointerHash* map : {m_records, m_pointerArrays, m_definitions})
            DestroyPointerHash(map);
    }

    bool Run(const DataTypeMember* definition, unsigned char* object)
    {
        if (m_records == nullptr || m_pointerArrays == nullptr || m_definitions == nullptr)
            return Fail(__LINE__, "RebaseTreePointers: unable to allocate pointer hashes");
        const Definition root{definition, Inside(definition, sizeof(DataTypeMember))};
        // A root definition that the image holds is rebased like a variant's: its member names and
        // ReferenceTypes are still of the old base, so walking the tree through it unrebased would
        // follow none of the root's references and leave everything under them of the old base.
        if (root.inImage && !RebaseDefinition(definition, 0))
            return false;
        return RebaseRecord(root, object, 0) && !m_failed;
    }

private:
    bool Fail(std::int32_t line, const char* message)
    {
        Log(RuntimeLogType::Error, LogOrigin::DataTypes, DataTypesSourceFile, line, "%s", message);
        m_failed = true;
        return false;
    }

    bool Inside(const void* pointer, std::int64_t size) const
    {
        const auto address = reinterpret_cast<std::uintptr_t>(pointer);
        return size >= 0 && address >= m_begin && address - m_begin <= m_size &&
               static_cast<std::uint64_t>(size) <= m_size - (address - m_begin);
    }

    // The address a rebased pointer names inside the image: itself, or its value before rebasing.
    unsigned char* Resolve(const void* rebased, std::int64_t size) const
    {
        auto* pointer = static_cast<unsigned char*>(const_cast<void*>(rebased));
        if (pointer == nullptr)
            return nullptr;
        if (Inside(pointer, size))
            return pointer;
        auto* before = reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(pointer) - m_offset);
        return Inside(before, size) ? before : nullptr;
    }

    // Adds the offset to the pointer at the slot; answers the new value.
    unsigned char* RebaseSlot(unsigned char* slot) const
    {
        auto* pointer = LoadUnaligned<unsigned char*>(slot);
        if (pointer == nullptr)
            return nullptr;
        pointer = reinterpret_cast<unsigned char*>(reinterpret_cast<std::uintptr_t>(pointer) + m_offset);
        StoreUnaligned(slot, pointer);
        return pointer;
    }

    void RebaseString(unsigned char* slot) const
    {
        if (m_strings.callback != nullptr)
            StoreUnaligned(slot, m_strings.callback(m_strings.userData, LoadUnaligned<const char*>(slot)));
        else if (m_strings.rebase)
            RebaseSlot(slot);
    }

    // The definition a member refers to, resolved when its own definition lies in the image.
    Definition ReferenceOf(const DataTypeMember& member, const Definition& owner) const
    {
        if (!owner.inImage)
            return {member.ReferenceType(), false};
        return {reinterpret_cast<const DataTypeMember*>(Resolve(member.ReferenceType(), sizeof(DataTypeMember))), true};
    }

    bool RebaseDefinition(const DataTypeMember* definition, std::int32_t nesting)
    {
        if (PointerHashContains(m_definitions, definition))
            return true;
        if (nesting >= MaximumNesting)
            return Fail(__LINE__, "RebaseTreePointers: definitions nest too deep");
        if (!PointerHashAdd(m_definitions, definition, nullptr))
            return Fail(__LINE__, "RebaseTreePointers: unable to add pointer to hash");
        for (const DataTypeMember* member = definition;; member = member->Next())
        {
            if (!Inside(member, sizeof(DataTypeMember)))
                return Fail(__LINE__, "RebaseTreePointers: a definition runs outside the image");
            if (member->IsEnd())
                return true;
            auto* bytes = reinterpret_cast<unsigned char*>(const_cast<DataTypeMember*>(member));
            RebaseString(bytes + DataTypeMember::Layout.nameOffset);
            const auto* reference = reinterpret_cast<const DataTypeMember*>(
                Resolve(RebaseSlot(bytes + DataTypeMember::Layout.referenceTypeOffset), sizeof(DataTypeMember)));
            if (reference != nullptr && !RebaseDefinition(reference, nesting + 1))
                return false;
        }
    }

    // The size of a record of the definition; -1 for a definition the image cannot hold.
    std::int64_t RecordSize(const Definition& definition, std::int32_t nesting) const
    {
        // A reference without a definition (or whose definition lies outside the image) is an empty record.
        if (definition.members == nullptr)
            return 0;
        if (!definition.inImage)
            return GetTotalObjectSize(definition.members);
        if (nesting > MaximumInlineNesting)
            return -1;
        std::int64_t size = 0;
        for (const DataTypeMember* member = definition.members; Inside(member, sizeof(DataTypeMember));
             member = member->Next())
        {
            if (member->IsEnd())
                return size;
            const std::int32_t kind = member->Type();
            // A damaged member has no size: a negative width would shrink the record under its reads.
            if (!IsKnownMemberKind(kind) || member->ArrayWidth() < 0)
                return -1;
            const std::int64_t element = kind == InlineMember ? RecordSize(ReferenceOf(*member, definition), nesting + 1)
                                                              : SizeOfMemberKind(kind, HostPointerWidth);
            if (element < 0)
                return -1;
            size += element * (member->ArrayWidth() > 1 ? member->ArrayWidth() : 1);
        }
        return -1;
    }

    bool RebaseRecord(const Definition& definition, unsigned char* record, std::int32_t nesting)
    {
        // A record without a definition has no members to walk, and walking them would go through null.
        if (record == nullptr || definition.members == nullptr || PointerHashContains(m_records, record))
            return true;
        if (!PointerHashAdd(m_records, record, nullptr))
            return Fail(__LINE__, "RebaseTreePointers: unable to add pointer to hash");
        return RebaseMembers(definition, record, nesting);
    }

    bool RebaseMembers(const Definition& definition, unsigned char* record, std::int32_t nesting)
    {
        if (nesting >= MaximumNesting)
            return Fail(__LINE__, "RebaseTreePointers: records nest too deep");
        const std::int64_t size = RecordSize(definition, 0);
        if (size < 0 || !Inside(record, size))
            return Fail(__LINE__, "RebaseTreePointers: a record runs outside the image");
        for (const DataTypeMember* member = definition.members; !member->IsEnd(); member = member->Next())
        {
            const Definition reference = ReferenceOf(*member, definition);
            const std::int64_t elementSize =
                member->Type() == InlineMember ? RecordSize(reference, 0) : SizeOfMemberKind(member->Type(), HostPointerWidth);
            const std::int32_t count = member->ArrayWidth() > 1 ? member->ArrayWidth() : 1;
            if (!RebaseMember(*member, reference, record, elementSize, count, nesting + 1))
                return false;
            record += elementSize * count;
        }
        return true;
    }

    // Each element is a record of its own: one also reached through a reference, or through the same
    // array with another count, is rebased once.
    bool RebaseArray(const Definition& elementType, std::int32_t count, unsigned char* arraySlot, std::int32_t nesting)
    {
        const std::int64_t stride = RecordSize(elementType, 0);
        unsigned char* array = Resolve(RebaseSlot(arraySlot), stride * count);
        if (array == nullptr)
            return true;
        // Elements of no bytes all lie at one address: one visit does for all of them.
        const std::int64_t elements = stride > 0 ? count : std::min<std::int64_t>(count, 1);
        for (std::int64_t element = 0; element < elements; ++element)
            if (!RebaseRecord(elementType, array + element * stride, nesting))
                return false;
        return true;
    }

    // The entries of a pointer array are rebased once: the hash keeps how many already are, so an array
    // reached again with more entries goes on from there.
    bool RebasePointerArray(const Definition& elementType, std::int32_t count, unsigned char* arraySlot,
                            std::int32_t nesting)
    {
        unsigned char* array = Resolve(RebaseSlot(arraySlot), std::int64_t{count} * static_cast<std::int64_t>(TreeRebasingPointerSize));
        if (array == nullptr)
            return true;
        void* rebased = nullptr;
        PointerHashGet(m_pointerArrays, array, &rebased);
        const auto first = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(rebased));
        if (first >= count)
            return true;
        if (!PointerHashSet(m_pointerArrays, array, reinterpret_cast<void*>(std::intptr_t{count})))
            return Fail(__LINE__, "RebaseTreePointers: unable to add pointer to hash");
        const std::int64_t size = RecordSize(elementType, 0);
        for (std::int32_t element = first; element < count; ++element)
            if (!RebaseRecord(elementType, Resolve(RebaseSlot(array + TreeRebasingPointerSize * element), size), nesting))
                return false;
        return true;
    }

    // A variant's type: rebased, and its definition rebased once when it lies in the image.
    Definition RebaseVariantType(unsigned char* slot, std::int32_t nesting)
    {
        const auto* type = reinterpret_cast<const DataTypeMember*>(Resolve(RebaseSlot(slot), sizeof(DataTypeMember)));
        if (type == nullptr || !RebaseDefinition(type, nesting))
            return {nullptr, true};
        return {type, true};
    }

    bool RebaseMember(const DataTypeMember& member, const Definition& reference, unsigned char* value,
                      std::int64_t elementSize, std::int32_t count, std::int32_t nesting)
    {
        switch (member.Type())
        {
        case InlineMember:
            // An inline definition outside the image resolves to none: its bytes hold nothing to rebase.
            for (std::int32_t element = 0; element < count; ++element)
                if (reference.members != nullptr && !RebaseMembers(reference, value + element * elementSize, nesting))
                    return false;
            return true;
        case ReferenceMember:
            return RebaseRecord(reference, Resolve(RebaseSlot(value), RecordSize(reference, 0)), nesting);
        case StringMember: RebaseString(value); return true;
        case ReferenceToArrayMember:
            return RebaseArray(reference, LoadUnaligned<std::int32_t>(value), value + TreeRebasingCountSize, nesting);
        case ArrayOfReferencesMember:
            return RebasePointerArray(reference, LoadUnaligned<std::int32_t>(value), value + TreeRebasingCountSize, nesting);
        case VariantReferenceMember:
        {
            const Definition type = RebaseVariantType(value, nesting);
            return !m_failed &&
                   RebaseRecord(type, Resolve(RebaseSlot(value + TreeRebasingPointerSize), RecordSize(type, 0)), nesting);
        }
        case ReferenceToVariantArrayMember:
        {
            const Definition type = RebaseVariantType(value, nesting);
            return !m_failed && RebaseArray(type, LoadUnaligned<std::int32_t>(value + TreeRebasingPointerSize),
                                            value + TreeRebasingPointerSize + TreeRebasingCountSize, nesting);
        }
        default: return true;
        }
    }

    std::intptr_t m_offset;
    StringRule m_strings;
    std::uintptr_t m_begin;
    std::size_t m_size;
    PointerHash* m_records;
    // Pointer array -> the number of its entries already rebased.
    PointerHash* m_pointerArrays;
    PointerHash* m_definitions;
    bool m_failed = false;
};

bool Rebase(const DataTypeMember* definition, void* object, std::intptr_t offset, const StringRule& strings,
            const void* image, std::size_t imageSize)
{
    // Every pointer is checked against the image: without it, or without a tree, nothing can be walked.
    if (definition == nullptr || object == nullptr || image == nullptr)
    {
        LogDataTypesParameterCheck(__LINE__);
        return false;
    }
    TreeRebaser rebaser(offset, strings, image, imageSize);
    return rebaser.Run(definition, static_cast<unsigned char*>(object));
}
} // namespace

bool RebaseTreePointers(const DataTypeMember* definition, void* object, std::intptr_t offset, bool rebaseStrings,
                        const void* image, std::size_t imageSize)
{
    return Rebase(definition, object, offset, {rebaseStrings, nullptr, nullptr}, image, imageSize);
}

bool RebaseTreePointersMappingStrings(const DataTypeMember* definition, void* object, std::intptr_t offset,
                                      RebaseStringCallback stringCallback, void* userData, const void* image,
                                      std::size_t imageSize)
{
    return Rebase(definition, object, offset, {false, stringCallback, userData}, image, imageSize);
}
} // namespace modelfile
