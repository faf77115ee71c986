#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/math/Matrix4.h"
#include "render/shaders/BasicDrawCall.h"

#include <cstdint>
#include <memory>
#include <vector>

class Mesh;
class PrimitiveGroupInstance;
class Shader;
class ShaderMaterial;
class String;

// One mesh as one user draws it: a world transform (the mesh's transform at creation) and one part per
// primitive group, in the mesh's order, each with the material and shader of this use. Holds one count
// on its mesh and stays registered with it for its whole life, so that the mesh's PropagateTransform
// reaches it. Used on the main thread.
class MeshInstance : public NonCopyable
{
public:
    explicit MeshInstance(Mesh& mesh);
    ~MeshInstance() override;

    Mesh& GetMesh() const { return *m_mesh; }
    const String& GetName() const;
    const Matrix4& GetTransform() const { return m_transform; }
    void SetTransform(const Matrix4& transform) { m_transform = transform; }

    std::uint32_t GetPartCount() const { return static_cast<std::uint32_t>(m_parts.size()); }
    PrimitiveGroupInstance& GetPart(std::uint32_t index) const { return *m_parts[index]; }
    // The first part's shader; null without parts.
    Shader* GetFirstPartShader() const;

    // The part operations of the same names on every part.
    void SetMaterial(ShaderMaterial* material);
    void SetShader(Shader* shader);
    void SetShaderByName(const String& name);

    // Without a vertex buffer, nothing. Otherwise pushes the top of the world-matrix stack times the
    // transform, draws every part in order and pops the stack again.
    void Draw() const;
    // One draw call per part, in order, with the primitive group's own shader and material (not this
    // use's replacements) and a pointer to this instance's transform; nothing without a vertex buffer.
    void AppendDrawCalls(ModelUtil::DrawCallList& calls) const;

private:
    Mesh* m_mesh;
    std::vector<std::unique_ptr<PrimitiveGroupInstance>> m_parts;
    Matrix4 m_transform;
};
