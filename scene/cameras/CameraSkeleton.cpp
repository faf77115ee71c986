#include "scene/cameras/CameraSkeleton.h"

#include "foundation/core/ServiceSlot.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/services/CameraAnimationServices.h"

namespace
{
CameraAnimation::Gr2File* g_skeleton = nullptr;
} // namespace

void LoadCameraSkeleton()
{
    ReleaseCameraSkeleton();
    CameraAnimationServices& services = ServiceSlot<CameraAnimationServices>::Get();
    CameraAnimation::Gr2File* file = services.GetFileStub(ZMKCamera::SKELETON_FILE);
    if (file != nullptr && !services.EnsureLoaded(*file))
    {
        file->Release();
        file = nullptr;
    }
    g_skeleton = file;
}

void ReleaseCameraSkeleton()
{
    if (g_skeleton != nullptr)
    {
        g_skeleton->Release();
        g_skeleton = nullptr;
    }
}
