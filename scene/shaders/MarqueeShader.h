#pragma once

#include "scene/shaders/DescribedShader.h"

// The studio's marquee screens. Stage 2 shows the material's slot 1 while its "backgroundMode" is 0 (or
// absent), else the live menu background (MenuBackgroundServices; the missing texture while there is
// none). After binding it scrolls: "marqueeParams", "backgroundParams" and "matrixParams" (three
// floats each, 0 where the material has none) get the total time of TimeInfo added to their third
// component and are written into the constants of the same names.
class MarqueeShader final : public DescribedShader
{
public:
    MarqueeShader();

    void BindTextures(ShaderMaterial* material) override;

private:
    void BindOwnTexture(ShaderMaterial* material, std::uint32_t stage, bool bind) override;
};
