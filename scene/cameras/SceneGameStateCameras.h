#pragma once

#include "render/cameras/GameStateCameras.h"

// The game states' cameras as the scene provides them: each state sees its scene through a ZMKCamera
// named "<state name>:DefaultCamera" and draws its screen through an OrthogonalCamera over the back
// buffer; showing a state points the camera stack's current view at the two.
//
//   static SceneGameStateCameras cameras;
//   stack.SetCameras(&cameras);
class SceneGameStateCameras final : public GameStateCameras
{
public:
    Camera* CreateSceneCamera(const String& name) override;
    OrthogonalCamera* CreateScreenCamera() override;
    void DestroyCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera) override;
    void UpdateCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera, float dt) override;
    // Leaves the stack alone while it has no current view.
    void SetCurrentView(Camera* sceneCamera, OrthogonalCamera* screenCamera) override;
};
