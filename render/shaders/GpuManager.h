#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/device/RenderSlots.h"

#include <cstdint>

class GpuPixelPreprocessedLibrary;
class GpuPreprocessedLibrary;
class GpuVertexPreprocessedLibrary;
class Shader;

// Decides where a program library comes from: the precompiled library that the application's resolver
// names for a source path (preferred when it exists), else the HLSL source itself. Created on first use.
class GpuManager : public Singleton<GpuManager, 4, 0>
{
public:
    // Maps a source program path to the path of its precompiled library.
    using BinaryPathResolver = Delegate<String, const String&>;

    GpuManager() = default;

    // Not owned; null (the start) skips precompiled libraries.
    void SetBinaryPathResolver(BinaryPathResolver* resolver) { m_binaryPathResolver = resolver; }
    BinaryPathResolver* GetBinaryPathResolver() const { return m_binaryPathResolver; }

    // A GpuVertexPreprocessedLibrary (target 0) or GpuPixelPreprocessedLibrary (target 1) of the profile
    // (GpuShaderProfile), owned by the caller; null when neither a library nor a source loads.
    GpuPreprocessedLibrary* LoadLibrary(const String& path, std::int32_t profile, std::int32_t target);
    void LoadProgramPair(const String& vertexPath, const String& pixelPath, GpuVertexPreprocessedLibrary*& vertexLibrary,
                         GpuPixelPreprocessedLibrary*& pixelLibrary, std::int32_t profile);

    // Gives the shader the vertex and pixel libraries of the two named default resources (ResourceManager,
    // shader model 2.0). Logged, and the shader left as it was, when either does not load.
    void LoadBuiltinShader(Shader& shader, const String& vertexResource, const String& pixelResource);

    // Reads the whole file into a new zeroed block with a zero byte after the bytes read, freeing the
    // block buffer held before (blocks come from AllocateFileBlock; free them with FreeFileBlock).
    // Returns the file's size; buffer is null when the block could not be allocated.
    static std::uint32_t LoadTextFile(const String& path, char*& buffer);

    // What the program layer offers drawing code: colour targets drawn at once (Direct3D 9 has four
    // render-target slots), and no instanced drawing.
    static constexpr std::int32_t GetMaxRenderTargets() { return RENDER_SLOT_COUNT; }
    static constexpr bool SupportsGeometryInstancing() { return false; }

    // The engine starts and stops the manager with these; it holds nothing that needs either.
    void Initialize() {}
    void Shutdown() {}

private:
    BinaryPathResolver* m_binaryPathResolver = nullptr;
};
