// Reads arbitrary bytes as a model file and makes the vertex and index buffers of every mesh it offers on
// a stand-in device, with the vertex conversion tables filled as the engine fills them, and with options
// that leave elements out and ask for two copies. The input is a block of exactly its size, so the
// sanitizers see any read outside the file; nothing may crash or leak.
#include "animation/records/FileRootLists.h"
#include "fuzz/BoundedAllocation.h"
#include "fuzz/FuzzRenderDevice.h"
#include "modelfile/container/FileReading.h"
#include "modelfile/container/LoadedFileAccess.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2MeshBuffers.h"
#include "models/meshes/MeshLoadOptions.h"
#include "platform/d3d9/D3D9ShaderTypes.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;
constexpr std::int32_t kWindowSize = 64;

const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();

class MeshBufferFuzzMachine
{
public:
    MeshBufferFuzzMachine() : m_device(kWindowSize)
    {
        Gr2Conversion::InitTables();
        m_options.ExcludeElement(D3DDECLUSAGE_TEXCOORD, 1);
        m_options.vertexBufferMode = 1;
    }

    const MeshLoadOptions& Options() const { return m_options; }

private:
    FuzzRenderDevice m_device;
    MeshLoadOptions m_options;
};

void MakeBuffers(const void* mesh, const MeshLoadOptions* options, bool doubleBuffered)
{
    if (VertexBuffer* vertices = Gr2Conversion::CreateVertexBuffer(Gr2Conversion::VerticesOf(mesh), doubleBuffered, options))
        vertices->Release();
    if (IndexBuffer* indices = Gr2Conversion::CreateIndexBuffer(mesh, options))
        indices->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput || !g_bounded)
        return 0;
    static MeshBufferFuzzMachine machine;
    const std::vector<std::uint8_t> bytes(data, data + size);
    LoadedFile* file = ReadEntireFileFromBuffer(static_cast<std::int32_t>(bytes.size()), bytes.data());
    if (file == nullptr)
        return 0;
    const FileRootList meshes = GetFileRootList(GetFileInfo(file), "Meshes");
    for (std::int32_t i = 0; i < meshes.count; ++i)
    {
        const void* mesh = meshes.At(i);
        if (mesh == nullptr)
            continue;
        MakeBuffers(mesh, nullptr, false);
        MakeBuffers(mesh, &machine.Options(), true);
    }
    ReleaseFile(file);
    return 0;
}
