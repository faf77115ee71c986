#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <vector>

class Camera;
struct CameraView;

// Makes a camera current: Push loads its view matrix (the inverse of its transform's matrix) and its
// projection into the matrix stack, Pop restores the previous ones. Each Push is paired with one Pop
// around the drawing that uses the camera.
//
// It also carries the list of views that the frame loop renders one after the other, with the index
// of the view being rendered. Neither the cameras nor the view records are owned. Used by the
// rendering thread; the application's start-up thread fills the view list before the first frame.
class CameraStack : public Singleton<CameraStack, 4, 0>
{
public:
    static constexpr std::uint32_t CAMERA_CAPACITY = 16;
    static constexpr std::uint32_t VIEW_CAPACITY = 4;

    CameraStack() = default;
    ~CameraStack() override = default;

    // Reserves room for CAMERA_CAPACITY cameras and VIEW_CAPACITY views.
    void Initialize();
    // Forgets every camera and view.
    void Shutdown();

    void Push(Camera* camera);
    // Removes the top camera, when there is one, and pops the view and projection matrices; the
    // matrix stack never gives up its base entries.
    void Pop();
    // The camera pushed last, or null.
    Camera* GetTopCamera() const;
    std::uint32_t GetCameraCount() const { return static_cast<std::uint32_t>(m_cameras.size()); }

    // Resizes the view list; new entries are null.
    void SetViewCount(std::uint32_t count);
    std::uint32_t GetViewCount() const { return static_cast<std::uint32_t>(m_views.size()); }
    void SetView(std::uint32_t index, CameraView* view);
    // The view at the index, or null for an index past the list.
    CameraView* GetView(std::uint32_t index) const;

    void SetCurrentViewIndex(std::uint32_t index) { m_currentView = index; }
    std::uint32_t GetCurrentViewIndex() const { return m_currentView; }
    // The view being rendered, or null when the index is past the list.
    CameraView* GetCurrentView() const { return GetView(m_currentView); }
    // True when the camera is the scene camera of the view being rendered.
    bool IsCurrentSceneCamera(const Camera* camera) const;

private:
    std::vector<Camera*> m_cameras;
    std::vector<CameraView*> m_views;
    std::uint32_t m_currentView = 0;
};

// Push and Pop on the process-wide camera stack.
void PushCamera(Camera* camera);
void PopCamera();
