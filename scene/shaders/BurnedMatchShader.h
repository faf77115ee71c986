#pragma once

#include "scene/shaders/DescribedShader.h"

// The burning match: after binding its two textures it copies the material's "diffMatchToFlame" (one
// float) and "posMatchRoot" (three floats), 0 where the material has none, into the constants of the
// same names.
class BurnedMatchShader final : public DescribedShader
{
public:
    BurnedMatchShader();

    void BindTextures(ShaderMaterial* material) override;
};
