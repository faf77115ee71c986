/*
 * Derives the colour from the running time and stores it before the base class sets the programs.
 */
#include "render/shaders/MissingShader.h"

#include "render/shaders/TimeInfo.h"

#include <cmath>

void MissingShader::SetOnDevice()
{
    const float total = TimeInfo::GetInstance()->GetTotal();
    // Dropping the fraction holds each colour: total 1.3 gives k = 5 and red 0.5.
    const float quarters = static_cast<float>(static_cast<std::int32_t>(total * 4.0f));
    const float errorColor[4] = {std::fmod(0.7f * quarters, 1.0f), std::fmod(0.11f * quarters, 1.0f),
                                 std::fmod(0.29f * quarters, 1.0f), 1.0f};
    GetParameters().SetPixelVector4(String("errorColor"), errorColor);
    Shader::SetOnDevice();
}
