#include "stategraph/character/CharacterInfoFile.h"

#include "modelfile/container/ContainerFormat.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "modelfile/conversion/TreeConversion.h"
#include "modelfile/types/DataTypeComparison.h"
#include "stategraph/character/CharacterInfoType.h"
#include "stategraph/runtime/StateGraphLog.h"
#include "stategraph/factory/FactoryRegistry.h"

using namespace stategraph;

character_info* StateGraphCharacterInfoFromFile(LoadedFile* file)
{
    if (file == nullptr)
        return nullptr;
    const FileRoot root = GetFileRoot(file);
    if (root.Object == nullptr)
        return nullptr;
    if (ReadFileTypeTag(file) == CharacterInfoTypeTag)
    {
        // Used in place: the stored tree must have the current layout.
        if (!FileRootIsSound(file) || !DataTypesAreEqualIgnoringNames(root.Type, CharacterInfoType))
        {
            Log(__FILE__, __LINE__, LogError, "File root does not have the layout its type tag names");
            return nullptr;
        }
        return static_cast<character_info*>(root.Object);
    }
    if (file->ConvertedFileInfo == nullptr)
    {
        Log(__FILE__, __LINE__, LogWarning,
            "File has run-time type tag of 0x%x, which doesn't match this version of StateGraph (0x%x).  Automatic "
            "conversion will be attempted.",
            ReadFileTypeTag(file), CharacterInfoTypeTag);
        if (FileRootIsSound(file))
            file->ConvertedFileInfo = ConvertTree(root.Type, root.Object, CharacterInfoType, &TokenTypeForVariant);
    }
    return static_cast<character_info*>(file->ConvertedFileInfo);
}
