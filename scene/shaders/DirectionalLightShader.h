#pragma once

#include "scene/shaders/DescribedShader.h"

// A textured surface lit by one directional light: after binding its texture it copies the material's
// "directionalLightDirection" (three floats; (0, 1, 0), light from above, where the material has
// none) into the constant "lightDirection".
class DirectionalLightShader final : public DescribedShader
{
public:
    DirectionalLightShader();

    void BindTextures(ShaderMaterial* material) override;
};
