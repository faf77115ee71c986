/*
 * Builds the ambient light, then publishes its dark grey default through SetColor.
 */
#include "scene/lights/AmbientLight.h"

namespace
{
constexpr Color kDefaultColour(0.1f, 0.1f, 0.1f, 1.0f);
} // namespace

AmbientLight::AmbientLight(bool live) : LightBase(MATERIAL_NAME, MATERIAL_NAME, live), LightKind(DEFAULT_NAME, live)
{
    SetColor(kDefaultColour);
}
