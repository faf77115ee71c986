#pragma once

class Camera;
class OrthogonalCamera;
class ViewPort;

// One view that the frame loop renders: the camera of the scene, the camera of screen-space drawing
// and the part of the target drawn into. The application owns the record and what it points to.
struct CameraView
{
    Camera* sceneCamera = nullptr;
    OrthogonalCamera* screenCamera = nullptr;
    ViewPort* viewPort = nullptr;
};
