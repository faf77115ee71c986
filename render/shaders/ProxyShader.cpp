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

const ShaderParameters& ProxyShader::GetParameters() const
{
    return GetTarget() != nullptr ? GetTarget()->GetParameters() : Shader::GetParameters();
}

ShaderParameters& ProxyShader::GetParameters()
{
    return GetTarget() != nullptr ? GetTarget()->GetParameters() : Shader::GetParameters();
}
