#include "stategraph/character/CharacterInfoFile.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/types/DataTypeComparison.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/factory/FactoryRegistry.h"

namespace stategraph
{
stategraph::character_info* StateGraphCharacterInfoFromFile(LoadedFile* file)
{
    if (file == nullptr)
        return nullptr;
    const FileRoot root = GetFileRoot(file);
    if (root.Object == nullptr)
        return nullptr;
    if (ReadFileTypeTag(file) == stategraph::CharacterInfoTypeTag)
    {
        // Used in place: the stored tree must have the current layout.
        if (!FileRootIsSound(file) || !DataTypesAreEqualIgnoringNames(root.Type, stategraph::CharacterInfoType))
        {
            stategraph::Log(__FILE__, __LINE__, stategraph::LogError,
                            "File root does not have the layout its type tag names");
            return nullptr;
        }
        return static_cast<stategraph::character_info*>(root.Object);
    }
    if (file->ConvertedFileInfo == nullptr)
    {
        stategraph::Log(
            __FILE__, __LINE__, stategraph::LogWarning,
            "File has run-time type tag of 0x%x, which doesn't match this version of StateGraph (0x%x).  Automatic "
            "conversion will be attempted.",
            ReadFileTypeTag(file), stategraph::CharacterInfoTypeTag);
        if (FileRootIsSound(file))
            file->ConvertedFileInfo =
                ConvertTree(root.Type, root.Object, stategraph::CharacterInfoType, &stategraph::TokenTypeForVariant);
    }
    return static_cast<stategraph::character_info*>(file->ConvertedFileInfo);
}
} // namespace stategraph
