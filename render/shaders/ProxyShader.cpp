#include "render/shaders/ProxyShader.h"

ProxyShader::~ProxyShader()
{
    ReleaseTarget();
}

void ProxyShader::ReleaseTarget()
{
    if (Shader* target = GetTarget())
    {
        SetTarget(nullptr);
        target->Release();
    }
}

// A material's proxy has no target until its definition names a shader, and none again after
// ReleaseTarget, yet the meshes bound to the material keep drawing through the proxy. Such a draw finds no
// programs in the proxy's own empty parameters and goes to the ShaderManager's "MissingShader"
// (Shader::DrawingShader). These operations stay callable on the proxy all the same, and without a target
// they do nothing rather than go through a null pointer.
void ProxyShader::PrepareMaterial(ShaderMaterial* material)
{
    if (Shader* target = GetTarget())
        target->PrepareMaterial(material);
}

void ProxyShader::SetOnDevice()
{
    if (Shader* target = GetTarget())
        target->SetOnDevice();
}

void ProxyShader::AfterDraw()
{
    if (Shader* target = GetTarget())
        target->AfterDraw();
}

void ProxyShader::BindTextures(ShaderMaterial* material)
{
    if (Shader* target = GetTarget())
        target->BindTextures(material);
}

void ProxyShader::UnbindTextures(ShaderMaterial* material)
{
    if (Shader* target = GetTarget())
        target->UnbindTextures(material);
}

const VertexElementList* ProxyShader::GetVertexElements() const
{
    return &m_ownElements;
}

// Without a target (see above) the proxy's own empty parameters answer: a draw asks the parameters of
// every shader it binds, and a reference to the target's would go through a null pointer.
const ShaderParameters& ProxyShader::GetParameters() const
{
    return GetTarget() != nullptr ? GetTarget()->GetParameters() : Shader::GetParameters();
}

ShaderParameters& ProxyShader::GetParameters()
{
    return GetTarget() != nullptr ? GetTarget()->GetParameters() : Shader::GetParameters();
}
