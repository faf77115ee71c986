#include "scene/services/SceneServicesImplementation.h"

#include "scene/materials/MaterialDescriptionRegistry.h"

void SceneServicesImplementation::InitializeMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Initialize();
}

void SceneServicesImplementation::ClearMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Clear();
}
