// Loads arbitrary bytes through the model resource manager as a model file and binds every model's
// meshes to it on a stand-in device: each mesh is instantiated, bound (which makes the deformer of a
// skinned mesh and sets the vertex bone indices it would read beyond the mesh's bones to 0), bounded in
// the rest pose and in a pose, and deformed at once into its vertex buffer. After binding, no bone index
// the deformer reads may lie outside the bones. The input is a block of exactly its size, so the
// sanitizers see any read outside the file; nothing may crash or leak.
#include "animation/skinning/MeshBinding.h"
#include "fuzz/BoundedAllocation.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzRenderDevice.h"
#include "fuzz/models/FuzzModelFile.h"
#include "modelfile/api/Gr2Api.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/deformation/SkinnedVertexCheck.h"
#include "models/gr2/Gr2ConversionTables.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2MeshBuffers.h"
#include "models/gr2/MeshData.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/sampling/WorldPose.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <cstddef>
#include <cstdint>

using namespace anim;
using namespace modelfile;

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;
constexpr std::int32_t kWindowSize = 64;
// Larger skeletons are left out: a pose of each is made per input.
constexpr std::int32_t kMaximumBones = 4096;
const bool g_bounded = FuzzAllocation::InstallBoundedAllocation();


bool AssembleAny(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material, Shader*& shader)
{
    material = new ShaderMaterial(description.materialName);
    shader = new Shader();
    return true;
}

class MeshDeformationFuzzMachine
{
public:
    MeshDeformationFuzzMachine() : m_device(kWindowSize)
    {
        Gr2Conversion::InitTables();
        MaterialShaderAssembly::RegisterCallback(&m_assembly);
    }

private:
    FuzzRenderDevice m_device;
    MaterialShaderAssembly::Callback m_assembly{&AssembleAny};
};

void CheckBoneIndices(const ModelMeshBinding& binding)
{
    const gr2_mesh_deformer* deformer = binding.GetMeshDeformer();
    if (deformer == nullptr)
        return;
    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(binding.GetMeshData().Get());
    FuzzCheck(ClampVertexBoneIndices(*deformer, vertices.count, const_cast<void*>(vertices.vertices),
                                 BindingBoneTotal(binding.GetMeshBinding())) == 0);
}

void DeformModel(const ModelData& model)
{
    const std::int32_t boneCount = model.GetBoneCount();
    if (boneCount > kMaximumBones)
        return;
    auto* pose = new WorldPose(boneCount);
    if (boneCount > 0)
        pose->BuildComposites(model);
    for (std::int32_t m = 0; m < model.GetMeshCount(); ++m)
    {
        const MeshData source = model.GetMesh(m);
        if (!source.IsValid())
            continue;
        MaterialShaderAssembly::Description description;
        Mesh* mesh = source.Instantiate(description, nullptr);
        {
            ModelMeshBinding binding(mesh, source, model, nullptr);
            CheckBoneIndices(binding);
            binding.GetBounds(nullptr);
            binding.GetBounds(pose);
            binding.Deform(*pose);
        }
        mesh->Release();
    }
    pose->Release();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput || !g_bounded)
        return 0;
    static MeshDeformationFuzzMachine machine;
    if (Gr2File* file = LoadFuzzModelFile(data, size))
    {
        for (std::int32_t m = 0; m < file->GetModelCount(); ++m)
        {
            const ModelData model = file->GetModel(m);
            if (model.IsValid())
                DeformModel(model);
        }
        file->Release();
    }
    return 0;
}
