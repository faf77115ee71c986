// Scans arbitrary bytes as a shader source from the data folder for its preprocessor variables, as the
// program does before it compiles a source's permutations: the source lies in a folder of its own
// beside one file it may include ("common.h"). Whatever the text, the scan must neither crash nor read
// outside the text, and its work grows with the text's length only.
#include "render/shaders/ShaderSourceScanner.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 17;

// The folder of the source and the file it may include, removed at exit.
class SourceFolder
{
public:
    SourceFolder()
        : m_path(std::filesystem::temp_directory_path() / ("velmora_shader_scan_fuzz_" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(m_path);
        std::ofstream(m_path / "common.h") << "#if LIGHTS == 2 || FOG\n#endif\n";
    }
    ~SourceFolder() { std::filesystem::remove_all(m_path); }
    SourceFolder(const SourceFolder&) = delete;
    SourceFolder& operator=(const SourceFolder&) = delete;

    // Writes the bytes as the source and gives its path.
    std::string WriteSource(const std::uint8_t* data, std::size_t size) const
    {
        const std::filesystem::path source = m_path / "source.fx";
        std::ofstream(source, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return source.string();
    }

private:
    std::filesystem::path m_path;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    static const SourceFolder folder;
    const std::string path = folder.WriteSource(data, size);
    ShaderSourceScanner::Variables variables;
    ShaderSourceScanner scanner(variables);
    static_cast<void>(scanner.ScanFile(String(path.c_str())));
    return 0;
}
