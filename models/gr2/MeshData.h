#pragma once

#include "models/gr2/Gr2Resource.h"
#include "models/gr2/MorphTargetData.h"
#include "render/shaders/MaterialShaderAssembly.h"

#include <cstdint>
#include <vector>

class AxisAlignedBox;
class Mesh;
class Shader;
class ShaderMaterial;
namespace anim
{
struct material;
} // namespace anim
struct MeshLoadOptions;

// A handle to one mesh of a loaded file (with a counted reference on the file), what the game asks of it,
// and its instantiation as an engine Mesh: the vertices and indices become buffers laid out by the load
// options, each bound material becomes a shader material and a shader through the MaterialShaderAssembly,
// and each triangle group of the topology becomes a primitive group. Needs the conversion tables and an
// open render device.
//
//   MaterialShaderAssembly::Description description;
//   description.modelName = "Chair";
//   Mesh* chair = file->GetMesh(0).Instantiate(description, &options);   // count 1, the caller's
class MeshData : public Gr2Resource<Gr2File, anim::mesh>
{
public:
    using Gr2Resource::Gr2Resource;

    // "" for a mesh without a name.
    const char* GetName() const;
    // At most one bone binding: the mesh follows one bone (or none) without skinning.
    bool IsRigid() const;
    std::int32_t GetBoneBindingCount() const;
    // index below GetBoneBindingCount.
    const char* GetBoneBindingName(std::int32_t index) const;
    AxisAlignedBox GetBoneBindingBox(std::int32_t index) const;
    // The union of the bone bindings' boxes, each in its bone's space; empty without bone bindings.
    AxisAlignedBox GetBoundingBox() const;
    // The 16-bit indices when the mesh has any, else the 32-bit ones; i below GetIndexCount.
    std::int32_t GetIndexCount() const;
    std::int32_t GetIndex(std::int32_t i) const;
    std::int32_t GetMorphTargetCount() const;
    // A handle to morph target index (below GetMorphTargetCount) that shares the file reference.
    MorphTargetData GetMorphTarget(std::int32_t index) const;

    // A new mesh (count 1, the caller's) named after the mesh. A mesh without a vertex type, vertices or
    // indices logs why and gives an empty mesh that draws nothing. The description's model name is the
    // caller's; its mesh name is set while the mesh is made and cleared again. Options may be null.
    Mesh* Instantiate(MaterialShaderAssembly::Description& description, const MeshLoadOptions* options) const;
    // The material (or, for null, the "dummyMaterial") assembled from the description and the material's
    // texture and shader maps. Material and shader are null when no assembly routine can build it. The
    // description is left without material name and map entries, ready for the next material.
    static void InstantiateMaterial(const anim::material* source, ShaderMaterial*& outMaterial, Shader*& outShader,
                                    MaterialShaderAssembly::Description& description);
    // Adds a "HardwareShader" entry for each map whose usage begins with "hardwareshader" and a "Texture"
    // entry for each texture map with an image file name; other maps are searched for nested maps, each
    // nested material through every map that leads to it, except a map leading back to a material it
    // lies in (a cycle), which is logged.
    static void CollectTextures(const anim::material& source, MaterialShaderAssembly::Description& description);
    // Whether a lower-case map usage names a texture ("diffusemap...", "normalmap...", "bump" ...).
    static bool IsTextureUsage(const char* usage);
    // One primitive group per triangle group whose material slot holds a material, in topology order.
    // Groups whose slot is empty, or whose material index lies outside the slots, are skipped (logged).
    void CreatePrimitiveGroups(Mesh& target, Shader* const* shaders, ShaderMaterial* const* materials,
                               std::int32_t slotCount) const;

private:
    // enclosing: the materials whose maps are being searched, from the outermost to source's parent.
    static void CollectNestedTextures(const anim::material& source, MaterialShaderAssembly::Description& description,
                                      std::vector<const anim::material*>& searched);
};
