#pragma once

#include "render/shaders/Shader.h"

// Draws whatever a shader that cannot be created should have drawn, in a colour that jumps to a new hue
// four times a second: "errorColor" = (fraction of 0.7 k, of 0.11 k, of 0.29 k, 1) with k the whole
// quarter seconds of TimeInfo's total.
class MissingShader : public Shader
{
public:
    void SetOnDevice() override;
};
