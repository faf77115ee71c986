#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/text/String.h"
#include "render/shaders/ShaderParameters.h"

#include <cstdint>

class GpuPixelPreprocessedLibrary;
class GpuVertexPreprocessedLibrary;
class ShaderMaterial;
class VertexElementList;
struct DrawIndexedPrimitiveDesc;
struct DrawIndexedPrimitiveUPDesc;
struct DrawNoneDesc;
struct DrawPrimitiveDesc;
struct DrawPrimitiveUPDesc;

// One pair of GPU programs taken from a vertex and a pixel library, with the material parameters its
// subclass declares. Every draw of the engine goes through a shader and a material: Apply puts the
// programs on the device, writes the material's values into the GPU constants through the cached
// binding, binds the material's textures and flushes the render and sampler states; then the device
// draws, and the shader unbinds again.
//
// Shared through its count; the ShaderManager keeps one per class name. A shader whose libraries did not
// load draws with the ShaderManager's "MissingShader" instead.
class Shader : public ReferenceCounted
{
public:
    // Loads both libraries through the GpuManager (a library that cannot be loaded stays null), creates
    // the programs of permutation 0 and the vertex elements the vertex program reads. The fourth argument
    // is not used.
    Shader(const String& vertexPath, const String& pixelPath, std::int32_t profile, std::int32_t spare);
    // Without libraries; the built-in shaders get theirs from SetLibraries.
    Shader();
    ~Shader() override;
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // A subclass may write per-material values before the binding is applied.
    virtual void PrepareMaterial(ShaderMaterial* material);
    // Puts the current vertex and pixel programs on the device.
    virtual void SetOnDevice();
    virtual void AfterDraw();
    virtual void BindTextures(ShaderMaterial* material);
    virtual void UnbindTextures(ShaderMaterial* material);
    virtual const VertexElementList* GetVertexElements() const;
    virtual const ShaderParameters& GetParameters() const;
    virtual ShaderParameters& GetParameters();
    // Called once by the ShaderManager after a built-in shader's libraries are loaded.
    virtual void DeclareExtraParameters();
    virtual GpuVertexPreprocessedLibrary* GetVertexLibrary() const;
    virtual GpuPixelPreprocessedLibrary* GetPixelLibrary() const;

    // Takes ownership of both libraries and rebuilds the vertex elements from the vertex library.
    void SetLibraries(GpuVertexPreprocessedLibrary* vertexLibrary, GpuPixelPreprocessedLibrary* pixelLibrary);

    // The two slot masks: the material texture slots the shader samples and its cube texture slots (a
    // material's sampler slots: each holds a TextureCube, the cube texture with its sampler states). The
    // scene's described shaders name the two setters SetVertexUsageBit and SetPixelUsageBit and the cube
    // binding below BindMaterialSampler; the shader keeps the names of its own description.
    void UseTextureSlot(std::uint32_t slot) { m_textureUsage |= Bit(slot); }
    void UnuseTextureSlot(std::uint32_t slot) { m_textureUsage &= ~Bit(slot); }
    bool UsesTextureSlot(std::uint32_t slot) const { return (m_textureUsage & Bit(slot)) != 0; }
    void UseCubeTextureSlot(std::uint32_t slot) { m_cubeTextureUsage |= Bit(slot); }
    void UnuseCubeTextureSlot(std::uint32_t slot) { m_cubeTextureUsage &= ~Bit(slot); }
    bool UsesCubeTextureSlot(std::uint32_t slot) const { return (m_cubeTextureUsage & Bit(slot)) != 0; }
    void ClearSlotMasks()
    {
        m_textureUsage = 0;
        m_cubeTextureUsage = 0;
    }

    // Which 0 sets the variable in the vertex library's permutation state, 1 in the pixel library's.
    bool SetPermutationVariable(const String& name, std::uint32_t value, std::int32_t which);

    void Apply(ShaderMaterial* material);
    void Draw(ShaderMaterial* material, const DrawPrimitiveDesc& desc);
    void DrawUserPrimitives(ShaderMaterial* material, const DrawPrimitiveUPDesc& desc);
    void DrawIndexed(ShaderMaterial* material, const DrawIndexedPrimitiveDesc& desc);
    void DrawIndexedUserPrimitives(ShaderMaterial* material, const DrawIndexedPrimitiveUPDesc& desc);
    // Applies the material and unbinds it again without drawing (the device's DrawNone).
    void DrawNone(ShaderMaterial* material, const DrawNoneDesc& desc);

    // The caller hands over one count of the shader.
    void SetTarget(Shader* shader) { m_target = shader; }
    Shader* GetTarget() const { return m_target; }

protected:
    // The material's texture of the slot (its own, else its linked materials'), or the ShaderManager's
    // missing texture, bound to the sampler stage; Unbind unbinds the same object.
    static void BindMaterialTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage);
    static void UnbindMaterialTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage);
    static void BindMaterialCubeTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage);
    static void UnbindMaterialCubeTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage);

private:
    // The masks have 32 bits: a slot past them has no bit (a shift by 32 or more is undefined), so using
    // it changes nothing and it reads as unused.
    static std::uint32_t Bit(std::uint32_t slot) { return slot < 32 ? 1u << slot : 0u; }
    // Both libraries of the parameters have a current program.
    bool CanDraw();
    // This shader; the ShaderManager's "MissingShader" when this one cannot draw; null when neither can.
    Shader* DrawingShader();
    void FinishDraw(ShaderMaterial* material);

    std::uint32_t m_textureUsage = 0;
    std::uint32_t m_cubeTextureUsage = 0;
    GpuVertexPreprocessedLibrary* m_vertexLibrary = nullptr;
    GpuPixelPreprocessedLibrary* m_pixelLibrary = nullptr;
    VertexElementList* m_vertexElements = nullptr;
    ShaderParameters m_parameters;
    Shader* m_target = nullptr;
};
