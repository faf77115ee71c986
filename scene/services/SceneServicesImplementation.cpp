/*
 * Passes the start and stop calls of scene rendering on to the singletons and free functions that
 * do the work.
 */
#include "scene/services/SceneServicesImplementation.h"

#include "scene/cameras/CameraManager.h"
#include "scene/cameras/CameraSkeleton.h"
#include "scene/materials/MaterialDefinitionCache.h"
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

void SceneServicesImplementation::InitializeCameraManager()
{
    // The result is dropped: the call is made only so that the manager exists from here on.
    CameraManager::GetInstance();
}

void SceneServicesImplementation::ShutdownCameraManager()
{
    CameraManager::ReleaseInstance();
}

// The leading :: in the body selects the free function; without it the method would call itself
// without end.
void SceneServicesImplementation::LoadCameraSkeleton()
{
    ::LoadCameraSkeleton();
}

void SceneServicesImplementation::ReleaseCameraSkeleton()
{
    ::ReleaseCameraSkeleton();
}

void SceneServicesImplementation::LoadMaterialDefinitions(const char* folder)
{
    MaterialDefinitionCache* cache = new MaterialDefinitionCache();
    // Published before loading, so that code reached during the three steps below can already find
    // the cache through GetInstance.
    MaterialDefinitionCache::SetInstance(cache);
    cache->LoadDirectory(folder);
    cache->LoadAllTexts();
    cache->ParseAll();
}

void SceneServicesImplementation::DeleteMaterialDefinitions()
{
    MaterialDefinitionCache* cache = MaterialDefinitionCache::GetInstance();
    // Withdrawn before the delete, so that GetInstance does not hand out a cache that is being
    // destroyed. The local pointer keeps it reachable, and deleting null does nothing.
    MaterialDefinitionCache::SetInstance(nullptr);
    delete cache;
}

void SceneServicesImplementation::InitializeMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Initialize();
}

void SceneServicesImplementation::ClearMaterialDescriptions()
{
    MaterialDescriptionRegistry::GetInstance()->Clear();
}
