#pragma once

#include "scene/shaders/DescribedShader.h"

class TextureImpl;
template <typename Impl>
class TextureBase;

// Mirroring surfaces (glossy floors, mirror walls): the lit world-space program with light map and
// screen position, reading the material's diffuse, normal, specular and light-map slots. Stage 4 gets
// the reflection texture the current MirrorMapper holds for the material's "mirrorPlane", except while
// reflections themselves are rendered, so that a mirror never samples the target it is drawn into.
class MirrorShader final : public DescribedShader
{
public:
    static constexpr std::uint32_t REFLECTION_STAGE = 4;

    MirrorShader();

    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;

private:
    // The texture bound at the reflection stage by the last BindTextures, or null.
    TextureBase<TextureImpl>* m_boundReflection = nullptr;
};
