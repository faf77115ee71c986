/*
 * Constructs a point light, initialising the virtual base LightBase itself, as the most derived
 * class must.
 */
#include "scene/lights/PointLight.h"

PointLight::PointLight(bool live) : LightBase(MATERIAL_NAME, MATERIAL_NAME, live), LightKind(DEFAULT_NAME, live)
{
}
