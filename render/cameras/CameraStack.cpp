/*
 * Keeps the stack of active cameras in step with the matrix stack, and separately a list of views
 * with a current index. Push and Pop change both stacks together, so drawing code finds the
 * matrices of the top camera.
 */
#include "render/cameras/CameraStack.h"

#include "render/cameras/Camera.h"
#include "render/cameras/CameraView.h"
#include "render/shaders/MatrixStack.h"

void CameraStack::Initialize()
{
    m_cameras.reserve(CAMERA_CAPACITY);
    m_views.reserve(VIEW_CAPACITY);
}

void CameraStack::Shutdown()
{
    m_cameras.clear();
    m_views.clear();
    m_currentView = 0;
}

void CameraStack::Push(Camera* camera)
{
    m_cameras.push_back(camera);
    MatrixStack* matrices = MatrixStack::GetInstance();
    // The view matrix is computed at this moment; moving the camera later does not change the
    // pushed value.
    matrices->PushView(camera->GetViewMatrix());
    matrices->PushProjection(camera->GetProjection());
}

void CameraStack::Pop()
{
    if (!m_cameras.empty())
    {
        m_cameras.pop_back();
    }
    MatrixStack* matrices = MatrixStack::GetInstance();
    matrices->PopView();
    matrices->PopProjection();
}

Camera* CameraStack::GetTopCamera() const
{
    return m_cameras.empty() ? nullptr : m_cameras.back();
}

void CameraStack::SetViewCount(std::uint32_t count)
{
    // Shrinking leaves m_currentView alone, so GetCurrentView may give null until the index is set
    // again.
    m_views.resize(count, nullptr);
}

void CameraStack::SetView(std::uint32_t index, CameraView* view)
{
    // An index past the list is ignored, so SetViewCount must come first.
    if (index < m_views.size())
    {
        m_views[index] = view;
    }
}

CameraView* CameraStack::GetView(std::uint32_t index) const
{
    return index < m_views.size() ? m_views[index] : nullptr;
}

bool CameraStack::IsCurrentSceneCamera(const Camera* camera) const
{
    const CameraView* view = GetCurrentView();
    // A null camera never matches, even when the view has no scene camera.
    return view != nullptr && camera != nullptr && view->sceneCamera == camera;
}

void PushCamera(Camera* camera)
{
    CameraStack::GetInstance()->Push(camera);
}

void PopCamera()
{
    CameraStack::GetInstance()->Pop();
}
