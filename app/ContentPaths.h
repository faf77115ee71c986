#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <string>

// The content names its files under the authoring folder ("Data\Common\...") in their authoring
// formats; the game loads them from the PC data ("DvdPc\Pc\...") in the PC formats. Each resource
// manager turns a requested path into the path to load with one of these resolvers. All of them
// resolve the path's shortcuts first, and every replacement ignores letter case. No path fails: one
// that matches no rule keeps its folders.
using PathResolver = Delegate<String, const String&>;

// The side file a texture loads from: "Data\" becomes "DvdPc\", "\Common\" becomes "\Pc\", the
// extension becomes "q7": Data\Common\Props\Chair.tga loads from DvdPc\Pc\Props\Chair.q7.
String SideFilePathForTexture(const String& path);
// As for textures, keeping the extension.
String ResolveModelPath(const String& path);
// "data\" becomes "DvdPc\", "\Common\" becomes "\Pc\", the extension becomes "cwav".
String ResolveSoundPath(const String& path);
// The precompiled program of a shader source: "Data\Common\Shaders" and then "DvdPc\Common\Shaders"
// become "[PFP]\Shaders\", the extension becomes "q7". Data\Common\Shaders\Blur.psh gives
// [PFP]\Shaders\\Blur.q7, which the shader manager resolves further.
String ResolveShaderBinaryPath(const String& path);

// The file a problem line on standard error names for a path: as the file system names it
// (data/files/FileNaming.h), except that a model file (".gr2", ".gsf") is named where the model manager
// reads it, the PC data's (ResolveModelPath), when that is there. The game environment installs it as
// the namer of those lines while it runs.
std::string NameContentFileOnDisk(const std::string& path);
