#pragma once

#include "scene/shaders/DescribedShader.h"

// The studio's material shader classes that only bind their slots: world-space programs lit by the
// lighting block or a light map, sampling the material's textures and, where listed, the current stage
// environment.

class AudienceShader final : public DescribedShader
{
public:
    AudienceShader();
};

class CarPaintShader final : public DescribedShader
{
public:
    CarPaintShader();
};

class ClothShader final : public DescribedShader
{
public:
    ClothShader();
};

class PropShader final : public DescribedShader
{
public:
    PropShader();
};

class ParallaxShader final : public DescribedShader
{
public:
    ParallaxShader();
};

class PhongLiteShader final : public DescribedShader
{
public:
    PhongLiteShader();
};

class PhongShader final : public DescribedShader
{
public:
    PhongShader();
};

class SelfIlluminationShader final : public DescribedShader
{
public:
    SelfIlluminationShader();
};

class TerrainShader final : public DescribedShader
{
public:
    TerrainShader();
};
