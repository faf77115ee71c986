#pragma once

#include "render/services/SceneServices.h"
#include "scene/cameras/SceneGameStateCameras.h"

// How the engine and the application start and stop scene rendering: the program installs one instance
// (ServiceSlot<SceneServices>::Install) before the engine starts and removes it after the engine ends.
//
//   static SceneServicesImplementation scene;
//   ServiceSlot<SceneServices>::Install(&scene);
class SceneServicesImplementation : public SceneServices
{
public:
    // Builds the named render-states groups once (either start-up path may come first); destroys them.
    void RegisterRenderStatesGroups() override;
    void UnregisterRenderStatesGroups() override;
    // Creates the CameraManager; at exit deletes it unless cameras still hold it (the last one then does).
    void InitializeCameraManager() override;
    void ShutdownCameraManager() override;
    void LoadCameraSkeleton() override;
    void ReleaseCameraSkeleton() override;
    // ZMKCamera scene cameras for the game states.
    GameStateCameras* GetGameStateCameras() override { return &m_stateCameras; }
    // Creates and publishes a new MaterialDefinitionCache, registers the folder's definitions and reads and
    // parses every one of them.
    void LoadMaterialDefinitions(const char* folder) override;
    // Unpublishes and deletes the cache with every definition.
    void DeleteMaterialDefinitions() override;
    void InitializeMaterialDescriptions() override;
    void ClearMaterialDescriptions() override;

private:
    SceneGameStateCameras m_stateCameras;
};
