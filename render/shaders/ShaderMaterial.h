#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>

class Color;
class CriticalSection;
class Matrix4;
class RenderStatesGroup;
class ShaderMaterialBindingRegistry;
class TextureCube;
class TextureSampler;
class Vector2;
class Vector3;
class Vector4;

// A named bag of shader values: float parameters of fixed size keyed by name, fourteen texture slots
// and two cube texture slots. A material that links others inherits every parameter and texture it
// does not define itself. Shaders never read a material by name while drawing: a ShaderMaterialBinding
// lists which value goes into which GPU constant.
//
// Every material shares one lock (ShaderMaterial::GetLock) around its maps, sets, texture slots,
// dirty flag and layout id; the slots are also read without it, by every draw. Linking and unlinking
// take the render device's lock first and this lock second.
//
// Materials are made and changed while the render device is open: parameter name ids and layout ids
// come from the device's ShaderMaterialBindingRegistry.
class ShaderMaterial : public ReferenceCounted, public NonCopyable
{
public:
    static constexpr std::int32_t TEXTURE_SLOTS = 14;
    static constexpr std::int32_t CUBE_TEXTURE_SLOTS = 2;

    struct Parameter
    {
        std::unique_ptr<float[]> values;
        std::uint32_t floatCount = 0;
        // 0 for a plain value, n for an array of n four-float vectors (floatCount = 4n).
        std::uint32_t vectorArrayCount = 0;
        // The process-wide id of the name (ShaderMaterialBindingRegistry::GetParameterNameId).
        std::uint32_t nameId = 0;
    };

    explicit ShaderMaterial(const String& name);
    ~ShaderMaterial() override;

    static CriticalSection& GetLock();

    // Unlocked: callers that may race a rename compare under GetLock.
    const String& GetName() const { return m_name; }
    // Renames the material under GetLock; lookups by name find it under the new name from then on.
    void SetName(const String& name);

    // Texture slots hold one count each. A slot outside the range is refused (null returned).
    TextureSampler* SetTexture(TextureSampler* texture, std::int32_t slot);
    void ReleaseTexture(std::int32_t slot);
    TextureCube* SetCubeTexture(TextureCube* texture, std::int32_t slot);
    void ReleaseCubeTexture(std::int32_t slot);
    // The own slot when set, else the first answer of the linked materials in set order.
    TextureSampler* GetTexture(std::int32_t slot) const;
    TextureCube* GetCubeTexture(std::int32_t slot) const;
    // The same under GetLock.
    TextureSampler* GetTextureLocked(std::int32_t slot) const;
    TextureCube* GetCubeTextureLocked(std::int32_t slot) const;
    // Has the TextureManager unload the slot's own 2D (cube) texture and read it again by its name.
    void RefreshTexture(std::int32_t slot);
    void RefreshCubeTexture(std::int32_t slot);

    // Each setter creates the parameter on first use with its float count, then copies the value. A name
    // that exists with another float count is refused (logged) and keeps its value. Only SetVector4Array
    // makes a name an array of vectors; the others leave that as they find it.
    void SetFloat(const String& name, float value);
    void SetVector2(const String& name, const Vector2& value);
    void SetVector3(const String& name, const Vector3& value);
    void SetVector4(const String& name, const Vector4& value);
    void SetColor(const String& name, const Color& value);
    void SetMatrix(const String& name, const Matrix4& value);
    void SetFloatArray(const String& name, const float* values, std::uint32_t count);
    void SetVector4Array(const String& name, const Vector4* vectors, std::uint32_t count);

    // A name of the own map matches only with the getter's size (linked materials are then not asked);
    // an absent name is looked for in the linked materials in set order. No match: false, out untouched.
    bool GetFloat(const String& name, float& out) const;
    bool GetVector2(const String& name, Vector2& out) const;
    bool GetVector3(const String& name, Vector3& out) const;
    bool GetVector4(const String& name, Vector4& out) const;
    bool GetColor(const String& name, Color& out) const;
    bool GetMatrix(const String& name, Matrix4& out) const;
    bool GetFloatArray(const String& name, float* out, std::uint32_t count) const;

    // The float count of the parameter, 0 when absent.
    std::uint32_t GetParameterSize(const String& name, bool searchLinked) const;
    // The parameter of that name and float count by the getters' rule, or null. Call under GetLock.
    const Parameter* FindParameter(const String& name, std::uint32_t floatCount) const;
    // The own parameter of that name id, else the linked materials' (set order), or null. Takes GetLock;
    // a caller that goes on using the parameter holds GetLock around both, as a material may drop it.
    const Parameter* FindParameterById(std::uint32_t nameId) const;
    ShaderMaterial* FindLinkedMaterial(const String& name) const;

    // Nothing for this material itself, for a material already linked, or for one that links this
    // material (directly or through others): links never form a cycle.
    void LinkMaterial(ShaderMaterial* other);
    void UnlinkMaterial(ShaderMaterial* other);

    // Marks this material and every material that links it, recursively.
    void MarkDirty();
    // Drops every binding cached for this material, then MarkDirty.
    void Invalidate();
    // The id of the material's parameter-name signature (its own names and its linked materials').
    std::uint32_t GetLayoutId();
    bool IsDirty() const;
    // Drops every link both ways and every parameter, then Invalidate. The counts that materials linking
    // this one held on it go with their links (the last may destroy it).
    void Clear();

    void SetRenderStatesGroup(RenderStatesGroup* group) { m_renderStatesGroup = group; }
    RenderStatesGroup* GetRenderStatesGroup() const { return m_renderStatesGroup; }

private:
    // Clear without dropping the linking materials' counts; gives how many there were.
    std::size_t ClearLinksAndParameters();
    // Creates the parameter on first use; null when the name exists with another float count.
    Parameter* ProvideParameter(const String& name, std::uint32_t floatCount);
    void SetValues(const String& name, const float* values, std::uint32_t floatCount);
    bool GetValues(const String& name, float* out, std::uint32_t floatCount) const;
    bool IsLinkedThrough(const ShaderMaterial* material) const;
    void MarkDirtyUnlocked();
    void AppendSignature(String& signature) const;

    // Changed under GetLock; read without it where the own texture is all a caller needs.
    std::atomic<TextureSampler*> m_textures[TEXTURE_SLOTS] = {};
    std::atomic<TextureCube*> m_cubeTextures[CUBE_TEXTURE_SLOTS] = {};
    String m_name;
    std::map<String, std::unique_ptr<Parameter>> m_parametersByName;
    // Without the engine's fixed 64 slots: the 65th parameter of a material would find no room, and the
    // bindings, which look values up by id, would never send it.
    std::unordered_map<std::uint32_t, Parameter*> m_parametersById;
    std::uint32_t m_layoutId = 0;
    RenderStatesGroup* m_renderStatesGroup = nullptr;
    std::atomic<bool> m_dirty{true};
    std::set<ShaderMaterial*> m_linked;
    std::set<ShaderMaterial*> m_linkedBy;
};
