#include "scene/shaders/SceneShaders.h"

namespace
{
using B = TextureBinding;
constexpr ShaderParameters::Type Float = ShaderParameters::TypeFloat;
constexpr ShaderParameters::Type Float2 = ShaderParameters::TypeVector2;
constexpr ShaderParameters::Type Float3 = ShaderParameters::TypeVector3;
constexpr ShaderParameters::Type Float4 = ShaderParameters::TypeVector4;

constexpr const char* kWorldSpaceN = "[SP]/vertex/WorldSpaceN.vsh";
constexpr const char* kWorldSpaceNLM = "[SP]/vertex/WorldSpaceNLM.vsh";
} // namespace

AudienceShader::AudienceShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/AudienceShader.psh", {0}, {}, true,
                       {{"lightingParams", Float3}, {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

CarPaintShader::CarPaintShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/CarPaintShader.psh", {0, 4, 6, 7}, {}, true,
                       {{"directionalLightColor", Float4}, {"directionalLightDirection", Float3},
                        {"primSpecularParams", Float3}, {"secSpecularParams", Float4}, {"secSpecularCenterTint", Float4},
                        {"secSpecularBorderTint", Float4}, {"paintParams", Float4}, {"reflectionParams", Float4},
                        {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Texture(7, 5), B::Reflection(3),
                        B::Illumination(4)}})
{
}

ClothShader::ClothShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/ClothShader.psh", {0, 4, 6}, {}, true,
                       {{"directionalLightColor", Float4}, {"directionalLightDirection", Float3},
                        {"lightingParams", Float4}, {"reflectionParams", Float3}, {"rimParams", Float4},
                        {"environmentIntensities", Float2}, {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

PropShader::PropShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/PropShader.psh", {0, 4, 6}, {}, true,
                       {{"directionalLightColor", Float4}, {"directionalLightDirection", Float3},
                        {"lightingParams", Float4}, {"reflectionParams", Float3}, {"alphaParams", Float},
                        {"environmentIntensities", Float2}, {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

ParallaxShader::ParallaxShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/ParallaxShader.psh", {0, 8, 4, 6}, {0}, true,
                       {{"directionalLightColor", Float4}, {"directionalLightDirection", Float3},
                        {"lightingParams", Float4}, {"reflectionParams", Float2}, {"parallaxParams", Float3},
                        {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

PhongLiteShader::PhongLiteShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceLM.vsh", "[SP]/pixel/PhongLiteShader.psh", {0, 8}, {0}, false,
                       {{"eyePosition", Float3}, {"ambientLightColor", Float4}, {"lightingParams", Float4},
                        {"reflectionParams", Float2}, {"environmentIntensities", Float2}},
                       {B::Texture(0, 0), B::Texture(8, 1), B::Sampler(0, 2)}})
{
}

PhongShader::PhongShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/PhongShader.psh", {0, 8, 4, 6}, {0}, false,
                       {{"eyePosition", Float3}, {"ambientLightColor", Float4}, {"directionalLightColor", Float4},
                        {"directionalLightDirection", Float3}, {"lightingParams", Float4}, {"reflectionParams", Float2},
                        {"environmentIntensities", Float2}, {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

SelfIlluminationShader::SelfIlluminationShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/SelfIlluminationShader.psh", {0, 8, 4, 6}, {0}, false,
                       {{"eyePosition", Float3}, {"ambientLightColor", Float4}, {"selfIlluminationColor", Float4},
                        {"lightingParams", Float3}, {"reflectionParams", Float2}, {"environmentIntensities", Float2},
                        {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

TerrainShader::TerrainShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceNLMC.vsh", "[SP]/pixel/TerrainShader.psh", {0, 1, 4, 6, 5, 7, 8}, {0},
                       false,
                       {{"eyePosition", Float3}, {"ambientLightColor", Float4}, {"directionalLightColor", Float4},
                        {"directionalLightDirection", Float3}, {"lightingParams", Float4}, {"reflectionParams", Float2},
                        {"parallaxParams", Float3}, {"texOffset0", Float2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Texture(1, 3), B::Texture(5, 4),
                        B::Texture(7, 5), B::Texture(8, 6), B::Sampler(0, 7)}})
{
}
