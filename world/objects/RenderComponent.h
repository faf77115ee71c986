#pragma once

#include "foundation/math/AxisAlignedBox.h"
#include "foundation/math/Matrix4.h"
#include "models/gr2/MeshData.h"
#include "render/shaders/BasicDrawCall.h"
#include "world/objects/GameComponent.h"

#include <memory>

class Gr2File;
class MeshGroup;
class MeshGroupInstance;
class TransformationComponent;

// The mesh of a prop: the meshes of one model file as a mesh group, drawn where the owner's
// transformation puts it. LoadMesh reads the file through the Gr2ResourceManager and keeps it for the
// component's life; a file that cannot be loaded leaves the component unloaded, and it draws nothing.
// Render culls the group's box (which an AnimationComponent keeps current) against the frustum of the
// camera of the view being rendered before it queues anything.
//
//   RenderComponent mesh(&prop);
//   prop.AddComponent(&mesh);
//   mesh.LoadMesh("[PP]/Common/Characters/Props/Card/cardRed.gr2");
class RenderComponent : public RenderableComponent
{
public:
    OBJECT_CLASS_NAME(RenderComponent)

    // Looks up the owner's transformation.
    explicit RenderComponent(GameObject* owner);
    ~RenderComponent() override;

    // The file's meshes (names without exporter prefixes) as the group, each bounded by the boxes the
    // file stores for its bone bindings, with an instance and its draw calls. False when the file cannot
    // be loaded (logged).
    bool LoadMesh(const String& path);
    bool IsLoaded() const { return m_loaded; }

    void Serialize(Serializer& /*serializer*/) override {}
    // Takes the transformation's current matrix.
    void Update(float dt) override;
    // When loaded and visible: queues every draw call under the world matrix unless the group's box,
    // moved by it, lies wholly outside the current camera's frustum.
    void Render() override;
    // When loaded and visible: draws every mesh instance at once under the world matrix.
    void RenderImmediate() override;

    // Null before a successful LoadMesh.
    MeshGroup* GetMeshGroup() const { return m_meshGroup; }
    MeshGroupInstance* GetMeshGroupInstance() const { return m_meshGroupInstance.get(); }
    // The file's mesh at the index; an empty handle before a successful LoadMesh. The group holds a mesh
    // for each of the file's meshes that is present, in the file's order.
    MeshData GetMeshData(std::int32_t index) const;
    // How many meshes the file lists (entries without a mesh included); 0 before a successful LoadMesh.
    std::int32_t GetMeshDataCount() const;
    // The group's box; empty before a successful LoadMesh.
    const AxisAlignedBox& GetBoundingBox() const;
    // Replaces the group's box (the animation's deformed bounds); nothing before a successful LoadMesh.
    void SetBoundingBox(const AxisAlignedBox& box);
    const Matrix4& GetWorldMatrix() const { return m_worldMatrix; }

private:
    TransformationComponent* m_transformation;
    bool m_loaded = false;
    MeshGroup* m_meshGroup = nullptr;
    std::unique_ptr<MeshGroupInstance> m_meshGroupInstance;
    ModelUtil::DrawCallList m_drawCalls;
    Gr2File* m_modelFile = nullptr;
    Matrix4 m_worldMatrix;
};
