// The scene's serialisable classes join the general object family of the factory before the program
// starts, so that data sets and the editor create them by class name.
#include "data/serialization/Factory.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/effects/LightShaft.h"
#include "scene/lights/AmbientLight.h"
#include "scene/lights/DirectionalLight.h"
#include "scene/lights/LightingSetup.h"
#include "scene/lights/PointLight.h"
#include "scene/materials/Material.h"
#include "scene/mirrors/MirrorMapper.h"

FACTORY_REGISTER(Object, MirrorMapper);
FACTORY_REGISTER(Object, AmbientLight);
FACTORY_REGISTER(Object, DirectionalLight);
FACTORY_REGISTER(Object, LightingSetup);
FACTORY_REGISTER(Object, PointLight);
FACTORY_REGISTER(Object, Material);
FACTORY_REGISTER(Object, ZMKCamera);
FACTORY_REGISTER(Object, LightShaft);
