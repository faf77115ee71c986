#include "render/shaders/ShaderMaterial.h"

#include "foundation/core/CriticalSection.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Color.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "foundation/math/Vector4.h"
#include "render/device/DeviceLock.h"
#include "render/device/LockScope.h"
#include "render/device/TextureCube.h"
#include "render/device/TextureSampler.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"
#include "render/textures/TextureManager.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace
{
// Puts the texture into the slot under the material lock and releases the one it replaces after the
// lock is let go: releasing a texture takes the texture manager's lock, which is never taken inside the
// material lock (drawing takes the device lock, then the material lock; the texture manager takes the
// device lock inside its own).
template <typename T>
void ReplaceLocked(CriticalSection& lock, std::atomic<T*>& slot, T* texture)
{
    if (texture != nullptr)
        texture->AddReference();
    T* replaced = nullptr;
    {
        LockScope scope(lock);
        replaced = slot.exchange(texture, std::memory_order_acq_rel);
    }
    if (replaced != nullptr)
        replaced->Release();
}

// Empties the slots of a material that goes.
template <typename T, std::size_t Count>
void ReleaseTextureSlots(std::atomic<T*> (&slots)[Count])
{
    for (std::atomic<T*>& slot : slots)
        if (T* texture = slot.exchange(nullptr, std::memory_order_acq_rel))
            texture->Release();
}

// The slot numbers come from material definition files (a texture channel): one outside the table would
// read and write past it, so the texture operations refuse it and answer null.
bool ValidSlot(std::int32_t slot, std::int32_t count)
{
    return slot >= 0 && slot < count;
}
} // namespace

ShaderMaterial::ShaderMaterial(const String& name) : m_name(name)
{
}

ShaderMaterial::~ShaderMaterial()
{
    // Nothing links a material that is destroyed: no count of the linking materials is left to drop.
    ClearLinksAndParameters();
    Invalidate();
    ReleaseTextureSlots(m_textures);
    ReleaseTextureSlots(m_cubeTextures);
}

// Made on first use rather than by a static initialiser: a material that another file's static
// initialiser creates or changes would otherwise take a lock not yet constructed.
CriticalSection& ShaderMaterial::GetLock()
{
    static CriticalSection lock;
    return lock;
}

void ShaderMaterial::SetName(const String& name)
{
    LockScope scope(GetLock());
    m_name = name;
}

TextureSampler* ShaderMaterial::SetTexture(TextureSampler* texture, std::int32_t slot)
{
    if (!ValidSlot(slot, TEXTURE_SLOTS))
        return nullptr;
    ReplaceLocked(GetLock(), m_textures[slot], texture);
    return texture;
}

void ShaderMaterial::ReleaseTexture(std::int32_t slot)
{
    SetTexture(nullptr, slot);
}

TextureCube* ShaderMaterial::SetCubeTexture(TextureCube* texture, std::int32_t slot)
{
    if (!ValidSlot(slot, CUBE_TEXTURE_SLOTS))
        return nullptr;
    ReplaceLocked(GetLock(), m_cubeTextures[slot], texture);
    return texture;
}

void ShaderMaterial::ReleaseCubeTexture(std::int32_t slot)
{
    SetCubeTexture(nullptr, slot);
}

TextureSampler* ShaderMaterial::GetTexture(std::int32_t slot) const
{
    if (!ValidSlot(slot, TEXTURE_SLOTS))
        return nullptr;
    if (TextureSampler* own = m_textures[slot].load(std::memory_order_acquire))
        return own;
    for (const ShaderMaterial* linked : m_linked)
    {
        if (TextureSampler* texture = linked->GetTexture(slot))
            return texture;
    }
    return nullptr;
}

TextureCube* ShaderMaterial::GetCubeTexture(std::int32_t slot) const
{
    if (!ValidSlot(slot, CUBE_TEXTURE_SLOTS))
        return nullptr;
    if (TextureCube* own = m_cubeTextures[slot].load(std::memory_order_acquire))
        return own;
    for (const ShaderMaterial* linked : m_linked)
    {
        if (TextureCube* texture = linked->GetCubeTexture(slot))
            return texture;
    }
    return nullptr;
}

