/*
 * Hands LightBase one name as both material name and constant prefix.
 */
#include "scene/lights/DirectionalLight.h"

DirectionalLight::DirectionalLight(bool live)
    : LightBase(MATERIAL_NAME, MATERIAL_NAME, live), LightKind(DEFAULT_NAME, live)
{
}
