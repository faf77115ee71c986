/*
 * Defines the studio's surface shaders as layouts alone; binding, releasing and declaring are left
 * to DescribedShader. Two families show in the tables: one takes its reflection and illumination
 * cubes from the current stage environment, the other takes one cube from the material's sampler
 * slot 0. Classes that set the lighting flag receive the point-light block before their own
 * constants, while the others list "eyePosition" and "ambientLightColor" themselves. Stage numbers
 * belong to each pixel program, so the same material slot can land on different stages in
 * different classes.
 */
#include "scene/shaders/SceneShaders.h"

namespace
{
using B = TextureBinding;
// Widths from one to four floats. The same constant name can have different widths in different
// classes, as "reflectionParams" does with two, three or four, so check the class before setting a
// value.
constexpr ShaderParameters::Type SceneShadersFloat = ShaderParameters::TypeFloat;
constexpr ShaderParameters::Type SceneShadersFloat2 = ShaderParameters::TypeVector2;
constexpr ShaderParameters::Type SceneShadersFloat3 = ShaderParameters::TypeVector3;
constexpr ShaderParameters::Type SceneShadersFloat4 = ShaderParameters::TypeVector4;

// Used by the four classes that sample the stage environment; their pixel programs all depend on
// its outputs.
constexpr const char* kWorldSpaceN = "[SP]/vertex/WorldSpaceN.vsh";
// Shared by ParallaxShader, PhongShader and SelfIlluminationShader, which all read material slot 8
// at stage 3.
constexpr const char* kWorldSpaceNLM = "[SP]/vertex/WorldSpaceNLM.vsh";
} // namespace

// The lighting block's 14 constants plus these two make 16. "lightingParams" has three floats
// here, against four in ClothShader and PropShader.
AudienceShader::AudienceShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/AudienceShader.psh", {0}, {}, true,
                       {{"lightingParams", SceneShadersFloat3}, {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

// Slot 7 goes to stage 5 because stages 3 and 4 hold the environment cubes. It is bound before
// them, which is harmless since each binding names its stage. With the lighting block the class
// declares 14 + 9 = 23 constants.
CarPaintShader::CarPaintShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/CarPaintShader.psh", {0, 4, 6, 7}, {}, true,
                       {{"directionalLightColor", SceneShadersFloat4}, {"directionalLightDirection", SceneShadersFloat3},
                        {"primSpecularParams", SceneShadersFloat3}, {"secSpecularParams", SceneShadersFloat4}, {"secSpecularCenterTint", SceneShadersFloat4},
                        {"secSpecularBorderTint", SceneShadersFloat4}, {"paintParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat4},
                        {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Texture(7, 5), B::Reflection(3),
                        B::Illumination(4)}})
{
}

// While no stage environment exists, stages 3 and 4 are skipped and only the three material
// textures are bound.
ClothShader::ClothShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/ClothShader.psh", {0, 4, 6}, {}, true,
                       {{"directionalLightColor", SceneShadersFloat4}, {"directionalLightDirection", SceneShadersFloat3},
                        {"lightingParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat3}, {"rimParams", SceneShadersFloat4},
                        {"environmentIntensities", SceneShadersFloat2}, {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

// Matches ClothShader's slots and stages; the constants differ in one place, a single float
// "alphaParams" instead of the four-float "rimParams".
PropShader::PropShader()
    : DescribedShader({kWorldSpaceN, "[SP]/pixel/PropShader.psh", {0, 4, 6}, {}, true,
                       {{"directionalLightColor", SceneShadersFloat4}, {"directionalLightDirection", SceneShadersFloat3},
                        {"lightingParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat3}, {"alphaParams", SceneShadersFloat},
                        {"environmentIntensities", SceneShadersFloat2}, {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Reflection(3), B::Illumination(4)}})
{
}

// Texture slot 0 and sampler slot 0 are separate numberings: the first is a texture at stage 0,
// the second a cube at stage 4. Slot 8 takes stage 3, which the environment classes use for their
// reflection.
ParallaxShader::ParallaxShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/ParallaxShader.psh", {0, 8, 4, 6}, {0}, true,
                       {{"directionalLightColor", SceneShadersFloat4}, {"directionalLightDirection", SceneShadersFloat3},
                        {"lightingParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat2}, {"parallaxParams", SceneShadersFloat3},
                        {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

// With only two textures the stages close up: slot 8 is at stage 1 and the cube at stage 2, where
// PhongShader has them at 3 and 4. There is no directional light and no "texOffset0".
PhongLiteShader::PhongLiteShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceLM.vsh", "[SP]/pixel/PhongLiteShader.psh", {0, 8}, {0}, false,
                       {{"eyePosition", SceneShadersFloat3}, {"ambientLightColor", SceneShadersFloat4}, {"lightingParams", SceneShadersFloat4},
                        {"reflectionParams", SceneShadersFloat2}, {"environmentIntensities", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(8, 1), B::Sampler(0, 2)}})
{
}

// Lists the eye position and ambient colour itself because the lighting flag is off; turning the
// flag on would declare both twice unless they were removed here.
PhongShader::PhongShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/PhongShader.psh", {0, 8, 4, 6}, {0}, false,
                       {{"eyePosition", SceneShadersFloat3}, {"ambientLightColor", SceneShadersFloat4}, {"directionalLightColor", SceneShadersFloat4},
                        {"directionalLightDirection", SceneShadersFloat3}, {"lightingParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat2},
                        {"environmentIntensities", SceneShadersFloat2}, {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

// Binds exactly as PhongShader does, but "selfIlluminationColor" replaces the two
// directional-light constants and "lightingParams" shrinks to three floats.
SelfIlluminationShader::SelfIlluminationShader()
    : DescribedShader({kWorldSpaceNLM, "[SP]/pixel/SelfIlluminationShader.psh", {0, 8, 4, 6}, {0}, false,
                       {{"eyePosition", SceneShadersFloat3}, {"ambientLightColor", SceneShadersFloat4}, {"selfIlluminationColor", SceneShadersFloat4},
                        {"lightingParams", SceneShadersFloat3}, {"reflectionParams", SceneShadersFloat2}, {"environmentIntensities", SceneShadersFloat2},
                        {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(8, 3), B::Texture(4, 1), B::Texture(6, 2), B::Sampler(0, 4)}})
{
}

// Fills stages 0 to 7 with seven textures and one cube. The stages follow the binding table and
// not the slot numbers: slots 0, 4, 6, 1, 5, 7 and 8 go to stages 0 to 6 in that order, so slot 8
// is at stage 6 here instead of 3. Reordering the mask changes no stage, but changing a binding's
// second number must be matched in the pixel program.
TerrainShader::TerrainShader()
    : DescribedShader({"[SP]/vertex/WorldSpaceNLMC.vsh", "[SP]/pixel/TerrainShader.psh", {0, 1, 4, 6, 5, 7, 8}, {0},
                       false,
                       {{"eyePosition", SceneShadersFloat3}, {"ambientLightColor", SceneShadersFloat4}, {"directionalLightColor", SceneShadersFloat4},
                        {"directionalLightDirection", SceneShadersFloat3}, {"lightingParams", SceneShadersFloat4}, {"reflectionParams", SceneShadersFloat2},
                        {"parallaxParams", SceneShadersFloat3}, {"texOffset0", SceneShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(4, 1), B::Texture(6, 2), B::Texture(1, 3), B::Texture(5, 4),
                        B::Texture(7, 5), B::Texture(8, 6), B::Sampler(0, 7)}})
{
}