TextureSampler* ShaderMaterial::GetTextureLocked(std::int32_t slot) const
{
    LockScope scope(GetLock());
    return GetTexture(slot);
}

TextureCube* ShaderMaterial::GetCubeTextureLocked(std::int32_t slot) const
{
    LockScope scope(GetLock());
    return GetCubeTexture(slot);
}

void ShaderMaterial::RefreshTexture(std::int32_t slot)
{
    TextureManager* manager = TextureManager::GetInstance();
    auto* texture = ValidSlot(slot, TEXTURE_SLOTS) ? dynamic_cast<TextureManager::Texture*>(m_textures[slot].load()) : nullptr;
    if (texture == nullptr)
        return;
    manager->UnloadTexture(texture);
    manager->ReloadTexture(texture);
}

void ShaderMaterial::RefreshCubeTexture(std::int32_t slot)
{
    TextureManager* manager = TextureManager::GetInstance();
    TextureCube* texture = ValidSlot(slot, CUBE_TEXTURE_SLOTS) ? m_cubeTextures[slot].load() : nullptr;
    if (texture == nullptr)
        return;
    manager->UnloadCubeTexture(texture);
    manager->ReloadCubeTexture(texture);
}

ShaderMaterial::Parameter* ShaderMaterial::ProvideParameter(const String& name, std::uint32_t floatCount)
{
    LockScope scope(GetLock());
    const auto found = m_parametersByName.find(name);
    if (found != m_parametersByName.end())
    {
        if (found->second->floatCount == floatCount)
            return found->second.get();
        Log("ShaderMaterial <%s>: parameter <%s> holds %u floats; a value of %u floats is refused\n",
            m_name.GetCString(), name.GetCString(), found->second->floatCount, floatCount);
        return nullptr;
    }

    auto parameter = std::make_unique<Parameter>();
    parameter->values.reset(new (std::nothrow) float[floatCount]());
    // Out of memory for the values: the parameter is not made (its setter then keeps nothing) rather than
    // made with values that every later write and Apply would go through null for.
    if (parameter->values == nullptr && floatCount > 0)
        return nullptr;
    parameter->floatCount = floatCount;
    parameter->nameId = ShaderMaterialBindingRegistry::GetInstance()->GetParameterNameId(name);
    Parameter* created = parameter.get();
    m_parametersById[created->nameId] = created;
    m_parametersByName.emplace(name, std::move(parameter));
    MarkDirtyUnlocked();
    return created;
}

void ShaderMaterial::SetValues(const String& name, const float* values, std::uint32_t floatCount)
{
    Parameter* parameter = ProvideParameter(name, floatCount);
    if (parameter == nullptr)
        return;
    if (floatCount > 0)
        std::memcpy(parameter->values.get(), values, floatCount * sizeof(float));
}

void ShaderMaterial::SetFloat(const String& name, float value)
{
    SetValues(name, &value, 1);
}

void ShaderMaterial::SetVector2(const String& name, const Vector2& value)
{
    const float values[2] = {value.x, value.y};
    SetValues(name, values, 2);
}

void ShaderMaterial::SetVector3(const String& name, const Vector3& value)
{
    const float values[3] = {value.x, value.y, value.z};
    SetValues(name, values, 3);
}

void ShaderMaterial::SetVector4(const String& name, const Vector4& value)
{
    const float values[4] = {value.x, value.y, value.z, value.w};
    SetValues(name, values, 4);
}

void ShaderMaterial::SetColor(const String& name, const Color& value)
{
    const float values[4] = {value.r, value.g, value.b, value.a};
    SetValues(name, values, 4);
}

void ShaderMaterial::SetMatrix(const String& name, const Matrix4& value)
{
    float values[16];
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            values[row * 4 + column] = value(row, column);
    SetValues(name, values, 16);
}

void ShaderMaterial::SetFloatArray(const String& name, const float* values, std::uint32_t count)
{
    SetValues(name, values, count);
}

