#pragma once

#include "foundation/text/String.h"

class Camera;

// How the game-state stack gets the cameras of its states and shows them: every state has a scene
// camera and a screen camera, and the camera stack's current view is pointed at the cameras of the
// state that updates, prepares or renders. The camera layer provides the implementation the program
// uses; until it does, the stack runs with NoGameStateCameras.
class GameStateCameras
{
public:
    virtual ~GameStateCameras() = default;

    // A new scene camera with the name, owned by the caller until given to DestroyCamera.
    virtual Camera* CreateSceneCamera(const String& name) = 0;
    // A new screen camera covering the back buffer, owned by the caller until given to DestroyCamera.
    virtual Camera* CreateScreenCamera() = 0;
    virtual void DestroyCamera(Camera* camera) = 0;
    virtual void UpdateCamera(Camera* camera, float dt) = 0;
    // Points the camera stack's current view at the two cameras; either may be null.
    virtual void SetCurrentView(Camera* sceneCamera, Camera* screenCamera) = 0;
};

// No cameras: states get none and the current view is left alone.
class NoGameStateCameras final : public GameStateCameras
{
public:
    Camera* CreateSceneCamera(const String& /*name*/) override { return nullptr; }
    Camera* CreateScreenCamera() override { return nullptr; }
    void DestroyCamera(Camera* /*camera*/) override {}
    void UpdateCamera(Camera* /*camera*/, float /*dt*/) override {}
    void SetCurrentView(Camera* /*sceneCamera*/, Camera* /*screenCamera*/) override {}
};
