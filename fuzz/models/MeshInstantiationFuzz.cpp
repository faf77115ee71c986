// Loads arbitrary bytes through the model resource manager as a model file and instantiates what it
// offers on a stand-in device: every mesh as an engine mesh (once without options, once with two vertex
// copies, dynamic buffers and an element left out), and, when its skeletons validate, every model as a
// mesh group. Materials go through
// an assembly that answers with a new material and shader except for materials named "Refused", so both
// kept and dropped groups are built. Every primitive group must carry a material; the meshes and groups
// are released again. The input is a block of exactly its size, so the sanitizers see any read outside
// the file; nothing may crash or leak.
#include "fuzz/BoundedAllocation.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "fuzz/models/FuzzModelFile.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/MeshData.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/meshes/PrimitiveGroup.h"
#include "platform/d3d9/D3D9ShaderTypes.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <cstddef>
#include <cstdint>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;
constexpr std::int32_t kWindowSize = 64;
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();


bool AssembleUnlessRefused(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material,
                           Shader*& shader)
{
    if (description.materialName == String("Refused"))
        return false;
    material = new ShaderMaterial(description.materialName);
    shader = new Shader();
    return true;
}

class MeshInstantiationFuzzMachine
{
public:
    MeshInstantiationFuzzMachine() : m_device(kWindowSize)
    {
        Gr2Conversion::InitTables();
        MaterialShaderAssembly::RegisterCallback(&m_assembly);
        m_options.ExcludeElement(D3DDECLUSAGE_TEXCOORD, -1);
        m_options.vertexBufferMode = 1;
        m_options.dynamicVertexBuffer = true;
        m_options.dynamicIndexBuffer = true;
    }

    const MeshLoadOptions& Options() const { return m_options; }

private:
    FuzzRenderDevice m_device;
    MaterialShaderAssembly::Callback m_assembly{&AssembleUnlessRefused};
    MeshLoadOptions m_options;
};

void CheckMesh(const Mesh& mesh)
{
    for (std::uint32_t g = 0; g < mesh.GetPrimitiveGroupCount(); ++g)
        FuzzCheck(mesh.GetPrimitiveGroup(g)->GetMaterial() != nullptr);
}

void InstantiateMeshes(Gr2File& file, const MeshLoadOptions& options)
{
    for (std::int32_t m = 0; m < file.GetMeshCount(); ++m)
    {
        const MeshData source = file.GetMesh(m);
        if (!source.IsValid())
            continue;
        source.GetBoundingBox();
        for (const MeshLoadOptions* chosen : {static_cast<const MeshLoadOptions*>(nullptr), &options})
        {
            MaterialShaderAssembly::Description description;
            Mesh* mesh = source.Instantiate(description, chosen);
            CheckMesh(*mesh);
            mesh->Release();
        }
    }
    for (std::int32_t m = 0; m < file.GetModelCount(); ++m)
    {
        const ModelData model = file.GetModel(m);
        if (!model.IsValid())
            continue;
        MeshGroup* group = model.InstantiateMeshGroup(&options);
        for (std::uint32_t i = 0; i < group->GetMeshCount(); ++i)
            CheckMesh(*group->GetMesh(i));
        group->Release();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput || !g_bounded)
        return 0;
    static MeshInstantiationFuzzMachine machine;
    if (Gr2File* file = LoadFuzzModelFile(data, size))
    {
        InstantiateMeshes(*file, machine.Options());
        file->Release();
    }
    return 0;
}
