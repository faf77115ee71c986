#pragma once

#include "foundation/math/Vector4.h"
#include "scene/shaders/DescribedShader.h"

// The engine's small utility shader classes: the default texture, the depth pre-pass, directional-light
// tests, the goo and light-test programs, light shafts and particles.

class DefaultTextureShader final : public DescribedShader
{
public:
    DefaultTextureShader();
};

class DepthPassShader final : public DescribedShader
{
public:
    DepthPassShader();
};

// Carries a colour of its own, opaque blue, which it feeds to none of its constants.
class DirectionalLightColorShader final : public DescribedShader
{
public:
    DirectionalLightColorShader();

    const Vector4& GetColor() const { return m_color; }

private:
    Vector4 m_color{0.0f, 0.0f, 1.0f, 1.0f};
};

class GooShader final : public DescribedShader
{
public:
    GooShader();
};

class LightTestShader final : public DescribedShader
{
public:
    LightTestShader();
};

class SimpleShader1 final : public DescribedShader
{
public:
    SimpleShader1();
};

class LightshaftShader final : public DescribedShader
{
public:
    LightshaftShader();
};

class ParticleShader final : public DescribedShader
{
public:
    ParticleShader();
};
