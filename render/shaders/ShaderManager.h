#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/device/TextureBase.h"

#include <atomic>
#include <map>
#include <vector>

class Shader;
class TextureCube;

// Shares one Shader per class name among all its users. Builds the seven built-in shaders from the
// default resources at start-up and creates any other shader by class name through the shader family
// of the factory; a name no class is registered under ends in the factory's fatal error. The built-in
// "MissingShader" stands in for parts a shader cannot draw. At shutdown every shader still held is
// reported by name once and destroyed.
//
// Any thread may ask for shaders (loading threads do): the map has a lock, and shaders are created and
// destroyed outside it. The engine creates the one instance after the render device and the texture
// manager and publishes it with SetInstance.
class ShaderManager : public Singleton<ShaderManager, 4, 1>
{
public:
    using Texture = TextureBase<TextureImpl>;

    // Builds the built-in shaders and takes the missing 2D and cube textures from the TextureManager.
    ShaderManager();
    virtual ~ShaderManager();
    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // The shader of that class name with a count for the caller; "MissingShader" when the heap had no
    // room for a new one, so never null once the built-in shaders exist. A name the factory does not
    // know ends in the fatal error "Factory: could not create\n\"<name>\"".
    Shader* GetShader(const String& name);
    // Erases the entry whose value is the shader.
    void RemoveShader(Shader* shader);
    // Called by the Shader destructor: RemoveShader on the manager that exists (from the start of its
    // construction to the end of its destruction, whether published or not).
    static void OnShaderDestroyed(Shader* shader);
    // Hold, and later drop, one count on every shader the factory can create.
    void PreloadShaders();
    void ReleasePreloadedShaders();

    Texture* GetMissingTexture() const { return m_missingTexture; }
    TextureCube* GetMissingCubeTexture() const { return m_missingCubeTexture; }
    Shader* GetMissingShader() const { return m_missingShader; }

private:
    // The map's shader of that name with a count for the caller, or null (also for one being destroyed).
    Shader* FindShader(const String& name);
    // Loads the new shader's programs from the default resources, declares its extra parameters and
    // enters it under the class name; returns it. A null shader (the allocator found the heap exhausted)
    // stays null.
    Shader* BuildBuiltinShader(Shader* shader, const char* className, const char* resourceName);

    static inline std::atomic<ShaderManager*> s_living{nullptr};

    CriticalSection m_lock;
    std::map<String, Shader*> m_shaders;
    Texture* m_missingTexture = nullptr;
    TextureCube* m_missingCubeTexture = nullptr;
    Shader* m_missingShader = nullptr;
    bool m_preloaded = false;
    std::vector<Shader*> m_preloadedShaders;
    // ColorShader, PositionOnlyShader, TextureColorShader, TextureShader, TextureAlphaOnlyShader,
    // MultisampleAntiAliasingShader, MissingShader.
    std::vector<Shader*> m_builtinShaders;
};
