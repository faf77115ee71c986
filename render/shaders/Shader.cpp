#include "render/shaders/Shader.h"

#include "foundation/diagnostics/Log.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderStateStack.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/GpuManager.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/shaders/ShaderMaterialBindingRegistry.h"

#include <new>

namespace
{
// Covers both a draw without a material and an empty slot. The result is still null when there is
// no manager or it has no missing texture, so callers check it.
TextureSampler* MaterialTextureOrMissing(ShaderMaterial* material, std::int32_t slot)
{
    TextureSampler* texture = material != nullptr ? material->GetTextureLocked(slot) : nullptr;
    if (texture == nullptr)
    {
        if (ShaderManager* manager = ShaderManager::GetInstance())
            texture = manager->GetMissingTexture();
    }
    return texture;
}

TextureCube* MaterialCubeTextureOrMissing(ShaderMaterial* material, std::int32_t slot)
{
    TextureCube* texture = material != nullptr ? material->GetCubeTextureLocked(slot) : nullptr;
    if (texture == nullptr)
    {
        if (ShaderManager* manager = ShaderManager::GetInstance())
            texture = manager->GetMissingCubeTexture();
    }
    return texture;
}
} // namespace

Shader::Shader() = default;

Shader::Shader(const String& vertexPath, const String& pixelPath, std::int32_t profile, std::int32_t /*spare*/)
{
    Log("Assembling shader library: %s\n", vertexPath.GetCString());
    // Either library may be null after this call, so each use below checks its pointer first.
    GpuManager::GetInstance()->LoadProgramPair(vertexPath, pixelPath, m_vertexLibrary, m_pixelLibrary, profile);
    // Asking for the current programs creates the device programs of permutation 0, vertex first.
    const GpuVertexProgram* vertexProgram = m_vertexLibrary != nullptr ? m_vertexLibrary->GetCurrentVertexProgram() : nullptr;
    if (m_pixelLibrary != nullptr)
        m_pixelLibrary->GetCurrentPixelProgram();
    m_parameters.SetLibraries(m_vertexLibrary, m_pixelLibrary);
    if (m_vertexLibrary != nullptr)
    {
        // Without a vertex program the list is empty rather than null; it is null only if the
        // allocation fails.
        m_vertexElements = vertexProgram != nullptr ? new (std::nothrow) VertexElementList(m_vertexLibrary->GetCurrentProgram()->GetVertexElements())
                                                    : new (std::nothrow) VertexElementList();
    }
}

// Bindings are found by the address of m_parameters, so they are dropped first, while the
// parameters and libraries still exist.
Shader::~Shader()
{
    // A shader whose last count goes after the render device has closed (a material still holding it
    // at exit) has no bindings left to drop: they went with the device's registry.
    if (ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance())
        registry->RemoveParameters(&m_parameters);
    ShaderManager::OnShaderDestroyed(this);
    delete m_pixelLibrary;
    delete m_vertexLibrary;
    delete m_vertexElements;
    // Until this call m_parameters still has the pointers of the libraries just deleted, so
    // nothing may ask it for a program in between.
    m_parameters.Clear();
}

void Shader::PrepareMaterial(ShaderMaterial*)
{
}

// Sets the current permutation's programs; a stage without a library or program is skipped and
// keeps what the device had.
void Shader::SetOnDevice()
{
    if (GpuVertexProgram* program = m_vertexLibrary != nullptr ? m_vertexLibrary->GetCurrentVertexProgram() : nullptr)
        program->SetOnDevice();
    if (GpuPixelProgram* program = m_pixelLibrary != nullptr ? m_pixelLibrary->GetCurrentPixelProgram() : nullptr)
        program->SetOnDevice();
}

void Shader::AfterDraw()
{
}

void Shader::BindTextures(ShaderMaterial*)
{
}

void Shader::UnbindTextures(ShaderMaterial*)
{
}

const VertexElementList* Shader::GetVertexElements() const
{
    return m_vertexElements;
}

const ShaderParameters& Shader::GetParameters() const
{
    return m_parameters;
}

ShaderParameters& Shader::GetParameters()
{
    return m_parameters;
}

void Shader::DeclareExtraParameters()
{
}

GpuVertexPreprocessedLibrary* Shader::GetVertexLibrary() const
{
    return m_vertexLibrary;
}

GpuPixelPreprocessedLibrary* Shader::GetPixelLibrary() const
{
    return m_pixelLibrary;
}

void Shader::SetLibraries(GpuVertexPreprocessedLibrary* vertexLibrary, GpuPixelPreprocessedLibrary* pixelLibrary)
{
    // The shader owns its libraries, so the ones replaced are deleted; one handed in again stays.
    if (vertexLibrary != m_vertexLibrary)
        delete m_vertexLibrary;
    if (pixelLibrary != m_pixelLibrary)
        delete m_pixelLibrary;
    m_vertexLibrary = vertexLibrary;
    m_pixelLibrary = pixelLibrary;
    GetParameters().SetLibraries(vertexLibrary, pixelLibrary);
    // The elements come from the vertex library's current program, so they are rebuilt even when
    // the same library is handed in again.
    delete m_vertexElements;
    const GpuVertexProgram* program = vertexLibrary != nullptr ? vertexLibrary->GetCurrentVertexProgram() : nullptr;
    m_vertexElements = program != nullptr ? new (std::nothrow) VertexElementList(vertexLibrary->GetCurrentProgram()->GetVertexElements())
                                          : new (std::nothrow) VertexElementList();
}

