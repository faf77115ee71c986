// Feeds arbitrary sections of data type definitions to the validator, and walks every definition it
// accepts the ways the reader does: sizes for both pointer widths, pointer and swap-mask queries, C type
// texts, comparisons with a built-in definition and with a second definition of the section, clearing
// and marshalling of two records. The section sits in a block of exactly its size and the records in one
// of exactly two records' size, so the sanitizers see any access outside either.
#include "modelfile/types/DataTypeComparison.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/MemberCType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/RecordClearing.h"
#include "modelfile/types/RecordMarshalling.h"
#include "tests/modelfile/types/DataTypesFuzzInput.h"

#include <cstdlib>
#include <cstring>
#include <memory>

using namespace modelfile;

namespace
{
// Records larger than this are only sized, not cleared or marshalled.
constexpr std::int32_t MaximumWalkedRecordSize = 1 << 20;

using Block = std::unique_ptr<unsigned char, decltype(&std::free)>;

Block AllocateBlock(std::size_t size)
{
    return Block(static_cast<unsigned char*>(std::malloc(size == 0 ? 1 : size)), &std::free);
}

// A built-in shape to compare against: a node with a name, children of its own type and an inline box.
struct BuiltInTypes
{
    DataTypeMember box[3] = {{Real32Member, "Min", nullptr, 3}, {Real32Member, "Max", nullptr, 3}, {}};
    DataTypeMember node[5] = {{StringMember, "Name"}, {ReferenceToArrayMember, "Children"}, {InlineMember, "Bounds"},
                              {Int16Member, "Flags", nullptr, 2}, {}};

    BuiltInTypes()
    {
        node[1].SetReferenceType(node);
        node[2].SetReferenceType(box);
    }
};

int CompareNames(const char* a, const char* b)
{
    return a != nullptr && b != nullptr ? std::strcmp(a, b) : (a == b ? 0 : 1);
}

void QueryMembers(const DataTypeMember* definition)
{
    char text[64];
    char* cursor = text;
    std::int32_t remaining = sizeof(text);
    for (const DataTypeMember* member = definition; !member->IsEnd(); member = member->Next())
    {
        MemberHoldsPointers(*member);
        MemberSwapMask(*member);
        MemberByteSize(*member, PointerWidth32);
        AppendMemberCType(*member, cursor, remaining);
    }
}

void Compare(const DataTypeMember* definition)
{
    static const BuiltInTypes builtIn;
    const DataTypeMember* other = definition->IsEnd() ? nullptr : definition->ReferenceType();
    DataTypesAreEqual(definition, builtIn.node);
    DataTypesAreEqualIgnoringNames(builtIn.node, definition);
    DataTypesAreEqualWithNameCompare(definition, other, &CompareNames);
    DataTypesAreEqualExcept(definition, other, other);
    DataTypesMatch(definition, builtIn.node);
    DataTypesMatch(builtIn.node, definition);
    DataTypesMatch(definition, other);
}

void ClearAndMarshal(const DataTypeMember* definition)
{
    const std::int32_t size = GetTotalObjectSize(definition);
    if (size > MaximumWalkedRecordSize)
        return;
    Block records = AllocateBlock(2 * static_cast<std::size_t>(size));
    ClearRecord(definition, records.get());
    ClearRecord(definition, records.get() + size);
    MarshalRecords(definition, 2, records.get());
    MarshalRecords(definition, 2, records.get(), PointerWidth32);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DataTypesFuzzInput input;
    if (!ReadDataTypesFuzzInput(data, size, &input) || input.rootOffset >= input.sectionSize)
        return 0;
    Block section = AllocateBlock(input.sectionSize);
    std::memcpy(section.get(), input.section, input.sectionSize);
    for (const DataTypesFuzzSlot& slot : input.slots)
    {
        if (slot.offset > input.sectionSize || input.sectionSize - slot.offset < sizeof(void*))
            continue;
        const void* target = slot.target < input.sectionSize ? section.get() + slot.target : nullptr;
        if (target != nullptr || slot.target == DataTypesFuzzNullTarget)
            std::memcpy(section.get() + slot.offset, &target, sizeof(target));
    }

    const FileDataRange loaded[] = {{section.get(), input.sectionSize}};
    FileDefinitionValidator validator(loaded);
    const auto* root = reinterpret_cast<const DataTypeMember*>(section.get() + input.rootOffset);
    if (!validator.Validate(root))
        return 0;
    GetTotalObjectSize(root, PointerWidth32);
    DefinitionByteCount(root, PointerWidth32);
    DefinitionHasPointers(root);
    SwapMaskIsMixed(DefinitionSwapMask(root));
    QueryMembers(root);
    Compare(root);
    ClearAndMarshal(root);
    return 0;
}
