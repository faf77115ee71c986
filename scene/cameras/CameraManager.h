#pragma once

#include "data/serialization/Object.h"
#include "foundation/core/Guid.h"

#include <set>

class Cast;
class ZMKCamera;

// Keeps every live ZMKCamera, advances them all once a frame and lists them in the data set
// "CameraManager/Cameras" (without owning them); the manager itself is listed in "CameraManager".
// One instance at a time: it exists from the first GetInstance (or camera) until the last camera is
// gone, then deletes itself, and the next GetInstance makes a fresh one.
//
//   CameraManager::GetInstance()->Update(dt);
class CameraManager final : public Object
{
public:
    OBJECT_CLASS_NAME(CameraManager)
    static constexpr const char* CAST_NAME = "CameraManager";
    static constexpr const char* CAMERAS_CAST_NAME = "CameraManager/Cameras";

    static CameraManager* GetInstance();
    // Null while no manager exists.
    static CameraManager* FindInstance();
    // Deletes the manager when it holds no camera.
    static void ReleaseInstance();

    CameraManager(const CameraManager&) = delete;
    CameraManager& operator=(const CameraManager&) = delete;

    void RegisterCamera(ZMKCamera* camera);
    // Deletes the manager when this was its last camera.
    void UnregisterCamera(ZMKCamera* camera);
    void Update(float dt);
    // Draws nothing: cameras have no per-frame drawing of their own.
    void Render() {}
    std::size_t GetCameraCount() const { return m_cameras.size(); }

    void Serialize(Serializer&) override {}

private:
    CameraManager();
    ~CameraManager() override;

    Cast* FindCast(const Guid& guid) const;

    Guid m_castGuid;
    Guid m_camerasCastGuid;
    std::set<ZMKCamera*> m_cameras;
};
