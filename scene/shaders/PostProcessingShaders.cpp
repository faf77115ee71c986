/*
 * Describes the screen-space passes purely as data: every class here passes a layout to
 * DescribedShader and adds no behaviour of its own. They share one vertex program and differ in
 * pixel program, constants and source slots. Each texture binding pairs a material slot with a
 * sampler stage, and the two numbers can differ, so whoever fills the material goes by the slot
 * and the pixel program by the stage. Constants are declared as updated from the material, and
 * nothing here writes them.
 */
#include "scene/shaders/PostProcessingShaders.h"

namespace
{
using B = TextureBinding;
// The three widths declared below are one, two and four floats; a declared width has to agree with
// the constant in the pixel program.
constexpr ShaderParameters::Type PostProcessingShadersFloat = ShaderParameters::TypeFloat;
constexpr ShaderParameters::Type PostProcessingShadersFloat2 = ShaderParameters::TypeVector2;
constexpr ShaderParameters::Type PostProcessingShadersFloat4 = ShaderParameters::TypeVector4;

// Shared by every class in this file, so a change to this program's outputs affects all their
// pixel programs.
constexpr const char* kScreenSpace = "[SP]/vertex/ScreenSpace.vsh";
} // namespace

// Has the same layout as BlurVShader apart from the pixel program, so one material setup, a source
// in slot 0 and a four-float "sizes", fits both.
BlurHShader::BlurHShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/BlurH.psh", {0}, {}, false, {{"sizes", PostProcessingShadersFloat4}}, {B::Texture(0, 0)}})
{
}

BlurVShader::BlurVShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/BlurV.psh", {0}, {}, false, {{"sizes", PostProcessingShadersFloat4}}, {B::Texture(0, 0)}})
{
}

// Reads two sources, slots 0 and 1 at the stages of the same numbers, and takes the camera's near
// and far distances as separate floats.
DofShader::DofShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DofShader.psh", {0, 1}, {}, false,
                       {{"cameraNearZ", PostProcessingShadersFloat}, {"cameraFarZ", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1)}})
{
}

// Same constants as DofShader but a single source, so slot 1 of the material is not read.
DofUShader::DofUShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DofUShader.psh", {0}, {}, false,
                       {{"cameraNearZ", PostProcessingShadersFloat}, {"cameraFarZ", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}}, {B::Texture(0, 0)}})
{
}

DofDRShader::DofDRShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DofDRShader.psh", {0}, {}, false,
                       {{"cameraNearZ", PostProcessingShadersFloat}, {"cameraFarZ", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}}, {B::Texture(0, 0)}})
{
}

// Takes a second source in slot 1, unlike DofDRShader, whose constants are otherwise the same.
DofDLShader::DofDLShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DofDLShader.psh", {0, 1}, {}, false,
                       {{"cameraNearZ", PostProcessingShadersFloat}, {"cameraFarZ", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1)}})
{
}

// Combines four sources, slots 0 to 3 at stages 0 to 3. It adds two camera constants to the three
// of the other Dof classes; "cameraDofIntensity" is the only two-float constant in this file.
DofXShader::DofXShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DofXShader.psh", {0, 1, 2, 3}, {}, false,
                       {{"cameraNearZ", PostProcessingShadersFloat}, {"cameraFarZ", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}, {"cameraDofParams", PostProcessingShadersFloat4},
                        {"cameraDofIntensity", PostProcessingShadersFloat2}},
                       {B::Texture(0, 0), B::Texture(1, 1), B::Texture(2, 2), B::Texture(3, 3)}})
{
}

DownsamplingShader::DownsamplingShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/DownsamplingShader.psh", {0}, {}, false, {{"sizes", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0)}})
{
}

// Adds the single float "bias" to the one-source layout that DownsamplingShader uses.
PremixShader::PremixShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/Premix.psh", {0}, {}, false, {{"bias", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0)}})
{
}

// Three sources, slots 0 to 2, are combined using seven constants, of which "sizes" and the two
// "ffwdParams" have four floats and the rest one.
PostmixShader::PostmixShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/Postmix.psh", {0, 1, 2}, {}, false,
                       {{"baseAmount", PostProcessingShadersFloat}, {"blurAmount", PostProcessingShadersFloat}, {"blurBlend", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4},
                        {"time", PostProcessingShadersFloat}, {"ffwdParams1", PostProcessingShadersFloat4}, {"ffwdParams2", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1), B::Texture(2, 2)}})
{
}

// Declares the same constants as PostmixShader, so both accept the same values. The extra source
// is read from slot 6 but sampled at stage 3, the next free stage.
PostmixAAShader::PostmixAAShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/PostmixAA.psh", {0, 1, 2, 6}, {}, false,
                       {{"baseAmount", PostProcessingShadersFloat}, {"blurAmount", PostProcessingShadersFloat}, {"blurBlend", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4},
                        {"time", PostProcessingShadersFloat}, {"ffwdParams1", PostProcessingShadersFloat4}, {"ffwdParams2", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1), B::Texture(2, 2), B::Texture(6, 3)}})
{
}

// Slots 8 and 9 go to stages 2 and 3, so slot 2 of a material set up for PostmixShader is not read
// here. The camera constants take the place of "blurBlend", "time" and the "ffwdParams" pair.
PostmixDofShader::PostmixDofShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/PostmixDof.psh", {0, 1, 8, 9}, {}, false,
                       {{"baseAmount", PostProcessingShadersFloat}, {"blurAmount", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}, {"cameraNearZ", PostProcessingShadersFloat},
                        {"cameraFarZ", PostProcessingShadersFloat}, {"cameraDofParams", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1), B::Texture(8, 2), B::Texture(9, 3)}})
{
}

// Its mask names slots 2 and 3 but it reads slots 8 and 9; nothing draws with it.
PostmixDofAAShader::PostmixDofAAShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/PostmixDofAA.psh", {0, 1, 2, 3, 8}, {}, false,
                       {{"baseAmount", PostProcessingShadersFloat}, {"blurAmount", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}},
                       {B::Texture(0, 0), B::Texture(1, 1), B::Texture(8, 2), B::Texture(9, 3)}})
{
}

// One source in slot 0, driven by two single floats, "timer" and "exponent", besides "sizes".
PixelationShader::PixelationShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/PixelationShader.psh", {0}, {}, false,
                       {{"timer", PostProcessingShadersFloat}, {"exponent", PostProcessingShadersFloat}, {"sizes", PostProcessingShadersFloat4}}, {B::Texture(0, 0)}})
{
}

// The only layout in this file without "sizes": its single constant is the one-float
// "shadowIntensity".
ShadowShader::ShadowShader()
    : DescribedShader({kScreenSpace, "[SP]/pixel/ShadowShader.psh", {0}, {}, false, {{"shadowIntensity", PostProcessingShadersFloat}},
                       {B::Texture(0, 0)}})
{
}
