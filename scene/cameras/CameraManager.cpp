#include "scene/cameras/CameraManager.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "scene/cameras/ZMKCamera.h"

namespace
{
constexpr const char* kManagerName = "Camera Manager";
// Cameras and the manager are listed in the data sets without belonging to them.
constexpr std::int32_t kStaticMember = 1;
constexpr std::int32_t kStaticCast = 1;

CameraManager* g_instance = nullptr;
} // namespace

CameraManager* CameraManager::GetInstance()
{
    if (g_instance == nullptr)
    {
        g_instance = new CameraManager();
    }
    return g_instance;
}

CameraManager* CameraManager::FindInstance()
{
    return g_instance;
}

void CameraManager::ReleaseInstance()
{
    if (g_instance != nullptr && g_instance->m_cameras.empty())
    {
        delete g_instance;
    }
}

CameraManager::CameraManager() : Object(kManagerName)
{
    CastManager* casts = CastManager::GetInstance();
    Cast* cast = casts->GetOrCreateCast(CAST_NAME, kStaticCast);
    cast->CreateMember(this, kStaticMember);
    m_castGuid = cast->GetGuid();
    m_camerasCastGuid = casts->GetOrCreateCast(CAMERAS_CAST_NAME, kStaticCast)->GetGuid();
}

CameraManager::~CameraManager()
{
    g_instance = nullptr;
    if (Cast* cameras = FindCast(m_camerasCastGuid))
    {
        cameras->RemoveAllMembers();
        CastManager::GetInstance()->RemoveCast(cameras);
    }
    if (Cast* cast = FindCast(m_castGuid))
    {
        cast->RemoveMember(this);
        CastManager::GetInstance()->RemoveCast(cast);
    }
}

Cast* CameraManager::FindCast(const Guid& guid) const
{
    return CastManager::GetInstance()->FindCastByGuid(guid);
}

void CameraManager::RegisterCamera(ZMKCamera* camera)
{
    // A camera registered twice is listed once: the set holds it once, so its unregistering takes one
    // entry out of the data set, and a second entry would be left pointing at the deleted camera.
    if (!m_cameras.insert(camera).second)
    {
        return;
    }
    // The data set is the cast tree's: removed from there (RemoveCast), it is gone for the manager too,
    // and the guid then finds nothing to list the camera in.
    if (Cast* cameras = FindCast(m_camerasCastGuid))
    {
        cameras->CreateMember(camera, kStaticMember);
    }
}

void CameraManager::UnregisterCamera(ZMKCamera* camera)
{
    if (Cast* cameras = FindCast(m_camerasCastGuid))
    {
        cameras->RemoveMember(camera);
    }
    m_cameras.erase(camera);
    if (m_cameras.empty())
    {
        delete this;
    }
}

void CameraManager::Update(float dt)
{
    for (ZMKCamera* camera : m_cameras)
    {
        camera->Update(dt);
    }
}
