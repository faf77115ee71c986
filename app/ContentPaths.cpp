#include "app/ContentPaths.h"

#include "data/files/FileSystem.h"
#include "foundation/text/PathUtil.h"

namespace
{
// The resolved path with the authoring root and the common folder exchanged for the PC data's.
String ToPcData(const String& path)
{
    String resolved = Singleton<FileSystem>::GetInstance()->ResolvePath(path);
    resolved.ReplaceNoCase("Data\\", "DvdPc\\");
    resolved.ReplaceNoCase("\\Common\\", "\\Pc\\");
    return resolved;
}
} // namespace

String ResolveTexturePath(const String& path)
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
    resolved.ReplaceNoCase("Data\\Common\\Shaders", "[PFP]\\Shaders\\");
    resolved.ReplaceNoCase("DvdPc\\Common\\Shaders", "[PFP]\\Shaders\\");
    return PathUtil::ReplaceExtension(resolved, "q7");
}
