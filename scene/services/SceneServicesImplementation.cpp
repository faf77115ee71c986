#include "scene/services/SceneServicesImplementation.h"

#include "scene/materials/MaterialDefinitionCache.h"
#include "scene/materials/MaterialDescriptionRegistry.h"

void SceneServicesImplementation::LoadMaterialDefinitions(const char* folder)
{
    MaterialDefinitionCache* cache = MaterialDefinitionCache::GetInstance();
    if (cache == nullptr)
    {
        cache = new MaterialDefinitionCache();
        MaterialDefinitionCache::SetInstance(cache);
    }
    cache->LoadDirectory(folder);
    cache->LoadAllTexts();
    cache->ParseAll();
}

void SceneServicesImplementation::DeleteMaterialDefinitions()
{
    MaterialDefinitionCache* cache = MaterialDefinitionCache::GetInstance();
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
