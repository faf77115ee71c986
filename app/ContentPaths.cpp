#include "app/ContentPaths.h"

#include "data/files/FileNaming.h"
#include "data/files/FileSystem.h"
#include "foundation/text/PathUtil.h"

namespace
{
// Replaces the first occurrence of the folder name that begins a folder of the path (at its start or
// behind a separator), so "Data\\" leaves a folder such as "sampledata\\" alone.
void ReplaceFolderNoCase(String& path, const char* folder, const char* replacement)
{
    const char* text = path.GetCString();
    for (std::int32_t at = path.FindNoCase(folder); at >= 0; at = path.FindNoCase(folder, at + 1))
    {
        if (at == 0 || text[at - 1] == '\\' || text[at - 1] == '/')
        {
            path.ReplaceNoCase(folder, replacement, at);
            return;
        }
    }
}

// The resolved path with the authoring root and the common folder exchanged for the PC data's.
String ToPcData(const String& path)
{
    String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    ReplaceFolderNoCase(resolved, "Data\\", "DvdPc\\");
    resolved.ReplaceNoCase("\\Common\\", "\\Pc\\");
    return resolved;
}
} // namespace

String SideFilePathForTexture(const String& path)
{
    return PathUtil::ReplaceExtension(ToPcData(path), "q7");
}

String ResolveModelPath(const String& path)
{
    return ToPcData(path);
}

String ResolveSoundPath(const String& path)
{
    return PathUtil::ReplaceExtension(ToPcData(path), "cwav");
}

String ResolveShaderBinaryPath(const String& path)
{
    String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    ReplaceFolderNoCase(resolved, "Data\\Common\\Shaders", "[PFP]\\Shaders\\");
    ReplaceFolderNoCase(resolved, "DvdPc\\Common\\Shaders", "[PFP]\\Shaders\\");
    return PathUtil::ReplaceExtension(resolved, "q7");
}

std::string NameContentFileOnDisk(const std::string& path)
{
    const String requested(path);
    const String extension = PathUtil::GetExtension(requested);
    const bool model = extension.CompareNoCase("gr2") == 0 || extension.CompareNoCase("gsf") == 0;
    if (model)
    {
        const String read = ResolveModelPath(requested);
        if (Singleton<FileSystem>::GetInstance()->FileExists(read))
            return NameFileOnDisk(read.GetCString());
    }
    return NameFileOnDisk(path);
}
