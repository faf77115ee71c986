#pragma once

#include "render/shaders/Shader.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

// A material constant a scene shader class feeds, with its ShaderParameters type.
struct ParameterDeclaration
{
    const char* name;
    ShaderParameters::Type type;
};

// Where a sampler stage's texture comes from when a scene shader binds: a material texture slot, a
// material sampler (cube) slot, the current stage environment's reflection or illumination texture
// (bound only while a stage environment exists), or a texture of the shader class itself.
struct TextureBinding
{
    enum class Source : std::uint8_t
    {
        MaterialTexture,
        MaterialSampler,
        EnvironmentReflection,
        EnvironmentIllumination,
        OwnTexture,
    };

    static constexpr TextureBinding Texture(std::int32_t slot, std::uint32_t stage) { return {Source::MaterialTexture, slot, stage}; }
    static constexpr TextureBinding Sampler(std::int32_t slot, std::uint32_t stage) { return {Source::MaterialSampler, slot, stage}; }
    static constexpr TextureBinding Reflection(std::uint32_t stage) { return {Source::EnvironmentReflection, 0, stage}; }
    static constexpr TextureBinding Illumination(std::uint32_t stage) { return {Source::EnvironmentIllumination, 0, stage}; }
    static constexpr TextureBinding Own(std::uint32_t stage) { return {Source::OwnTexture, 0, stage}; }

    Source source;
    std::int32_t slot;
    std::uint32_t stage;
};

// What a scene shader class is made of: its two program files under "[SP]", the material texture and
// sampler slots it reads, the constants it declares and its texture bindings in binding order. The lit
// world-space classes declare the lighting block first: "eyePosition" (three floats), "ambientLightColor"
// (four), the colours of point lights 0 to 3 (four each), their positions and their attenuations (three
// each).
struct ShaderLayout
{
    const char* vertexFile;
    const char* pixelFile;
    std::initializer_list<std::uint32_t> textureSlots;
    std::initializer_list<std::uint32_t> samplerSlots;
    bool declaresLighting;
    std::initializer_list<ParameterDeclaration> parameters;
    std::initializer_list<TextureBinding> bindings;
};

// Base of the game's shader classes: a Shader (shader model 3.0) built from a ShaderLayout. It loads
// the programs, marks the slots, declares the constants in the layout's order and binds, then releases,
// the layout's textures in the layout's order; an empty material slot binds the ShaderManager's missing
// texture. Classes with textures of their own or values that change per draw add them in overrides.
//
//   BlurHShader::BlurHShader()
//       : DescribedShader({"[SP]/vertex/ScreenSpace.vsh", "[SP]/pixel/BlurH.psh", {0}, {}, false,
//                          {{"sizes", ShaderParameters::TypeVector4}}, {TextureBinding::Texture(0, 0)}})
class DescribedShader : public Shader
{
public:
    explicit DescribedShader(const ShaderLayout& layout);

    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;

    // The declared constants in declaration order.
    const std::vector<ParameterDeclaration>& GetDeclaredParameters() const { return m_declared; }
    const std::vector<TextureBinding>& GetTextureBindings() const { return m_bindings; }

protected:
    // Binds (or releases) the class's own texture for the stage; nothing by default.
    virtual void BindOwnTexture(ShaderMaterial* material, std::uint32_t stage, bool bind);

    // Writes the values into the constant of that name of the current vertex and pixel programs,
    // whichever has it: 1, 3 or 4 floats.
    void WriteConstant(const char* name, float value);
    void WriteConstant3(const char* name, const float* values);
    void WriteConstant4(const char* name, const float* values);

private:
    void Declare(const ParameterDeclaration& declaration);
    void ApplyBindings(ShaderMaterial* material, bool bind);

    std::vector<ParameterDeclaration> m_declared;
    std::vector<TextureBinding> m_bindings;
};
