#pragma once

class GameStateCameras;

// Scene rendering as the engine and the application start and stop it: the named render-states groups,
// the camera manager and the camera skeleton, the game states' cameras, the material definition cache
// and the material description registry. The scene layer implements it; the application, which does
// not build on the scene layer, reaches it through ServiceSlot<SceneServices>.
class SceneServices
{
public:
    virtual ~SceneServices() = default;

    virtual void RegisterRenderStatesGroups() {}
    virtual void UnregisterRenderStatesGroups() {}
    virtual void InitializeCameraManager() {}
    virtual void ShutdownCameraManager() {}
    // Keeps the shared camera skeleton file loaded until it is released at exit.
    virtual void LoadCameraSkeleton() {}
    virtual void ReleaseCameraSkeleton() {}
    // The cameras the game-state stack gives its states; null keeps the stack's own (none).
    virtual GameStateCameras* GetGameStateCameras() { return nullptr; }
    // Creates the cache and loads every material definition of the folder into it.
    virtual void LoadMaterialDefinitions(const char* /*folder*/) {}
    virtual void DeleteMaterialDefinitions() {}
    // The material description registry: prepared with the engine's managers, emptied at their shutdown.
    virtual void InitializeMaterialDescriptions() {}
    virtual void ClearMaterialDescriptions() {}
};
