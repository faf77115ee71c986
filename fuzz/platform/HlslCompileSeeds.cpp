// Writes the seed corpus of the HLSL compiler fuzz target into the folder named on the command line:
// the sample data's shader sources as sources for their profile, and the programs the compiler makes
// of them as compiled programs.
#include "fuzz/SeedCorpus.h"
#include "platform/d3dx/D3DXShader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The selector byte of a source for the profile: vertex "vs_3_0", pixel "ps_3_0".
char SourceSelector(bool vertex)
{
    return vertex ? 4 : 6;
}

bool WriteSeeds(const std::filesystem::path& source, const std::string& folder)
{
    std::stringstream text;
    text << std::ifstream(source, std::ios::binary).rdbuf();
    const bool vertex = source.extension() == ".vsh";
    const std::string name = folder + "/" + source.filename().string();
    const std::string seed = SourceSelector(vertex) + text.str();
    if (!WriteSeedFile(name, seed.data(), seed.size()))
        return false;
    ID3DXBuffer* code = nullptr;
    const HRESULT result = D3DXCompileShader(text.str().data(), static_cast<UINT>(text.str().size()), nullptr, nullptr,
                                             "main", vertex ? "vs_3_0" : "ps_3_0", 0, &code, nullptr, nullptr);
    if (result != S_OK)
        return true; // a source that includes files of the data: its source alone is the seed
    std::string program(1, '\1');
    program.append(static_cast<const char*>(code->GetBufferPointer()), code->GetBufferSize());
    code->Release();
    return WriteSeedFile(name + ".program", program.data(), program.size());
}
} // namespace

int main(int argc, char** argv)
{
    const char* folder = SeedCorpusFolder(argc, argv);
    if (folder == nullptr)
        return 2;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SHADER_SOURCES))
    {
        const std::string extension = entry.path().extension().string();
        if ((extension == ".vsh" || extension == ".psh") && !WriteSeeds(entry.path(), folder))
            return 1;
    }
    return 0;
}