void ShaderMaterial::SetVector4Array(const String& name, const Vector4* vectors, std::uint32_t count)
{
    Parameter* parameter = ProvideParameter(name, 4 * count);
    if (parameter == nullptr)
        return;
    for (std::uint32_t n = 0; n < count; ++n)
    {
        float* values = parameter->values.get() + 4 * n;
        values[0] = vectors[n].x;
        values[1] = vectors[n].y;
        values[2] = vectors[n].z;
        values[3] = vectors[n].w;
    }
    parameter->vectorArrayCount = count;
}

const ShaderMaterial::Parameter* ShaderMaterial::FindParameter(const String& name, std::uint32_t floatCount) const
{
    const auto found = m_parametersByName.find(name);
    if (found != m_parametersByName.end())
        return found->second->floatCount == floatCount ? found->second.get() : nullptr;
    for (const ShaderMaterial* linked : m_linked)
    {
        if (const Parameter* parameter = linked->FindParameter(name, floatCount))
            return parameter;
    }
    return nullptr;
}

bool ShaderMaterial::GetValues(const String& name, float* out, std::uint32_t floatCount) const
{
    LockScope scope(GetLock());
    const Parameter* parameter = FindParameter(name, floatCount);
    if (parameter == nullptr)
        return false;
    if (floatCount > 0)
        std::memcpy(out, parameter->values.get(), floatCount * sizeof(float));
    return true;
}

bool ShaderMaterial::GetFloat(const String& name, float& out) const
{
    return GetValues(name, &out, 1);
}

bool ShaderMaterial::GetVector2(const String& name, Vector2& out) const
{
    float values[2];
    if (!GetValues(name, values, 2))
        return false;
    out = Vector2(values[0], values[1]);
    return true;
}

bool ShaderMaterial::GetVector3(const String& name, Vector3& out) const
{
    float values[3];
    if (!GetValues(name, values, 3))
        return false;
    out = Vector3(values[0], values[1], values[2]);
    return true;
}

bool ShaderMaterial::GetVector4(const String& name, Vector4& out) const
{
    float values[4];
    if (!GetValues(name, values, 4))
        return false;
    out = Vector4(values[0], values[1], values[2], values[3]);
    return true;
}

bool ShaderMaterial::GetColor(const String& name, Color& out) const
{
    float values[4];
    if (!GetValues(name, values, 4))
        return false;
    out = Color(values[0], values[1], values[2], values[3]);
    return true;
}

bool ShaderMaterial::GetMatrix(const String& name, Matrix4& out) const
{
    float values[16];
    if (!GetValues(name, values, 16))
        return false;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            out(row, column) = values[row * 4 + column];
    return true;
}

bool ShaderMaterial::GetFloatArray(const String& name, float* out, std::uint32_t count) const
{
    return GetValues(name, out, count);
}

std::uint32_t ShaderMaterial::GetParameterSize(const String& name, bool searchLinked) const
{
    LockScope scope(GetLock());
    const auto found = m_parametersByName.find(name);
    if (found != m_parametersByName.end())
        return found->second->floatCount;
    if (searchLinked)
    {
        for (const ShaderMaterial* linked : m_linked)
        {
            if (const std::uint32_t size = linked->GetParameterSize(name, true))
                return size;
        }
    }
    return 0;
}

const ShaderMaterial::Parameter* ShaderMaterial::FindParameterById(std::uint32_t nameId) const
{
    LockScope scope(GetLock());
    const auto found = m_parametersById.find(nameId);
    if (found != m_parametersById.end())
        return found->second;
    for (const ShaderMaterial* linked : m_linked)
    {
        if (const Parameter* parameter = linked->FindParameterById(nameId))
            return parameter;
    }
    return nullptr;
}

ShaderMaterial* ShaderMaterial::FindLinkedMaterial(const String& name) const
{
    LockScope scope(GetLock());
    for (ShaderMaterial* linked : m_linked)
    {
        if (linked->m_name == name)
            return linked;
    }
    return nullptr;
}

bool ShaderMaterial::IsLinkedThrough(const ShaderMaterial* material) const
{
    for (const ShaderMaterial* linked : m_linked)
    {
        if (linked == material || linked->IsLinkedThrough(material))
            return true;
    }
    return false;
}

