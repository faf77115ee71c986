/*
 * Fetches the cameras' skeleton file through the animation services and holds its one reference in
 * a file-local pointer until release.
 */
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
    g_skeleton = ServiceSlot<CameraAnimationServices>::Get().LoadFile(ZMKCamera::SKELETON_FILE);
}

void ReleaseCameraSkeleton()
{
    if (g_skeleton != nullptr)
    {
        g_skeleton->Release();
        // Nulled so that a repeated call doesn't release the same reference twice.
        g_skeleton = nullptr;
    }
}
