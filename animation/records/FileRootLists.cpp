#include "animation/records/FileRootLists.h"

#include "animation/records/ModelRecords.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/UnalignedAccess.h"

namespace anim
{
void* FileRootList::At(std::int32_t i) const
{
    return ReferenceAt(elements, i);
}

FileRootList GetFileRootList(const void* fileInfo, const char* name)
{
    MemberLocation found;
    if (fileInfo == nullptr || !FindMemberByName(FileInfoType, fileInfo, name, &found))
        return {};
    const auto count = LoadUnaligned<std::int32_t>(found.address);
    auto* const* elements = LoadUnaligned<void* const*>(found.address + sizeof(std::int32_t));
    // A damaged file's negative count or missing array reads as an empty list, not as elements to index.
    return count > 0 && elements != nullptr ? FileRootList{count, elements} : FileRootList{};
}
} // namespace anim
