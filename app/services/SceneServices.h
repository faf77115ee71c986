#pragma once

// Scene rendering as the engine and the application start and stop it: the named render-states groups,
// the camera manager, the material definition cache and the material description registry.
class SceneServices
{
public:
    virtual ~SceneServices() = default;

    virtual void RegisterRenderStatesGroups() {}
    virtual void UnregisterRenderStatesGroups() {}
    virtual void InitializeCameraManager() {}
    virtual void ShutdownCameraManager() {}
    // Creates the cache and loads every material definition of the folder into it.
    virtual void LoadMaterialDefinitions(const char* /*folder*/) {}
    virtual void DeleteMaterialDefinitions() {}
    // The material description registry: prepared with the engine's managers, emptied at their shutdown.
    virtual void InitializeMaterialDescriptions() {}
    virtual void ClearMaterialDescriptions() {}
};
