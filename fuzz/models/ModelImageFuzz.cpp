// Imports arbitrary bytes as a model image into mesh groups on a stand-in device, with a material
// assembly that always answers (a new material and a shader without programs), so that every group of
// an image that reads is built. The groups are released again. The input is a block of exactly its
// size, so the sanitizers see any read outside the image; nothing may crash or leak.
#include "fuzz/FuzzRenderDevice.h"
#include "models/images/GimgImporter.h"
#include "models/meshes/MeshGroup.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
constexpr std::size_t kMaximumInput = 1 << 18;
constexpr std::int32_t kWindowSize = 64;

bool AssembleAnything(const MaterialShaderAssembly::Description& description, ShaderMaterial*& material, Shader*& shader)
{
    material = new ShaderMaterial(description.materialName);
    shader = new Shader();
    return true;
}

// The device the buffers are made on, and the assembly.
class ModelImageFuzzMachine
{
public:
    ModelImageFuzzMachine() : m_device(kWindowSize) { MaterialShaderAssembly::RegisterCallback(&m_assembly); }

private:
    FuzzRenderDevice m_device;
    MaterialShaderAssembly::Callback m_assembly{&AssembleAnything};
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaximumInput)
        return 0;
    static ModelImageFuzzMachine machine;
    const std::vector<std::uint8_t> image(data, data + size);
    std::vector<MeshGroup*> groups;
    GimgImporter::GetInstance()->Import(image.data(), static_cast<std::uint32_t>(image.size()), groups);
    for (MeshGroup* group : groups)
        group->Release();
    return 0;
}
