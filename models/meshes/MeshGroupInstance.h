#pragma once

#include "foundation/core/NonCopyable.h"
#include "render/shaders/BasicDrawCall.h"

#include <cstdint>
#include <memory>
#include <vector>

class MeshGroup;
class MeshInstance;
class Shader;
class ShaderMaterial;
class String;

// One model as one user (a character, a prop, an audience member) draws it: one MeshInstance per mesh
// of the group, in the group's order. Holds one count on the group. Used on the main thread.
//
//   std::unique_ptr<MeshGroupInstance> instance = group->CreateInstance();
//   instance->GetMesh(0).SetTransform(placement);
//   instance->Draw();
class MeshGroupInstance : public NonCopyable
{
public:
    explicit MeshGroupInstance(MeshGroup& group);
    ~MeshGroupInstance() override;

    MeshGroup& GetMeshGroup() const { return *m_group; }
    const String& GetName() const;
    std::uint32_t GetMeshCount() const { return static_cast<std::uint32_t>(m_meshInstances.size()); }
    MeshInstance& GetMesh(std::uint32_t index) const { return *m_meshInstances[index]; }

    // The MeshInstance operations of the same names on every mesh instance, in order.
    void Draw() const;
    void SetMaterial(ShaderMaterial* material);
    void SetShader(Shader* shader);
    void SetShaderByName(const String& name);
    void AppendDrawCalls(ModelUtil::DrawCallList& calls) const;

private:
    MeshGroup* m_group;
    std::vector<std::unique_ptr<MeshInstance>> m_meshInstances;
};
