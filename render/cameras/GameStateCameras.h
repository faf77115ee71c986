#pragma once

#include "foundation/text/String.h"

class Camera;
class OrthogonalCamera;

// How the game-state stack gets the cameras of its states and shows them: every state has a scene
// camera and a screen camera, and the camera stack's current view is pointed at the cameras of the
// state that updates, prepares or renders. The scene layer provides the implementation the program
// uses; until it does, the stack runs with NoGameStateCameras. Every camera argument may be null.
class GameStateCameras
{
public:
    virtual ~GameStateCameras() = default;

    // A new scene camera with the name, owned by the caller until given to DestroyCameras.
    virtual Camera* CreateSceneCamera(const String& name) = 0;
    // A new screen camera covering the back buffer, owned by the caller until given to DestroyCameras.
    virtual OrthogonalCamera* CreateScreenCamera() = 0;
    virtual void DestroyCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera) = 0;
    virtual void UpdateCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera, float dt) = 0;
    // Points the camera stack's current view at the two cameras.
    virtual void SetCurrentView(Camera* sceneCamera, OrthogonalCamera* screenCamera) = 0;
};

// No cameras: states get none and the current view is left alone.
class NoGameStateCameras final : public GameStateCameras
{
public:
    Camera* CreateSceneCamera(const String& /*name*/) override { return nullptr; }
    OrthogonalCamera* CreateScreenCamera() override { return nullptr; }
    void DestroyCameras(Camera* /*sceneCamera*/, OrthogonalCamera* /*screenCamera*/) override {}
    void UpdateCameras(Camera* /*sceneCamera*/, OrthogonalCamera* /*screenCamera*/, float /*dt*/) override {}
    void SetCurrentView(Camera* /*sceneCamera*/, OrthogonalCamera* /*screenCamera*/) override {}
};
