#pragma once

#include "foundation/core/ReferenceCounted.h"
#include "foundation/math/Vector4.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/PrimitiveGroup.h"
#include "platform/d3d9/Direct3DShader9.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/GpuVertexProgram.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderMaterial.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// An open device in a scene with the built-in shaders, and geometry built in code: vertex and index
// buffers, materials, meshes and groups. Everything a New... helper returns is released when the test
// ends; a test that hands one on gives the receiver a count of its own.
class MeshFixture : public ShaderManagerFixture
{
protected:
    static constexpr std::int32_t VERTEX_COUNT = 8;
    static constexpr std::int32_t INDEX_COUNT = 36;

    MeshFixture() { Device().BeginScene(); }

    ~MeshFixture() override
    {
        for (auto object = m_objects.rbegin(); object != m_objects.rend(); ++object)
            (*object)->Release();
        Device().EndScene();
    }

    template <typename Object>
    Object* Keep(Object* object)
    {
        m_objects.push_back(object);
        return object;
    }

    // Float components of one usage (D3DDECLUSAGE_...).
    static VertexElement Input(std::int32_t usage, std::int32_t count, std::int32_t usageIndex = 0)
    {
        return VertexElement(usage, 0, count, usageIndex, 0);
    }

    VertexBuffer* NewVertices(std::initializer_list<VertexElement> elements)
    {
        VertexElementList list;
        for (const VertexElement& element : elements)
            list.Add(element);
        return Keep(new VertexBuffer(list, VERTEX_COUNT, D3DUSAGE_WRITEONLY, false));
    }
    // Positions and colours: what the ColorShader reads.
    VertexBuffer* NewColoredVertices()
    {
        return NewVertices({Input(D3DDECLUSAGE_POSITION, 3), Input(D3DDECLUSAGE_COLOR, 4)});
    }
    IndexBuffer* NewIndices() { return Keep(new IndexBuffer(D3DFMT_INDEX16, INDEX_COUNT, D3DUSAGE_WRITEONLY)); }

    Shader* GetShader(const char* name) { return Keep(Manager().GetShader(name)); }

    // A material with the value the anti-aliasing shader's pixel program links.
    ShaderMaterial* NewMaterial(const char* name, float offset)
    {
        auto* material = Keep(new ShaderMaterial(name));
        material->SetVector4("offset", Vector4(offset, offset, offset, offset));
        return material;
    }

    Mesh* NewMesh(VertexBuffer* vertices, IndexBuffer* indices)
    {
        Mesh* mesh = Keep(new Mesh());
        mesh->SetVertexBuffer(vertices);
        mesh->SetIndexBuffer(indices);
        return mesh;
    }

    // A group of the mesh drawn with the shader and material (the group takes counts of its own).
    PrimitiveGroup* AddGroup(Mesh& mesh, std::uint32_t startIndex, std::uint32_t primitiveCount, Shader* shader,
                             ShaderMaterial* material, IndexBuffer* ownIndices = nullptr)
    {
        if (ownIndices != nullptr)
            ownIndices->AddReference();
        auto* group = Keep(new PrimitiveGroup(ownIndices, D3DPT_TRIANGLELIST, startIndex, primitiveCount));
        if (shader != nullptr)
            shader->AddReference();
        group->SetShader(shader);
        if (material != nullptr)
            material->AddReference();
        group->SetMaterial(material);
        mesh.AddPrimitiveGroup(group);
        return group;
    }

    MeshGroup* NewGroup(std::initializer_list<Mesh*> meshes)
    {
        MeshGroup* group = Keep(new MeshGroup());
        for (Mesh* mesh : meshes)
            group->AddMesh(mesh);
        return group;
    }

    // The call log's text of setting the shader's vertex program.
    static std::string SetVertexShaderOf(const Shader& shader)
    {
        const IDirect3DVertexShader9* program = shader.GetVertexLibrary()->GetCurrentVertexProgram()->GetDeviceShader();
        char text[64];
        std::snprintf(text, sizeof(text), "IDirect3DDevice9::SetVertexShader(0x%08X)", program->GetFingerprint());
        return text;
    }

private:
    std::vector<ReferenceCounted*> m_objects;
};
