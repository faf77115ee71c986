/*
 * While a loader lives, the shader assembly calls back into it for each mesh, and it answers with
 * a material from one cast. The constructor takes two locks and then registers the callback; the
 * destructor undoes this in reverse, sweeping out materials with no users in between. Each
 * callback finds or creates the material by name, counts the use, hands out its shader objects and
 * then sets its texture paths. The use count ties the two phases together: it decides what the
 * sweep keeps.
 */
#include "scene/materials/MaterialLoader.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastMember.h"
#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "render/shaders/ProxyShader.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/Material.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace
{
constexpr std::int32_t kMaterialLoaderOwnedMember = 0;
constexpr std::int32_t kNone = -1;

// The channels the usage table fills: 2D slots, then the cube slot.
enum Target : std::int32_t
{
    DIFFUSE0,
    DIFFUSE1,
    DIFFUSE2,
    SPECULAR0,
    NORMAL0,
    LIGHT0,
    CUBE0,
    TARGET_COUNT,
};

// Indexed by Target, giving the channel number on the material: NORMAL0 is 4 and maps to slot 6.
// The last 0 belongs to the separate cube channels, so it does not collide with DIFFUSE0's slot 0.
constexpr std::int32_t kSlots[TARGET_COUNT] = {0, 1, 2, 4, 6, 8, 0};

struct Usage
{
    const char* name;
    Target target;
};

// Several usage names may share a target; when a model has more than one of them, AssignTextures
// keeps the map that comes last.
constexpr Usage kUsages[] = {
    {"diffusemap0", DIFFUSE0}, {"diffusemap", DIFFUSE0}, {"color", DIFFUSE0},      {"diffusemap1", DIFFUSE1},
    {"diffusemap2", DIFFUSE2}, {"specularmap", SPECULAR0}, {"normalmap", NORMAL0}, {"lightmap", LIGHT0},
    {"cubemap0", CUBE0},
};
constexpr const char* kDiffuseColorUsage = "diffuse color";
constexpr const char* kTextureKind = "Texture";

// The defaults of the slots the model names no texture for, in the order they are filled.
struct DefaultTexture
{
    Target target;
    const char* format;
};

constexpr DefaultTexture kDefaults[] = {
    {LIGHT0, "%s/default_litem.tga"},
    {SPECULAR0, "%s/default_spec.tga"},
    {NORMAL0, "%s/default_norm.tga"},
};
constexpr const char* kDefaultCubeTexture = "%s/default_cubemap.tga";

// The loop stops at the end of the shorter string, so the final comparison is true only if both
// ended together: "color" against "colors" compares the terminator with 's' and fails. The casts
// are needed because tolower is undefined for negative char values.
bool EqualsNoCase(const char* a, const char* b)
{
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
    {
        if (std::tolower(static_cast<unsigned char>(*a)) != std::tolower(static_cast<unsigned char>(*b)))
            return false;
    }
    return *a == *b;
}

std::int32_t TargetOfUsage(const String& usage)
{
    if (EqualsNoCase(usage.GetCString(), kDiffuseColorUsage))
        return DIFFUSE0;
    for (const Usage& entry : kUsages)
    {
        if (usage == entry.name)
            return entry.target;
    }
    return kNone;
}

// Serves only the loaders; exists from static initialisation to exit.
CriticalSection g_loaderLock;

// A value of another type gives an empty name, so the path built from it ends at the folder's
// slash.
String FileNameOf(const MaterialShaderAssembly::MapEntry& entry)
{
    return entry.value.Holds<String>() ? *static_cast<const String*>(entry.value.GetValue()) : String();
}
} // namespace

MaterialLoader::MaterialLoader(Cast* cast, const String& textureFolder)
    : m_cast(cast), m_castsLock(CastManager::GetInstance()->GetLock()), m_textureFolder(textureFolder),
      m_assemblyCallback(this, &MaterialLoader::Assemble)
{
    m_castsLock.Lock();
    g_loaderLock.Lock();
    // Registered last, so that both locks are already held when the first mesh arrives.
    MaterialShaderAssembly::RegisterCallback(&m_assemblyCallback);
}

MaterialLoader::~MaterialLoader()
{
    // Unregistering comes first so that no mesh can be given a material while the unused ones are
    // being removed. The locks are held until the sweep is over and are released in the reverse of
    // the order they were taken.
    MaterialShaderAssembly::UnregisterCallback(&m_assemblyCallback);
    ReleaseUnusedMaterials(*m_cast);
    g_loaderLock.Unlock();
    m_castsLock.Unlock();
}

