#include "scene/cameras/SceneGameStateCameras.h"

#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/cameras/OrthogonalCamera.h"
#include "scene/cameras/ZMKCamera.h"

Camera* SceneGameStateCameras::CreateSceneCamera(const String& name)
{
    return new ZMKCamera(name.GetCString());
}

OrthogonalCamera* SceneGameStateCameras::CreateScreenCamera()
{
    return new OrthogonalCamera();
}

void SceneGameStateCameras::DestroyCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera)
{
    delete sceneCamera;
    delete screenCamera;
}

void SceneGameStateCameras::UpdateCameras(Camera* sceneCamera, OrthogonalCamera* screenCamera, float dt)
{
    if (sceneCamera != nullptr)
    {
        sceneCamera->Update(dt);
    }
    if (screenCamera != nullptr)
    {
        screenCamera->Update(dt);
    }
}

void SceneGameStateCameras::SetCurrentView(Camera* sceneCamera, OrthogonalCamera* screenCamera)
{
    CameraView* view = CameraStack::GetInstance()->GetCurrentView();
    // A game state that starts before the frame loop fills the view list has no view to take its
    // cameras yet: writing to it would go through a null pointer.
    if (view != nullptr)
    {
        view->sceneCamera = sceneCamera;
        view->screenCamera = screenCamera;
    }
}
