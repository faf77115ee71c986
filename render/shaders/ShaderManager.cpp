#include "render/shaders/ShaderManager.h"

#include "data/serialization/Factory.h"
#include "foundation/diagnostics/Log.h"
#include "render/device/LockScope.h"
#include "render/device/TextureCube.h"
#include "render/shaders/BuiltinShaders.h"
#include "render/shaders/GpuManager.h"
#include "render/shaders/MissingShader.h"
#include "render/textures/TextureManager.h"

#include <cstdint>
#include <new>

ShaderManager::ShaderManager()
{
    s_living.store(this);
    // Our allocator answers null on an exhausted heap instead of throwing, and callers test what it gave:
    // a built-in shader it could not make stays out of the map and is left to the factory.
    Shader* color = BuildBuiltinShader(new (std::nothrow) ColorShader(), "ColorShader", "colorShader");
    Shader* positionOnly = BuildBuiltinShader(new (std::nothrow) PositionOnlyShader(), "PositionOnlyShader", "PositionOnlyShader");
    Shader* textureColor = BuildBuiltinShader(new (std::nothrow) TextureColorShader(), "TextureColorShader", "TextureColorShader");
    Shader* texture = BuildBuiltinShader(new (std::nothrow) TextureShader(), "TextureShader", "TextureShader");
    Shader* missing = BuildBuiltinShader(new (std::nothrow) MissingShader(), "MissingShader", "MissingShader");
    Shader* textureAlphaOnly =
        BuildBuiltinShader(new (std::nothrow) TextureAlphaOnlyShader(), "TextureAlphaOnlyShader", "TextureAlphaOnlyShader");
    Shader* antiAliasing = BuildBuiltinShader(new (std::nothrow) MultisampleAntiAliasingShader(),
                                              "MultisampleAntiAliasingShader", "MultisampleAntiAliasingShader");
    m_builtinShaders = {color, positionOnly, textureColor, texture, textureAlphaOnly, antiAliasing, missing};

    TextureManager* textures = TextureManager::GetInstance();
    m_missingTexture = textures->GetMissingTexture();
    m_missingCubeTexture = textures->GetMissingCubeTexture();
    m_missingShader = GetShader(String("MissingShader"));
}

Shader* ShaderManager::BuildBuiltinShader(Shader* shader, const char* className, const char* resourceName)
{
    // Null when the heap was exhausted (see the constructor): nothing to load or enter.
    if (shader == nullptr)
        return nullptr;
    const String base = String("Vantorel/DefaultShader/") + resourceName;
    GpuManager::GetInstance()->LoadBuiltinShader(*shader, base + ".vsh", base + ".psh");
    shader->DeclareExtraParameters();
    LockScope scope(m_lock);
    m_shaders[String(className)] = shader;
    return shader;
}

ShaderManager::~ShaderManager()
{
    ReleasePreloadedShaders();
    for (Shader* shader : m_builtinShaders)
    {
        if (shader != nullptr)
            shader->Release();
    }
    if (m_missingShader != nullptr)
        m_missingShader->Release();
    m_missingShader = nullptr;

    for (;;)
    {
        String name;
        Shader* shader = nullptr;
        {
            LockScope scope(m_lock);
            if (m_shaders.empty())
                break;
            name = m_shaders.begin()->first;
            shader = m_shaders.begin()->second;
            // Out of the map before it is released: an entry whose shader is being destroyed elsewhere
            // (count 0) or never says so would otherwise be met again for ever.
            m_shaders.erase(m_shaders.begin());
        }
        const std::int32_t count = shader->GetReferenceCount();
        // Addresses are 64 bits wide here: "%08x" would print only their lower half.
        Log("Shader <%s> (0x%08llx) was not deleted (reference count=%d)!", name.GetCString(),
            static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(shader)), count);
        for (std::int32_t n = 0; n < count; ++n)
            shader->Release();
    }

    if (m_missingTexture != nullptr)
        m_missingTexture->Release();
    if (m_missingCubeTexture != nullptr)
        m_missingCubeTexture->Release();
    s_living.store(nullptr);
}

void ShaderManager::OnShaderDestroyed(Shader* shader)
{
    if (ShaderManager* manager = s_living.load())
        manager->RemoveShader(shader);
}

Shader* ShaderManager::FindShader(const String& name)
{
    LockScope scope(m_lock);
    const auto found = m_shaders.find(name);
    return found != m_shaders.end() && found->second->TryAddReference() ? found->second : nullptr;
}

Shader* ShaderManager::GetShader(const String& name)
{
    if (Shader* shader = FindShader(name))
        return shader;

    // Created outside the lock: building a shader compiles programs under the render device's lock,
    // which a thread that destroys a shader holds before it comes here. A name no shader class is
    // registered under ends in the factory's fatal report, which does not come back.
    Shader* created = Factory::Create(FactoryRegistry<Shader>::Get(), name, true);
    if (created == nullptr)
    {
        // The class's creator got null from an exhausted heap (our allocator answers null).
        if (m_missingShader != nullptr)
            m_missingShader->AddReference();
        return m_missingShader;
    }

    Shader* existing = nullptr;
    {
        LockScope scope(m_lock);
        Shader*& entry = m_shaders[name];
        if (entry != nullptr && entry->TryAddReference())
            existing = entry;
        else
            entry = created;
    }
    if (existing != nullptr)
    {
        // Another thread entered the same class first.
        created->Release();
        return existing;
    }
    return created;
}

void ShaderManager::RemoveShader(Shader* shader)
{
    LockScope scope(m_lock);
    for (auto entry = m_shaders.begin(); entry != m_shaders.end(); ++entry)
    {
        if (entry->second == shader)
        {
            m_shaders.erase(entry);
            return;
        }
    }
}

void ShaderManager::PreloadShaders()
{
    if (m_preloaded)
        return;
    m_preloaded = true;
    if (const FactoryRegistry<Shader>* registry = FactoryRegistry<Shader>::Get())
    {
        for (const auto& [name, creator] : registry->GetEntries())
            m_preloadedShaders.push_back(GetShader(name));
    }
}

// Releases each count that PreloadShaders took, by the shader it got. A name whose shader could not be
// made got "MissingShader" back, and its count is on that shader, not under the name: releasing one count
// per registry name found in the map would leave that count held for ever.
void ShaderManager::ReleasePreloadedShaders()
{
    if (!m_preloaded)
        return;
    m_preloaded = false;
    for (Shader* shader : m_preloadedShaders)
    {
        if (shader != nullptr)
            shader->Release();
    }
    m_preloadedShaders.clear();
}