// Takes 0 for the vertex library and 1 for the pixel library; another number or a null library
// gives false. True means only that the name is known: a value too large for its field is replaced
// by the variable's default and still gives true.
bool Shader::SetPermutationVariable(const String& name, std::uint32_t value, std::int32_t which)
{
    if (which == 0 && m_vertexLibrary != nullptr)
        return m_vertexLibrary->GetPermutationState().SetVariable(name, value);
    if (which == 1 && m_pixelLibrary != nullptr)
        return m_pixelLibrary->GetPermutationState().SetVariable(name, value);
    return false;
}

// Needs both programs, since one stage alone cannot draw. Going through GetParameters makes a
// proxy answer for its target.
bool Shader::CanDraw()
{
    const ShaderParameters& parameters = GetParameters();
    return parameters.GetVertexLibrary() != nullptr && parameters.GetVertexLibrary()->GetCurrentVertexProgram() != nullptr &&
           parameters.GetPixelLibrary() != nullptr && parameters.GetPixelLibrary()->GetCurrentPixelProgram() != nullptr;
}

Shader* Shader::DrawingShader()
{
    if (CanDraw())
        return this;
    ShaderManager* manager = ShaderManager::GetInstance();
    Shader* missing = manager != nullptr ? manager->GetMissingShader() : nullptr;
    return missing != nullptr && missing != this && missing->CanDraw() ? missing : nullptr;
}

void Shader::Apply(ShaderMaterial* material)
{
    // Both hooks run before the binding is applied, so what they change in the material or the
    // parameters, such as MissingShader's errorColor, is in place by then.
    PrepareMaterial(material);
    SetOnDevice();
    ShaderMaterialBindingRegistry* registry = ShaderMaterialBindingRegistry::GetInstance();
    // A draw without a material has no values for the constants and no key to bind by; the registry goes
    // with the render device, so a draw after the device has gone would reach it through null.
    if (material != nullptr && registry != nullptr)
        registry->ApplyBinding(*material, GetParameters());
    BindTextures(material);
    // m_vertexLibrary would not do here: a proxy's own is null, while its parameters lead to the
    // target's library.
    GpuVertexPreprocessedLibrary* vertexLibrary = GetParameters().GetVertexLibrary();
    if (GpuVertexProgram* program = vertexLibrary != nullptr ? vertexLibrary->GetCurrentVertexProgram() : nullptr)
        program->UpdateAutomaticParameters();
    // Flushed last, so that state changes made by the hooks and texture binds above still count
    // for this draw.
    RenderStateStack::Flush();
    FlushSamplerStates();
}

// Has to run on the shader that Apply ran on, with the same material, so that the textures bound
// there are the ones released.
void Shader::FinishDraw(ShaderMaterial* material)
{
    UnbindTextures(material);
    AfterDraw();
}

void Shader::Draw(ShaderMaterial* material, const DrawPrimitiveDesc& desc)
{
    if (Shader* shader = DrawingShader())
    {
        shader->Apply(material);
        RenderDevice::GetInstance()->DrawPrimitive(desc);
        shader->FinishDraw(material);
    }
}

void Shader::DrawNone(ShaderMaterial* material, const DrawNoneDesc& desc)
{
    if (Shader* shader = DrawingShader())
    {
        shader->Apply(material);
        RenderDevice::GetInstance()->DrawNone(desc);
        shader->FinishDraw(material);
    }
}

void Shader::DrawUserPrimitives(ShaderMaterial* material, const DrawPrimitiveUPDesc& desc)
{
    if (Shader* shader = DrawingShader())
    {
        shader->Apply(material);
        RenderDevice::GetInstance()->DrawPrimitiveUP(desc);
        shader->FinishDraw(material);
    }
}

void Shader::DrawIndexed(ShaderMaterial* material, const DrawIndexedPrimitiveDesc& desc)
{
    if (Shader* shader = DrawingShader())
    {
        shader->Apply(material);
        RenderDevice::GetInstance()->DrawIndexedPrimitive(desc);
        shader->FinishDraw(material);
    }
}

void Shader::DrawIndexedUserPrimitives(ShaderMaterial* material, const DrawIndexedPrimitiveUPDesc& desc)
{
    if (Shader* shader = DrawingShader())
    {
        shader->Apply(material);
        RenderDevice::GetInstance()->DrawIndexedPrimitiveUP(desc);
        shader->FinishDraw(material);
    }
}

// The slot counts within the material, the stage on the device; the two need not be equal.
void Shader::BindMaterialTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage)
{
    if (TextureSampler* texture = MaterialTextureOrMissing(material, slot))
        texture->Bind(stage);
}

void Shader::UnbindMaterialTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage)
{
    // The texture is looked up again, not remembered from the bind, so the material's slot must
    // not change between Apply and FinishDraw.
    if (TextureSampler* texture = MaterialTextureOrMissing(material, slot))
        texture->Unbind(stage);
}

void Shader::BindMaterialCubeTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage)
{
    if (TextureCube* texture = MaterialCubeTextureOrMissing(material, slot))
        texture->Bind(stage);
}

// Takes the same slot and stage as the bind; an empty slot leads to the missing cube texture
// again, so that one is unbound too.
void Shader::UnbindMaterialCubeTexture(ShaderMaterial* material, std::int32_t slot, std::uint32_t stage)
{
    if (TextureCube* texture = MaterialCubeTextureOrMissing(material, slot))
        texture->Unbind(stage);
}