void ShaderMaterial::LinkMaterial(ShaderMaterial* other)
{
    if (other == this)
        return;
    DeviceLock deviceLock;
    LockScope scope(GetLock());
    if (m_linked.count(other) != 0)
    {
        MarkDirtyUnlocked();
        return;
    }
    // Every search through links (textures, parameters, dirty marks, the layout signature) follows them
    // without end round a cycle until the stack runs out, and the materials of a cycle hold each other's
    // counts, so none of them would ever go.
    if (other->IsLinkedThrough(this))
    {
        Log("ShaderMaterial <%s>: linking <%s> would close a cycle; refused\n", m_name.GetCString(),
            other->m_name.GetCString());
        return;
    }
    other->AddReference();
    m_linked.insert(other);
    other->m_linkedBy.insert(this);
    MarkDirtyUnlocked();
}

void ShaderMaterial::UnlinkMaterial(ShaderMaterial* other)
{
    if (other == this)
        return;
    DeviceLock deviceLock;
    {
        LockScope scope(GetLock());
        if (m_linked.count(other) == 0)
            return;
        other->m_linkedBy.erase(this);
        other->Release();
        m_linked.erase(other);
    }
    MarkDirty();
}

void ShaderMaterial::MarkDirtyUnlocked()
{
    m_dirty.store(true, std::memory_order_release);
    for (ShaderMaterial* linking : m_linkedBy)
        linking->MarkDirtyUnlocked();
}

void ShaderMaterial::MarkDirty()
{
    LockScope scope(GetLock());
    MarkDirtyUnlocked();
}

void ShaderMaterial::Invalidate()
{
    // A material whose last count goes after the render device has closed has no bindings left to
    // drop: they went with the device's registry.
    if (ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance())
        registry->RemoveMaterial(this);
    MarkDirty();
}

void ShaderMaterial::AppendSignature(String& signature) const
{
    for (const auto& [name, parameter] : m_parametersByName)
    {
        signature.Append("\"");
        signature.Append(name.GetCString());
        signature.Append("\", ");
    }
    for (const ShaderMaterial* linked : m_linked)
        linked->AppendSignature(signature);
}

bool ShaderMaterial::IsDirty() const
{
    LockScope scope(GetLock());
    return m_dirty.load(std::memory_order_acquire);
}

std::uint32_t ShaderMaterial::GetLayoutId()
{
    String signature;
    {
        LockScope scope(GetLock());
        if (!m_dirty.load(std::memory_order_acquire))
            return m_layoutId;
        AppendSignature(signature);
    }
    const std::uint32_t layoutId = ShaderMaterialBindingRegistry::GetInstance()->GetLayoutId(signature);
    LockScope scope(GetLock());
    m_layoutId = layoutId;
    m_dirty.store(false, std::memory_order_release);
    return m_layoutId;
}

void ShaderMaterial::Clear()
{
    const std::size_t linkingCounts = ClearLinksAndParameters();
    Invalidate();
    // The linking materials each raised this one's count when they linked it, and with their links gone
    // none of them will ever give it back: kept, those counts would leave this material alive for good.
    // They go last, as the final one may destroy it.
    for (std::size_t count = 0; count < linkingCounts; ++count)
        Release();
}

std::size_t ShaderMaterial::ClearLinksAndParameters()
{
    // Released after the lock is left: a material destroyed here drops its own bindings, which takes
    // the render device's lock, and that lock always comes first.
    std::set<ShaderMaterial*> released;
    std::size_t linkingCounts = 0;
    {
        LockScope scope(GetLock());
        // Dirty (with every material linking it) before the parameters go: drawing trusts the values it
        // found while a material is clean.
        MarkDirtyUnlocked();
        for (ShaderMaterial* linked : m_linked)
            linked->m_linkedBy.erase(this);
        released.swap(m_linked);
        for (ShaderMaterial* linking : m_linkedBy)
            linking->m_linked.erase(this);
        linkingCounts = m_linkedBy.size();
        m_linkedBy.clear();
        m_parametersByName.clear();
        m_parametersById.clear();
    }
    for (ShaderMaterial* linked : released)
        linked->Release();
    return linkingCounts;
}
