/*
 * Answers queries about one mesh record of a loaded file and builds an engine Mesh from it.
 * Instantiate first turns away meshes with nothing to draw, then makes one material and shader per
 * binding slot, the vertex and index buffers, and last the primitive groups, which find their
 * material by slot number. One Description is passed by reference through the material steps: the
 * maps of a material fill it, the assembly reads it, and it is emptied before the next material.
 * The slot references are dropped only after the groups have taken their own.
 */
#include "models/gr2/MeshData.h"

#include "animation/api/Gr2AnimationApi.h"
#include "animation/api/Gr2MeshApi.h"
#include "animation/records/MeshRecords.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/AxisAlignedBox.h"
#include "foundation/text/PathUtil.h"
#include "modelfile/api/Gr2Api.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/UnalignedAccess.h"
#include "models/gr2/Gr2MeshBuffers.h"
#include "models/gr2/MaterialRecords.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/meshes/PrimitiveGroup.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr const char* DummyMaterialName = "dummyMaterial";
constexpr const char* TextureEntry = "Texture";
constexpr const char* HardwareShaderEntry = "HardwareShader";
// Compared with usages that LowerCase has already lowered, so it has to stay in lower case, unlike
// the entry kind of the same wording.
constexpr const char* HardwareShaderUsage = "hardwareshader";
constexpr const char* FileTextureNameProperty = "fileTextureName";
constexpr std::int32_t VertexBufferModeDouble = 1;
constexpr std::uint32_t IndicesPerTriangle = 3;
constexpr std::uint32_t GroupReserveFactor = 2;

// Matched as prefixes of a lowered usage, so new entries must be lower case too. "bump" also
// accepts "bumpmap", but "color" does not accept "specularcolor", which therefore has its own
// entry; "cubemap0" does not accept "cubemap1".
constexpr const char* TextureUsagePrefixes[] = {
    "diffusemap",  "specularmap",  "normalmap",      "specularcolor",     "color",        "lightmap",
    "decalmap",    "ambient color", "ambientcolor",  "diffuse color",     "specular color", "glossiness",
    "self-illumination", "filter color", "bump",     "reflection",        "refraction",   "displacement",
    "cubemap0",    "bump mapping", "incandescence",
};

