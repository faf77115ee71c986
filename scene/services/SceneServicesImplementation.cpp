#include "scene/services/SceneServicesImplementation.h"

#include "scene/materials/MaterialDescriptionRegistry.h"
#include "scene/queue/RenderStatesGroups.h"

void SceneServicesImplementation::RegisterRenderStatesGroups()
{
    RenderStatesGroups::BuildAll();
}

void SceneServicesImplementation::UnregisterRenderStatesGroups()
{
    RenderStatesGroups::DestroyAll();
}

void SceneServicesImplementation::InitializeMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Initialize();
}

void SceneServicesImplementation::ClearMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Clear();
}
