#pragma once

#include "scene/shaders/DescribedShader.h"

// Marks surfaces whose material could not be made: no textures, a colour that jumps four times a
// second. Binding writes the colour into "surfaceColor"; unbinding does nothing.
class SpecialMissingShader final : public DescribedShader
{
public:
    SpecialMissingShader();

    void BindTextures(ShaderMaterial* material) override;
};
