#pragma once

#include "scene/shaders/DescribedShader.h"

// The post-processing chain's shader classes: each draws a full-target quad through
// "[SP]/vertex/ScreenSpace.vsh" with its own pixel program, reading the source textures the chain puts
// into its material's slots.

class BlurHShader final : public DescribedShader
{
public:
    BlurHShader();
};

class BlurVShader final : public DescribedShader
{
public:
    BlurVShader();
};

class DofShader final : public DescribedShader
{
public:
    DofShader();
};

class DofUShader final : public DescribedShader
{
public:
    DofUShader();
};

class DofDRShader final : public DescribedShader
{
public:
    DofDRShader();
};

class DofDLShader final : public DescribedShader
{
public:
    DofDLShader();
};

class DofXShader final : public DescribedShader
{
public:
    DofXShader();
};

class DownsamplingShader final : public DescribedShader
{
public:
    DownsamplingShader();
};

class PremixShader final : public DescribedShader
{
public:
    PremixShader();
};

class PostmixShader final : public DescribedShader
{
public:
    PostmixShader();
};

class PostmixAAShader final : public DescribedShader
{
public:
    PostmixAAShader();
};

class PostmixDofShader final : public DescribedShader
{
public:
    PostmixDofShader();
};

class PostmixDofAAShader final : public DescribedShader
{
public:
    PostmixDofAAShader();
};

class PixelationShader final : public DescribedShader
{
public:
    PixelationShader();
};

class ShadowShader final : public DescribedShader
{
public:
    ShadowShader();
};
