/*
 * Fills the sample folder with shader programs in two passes, "vertex" and "pixel", and then one
 * drawn texture. Each pass copies its whole source folder first and then compiles the copies, so
 * the compiler reads the files as the sample data holds them. One log collector serves all
 * programs of a pass and is emptied after each. The first failure ends the run with false, leaving
 * the files written so far in place.
 */
#include "tools/sampledata/ShaderData.h"

#include "foundation/diagnostics/Log.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"
#include "render/shaders/GpuShaderProfile.h"
#include "tools/sampledata/SampleFolder.h"
#include "tools/sampledata/SampleImages.h"
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kShaderRoot = "DvdPc/Common/Shaders/";
constexpr const char* kLibraryRoot = "DvdPc/Pc/Shaders/";
constexpr const char* kFalloffTexture = "DvdPc/Common/Characters/Common/Textures/PISSFalloff_diff.tga";
constexpr std::int32_t kFalloffWidth = 64;
constexpr std::int32_t kFalloffHeight = 4;

// Keeps the compiler's messages, to show them only when a program does not compile.
class CollectedLog : private LogSink
{
public:
    // Installs itself as the log sink and keeps the sink it replaced, which the destructor puts
    // back. Collectors that overlap must therefore end in the reverse order of their creation.
    CollectedLog() : m_previous(SetLogSink(this)) {}
    ~CollectedLog() override { SetLogSink(m_previous); }
    CollectedLog(const CollectedLog&) = delete;
    CollectedLog& operator=(const CollectedLog&) = delete;

    // Hands over the collected text and leaves the collector empty, so the next program starts
    // with no messages.
    std::string Take()
    {
        std::string text;
        text.swap(m_text);
        return text;
    }

private:
    void Write(const char* message) override { m_text += message; }

    LogSink* m_previous;
    std::string m_text;
};

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps the source's line endings as they are on Windows too.
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

// The files of one source folder in name order, so that the data is written the same way every time.
std::vector<std::filesystem::path> SourceFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // The directory iterator gives no fixed order, hence the sort.
    std::sort(files.begin(), files.end());
    return files;
}

bool CompileProgram(const SampleFolder& folder, const std::string& kind, const std::filesystem::path& source,
                    std::int32_t target, CollectedLog& log)
{
    // This is the copy in the sample folder, so WritePrograms must have written it before this
    // call.
    const std::filesystem::path written = folder.GetRoot() / (kShaderRoot + kind) / source.filename();
    ShaderLibraryWriter::Library library;
    if (!ShaderLibraryWriter::CompileSource(String(written.string().c_str()), GpuShaderProfile::ShaderModel3, target,
                                            library))
    {
        std::cerr << log.Take() << "sampledata: " << written.string() << " does not compile\n";
        return false;
    }
    // Messages of a program that compiled are dropped here; otherwise they would be printed with
    // the next failure.
    log.Take();
    // The extension is replaced, not extended: "vertex" with a source "a.vsh" gives "vertex/a.q7".
    const std::filesystem::path libraryPath =
        folder.GetRoot() / (kLibraryRoot + kind) / (source.stem().string() + ".q7");
    std::filesystem::create_directories(libraryPath.parent_path());
    if (!ShaderLibraryWriter::WriteFile(libraryPath.string(), ShaderLibraryWriter::ToBytes(library)))
    {
        std::cerr << "sampledata: cannot write " << libraryPath.string() << "\n";
        return false;
    }
    return true;
}

// Copies the folder's sources (programs and the files they include), then compiles the programs.
bool WritePrograms(const SampleFolder& folder, const std::string& kind, const char* extension, std::int32_t target)
{
    const std::vector<std::filesystem::path> sources =
        SourceFiles(std::filesystem::path(VELMORA_SAMPLE_SHADER_SOURCES) / kind);
    // Every file is copied before the first compile, since a program may include a file that sorts
    // after it.
    for (const std::filesystem::path& source : sources)
    {
        if (!folder.WriteText(kShaderRoot + kind + "/" + source.filename().string(), ReadFile(source)))
            return false;
    }
    CollectedLog log;
    for (const std::filesystem::path& source : sources)
    {
        // Files with another extension are there to be included: they are copied but get no
        // library.
        if (source.extension() == extension && !CompileProgram(folder, kind, source, target, log))
            return false;
    }
    return true;
}

// How much light the skin lets through by the angle to the light (left to right): a warm falloff.
bool WriteFalloffTexture(const SampleFolder& folder)
{
    // Only the horizontal position counts, so all rows are alike. At t = 0.25 the colour is (127,
    // 63, 15): the root lifts red and the square holds back blue, which makes the dark side
    // reddish.
    return WriteTgaPicture(folder, kFalloffTexture, kFalloffWidth, kFalloffHeight, [](float t, float) {
        return Color32(static_cast<std::uint8_t>(255.0f * std::sqrt(t)), static_cast<std::uint8_t>(255.0f * t),
                       static_cast<std::uint8_t>(255.0f * t * t));
    });
}
} // namespace

bool WriteShaderData(const SampleFolder& folder)
{
    return WritePrograms(folder, "vertex", ".vsh", GpuShaderProfile::VertexTarget) &&
           WritePrograms(folder, "pixel", ".psh", GpuShaderProfile::PixelTarget) && WriteFalloffTexture(folder);
}
