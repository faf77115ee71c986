#pragma once

#include "scene/lights/Emitter.h"
#include "scene/lights/LightKind.h"
#include "scene/lights/Oriented.h"
#include "scene/lights/Positioned.h"

// A light from one direction, as the sun: published as "directionalLightColor",
// "directionalLightPosition" and "directionalLightDirection" in the material "directionalLight".
class DirectionalLight final : public LightKind<Emitter, Positioned, Oriented>
{
public:
    OBJECT_CLASS_NAME(DirectionalLight)
    static constexpr const char* DEFAULT_NAME = "Directional Light";
    static constexpr const char* MATERIAL_NAME = "directionalLight";

    // Published and managed.
    DirectionalLight() : DirectionalLight(true) {}
    // live false: neither published nor managed, as a lighting setup stores it.
    explicit DirectionalLight(bool live);
    DirectionalLight(const DirectionalLight& other) : LightBase(other), LightKind(other) {}
    DirectionalLight& operator=(const DirectionalLight& other) = default;

    bool Update(float) override { return false; }
    void Collect() override {}
};
