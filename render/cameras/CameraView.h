#pragma once

#include "render/device/ViewPort.h"

class Camera;
class OrthogonalCamera;

// One view that the frame loop renders: the camera of the scene, the camera of screen-space drawing
// and the part of the target drawn into. The application owns the record and the cameras it points to.
struct CameraView
{
    Camera* sceneCamera = nullptr;
    OrthogonalCamera* screenCamera = nullptr;
    ViewPort viewPort;
};
