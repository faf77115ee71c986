#include "stategraph/character/CharacterInfoFile.h"

#include "modelfile/api/Gr2Api.h"
#include "modelfile/container/ContainerFormat.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/character/FileListCount.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/factory/FactoryRegistry.h"

#include <cstddef>
#include <vector>

namespace stategraph
{
namespace
{
// What binding writes into an info used in place: each source file reference's expected animation
// count, CRC and bound file. The file may lay them over its other data (over a token's type, say), which
// binding would then change under the readers.
std::vector<FileDataRange> BindingSlots(const void* root)
{
    constexpr std::size_t first = offsetof(source_file_reference, ExpectedAnimCount);
    const auto* info = static_cast<const character_info*>(root);
    std::vector<FileDataRange> slots;
    for (std::int32_t s = 0; s < SetCount(info); ++s)
    {
        const animation_set* set = ReferenceAt(info->AnimationSets, s);
        const std::int32_t count = set != nullptr ? FileListCount(set->SourceFileReferenceCount, set->SourceFileReferences) : 0;
        for (std::int32_t r = 0; r < count; ++r)
            if (const source_file_reference* reference = ReferenceAt(set->SourceFileReferences, r))
                slots.push_back({reinterpret_cast<const unsigned char*>(reference) + first,
                                 sizeof(source_file_reference) - first});
    }
    return slots;
}
} // namespace

stategraph::character_info* StateGraphCharacterInfoFromFile(LoadedFile* file)
{
    if (file == nullptr)
        return nullptr;
    const FileRoot root = Gr2Api::GetFileRoot(file);
    // A root that lies outside the loaded sections (a damaged file, or its section released) has no tree to
    // use or convert: converting would read through null, and a converted tree shares the stored one's data.
    // Like any tree that reaches outside them, it is refused before a conversion is announced.
    if (root.Object == nullptr)
        return nullptr;
    if (Gr2Api::ReadFileTypeTag(file) == stategraph::CharacterInfoTypeTag)
    {
        // Used in place: the stored tree must have the current layout, and binding must not write over
        // the rest of it.
        if (!StoredRootIsUsable(file, stategraph::CharacterInfoType, &BindingSlots))
        {
            stategraph::Log(__FILE__, __LINE__, stategraph::LogError,
                            "File root does not have the layout its type tag names");
            return nullptr;
        }
        return static_cast<stategraph::character_info*>(root.Object);
    }
    if (file->ConvertedFileInfo == nullptr)
    {
        // Converting reads the whole stored tree: one that reaches outside the loaded sections (a damaged
        // file) would be read out of bounds. It is refused before any conversion is announced, with the
        // validator's reason, on every call.
        if (!FileRootIsSound(file))
            return nullptr;
        stategraph::Log(
            __FILE__, __LINE__, stategraph::LogWarning,
            "File has run-time type tag of 0x%x, which doesn't match this version of StateGraph (0x%x).  Automatic "
            "conversion will be attempted.",
            Gr2Api::ReadFileTypeTag(file), stategraph::CharacterInfoTypeTag);
        file->ConvertedFileInfo =
            Gr2Api::ConvertTree(root.Type, root.Object, stategraph::CharacterInfoType, &stategraph::TokenTypeForVariant);
    }
    return static_cast<stategraph::character_info*>(file->ConvertedFileInfo);
}
} // namespace stategraph
