#pragma once

#include "scene/lights/Emitter.h"
#include "scene/lights/LightKind.h"

// The light that lights everything alike: only a colour (0.1, 0.1, 0.1, 1 by default), published as
// "ambientLightColor" in the material "ambientLight".
//
//   Object* light = Factory::Create(ObjectRegistry::Get(), "AmbientLight", true);
class AmbientLight final : public LightKind<Emitter>
{
public:
    OBJECT_CLASS_NAME(AmbientLight)
    static constexpr const char* DEFAULT_NAME = "Ambient Light";
    static constexpr const char* MATERIAL_NAME = "ambientLight";

    // Published and managed.
    AmbientLight() : AmbientLight(true) {}
    // live false: neither published nor managed, as a lighting setup stores it.
    explicit AmbientLight(bool live);
    AmbientLight(const AmbientLight& other) : LightBase(other), LightKind(other) {}
    AmbientLight& operator=(const AmbientLight& other) = default;

    bool Update(float) override { return false; }
    void Collect() override {}
};
