#pragma once

#include "render/device/VertexElementList.h"
#include "render/shaders/Shader.h"

// Stands in for another shader (its target), so that a material can exchange its shader without its
// users noticing. Drawing operations and parameters are the target's; the vertex elements and libraries
// are the proxy's own (empty, null), and it declares no
// extra parameters. The proxy owns one count of the target.
class ProxyShader : public Shader
{
public:
    ProxyShader() = default;
    ~ProxyShader() override;

    void PrepareMaterial(ShaderMaterial* material) override;
    void SetOnDevice() override;
    void AfterDraw() override;
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
    const VertexElementList* GetVertexElements() const override;
    const ShaderParameters& GetParameters() const override;
    ShaderParameters& GetParameters() override;

    // Drops the target's count and forgets it.
    void ReleaseTarget();

private:
    VertexElementList m_ownElements;
};
