#pragma once

#include "app/services/SceneServices.h"

// How the engine and the application start and stop scene rendering: the program installs one instance
// (ServiceSlot<SceneServices>::Install) before the engine starts and removes it after the engine ends.
//
//   static SceneServicesImplementation scene;
//   ServiceSlot<SceneServices>::Install(&scene);
class SceneServicesImplementation : public SceneServices
{
public:
    // Creates and publishes the MaterialDefinitionCache (unless it exists), registers the folder's definitions and reads
    // and parses every one of them.
    void LoadMaterialDefinitions(const char* folder) override;
    // Unpublishes and deletes the cache with every definition.
    void DeleteMaterialDefinitions() override;
    void InitializeMaterialDescriptions() override;
    void ClearMaterialDescriptions() override;
};
