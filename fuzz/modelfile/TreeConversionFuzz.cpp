// Feeds arbitrary loaded sections holding a tree of records and its definitions to the file validators,
// converts every tree they accept to the built-in file root (sharing what it can, and once more copying
// everything through a variant callback), and walks each converted tree with the member iterator,
// reading every value. The section sits in a block of exactly its size, so the sanitizers see any read
// outside it; every conversion must free what it allocated.
#include "fuzz/modelfile/TreeConversionFuzzInput.h"
#include "modelfile/conversion/FileTreeValidator.h"
#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/FileDefinitionValidator.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <utility>

namespace
{
using Block = std::unique_ptr<unsigned char, decltype(&std::free)>;
constexpr std::int32_t MaximumWalkDepth = 256;

struct Walk
{
    std::set<std::pair<const void*, const void*>> visited;
    std::set<std::pair<const void*, const void*>> visitedArrays;
    std::uint32_t checksum = 0;

    void Read(const unsigned char* bytes, std::int32_t size)
    {
        for (std::int32_t index = 0; index < size; ++index)
            checksum = checksum * 31 + bytes[index];
    }

    void Records(MemberIterator iterator, std::int32_t depth)
    {
        if (depth > MaximumWalkDepth)
            return;
        for (; IteratorIsValid(iterator); AdvanceIterator(&iterator))
        {
            MemberIterator inner;
            if (iterator.Mode != IterateRecordMembers)
            {
                IterateOverElement(iterator, &inner);
                if (iterator.Mode == IterateRecordArray || visited.insert({inner.Address, inner.Member}).second)
                    Records(inner, depth + 1);
                continue;
            }
            Read(iterator.Address, iterator.Stride);
            switch (iterator.Kind)
            {
            case InlineMember: IterateOverSubMembers(iterator, &inner); break;
            case ReferenceMember:
            case VariantReferenceMember:
                IterateOverSubMembers(iterator, &inner);
                if (!visited.insert({inner.Address, inner.Member}).second)
                    continue;
                break;
            case ReferenceToArrayMember:
            case ArrayOfReferencesMember:
            case ReferenceToVariantArrayMember:
                IterateOverArrayElements(iterator, &inner);
                if (!visitedArrays.insert({inner.Address, inner.Member}).second)
                    continue;
                break;
            case StringMember:
                if (const char* text = LoadUnaligned<const char*>(iterator.Address))
                    checksum += static_cast<std::uint32_t>(std::strlen(text));
                continue;
            default: continue;
            }
            Records(inner, depth + 1);
        }
    }
};

void ConvertAndWalk(const DataTypeMember* rootType, const void* root, VariantTypeCallback callback)
{
    void* converted = ConvertTree(rootType, root, FileInfoType, callback);
    if (converted == nullptr)
        return;
    MemberIterator iterator;
    BeginObjectIteration(FileInfoType, converted, &iterator);
    Walk walk;
    walk.Records(iterator, 0);
    RuntimeFree(TreeConversionSourceFile, __LINE__, converted);
}

const DataTypeMember* KeepTypes(const DataTypeMember*, const void*)
{
    return nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TreeConversionFuzzInput input;
    const DataTypesFuzzInput& fuzz = input.section;
    if (!ReadTreeConversionFuzzInput(data, size, &input) || fuzz.rootOffset >= fuzz.sectionSize ||
        input.rootObjectOffset >= fuzz.sectionSize)
        return 0;
    Block section(static_cast<unsigned char*>(std::malloc(fuzz.sectionSize)), &std::free);
    std::memcpy(section.get(), fuzz.section, fuzz.sectionSize);
    for (const DataTypesFuzzSlot& slot : fuzz.slots)
    {
        if (slot.offset > fuzz.sectionSize || fuzz.sectionSize - slot.offset < sizeof(void*))
            continue;
        const void* target = slot.target < fuzz.sectionSize ? section.get() + slot.target : nullptr;
        if (target != nullptr || slot.target == DataTypesFuzzNullTarget)
            std::memcpy(section.get() + slot.offset, &target, sizeof(target));
    }

    const FileDataRange loaded[] = {{section.get(), fuzz.sectionSize}};
    FileDefinitionValidator definitions(loaded);
    FileTreeValidator tree(definitions);
    const auto* rootType = reinterpret_cast<const DataTypeMember*>(section.get() + fuzz.rootOffset);
    const unsigned char* root = section.get() + input.rootObjectOffset;
    if (!definitions.Validate(rootType) || !tree.Validate(rootType, root))
        return 0;
    ConvertAndWalk(rootType, root, nullptr);
    ConvertAndWalk(rootType, root, &KeepTypes);
    return 0;
}
