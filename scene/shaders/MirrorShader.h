#pragma once

#include "scene/shaders/DescribedShader.h"

// Mirroring surfaces (glossy floors, mirror walls): the lit world-space program with light map and
// screen position, reading the material's diffuse, normal, specular and light-map slots.
class MirrorShader final : public DescribedShader
{
public:
    MirrorShader();
};