bool MaterialLoader::Assemble(const MaterialShaderAssembly::Description& description, ShaderMaterial*& shaderMaterial,
                              Shader*& shader)
{
    if (description.materialName.IsEmpty())
    {
        Log("No material assigned to '%s', model '%s', mesh '%s'", description.materialName.GetCString(),
            description.modelName.GetCString(), description.meshName.GetCString());
        return false;
    }
    Material* material = FindOrCreateMaterial(description.materialName);
    // This count is what saves the material from ReleaseUnusedMaterials.
    material->IncrementUseCount();
    shaderMaterial = material->GetShaderMaterial();
    // The caller gets a reference of its own to the ShaderMaterial and, below, to the shader. On
    // the false return above, neither output is touched.
    shaderMaterial->AddReference();
    shader = material->GetProxyShader();
    shader->AddReference();
    AssignTextures(*material, description);
    return true;
}

Material* MaterialLoader::FindOrCreateMaterial(const String& name)
{
    // A member of that name that is no Material (a data set edited by hand, or one that mixes kinds of
    // object) has no ShaderMaterial to hand out: taken as a material it would be read and written as
    // one. The mesh gets a new material beside it instead.
    if (CastMember* member = m_cast->FindMember(name))
    {
        if (auto* material = dynamic_cast<Material*>(member->GetObject()))
            return material;
    }
    auto* material = new Material(name);
    // The definition is loaded before the material joins the cast, so the cast never lists one
    // without its parameters.
    material->LoadDefinition(NEW_MATERIAL_DEFINITION);
    m_cast->CreateMember(material, kMaterialLoaderOwnedMember);
    return material;
}

void MaterialLoader::AssignTextures(Material& material, const MaterialShaderAssembly::Description& description)
{
    std::int32_t counting[TARGET_COUNT];
    std::fill(std::begin(counting), std::end(counting), kNone);
    for (std::size_t i = 0; i < description.maps.size(); ++i)
    {
        const MaterialShaderAssembly::MapEntry& entry = description.maps[i];
        const std::int32_t target = entry.kind == kTextureKind ? TargetOfUsage(entry.usage) : kNone;
        // Holds an index into description.maps, and a later map overwrites an earlier one: with
        // "diffusemap" at 0 and "color" at 3, DIFFUSE0 ends up as 3.
        if (target != kNone)
            counting[target] = static_cast<std::int32_t>(i);
    }
    const char* folder = m_textureFolder.GetCString();
    // Call this only for a target that has a map: kNone cast to size_t would index far past the
    // end of the maps.
    auto pathOf = [&](Target target) {
        return String::Format("%s/%s", folder, FileNameOf(description.maps[static_cast<std::size_t>(counting[target])]).GetCString());
    };
    TextureManager& textures = *TextureManager::GetInstance();
    auto setIfExists = [&](Target target) {
        const String path = pathOf(target);
        // If the file does not exist, the channel keeps the path it had.
        if (textures.TextureExists(path))
            material.SetChannelPath(path, kSlots[target]);
    };

    // Diffuse slots have no default, so a slot the model leaves out stays as the material already
    // has it.
    for (Target diffuse : {DIFFUSE0, DIFFUSE1, DIFFUSE2})
    {
        if (counting[diffuse] != kNone)
            setIfExists(diffuse);
    }
    // The default depends on whether the model names a map, not on whether the file exists.
    for (const DefaultTexture& fallback : kDefaults)
    {
        if (counting[fallback.target] != kNone)
            setIfExists(fallback.target);
        else
            material.SetChannelPath(String::Format(fallback.format, folder), kSlots[fallback.target]);
    }
    // The cube path is set without an existence check.
    material.SetCubeChannelPath(counting[CUBE0] != kNone ? pathOf(CUBE0) : String::Format(kDefaultCubeTexture, folder),
                                kSlots[CUBE0]);
}

void MaterialLoader::ReleaseUnusedMaterials(Cast& materials)
{
    for (std::int32_t i = 0; i < materials.GetMemberCount();)
    {
        auto* material = dynamic_cast<Material*>(materials.GetMember(i)->GetObject());
        // After a removal the index stays, because the next member moves into the freed position;
        // advancing would skip it. Members that are not Materials are kept.
        if (material != nullptr && material->GetUseCount() <= 0)
            materials.RemoveMember(material);
        else
            ++i;
    }
    // A cast that still has child casts stays in the tree even without members, as removing it
    // would take the children out too.
    if (materials.GetMemberCount() == 0 && materials.GetChildCount() == 0)
        CastManager::GetInstance()->RemoveCast(&materials);
}
