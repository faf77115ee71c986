#pragma once

#include "scene/shaders/DescribedShader.h"

// The scrolling sky: after binding its texture it writes the total time of TimeInfo into "time".
class SkyShader final : public DescribedShader
{
public:
    SkyShader();

    void BindTextures(ShaderMaterial* material) override;
};
