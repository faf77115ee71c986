#pragma once

#include "scene/lights/Attenuated.h"
#include "scene/lights/Emitter.h"
#include "scene/lights/LightKind.h"
#include "scene/lights/Positioned.h"

// A light from one place that falls off with distance: published as "pointLightColor",
// "pointLightPosition" and "pointLightAttenuation" in the material "pointLight".
class PointLight final : public LightKind<Emitter, Positioned, Attenuated>
{
public:
    OBJECT_CLASS_NAME(PointLight)
    static constexpr const char* DEFAULT_NAME = "Point Light";
    static constexpr const char* MATERIAL_NAME = "pointLight";

    // Published and managed.
    PointLight() : PointLight(true) {}
    // live false: neither published nor managed, as a lighting setup stores it.
    explicit PointLight(bool live);
    PointLight(const PointLight& other) : LightBase(other), LightKind(other) {}
    PointLight& operator=(const PointLight& other) = default;

    bool Update(float) override { return false; }
    void Collect() override {}
};
