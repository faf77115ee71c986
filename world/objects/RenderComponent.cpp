#include "world/objects/RenderComponent.h"

#include "foundation/diagnostics/Log.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/ModelUtil.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshGroupInstance.h"
#include "render/cameras/Camera.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/CameraView.h"
#include "render/shaders/MatrixStack.h"
#include "scene/renderables/PropList.h"
#include "world/objects/GameObject.h"
#include "world/objects/TransformationComponent.h"

namespace
{
const AxisAlignedBox kNoMeshBox;

// Pushes the matrix on the world stack for its scope.
class WorldMatrixScope
{
public:
    explicit WorldMatrixScope(const Matrix4& matrix) { MatrixStack::GetInstance()->PushWorld(matrix); }
    ~WorldMatrixScope() { MatrixStack::GetInstance()->PopWorld(); }
    WorldMatrixScope(const WorldMatrixScope&) = delete;
    WorldMatrixScope& operator=(const WorldMatrixScope&) = delete;
};
} // namespace

RenderComponent::RenderComponent(GameObject* owner)
    : RenderableComponent(owner, kClassName), m_transformation(owner->GetComponent<TransformationComponent>())
{
}

RenderComponent::~RenderComponent()
{
    m_meshGroupInstance.reset();
    if (m_meshGroup != nullptr)
        m_meshGroup->Release();
    m_drawCalls.clear();
    if (m_modelFile != nullptr)
        m_modelFile->Release();
}

bool RenderComponent::LoadMesh(const String& path)
{
    // A second mesh would take the place of the first while the first's file, group and draw calls are
    // still held: they would leak and be drawn twice, so a loaded component keeps its mesh.
    if (m_modelFile != nullptr)
    {
        Log("RenderComponent::LoadMesh: a mesh is loaded already, '%s' is not loaded\n", path.GetCString());
        return false;
    }
    Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(path);
    if (file == nullptr || file->fileInfo == nullptr)
    {
        // A model file that does not load is a problem with the game's data, and such problems reach
        // standard error even with logging off.
        LogDataProblem("RenderComponent::LoadMesh: could not load '%s'\n", path.GetCString());
        if (file != nullptr)
            file->Release();
        return false;
    }
    m_modelFile = file;
    file->StripNamePrefixes();

    m_meshGroup = ModelUtil::InstantiateFileMeshes(*file, nullptr);
    m_meshGroupInstance = m_meshGroup->CreateInstance();
    m_meshGroupInstance->AppendDrawCalls(m_drawCalls);
    m_loaded = true;
    return true;
}

void RenderComponent::Update(float /*dt*/)
{
    m_worldMatrix = m_transformation->GetTransform().GetMatrix();
}

void RenderComponent::Render()
{
    if (!m_loaded || !IsVisible())
        return;
    const WorldMatrixScope world(m_worldMatrix);
    Camera& camera = *CameraStack::GetInstance()->GetCurrentView()->sceneCamera;
    PropList::QueueDrawCallsIfVisible(m_drawCalls, camera.GetFrustum(), m_meshGroup->GetBoundingBox());
}

void RenderComponent::RenderImmediate()
{
    if (!m_loaded || !IsVisible())
        return;
    const WorldMatrixScope world(m_worldMatrix);
    m_meshGroupInstance->Draw();
}

// A prop whose mesh file did not load has no file and no group: the getters answer as for an empty file
// rather than read through null.
MeshData RenderComponent::GetMeshData(std::int32_t index) const
{
    return m_modelFile != nullptr ? m_modelFile->GetMesh(index) : MeshData();
}

std::int32_t RenderComponent::GetMeshDataCount() const
{
    return m_modelFile != nullptr ? m_modelFile->GetMeshCount() : 0;
}

const AxisAlignedBox& RenderComponent::GetBoundingBox() const
{
    return m_meshGroup != nullptr ? m_meshGroup->GetBoundingBox() : kNoMeshBox;
}

void RenderComponent::SetBoundingBox(const AxisAlignedBox& box)
{
    if (m_meshGroup != nullptr)
        m_meshGroup->SetBoundingBox(box);
}
