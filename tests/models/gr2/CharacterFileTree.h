#pragma once

#include "modelfile/schema/FileInfoType.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/codec/PackedBlockWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <cstdint>
#include <string>
#include <vector>

// A character's model file as the exporters write it, names with namespace prefixes included: the
// skeleton "ns:Rig" with the bones "ns:Hip", "a:b:Spine" and "Head", the model "ns:Hans", the animation
// "ns:Walk" with the track group "ns:Hans" (named after its model) animating "ns:Hip", and the mesh
// "ns:Body" bound to "ns:Hip" with the material "mat:Skin". Bytes come in each kind of model file the
// resource manager reads, the way the game's files are stored (32-bit pointers).
//
//   folder.WriteFile("Models/Hans.gr2z", BytesAsText(CharacterFileTree().Bytes(".gr2z")));
class CharacterFileTree
{
public:
    // A head parent other than 1 (an earlier bone) makes the skeleton damaged.
    explicit CharacterFileTree(std::int32_t headParent = 1)
    {
        using animation_fixtures::TrackSpec;
        anim::skeleton* rig =
            m_records.Skeleton({{"ns:Hip", -1}, {"a:b:Spine", 0}, {"Head", headParent}}, anim::NoSkeletonLOD, "ns:Rig");
        anim::model* hans = m_records.Model(rig, "ns:Hans");
        anim::track_group* group = m_records.Group("ns:Hans", {TrackSpec{"ns:Hip"}});
        anim::animation* walk = m_records.Animation("ns:Walk", {group});
        m_root = m_records.FileRoot({rig}, {hans}, {walk});

        MeshTreeWriter meshes(m_records.Tree());
        MeshSpec body;
        body.name = "ns:Body";
        body.vertexType = SampleVertexType;
        body.vertexCount = 3;
        body.vertices.assign(static_cast<std::size_t>(MeshTreeWriter::VertexSize(SampleVertexType) * body.vertexCount), 0);
        body.indices16 = {0, 1, 2};
        body.materials = {"mat:Skin"};
        body.boneNames = {"ns:Hip"};
        meshes.BindMeshes(reinterpret_cast<unsigned char*>(hans), {meshes.Mesh(body)});
        meshes.ListInRoot(m_root);
    }

    // A model file with that many sections.
    std::vector<std::uint8_t> Container(std::int32_t sectionCount = 8) const
    {
        ContainerWriterOptions options;
        options.pointerWidth = modelfile::PointerWidth32;
        options.sectionCount = sectionCount;
        return WriteContainer(modelfile::FileInfoType, m_root, options);
    }

    // The bytes of a file with the extension (".gr2", ".gr2z", ".grr" or ".grrz").
    std::vector<std::uint8_t> Bytes(const std::string& extension) const
    {
        const bool raw = extension.rfind(".grr", 0) == 0;
        const bool packed = extension.back() == 'z';
        std::vector<std::uint8_t> bytes = raw ? WriteRawImage(modelfile::FileInfoType, m_root) : Container();
        return packed ? WritePackedBlock(bytes) : bytes;
    }

private:
    animation_fixtures::AnimationRecordFixture m_records;
    unsigned char* m_root = nullptr;
};

inline std::string BytesAsText(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}
