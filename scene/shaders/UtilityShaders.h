#pragma once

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

class DirectionalLightColorShader final : public DescribedShader
{
public:
    DirectionalLightColorShader();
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
