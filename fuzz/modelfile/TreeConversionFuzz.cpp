// Feeds arbitrary loaded sections holding a tree of records and its definitions to the file validators,
// converts every tree they accept to the built-in file root (sharing what it can, and once more copying
// everything through a variant callback), and walks each converted tree with the member iterator,
// reading every value. The section sits in a block of exactly its size, so the sanitizers see any read
// outside it; every conversion must free what it allocated.
#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"
#include "tests/modelfile/conversion/TreeConversionFuzzInput.h"

#include <cstring>
#include <set>
#include <utility>

using namespace modelfile;

namespace
{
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
    AcceptedFuzzTree tree;
    if (!AcceptTreeConversionFuzzInput(data, size, &tree))
        return 0;
    ConvertAndWalk(tree.rootType, tree.root, nullptr);
    ConvertAndWalk(tree.rootType, tree.root, &KeepTypes);
    return 0;
}
