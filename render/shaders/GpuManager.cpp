#include "render/shaders/GpuManager.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuShaderProfile.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/Shader.h"

#include <cstring>

GpuPreprocessedLibrary* GpuManager::LoadLibrary(const String& path, std::int32_t profile, std::int32_t target)
{
    FileSystem* fileSystem = FileSystem::GetInstance();
    const String programPath = PathUtil::NormalizeSeparators(path, "\\");

    // An installed empty resolver has no function to call: calling it would go through null. It counts
    // as none, so the binary library is skipped and the source is compiled.
    if (m_binaryPathResolver != nullptr && m_binaryPathResolver->IsBound())
    {
        const String binaryPath = (*m_binaryPathResolver)(programPath);
        if (fileSystem->FileExists(binaryPath))
        {
            Log("Loading shader from binary: %s (%s)\n", programPath.GetCString(), binaryPath.GetCString());
            GpuPreprocessedLibrary* library = GpuPreprocessedLibrary::Create(profile, target, String());
            if (library != nullptr && library->LoadFromFile(binaryPath))
                return library;
            delete library;
        }
    }

    if (fileSystem->FileExists(programPath))
    {
        const String directory = PathUtil::GetDirectory(programPath);
        Log("Compiling shader from source: %s (resolved:%s)\n", programPath.GetCString(),
            fileSystem->ResolvePath(programPath).GetCString());
        GpuPreprocessedLibrary* library = GpuPreprocessedLibrary::Create(profile, target, directory);
        if (library != nullptr && library->LoadFromSource(programPath))
            return library;
        delete library;
    }
    return nullptr;
}

void GpuManager::LoadProgramPair(const String& vertexPath, const String& pixelPath,
                                 GpuVertexPreprocessedLibrary*& vertexLibrary, GpuPixelPreprocessedLibrary*& pixelLibrary,
                                 std::int32_t profile)
{
    vertexLibrary = static_cast<GpuVertexPreprocessedLibrary*>(LoadLibrary(vertexPath, profile, GpuShaderProfile::VertexTarget));
    pixelLibrary = static_cast<GpuPixelPreprocessedLibrary*>(LoadLibrary(pixelPath, profile, GpuShaderProfile::PixelTarget));
}

namespace
{
template <typename Library>
Library* LoadFromResource(const String& name, std::int32_t target)
{
    auto* library = static_cast<Library*>(GpuPreprocessedLibrary::Create(GpuShaderProfile::ShaderModel2, target, String()));
    if (library != nullptr && library->LoadFromResource(name))
        return library;
    delete library;
    return nullptr;
}
} // namespace

void GpuManager::LoadBuiltinShader(Shader& shader, const String& vertexResource, const String& pixelResource)
{
    Log("Load loading shaders from resource: %s", vertexResource.GetCString());
    auto* vertexLibrary = LoadFromResource<GpuVertexPreprocessedLibrary>(vertexResource, GpuShaderProfile::VertexTarget);
    if (vertexLibrary == nullptr)
    {
        Log("Unable to load vertex shader from resource: %s", vertexResource.GetCString());
        return;
    }
    auto* pixelLibrary = LoadFromResource<GpuPixelPreprocessedLibrary>(pixelResource, GpuShaderProfile::PixelTarget);
    if (pixelLibrary == nullptr)
    {
        Log("Unable to load pixel shader from resource: %s", pixelResource.GetCString());
        // Nothing else holds the vertex library: the shader takes the libraries only as a pair. Kept,
        // it would be lost memory on every failed load.
        delete vertexLibrary;
        return;
    }
    shader.SetLibraries(vertexLibrary, pixelLibrary);
}

std::uint32_t GpuManager::LoadTextFile(const String& path, char*& buffer)
{
    FreeFileBlock(buffer);
    buffer = nullptr;

    FileSystem* fileSystem = FileSystem::GetInstance();
    const std::uint32_t size = fileSystem->GetFileSize(path);
    std::int32_t alignment = fileSystem->GetMinimumAlignment(path);
    if (alignment <= 0)
        alignment = static_cast<std::int32_t>(FILE_BLOCK_ALIGNMENT);
    // The device's alignment sizes the block; the block itself comes from AllocateFileBlock, 32-byte
    // aligned. That is the device's alignment as well: every device of this program answers 32
    // (FileDevice::DEFAULT_MINIMUM_ALIGNMENT, which the standard device keeps), so none asks for more than
    // the block gives.
    // Room for the bytes and at least one zero behind them, in whole alignment steps.
    const std::uint64_t blockSize = (std::uint64_t{size} + static_cast<std::uint64_t>(alignment)) /
                                    static_cast<std::uint64_t>(alignment) * static_cast<std::uint64_t>(alignment);
    // A block that does not fit the 32-bit sizes of the file blocks cannot be made: a wrapped size
    // would give a block smaller than the file, and the read would run past it. Nothing is read.
    if (blockSize > UINT32_MAX)
        return size;
    buffer = static_cast<char*>(AllocateFileBlock(static_cast<std::uint32_t>(blockSize)));
    // Allocations answer null when memory runs out: zeroing and reading into null would crash. The size
    // is still the file's, as for every call, and the null buffer is how callers learn that nothing was
    // read (the include callback fails the include on it).
    if (buffer == nullptr)
        return size;
    std::memset(buffer, 0, static_cast<std::size_t>(blockSize));

    File file;
    std::uint32_t read = 0;
    if (file.Open(path, FileMode::Read))
    {
        read = file.Read(buffer, size);
        file.Close();
    }
    buffer[read] = '\0';
    return size;
}
