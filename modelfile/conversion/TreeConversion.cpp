/*
 * Runs one TreeConverter walk twice, first against an output that only counts bytes and then
 * against real memory. ConvertTree ties the steps together: size, allocate, convert in place, and
 * free the block if writing fails. The writing step ends with a remapping pass over the finished
 * records. Both walks must get the same source, types and callback, since the first decides how
 * large the block of the second is.
 */
#include "modelfile/conversion/TreeConversion.h"

#include "modelfile/conversion/MemberIterator.h"
#include "modelfile/conversion/PointerRemapping.h"
#include "modelfile/conversion/TreeConverter.h"
#include "modelfile/runtime/RuntimeAllocation.h"
#include "modelfile/types/DataTypesLog.h"

namespace modelfile
{
namespace
{
void TreeConversionLogError(std::int32_t line, const char* message)
{
    Log(RuntimeLogType::Error, LogOrigin::DataTypes, TreeConversionSourceFile, line, "%s", message);
}
} // namespace

std::int32_t GetConvertedTreeSize(const DataTypeMember* sourceType, const void* source,
                                  const DataTypeMember* destinationType, VariantTypeCallback variantTypeCallback)
{
    TreeConverter sizing(ConversionOutput::Sizing(), variantTypeCallback);
    if (!sizing.Ready())
    {
        TreeConversionLogError(__LINE__, "GetConvertedTreeSize: unable to allocate pointer hash");
        return -1;
    }
    unsigned char* root = nullptr;
    if (!sizing.ConvertRoot(sourceType, source, destinationType, &root))
        return -1;
    // Reservations advance the offset even without memory, so after the full walk it is the byte
    // count of the block.
    return static_cast<std::int32_t>(sizing.Output().Offset());
}

void* ConvertTreeInPlace(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                         void* memory, VariantTypeCallback variantTypeCallback)
{
    // The limit given here is the output's maximum and not the size of memory, which this function
    // isn't told: the caller must provide the counted bytes.
    TreeConverter writing(ConversionOutput::Writing(static_cast<unsigned char*>(memory), ConversionOutput::MaximumBytes),
                          variantTypeCallback);
    PointerRemapping remapping;
    if (!writing.Ready() || !remapping.Ready())
    {
        TreeConversionLogError(__LINE__, "ConvertTreeInPlace: unable to allocate pointer hashes");
        return nullptr;
    }
    unsigned char* root = nullptr;
    if (!writing.ConvertRoot(sourceType, source, destinationType, &root))
        return nullptr;
    MemberIterator members;
    // Remapping has to wait until the whole tree is converted, because a pointer met early may
    // name a record that is converted later and would not yet be in the converter's map.
    BeginObjectIteration(destinationType, root, &members);
    if (!remapping.RemapPointers(writing, members))
    {
        TreeConversionLogError(__LINE__, "ConvertTreeInPlace: pointer remap failed, probably out of memory");
        return nullptr;
    }
    return root;
}

void* ConvertTree(const DataTypeMember* sourceType, const void* source, const DataTypeMember* destinationType,
                  VariantTypeCallback variantTypeCallback)
{
    // The variant callback is asked in this pass and again while writing, so it must answer the
    // same for the same variant; a larger type the second time would need more bytes than were
    // counted.
    const std::int32_t size = GetConvertedTreeSize(sourceType, source, destinationType, variantTypeCallback);
    if (size < 0)
    {
        TreeConversionLogError(__LINE__, "ConvertTree: unable to get tree size");
        return nullptr;
    }
    void* memory = RuntimeAllocate(TreeConversionSourceFile, __LINE__, ConvertedTreeAlignment,
                                   static_cast<std::size_t>(size), Gr2AllocationFileData);
    if (memory == nullptr)
        return nullptr;
    if (ConvertTreeInPlace(sourceType, source, destinationType, memory, variantTypeCallback) == nullptr)
    {
        RuntimeFree(TreeConversionSourceFile, __LINE__, memory);
        return nullptr;
    }
    // The root record is the first reservation, at offset 0, so the block's address is also the
    // root's and the caller can free the tree through it.
    return memory;
}
} // namespace modelfile
