#pragma once

#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector3.h"
#include "models/deformation/ModelMeshBinding.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/ModelData.h"
#include "models/meshes/Mesh.h"
#include "models/sampling/WorldPose.h"
#include "render/device/VertexBuffer.h"
#include "tests/models/deformation/PuppetModelTree.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/models/gr2/WrittenModelFile.h"
#include "tests/render/device/DeviceFixture.h"
#include "tools/modelwriter/ContainerWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The puppet's model file (PuppetModelTree.h) written to a temporary folder and loaded through the
// resource manager, with an open device, the conversion tables and a recording material assembly; the
// puppet's meshes are instantiated and bound on demand. Poses: the rest pose, and the arm turned a
// quarter about z around its joint (a vertex 1 along x from the joint goes 1 along y).
class PuppetFixture : public DeviceFixture
{
protected:
    static constexpr std::int32_t Root = 0;
    static constexpr std::int32_t Arm = 1;
    // Floats of one "Skin" vertex in the engine's buffer: position, normal, tangent, texture coordinates.
    static constexpr std::int32_t SkinFloats = 11;

    PuppetFixture() { Open(); }

    ModelData Model() const { return m_written.File()->GetModel(0); }
    // The text in quotes after "in" in the messages about the puppet's meshes: the loaded file's name.
    std::string InFile() const
    {
        std::string text = "' in '";
        text += m_written.File()->GetFileName().GetCString();
        text += "'";
        return text;
    }

    // The model's mesh of the name instantiated (vertex buffer laid out by the options) and bound.
    std::unique_ptr<ModelMeshBinding> Bind(const char* name, const MeshLoadOptions* options = nullptr)
    {
        const ModelData puppet = Model();
        for (std::int32_t m = 0; m < puppet.GetMeshCount(); ++m)
        {
            const MeshData source = puppet.GetMesh(m);
            if (std::strcmp(source.GetName(), name) != 0)
                continue;
            MaterialShaderAssembly::Description description;
            Mesh* mesh = source.Instantiate(description, options);
            auto binding = std::make_unique<ModelMeshBinding>(mesh, source, puppet, options);
            mesh->Release();
            return binding;
        }
        ADD_FAILURE() << "no mesh " << name;
        return nullptr;
    }

    // A world pose of the puppet (count 1, the caller's): the rest pose, or the arm turned.
    WorldPose* Pose(bool armTurned) const
    {
        auto* pose = new WorldPose(Model().GetBoneCount());
        pose->SetBoneMatrix(Root, Matrix4());
        Matrix4 arm = Matrix4::Translation(Vector3(0, 1, 0));
        if (armTurned)
            arm = arm * Matrix4::RotationAxis(Vector3(0, 0, 1), static_cast<float>(M_PI / 2));
        pose->SetBoneMatrix(Arm, arm);
        pose->BuildComposites(Model());
        return pose;
    }

    // The floats of every vertex in the buffer's current copy.
    static std::vector<float> ReadVertices(VertexBuffer& buffer)
    {
        VertexBuffer::Data* data = buffer.Lock(0, 0, D3DLOCK_READONLY);
        const auto* floats = static_cast<const float*>(data->GetPointer());
        std::vector<float> values(floats, floats + buffer.GetVertexCount() * buffer.GetStride() / sizeof(float));
        data->Unlock();
        return values;
    }

    // Member 0 is the position, 1 the normal, 2 the tangent (or binormal) of a vertex of that many floats.
    static Vector3 At(const std::vector<float>& values, std::int32_t vertex, std::int32_t member,
                      std::int32_t floatsPerVertex = SkinFloats)
    {
        const std::size_t first = static_cast<std::size_t>(vertex * floatsPerVertex + member * 3);
        return Vector3(values[first], values[first + 1], values[first + 2]);
    }

    static void ExpectNear(const Vector3& actual, const Vector3& expected)
    {
        EXPECT_NEAR(actual.x, expected.x, 1e-5f);
        EXPECT_NEAR(actual.y, expected.y, 1e-5f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }

    static std::vector<std::uint8_t> PuppetFileBytes()
    {
        animation_fixtures::AnimationRecordFixture records;
        return WriteContainer(modelfile::FileInfoType, puppet_fixtures::PuppetTree(records), ContainerWriterOptions());
    }

    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;
    WrittenModelFile m_written{"[PUPPET]", "Puppet.gr2", PuppetFileBytes()};
};
