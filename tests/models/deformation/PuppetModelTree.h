#pragma once

#include "animation/records/MeshRecords.h"
#include "animation/skinning/VertexLayouts.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/DataTypeMember.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

// Model-file trees of skinned characters for the deformation tests, fuzz seeds and benchmarks, written
// with the project's mesh writer.
namespace puppet_fixtures
{
inline constexpr float Quarter = 0.70710678f;

// Position, four weights, four bone indices, normal and binormal: a layout with binormals but without
// tangents.
inline const modelfile::DataTypeMember PositionNormalBinormalType[] = {
    {modelfile::Real32Member, "Position", nullptr, 3},  {modelfile::NormalUInt8Member, "BoneWeights", nullptr, 4},
    {modelfile::UInt8Member, "BoneIndices", nullptr, 4}, {modelfile::Real32Member, "Normal", nullptr, 3},
    {modelfile::Real32Member, "Binormal", nullptr, 3},   {modelfile::EndMember, nullptr, nullptr, 0},
};

// Vertex records built member by member in the record's order.
class VertexBytes
{
public:
    VertexBytes& Floats(std::vector<float> values)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(values.data());
        m_bytes.insert(m_bytes.end(), bytes, bytes + values.size() * sizeof(float));
        return *this;
    }
    VertexBytes& Bytes(std::vector<std::uint8_t> values)
    {
        m_bytes.insert(m_bytes.end(), values.begin(), values.end());
        return *this;
    }
    // A vertex of vertex_layouts::P_W4_I4_N_Tg_UV bound wholly to one bone binding.
    VertexBytes& SkinVertex(std::vector<float> position, std::uint8_t boneIndex, std::vector<float> normal,
                            std::vector<float> tangent)
    {
        return Floats(std::move(position))
            .Bytes({255, 0, 0, 0})
            .Bytes({boneIndex, 0, 0, 0})
            .Floats(std::move(normal))
            .Floats(std::move(tangent))
            .Floats({0.25f, 0.5f});
    }
    const std::vector<std::uint8_t>& Get() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

inline MeshSpec SkinnedMeshOf(const std::string& name, const modelfile::DataTypeMember* vertexType, const VertexBytes& vertices,
                            std::vector<std::string> bones)
{
    MeshSpec description;
    description.name = name;
    description.vertexType = vertexType;
    description.vertices = vertices.Get();
    description.vertexCount =
        static_cast<std::int32_t>(vertices.Get().size()) / MeshTreeWriter::VertexSize(vertexType);
    for (std::int32_t v = 0; v + 2 < description.vertexCount; v += 3)
        description.indices16.insert(description.indices16.end(), {static_cast<std::uint16_t>(v),
                                                                    static_cast<std::uint16_t>(v + 1),
                                                                    static_cast<std::uint16_t>(v + 2)});
    if (description.indices16.empty())
        description.indices16 = {0, 0, 0};
    description.materials = {"Cloth"};
    description.boneNames = std::move(bones);
    return description;
}

inline void SetBindingBox(animation_fixtures::AnimationRecordFixture& records, unsigned char* meshRecord,
                          std::int32_t binding, std::initializer_list<float> minimum,
                          std::initializer_list<float> maximum)
{
    auto* entry = reinterpret_cast<unsigned char*>(&reinterpret_cast<anim::mesh*>(meshRecord)->BoneBindings[binding]);
    records.Tree().SetReal32(entry, modelfile::BoneBindingType, "OBBMin", minimum);
    records.Tree().SetReal32(entry, modelfile::BoneBindingType, "OBBMax", maximum);
}

// The model "Puppet", placed 2 up z, on the skeleton Root (at the origin) and Arm (1 up y), bound to:
// - "Skin" (P W4 I4 N Tg UV on Root and Arm): vertex 0 at the origin on Root, vertex 1 at (1, 1, 0) on Arm,
//   vertex 2 at (1, 1, 0) naming bone binding 7 of 2; normals (1, 0, 0), tangents (0, 1, 0);
// - "Crossed" (P W4 I4 N Bn on Root and Arm): three vertices at (1, 1, 0) on Arm, normals and binormals
//   (1, 0, 0);
// - "Badge" (rigid on Arm, box (0, 0, 0) to (1, 1, 1)) and "Lost" (rigid on a bone the skeleton lacks);
// - "Packed" (the sample vertex record, whose 16-bit normals no deformer reads, on Root and Arm).
inline unsigned char* PuppetTree(animation_fixtures::AnimationRecordFixture& records)
{
    using animation_fixtures::MakeTransform;
    anim::skeleton* rig = records.Skeleton({{"Root", -1, MakeTransform({0, 0, 0}, {0, 0, 0, 1})},
                                      {"Arm", 0, MakeTransform({0, 1, 0}, {0, 0, 0, 1})}});
    anim::model* puppet = records.Model(rig, "Puppet");
    const modelfile::gr2_transform placement = MakeTransform({0, 0, 2}, {0, 0, 0, 1});
    records.Tree().SetBytes(reinterpret_cast<unsigned char*>(puppet), modelfile::ModelType, "InitialPlacement", &placement,
                            sizeof(placement));
    unsigned char* root = records.FileRoot({rig}, {puppet}, {});

    MeshTreeWriter meshes(records.Tree());
    VertexBytes skin;
    skin.SkinVertex({0, 0, 0}, 0, {1, 0, 0}, {0, 1, 0})
        .SkinVertex({1, 1, 0}, 1, {1, 0, 0}, {0, 1, 0})
        .SkinVertex({1, 1, 0}, 7, {1, 0, 0}, {0, 1, 0});
    unsigned char* skinMesh = meshes.Mesh(SkinnedMeshOf("Skin", anim::vertex_layouts::P_W4_I4_N_Tg_UV, skin, {"Root", "Arm"}));
    SetBindingBox(records, skinMesh, 0, {-1, -1, -1}, {1, 1, 1});
    SetBindingBox(records, skinMesh, 1, {0, 0, 0}, {1, 1, 1});

    VertexBytes crossed;
    for (int v = 0; v < 3; ++v)
        crossed.Floats({1, 1, 0}).Bytes({255, 0, 0, 0}).Bytes({1, 0, 0, 0}).Floats({1, 0, 0}).Floats({1, 0, 0});
    unsigned char* crossedMesh =
        meshes.Mesh(SkinnedMeshOf("Crossed", PositionNormalBinormalType, crossed, {"Root", "Arm"}));

    VertexBytes zeros;
    zeros.Bytes(std::vector<std::uint8_t>(static_cast<std::size_t>(MeshTreeWriter::VertexSize(SampleVertexType) * 3), 0));
    unsigned char* badge = meshes.Mesh(SkinnedMeshOf("Badge", SampleVertexType, zeros, {"Arm"}));
    SetBindingBox(records, badge, 0, {0, 0, 0}, {1, 1, 1});
    unsigned char* lost = meshes.Mesh(SkinnedMeshOf("Lost", SampleVertexType, zeros, {"Missing"}));
    unsigned char* packed = meshes.Mesh(SkinnedMeshOf("Packed", SampleVertexType, zeros, {"Root", "Arm"}));

    meshes.BindMeshes(reinterpret_cast<unsigned char*>(puppet), {skinMesh, crossedMesh, badge, lost, packed});
    meshes.ListInRoot(root);
    return root;
}

// A character of a chain of boneCount bones (each 0.1 up y from its parent) and one mesh "Body" of
// vertexCount vertices of vertex_layouts::P_W4_I4_N_Tg_UV, each weighted over four neighbouring bones.
inline unsigned char* CrowdCharacterTree(animation_fixtures::AnimationRecordFixture& records, std::int32_t boneCount,
                                         std::int32_t vertexCount)
{
    std::vector<animation_fixtures::BoneSpec> bones;
    std::vector<std::string> names;
    for (std::int32_t b = 0; b < boneCount; ++b)
    {
        names.push_back("Bone" + std::to_string(b));
        bones.push_back({names.back(), b - 1,
                         animation_fixtures::MakeTransform({0, b == 0 ? 0.0f : 0.1f, 0}, {0, 0, 0, 1})});
    }
    anim::skeleton* rig = records.Skeleton(bones);
    anim::model* character = records.Model(rig, "Character");
    unsigned char* root = records.FileRoot({rig}, {character}, {});

    VertexBytes vertices;
    for (std::int32_t v = 0; v < vertexCount; ++v)
    {
        const auto first = static_cast<std::uint8_t>(v % (boneCount > 3 ? boneCount - 3 : 1));
        const float height = 0.1f * static_cast<float>(first);
        vertices.Floats({0.05f * static_cast<float>(v % 7), height, 0.05f * static_cast<float>(v % 5)})
            .Bytes({128, 64, 32, 31})
            .Bytes({first, static_cast<std::uint8_t>(first + 1), static_cast<std::uint8_t>(first + 2),
                    static_cast<std::uint8_t>(first + 3)})
            .Floats({0, 0, 1})
            .Floats({1, 0, 0})
            .Floats({0.5f, 0.5f});
    }
    MeshTreeWriter meshes(records.Tree());
    unsigned char* body = meshes.Mesh(SkinnedMeshOf("Body", anim::vertex_layouts::P_W4_I4_N_Tg_UV, vertices, names));
    meshes.BindMeshes(reinterpret_cast<unsigned char*>(character), {body});
    meshes.ListInRoot(root);
    return root;
}
} // namespace puppet_fixtures