bool StartsWith(const std::string& text, const char* prefix)
{
    // The compare takes at most the characters the text has, so a text shorter than the prefix is
    // simply unequal.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

std::string LowerCase(const char* text)
{
    std::string lower = text != nullptr ? text : "";
    // Changes only A to Z, so the result does not depend on the locale and other bytes pass
    // through as they are.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

void AddEntry(MaterialShaderAssembly::Description& description, const char* kind, const char* usage,
              const String& value)
{
    MaterialShaderAssembly::MapEntry entry;
    entry.kind = kind;
    entry.usage = usage;
    entry.value.SetString(value);
    description.maps.push_back(entry);
}

// The text of a string property of the material's extended data; null when it has none.
const char* StringProperty(const anim::material& source, const char* name)
{
    const anim::variant_reference extended = source.ExtendedData;
    anim::MemberLocation found;
    // The type test comes before the load because the bytes of a member of another type would be
    // taken for a text pointer.
    if (extended.Type == nullptr || extended.Object == nullptr ||
        !Gr2Api::FindTypedMember(extended.Type, extended.Object, name, &found) ||
        found.member->Type() != anim::StringMember)
        return nullptr;
    return anim::LoadUnaligned<const char*>(found.address);
}

void RemoveMapEntries(MaterialShaderAssembly::Description& description)
{
    auto& maps = description.maps;
    // Removes just the two kinds that CollectNestedTextures adds; entries of another kind stay in
    // the description.
    maps.erase(std::remove_if(maps.begin(), maps.end(),
                              [](const MaterialShaderAssembly::MapEntry& entry) {
                                  return entry.kind == String(TextureEntry) || entry.kind == String(HardwareShaderEntry);
                              }),
               maps.end());
}

void ReleaseAll(std::vector<ShaderMaterial*>& materials, std::vector<Shader*>& shaders)
{
    // Slots whose assembly failed hold null and are passed over.
    for (ShaderMaterial* material : materials)
        if (material != nullptr)
            material->Release();
    for (Shader* shader : shaders)
        if (shader != nullptr)
            shader->Release();
}
} // namespace

const char* MeshData::GetName() const
{
    return Get()->Name != nullptr ? Get()->Name : "";
}

bool MeshData::IsRigid() const
{
    return Gr2Api::MeshIsRigid(Get());
}

std::int32_t MeshData::GetBoneBindingCount() const
{
    return ElementCount(Get()->BoneBindings, Get()->BoneBindingCount);
}

const char* MeshData::GetBoneBindingName(std::int32_t index) const
{
    return Get()->BoneBindings[index].BoneName;
}

AxisAlignedBox MeshData::GetBoneBindingBox(std::int32_t index) const
{
    // The record is copied out whole, then its corners are read from the copy.
    const anim::bone_binding binding = Get()->BoneBindings[index];
    return AxisAlignedBox(Vector3(binding.OBBMin[0], binding.OBBMin[1], binding.OBBMin[2]),
                          Vector3(binding.OBBMax[0], binding.OBBMax[1], binding.OBBMax[2]));
}

AxisAlignedBox MeshData::GetBoundingBox() const
{
    AxisAlignedBox bounds;
    // Boxes spanning 0 to 1 and 2 to 3 on an axis merge to 0 to 3, the gap included.
    for (std::int32_t b = 0; b < GetBoneBindingCount(); ++b)
        bounds.Merge(GetBoneBindingBox(b));
    return bounds;
}

std::int32_t MeshData::GetMorphTargetCount() const
{
    // Without an array the count is 0 whatever the record says, and a negative count is raised to
    // 0, so a loop up to this count never reaches GetMorphTarget with nothing behind it.
    return Get()->MorphTargets != nullptr ? std::max(Get()->MorphTargetCount, 0) : 0;
}

MorphTargetData MeshData::GetMorphTarget(std::int32_t index) const
{
    return MorphTargetData(Get()->MorphTargets + index, GetFile());
}

std::int32_t MeshData::GetIndexCount() const
{
    // The count of the array GetIndex reads (the 16-bit one when it has any): a larger 32-bit count
    // would send GetIndex past the end of the 16-bit array.
    return Gr2Api::GetMeshIndexCount(Get());
}

std::int32_t MeshData::GetIndex(std::int32_t i) const
{
    const auto* indices = static_cast<const unsigned char*>(Gr2Api::GetMeshIndices(Get()));
    // 16-bit indices are loaded as unsigned, so 65535 stays 65535 and does not turn into -1. The
    // position is widened before it is multiplied: index 5 lies at byte 10 of a 16-bit array and
    // at byte 20 of a 32-bit one.
    if (Gr2Api::GetMeshIndexSize(Get()) == sizeof(std::uint16_t))
        return anim::LoadUnaligned<std::uint16_t>(indices + static_cast<std::size_t>(i) * sizeof(std::uint16_t));
    return anim::LoadUnaligned<std::int32_t>(indices + static_cast<std::size_t>(i) * sizeof(std::int32_t));
}

Mesh* MeshData::Instantiate(MaterialShaderAssembly::Description& description, const MeshLoadOptions* options) const
{
    const char* name = GetName();
    Log("Instantiating mesh <%s>", name);
    // Made before the checks so that each early return still hands the caller a mesh to release.
    // Those returns also come before the description is touched.
    auto* result = new Mesh();
    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(Get());
    if (vertices.type == nullptr)
    {
        Log("Mesh %s does not have a vertex type and will be empty!", name);
        return result;
    }
    if (vertices.count <= 0 || vertices.vertices == nullptr)
    {
        Log("Mesh %s does not have any vertices and will be empty!", name);
        return result;
    }
    if (GetIndexCount() <= 0)
    {
        Log("Mesh %s does not have any indices and will be empty!", name);
        return result;
    }
    description.meshName = name;
    result->SetName(name);

    const auto* bindings = static_cast<const anim::material_binding*>(Get()->MaterialBindings);
    const std::int32_t bindingCount = anim::ElementCount(bindings, Get()->MaterialBindingCount);
    // A mesh without bindings still gets slot 0 for the dummy material, so its triangle groups
    // with material index 0 can be drawn; groups with a higher index are skipped.
    const std::int32_t slotCount = std::max(bindingCount, 1);
    std::vector<ShaderMaterial*> materials(static_cast<std::size_t>(slotCount), nullptr);
    std::vector<Shader*> shaders(static_cast<std::size_t>(slotCount), nullptr);
    if (bindingCount == 0)
    {
        Log("Mesh <%s> has no materials!", name);
        InstantiateMaterial(nullptr, materials[0], shaders[0], description);
    }
    for (std::int32_t i = 0; i < bindingCount; ++i)
    {
        const anim::material* bound = bindings[i].Material;
        if (bound == nullptr)
            Log("Mesh <%s>, Material #%d is NULL!", name, i);
        // An unbound entry is assembled as well and keeps its slot. Leaving it out would shift the
        // later slots, and the material indices of the triangle groups would pick the wrong
        // materials.
        InstantiateMaterial(bound, materials[static_cast<std::size_t>(i)], shaders[static_cast<std::size_t>(i)],
                            description);
    }

    const bool doubleBuffered = options != nullptr && options->vertexBufferMode == VertexBufferModeDouble;
    VertexBuffer* vertexBuffer = Gr2Conversion::CreateVertexBuffer(vertices, doubleBuffered, options);
    result->SetVertexBuffer(vertexBuffer);
    // Gives up the reference held here once the mesh has been handed the buffer; when no buffer
    // could be made, the mesh is given null and there is nothing to release.
    if (vertexBuffer != nullptr)
        vertexBuffer->Release();
    IndexBuffer* indexBuffer = Gr2Conversion::CreateIndexBuffer(Get(), options);
    result->SetIndexBuffer(indexBuffer);
    if (indexBuffer != nullptr)
        indexBuffer->Release();

    // Has to run before ReleaseAll: the vectors hold plain pointers, and the groups add their
    // references while the slots still keep the objects alive.
    CreatePrimitiveGroups(*result, shaders.data(), materials.data(), slotCount);
    description.meshName.Empty();
    ReleaseAll(materials, shaders);
    return result;
}

void MeshData::InstantiateMaterial(const anim::material* source, ShaderMaterial*& outMaterial, Shader*& outShader,
                                   MaterialShaderAssembly::Description& description)
{
    if (source != nullptr)
    {
        const char* materialName = source->Name;
        Log("Instantiating material <%s>", materialName != nullptr ? materialName : "");
        // A missing name and an empty one both fall back to the dummy name, so the assembly is
        // given a non-empty material name.
        description.materialName = materialName != nullptr && materialName[0] != '\0' ? materialName : DummyMaterialName;
        CollectTextures(*source, description);
    }
    // Reached with an empty name when there is no source material, since the name is emptied after
    // each material.
    if (description.materialName.IsEmpty())
        description.materialName = DummyMaterialName;
    outMaterial = nullptr;
    outShader = nullptr;
    // On failure both results are reset, so a half-built pair is not passed on; the null material
    // then makes CreatePrimitiveGroups leave out the groups of this slot.
    if (!MaterialShaderAssembly::Assemble(description, outMaterial, outShader))
    {
        outMaterial = nullptr;
        outShader = nullptr;
    }
    // Runs after success and failure alike. If the entries stayed, the second material of a mesh
    // would be assembled with the textures of the first one as well.
    RemoveMapEntries(description);
    description.materialName.Empty();
}

void MeshData::CollectTextures(const anim::material& source, MaterialShaderAssembly::Description& description)
{
    std::vector<const anim::material*> enclosing;
    CollectNestedTextures(source, description, enclosing);
}

void MeshData::CollectNestedTextures(const anim::material& source, MaterialShaderAssembly::Description& description,
                                     std::vector<const anim::material*>& enclosing)
{
    // The source joins the path before its maps are looked at, so a map straight back to it is
    // caught too. The matching pop at the end makes this the current path and not a list of all
    // materials seen: two sibling maps may lead to the same material, and both are searched.
    enclosing.push_back(&source);
    const anim::material_map* maps = source.Maps;
    const std::int32_t mapCount = anim::ElementCount(maps, source.MapCount);
    Log("Map count: %d\n", mapCount);
    for (std::int32_t m = 0; m < mapCount; ++m)
    {
        const anim::material_map map = maps[m];
        const std::string usage = LowerCase(map.Usage);
        Log("Usage: %s\n", usage.c_str());
        // A map of a damaged or hand-made file may name no material: its shader name, texture and
        // properties would be read through a null pointer, so such a map adds nothing.
        if (StartsWith(usage, HardwareShaderUsage) && map.Map != nullptr)
        {
            // The shader is named by the nested material's own name, which serves as both usage
            // and value of the entry.
            const char* shaderName = map.Map->Name != nullptr ? map.Map->Name : "";
            AddEntry(description, HardwareShaderEntry, shaderName, shaderName);
        }
        // Not an alternative to the shader test above: a "hardwareshader" usage matches no texture
        // prefix, so its material also goes on to the nested search. A texture map ends here, and
        // its own maps are not searched.
        if (IsTextureUsage(usage.c_str()))
        {
            if (map.Map == nullptr)
                continue;
            // A texture record that names no file (a damaged file) would have its null name read through;
            // it counts as no texture, so the material's "fileTextureName", its only image name, is used.
            const anim::texture_file* texture = map.Map->Texture;
            const char* fromFile = texture != nullptr ? texture->FromFileName : nullptr;
            if (fromFile != nullptr)
                AddEntry(description, TextureEntry, usage.c_str(), PathUtil::GetFileName(fromFile));
            else if (const char* property = StringProperty(*map.Map, FileTextureNameProperty); property != nullptr)
                AddEntry(description, TextureEntry, usage.c_str(), property);
        }
        else if (map.Map != nullptr)
        {
            // A map leading back to a material it lies in (a cycle in a damaged file) would be searched
            // without end.
            if (std::find(enclosing.begin(), enclosing.end(), map.Map) != enclosing.end())
                Log("Material <%s>: map \"%s\" leads back to a material it lies in; it is not searched\n",
                    source.Name != nullptr ? source.Name : "", usage.c_str());
            else
                CollectNestedTextures(*map.Map, description, enclosing);
        }
    }
    enclosing.pop_back();
}

bool MeshData::IsTextureUsage(const char* usage)
{
    // A null usage becomes empty text, which matches nothing because no prefix is empty. The
    // caller lowers the case: "diffusemap2" is a texture usage, "DiffuseMap2" is not.
    const std::string text = usage != nullptr ? usage : "";
    return std::any_of(std::begin(TextureUsagePrefixes), std::end(TextureUsagePrefixes),
                       [&text](const char* prefix) { return StartsWith(text, prefix); });
}

void MeshData::CreatePrimitiveGroups(Mesh& target, Shader* const* shaders, ShaderMaterial* const* materials,
                                     std::int32_t slotCount) const
{
    // A negative count is raised to 0 here because the reserve below converts it to unsigned,
    // where -1 would become a huge number.
    const std::int32_t groupCount = std::max(Gr2Api::MeshGroupCount(Get()), 0);
    const auto* groups = static_cast<const anim::tri_material_group*>(Gr2Api::MeshGroups(Get()));
    // A damaged file can give the topology a group count without its array; walking it would read
    // through null, so such a mesh gets no groups and draws nothing.
    if (groups == nullptr)
        return;
    target.ReservePrimitiveGroups(static_cast<std::uint32_t>(groupCount) * GroupReserveFactor);
    for (std::int32_t g = 0; g < groupCount; ++g)
    {
        const anim::tri_material_group group = groups[g];
        const std::int32_t slot = group.MaterialIndex;
        // Checked before either array is indexed, as the index comes straight from the file. With
        // two slots only 0 and 1 pass.
        if (slot < 0 || slot >= slotCount)
        {
            Log("Mesh <%s>: triangle group %d names material %d of %d; it is not drawn\n", GetName(), g, slot,
                slotCount);
            continue;
        }
        ShaderMaterial* material = materials[slot];
        if (material == nullptr)
            continue;
        Shader* shader = shaders[slot];
        // The start is converted from triangles to indices while the length stays in triangles: a
        // group with TriFirst 10 and TriCount 4 is passed as start 30 and count 4.
        auto* primitives = new PrimitiveGroup(nullptr, PrimitiveGroup::DEFAULT_PRIMITIVE_TYPE,
                                              static_cast<std::uint32_t>(group.TriFirst) * IndicesPerTriangle,
                                              static_cast<std::uint32_t>(group.TriCount));
        // Each group needs a reference of its own: two groups may share one slot, while ReleaseAll
        // later drops a single reference per slot.
        material->AddReference();
        primitives->SetMaterial(material);
        if (shader != nullptr)
            shader->AddReference();
        // A material may come without a shader; the group is still added, with a null shader.
        primitives->SetShader(shader);
        target.AddPrimitiveGroup(primitives);
        // Drops the creation reference after the group has been added to the mesh; doing so
        // earlier could destroy the group before the mesh has it.
        primitives->Release();
    }
}
