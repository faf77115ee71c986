#include "foundation/diagnostics/Log.h"
#include "foundation/text/String.h"
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// make_shader_library <source> <library> <profile> <target>
// Compiles every permutation of an HLSL source into a precompiled library. Profile 0 is shader model
// 2.0 and 1 shader model 3.0; target 0 makes a vertex and 1 a pixel library. The compiler's messages
// go to standard error.
int main(int argumentCount, char** arguments)
{
    if (argumentCount != 5 || (std::strcmp(arguments[3], "0") != 0 && std::strcmp(arguments[3], "1") != 0) ||
        (std::strcmp(arguments[4], "0") != 0 && std::strcmp(arguments[4], "1") != 0))
    {
        std::fprintf(stderr, "usage: make_shader_library <source> <library> <profile 0|1> <target 0|1>\n");
        return 2;
    }
    EnableLogToStandardError(true);
    ShaderLibraryWriter::Library library;
    if (!ShaderLibraryWriter::CompileSource(String(arguments[1]), std::atoi(arguments[3]), std::atoi(arguments[4]), library))
    {
        std::fprintf(stderr, "make_shader_library: %s does not compile\n", arguments[1]);
        return 1;
    }
    if (!ShaderLibraryWriter::WriteFile(arguments[2], ShaderLibraryWriter::ToBytes(library)))
    {
        std::fprintf(stderr, "make_shader_library: cannot write %s\n", arguments[2]);
        return 1;
    }
    return 0;
}
