#pragma once

#include "foundation/core/NonCopyable.h"

class PrimitiveGroup;
class Shader;
class ShaderMaterial;
class String;
class VertexBuffer;
struct DrawIndexedPrimitiveDesc;

// One primitive group as one user draws it: the group with the material and shader this use draws it
// with, at first the group's own. Holds one count on each.
class PrimitiveGroupInstance : public NonCopyable
{
public:
    explicit PrimitiveGroupInstance(PrimitiveGroup& group);
    ~PrimitiveGroupInstance() override;

    PrimitiveGroup& GetGroup() const { return *m_group; }
    ShaderMaterial* GetMaterial() const { return m_material; }
    Shader* GetShader() const { return m_shader; }
    // Each takes a count of its own on the new one (the caller keeps its count) and drops the one held.
    void SetMaterial(ShaderMaterial* material);
    void SetShader(Shader* shader);
    // The ShaderManager's shader of that name ("MissingShader" for a name it cannot create); none
    // without a ShaderManager.
    void SetShaderByName(const String& name);

    // Draws the group's range with the material: from the group's own index buffer when it has one, else
    // from the mesh's in the context (each part chooses for itself, so one part's buffer never carries
    // over to the next). The mesh context holds the vertex buffer, the mesh's index buffer and the
    // vertex count. The shader draws when the vertex buffer has every input it reads; otherwise the
    // ShaderManager's "MissingShader" draws in its place. A part without a shader is drawn by it too: a
    // missing shader then shows in the error colour rather than crashing the draw.
    void Draw(const DrawIndexedPrimitiveDesc& meshContext) const;

private:
    Shader* ShaderFor(const VertexBuffer& vertices) const;

    PrimitiveGroup* m_group;
    ShaderMaterial* m_material = nullptr;
    Shader* m_shader = nullptr;
};
