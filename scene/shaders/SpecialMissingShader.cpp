/*
 * Needs no texture or declared constant, since the colour is computed from the clock at each bind.
 */
#include "scene/shaders/SpecialMissingShader.h"

#include "render/shaders/TimeInfo.h"

#include <cmath>

namespace
{
constexpr float kChangesPerSecond = 4.0f;
constexpr float kRedStep = 0.7f;
constexpr float kGreenStep = 0.11f;
constexpr float kBlueStep = 0.29f;

float Fraction(float value)
{
    return std::fmod(value, 1.0f);
}
} // namespace

SpecialMissingShader::SpecialMissingShader()
    : DescribedShader({"[SP]/vertex/SpecialMissingShader.vsh", "[SP]/pixel/SpecialMissingShader.psh", {}, {}, false,
                       {}, {}})
{
}

void SpecialMissingShader::BindTextures(ShaderMaterial*)
{
    // The integer cast holds the colour for a quarter second: at 1.3 s, 5.2 becomes step 5, giving
    // red 0.5, green 0.55 and blue 0.45.
    const float step = static_cast<float>(static_cast<std::int32_t>(TimeInfo::GetInstance()->GetTotal() * kChangesPerSecond));
    const float colour[4] = {Fraction(step * kRedStep), Fraction(step * kGreenStep), Fraction(step * kBlueStep), 1.0f};
    WriteConstant4("surfaceColor", colour);
}
