#pragma once

#include "scene/shaders/DescribedShader.h"

class TextureImpl;
template <typename Impl>
class TextureBase;

// Character skin: the lit world-space program with subsurface and rim terms. Besides the material's
// slots it samples its own falloff texture "[CP]/Characters/Common/Textures/PISSFalloff_diff.tga" at
// stage 3 (loaded with clamped U and V addressing, held for the shader's lifetime) and the stage
// environment at stages 4 and 5.
class SkinShader final : public DescribedShader
{
public:
    SkinShader();
    ~SkinShader() override;

private:
    void BindOwnTexture(ShaderMaterial* material, std::uint32_t stage, bool bind) override;

    TextureBase<TextureImpl>* m_falloff = nullptr;
};
