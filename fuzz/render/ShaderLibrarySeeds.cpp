// Writes the seed corpus of the shader-library fuzz target into the folder named on the command line:
// the libraries the shader-library writer compiles from the sample data's sources and one that tables no
// program, each behind the byte that selects a vertex (0) or pixel (1) library.
#include "fuzz/SeedCorpus.h"
#include "render/shaders/GpuShaderProfile.h"
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    int written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SHADER_SOURCES))
    {
        const bool vertex = entry.path().extension() == ".vsh";
        if (!vertex && entry.path().extension() != ".psh")
            continue;
        ShaderLibraryWriter::Library library;
        const std::int32_t target = vertex ? GpuShaderProfile::VertexTarget : GpuShaderProfile::PixelTarget;
        if (!ShaderLibraryWriter::CompileSource(String(entry.path().c_str()), GpuShaderProfile::ShaderModel3, target, library))
            continue; // a source that includes files of the data
        std::vector<std::uint8_t> seed(1, vertex ? 0 : 1);
        const std::vector<std::uint8_t> bytes = ShaderLibraryWriter::ToBytes(library);
        seed.insert(seed.end(), bytes.begin(), bytes.end());
        const std::string path = std::string(folder) + "/" + entry.path().filename().string();
        if (!WriteSeedFile(path, seed.data(), seed.size()))
            return 1;
        ++written;
    }
    // A library that tables no program at all.
    ShaderLibraryWriter::Library empty;
    empty.header.target = GpuShaderProfile::PixelTarget;
    empty.header.profile = GpuShaderProfile::ShaderModel3;
    std::vector<std::uint8_t> seed(1, 1);
    const std::vector<std::uint8_t> bytes = ShaderLibraryWriter::ToBytes(empty);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    if (!WriteSeedFile(std::string(folder) + "/empty-table", seed.data(), seed.size()))
        return 1;
    return written > 0 ? 0 : 1;
}
