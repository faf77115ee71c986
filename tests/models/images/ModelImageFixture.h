#pragma once

#include "models/images/GimgImporter.h"
#include "models/meshes/MeshGroup.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "tests/models/meshes/MeshFixture.h"
#include "tools/modelimage/SampleModelImage.h"

#include <cstring>
#include <string>
#include <vector>

// The mesh fixture with a material assembly that records every description it is asked for and builds
// a new material named after it with the shader its "HardwareShader" entry names, unless the material's
// name is refused. The assembly keeps a count of every material it handed out, so tests see whether the
// importer let go of its own. The imported groups are released when the test ends.
class ModelImageFixture : public MeshFixture
{
protected:
    using Description = MaterialShaderAssembly::Description;

    ModelImageFixture()
    {
        // Loads the shader once, so that the device objects it creates are there before any import.
        GetShader("ColorShader");
        MaterialShaderAssembly::RegisterCallback(&m_callback);
    }

    ~ModelImageFixture() override
    {
        MaterialShaderAssembly::UnregisterCallback(&m_callback);
        for (MeshGroup* group : m_groups)
            group->Release();
        for (ShaderMaterial* material : m_materials)
            material->Release();
    }

    bool Import(const std::vector<std::uint8_t>& bytes)
    {
        return GimgImporter::GetInstance()->Import(bytes.data(), static_cast<std::uint32_t>(bytes.size()), m_groups);
    }

    // True when the importer holds none of the materials it was given any more.
    bool MaterialsReleased() const
    {
        for (const ShaderMaterial* material : m_materials)
            if (material->GetReferenceCount() != 1)
                return false;
        return true;
    }

    static std::vector<std::uint8_t> LockedBytes(VertexBuffer& buffer)
    {
        VertexBuffer::Data* data = buffer.Lock(0, 0, 0);
        const auto* bytes = static_cast<const std::uint8_t*>(data->GetPointer());
        std::vector<std::uint8_t> copy(bytes, bytes + buffer.GetStride() * buffer.GetVertexCount());
        data->Unlock();
        return copy;
    }

    static std::vector<std::uint32_t> Indices(IndexBuffer& buffer)
    {
        const bool wide = buffer.GetFormat() == D3DFMT_INDEX32;
        buffer.Lock(0, 0, 0);
        const auto* bytes = static_cast<const std::uint8_t*>(buffer.GetLockedPointer());
        std::vector<std::uint32_t> indices;
        for (std::int32_t i = 0; i < buffer.GetIndexCount(); ++i)
        {
            std::uint32_t index = 0;
            std::memcpy(&index, bytes + i * (wide ? 4 : 2), wide ? 4 : 2);
            indices.push_back(index);
        }
        buffer.Unlock();
        return indices;
    }

    std::vector<MeshGroup*> m_groups;
    std::vector<Description> m_descriptions;
    std::string m_refusedMaterial;

private:
    bool Assemble(const Description& description, ShaderMaterial*& material, Shader*& shader)
    {
        m_descriptions.push_back(description);
        if (m_refusedMaterial == description.materialName.GetCString())
            return false;
        material = new ShaderMaterial(description.materialName);
        material->AddReference();
        m_materials.push_back(material);
        shader = Manager().GetShader(*static_cast<const String*>(description.maps.front().value.GetValue()));
        return true;
    }

    std::vector<ShaderMaterial*> m_materials;
    MaterialShaderAssembly::Callback m_callback{this, &ModelImageFixture::Assemble};
};
