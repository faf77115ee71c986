/*
 * Builds one complete sample file tree in the constructor, from fixed values that a test can
 * compute again. Records are made from the inside out: skeleton, material, vertices and topology
 * come first, then the mesh and model that refer to them, then curve, track, track group and
 * animation. The root is made first but gets its lists last, once every listed record exists.
 * Options supplies the section mapping that goes with this tree, so the root and the options are
 * meant to be passed to the writer together.
 */
#include "tools/modelwriter/SampleModelTree.h"

#include "modelfile/schema/CurveRecordType.h"
#include "modelfile/schema/FileInfoType.h"
#include "modelfile/types/MemberSizes.h"
#include "modelfile/types/ScalarTypes.h"
#include "modelfile/types/TransformRecord.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstring>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
constexpr std::int32_t RigidVertexSection = 1;
constexpr std::int32_t RigidIndexSection = 2;

void SetTransform(TreeBuilder& tree, unsigned char* record, const DataTypeMember* type, const char* name,
                  const gr2_transform& transform)
{
    tree.SetBytes(record, type, name, &transform, sizeof(transform));
}

// One vertex of a wavy grid, with every field set from its index.
void FillVertex(unsigned char* vertex, std::int32_t index)
{
    // The grid is 16 vertices wide and its height repeats every three vertices: index 17 lands at
    // (1, 1, 0.5), as 17 % 3 is 2.
    const float position[3] = {static_cast<float>(index % 16), static_cast<float>(index / 16), 0.25f * static_cast<float>(index % 3)};
    // The middle component starts at the lowest normalized value and rises with the index, so
    // index 17 gives -32750.
    const std::int16_t normal[3] = {0, static_cast<std::int16_t>(-32767 + index), 32767};
    // The third bone index is the low byte of the vertex index, so it starts again from 0 at
    // vertex 256. The weights below add up to 255, the full range of a byte.
    const std::uint8_t boneIndices[4] = {0, 1, static_cast<std::uint8_t>(index), 0xFE};
    const std::uint8_t boneWeights[4] = {200, 55, 0, 0};
    const float uv[2] = {0.5f * static_cast<float>(index), -1.5f};
    std::size_t at = 0;
    // Fields are packed back to back in the member order of SampleVertexType, at offsets 0, 12,
    // 18, 22 and 26, for 34 bytes in all. Reordering the members there means reordering this list.
    // Only the first pair spells out its type; the others take it from there.
    for (const auto& [bytes, size] : {std::pair<const void*, std::size_t>{position, sizeof(position)},
                                      {normal, sizeof(normal)}, {boneIndices, sizeof(boneIndices)},
                                      {boneWeights, sizeof(boneWeights)}, {uv, sizeof(uv)}})
    {
        std::memcpy(vertex + at, bytes, size);
        at += size;
    }
}
} // namespace

const DataTypeMember SampleVertexType[] = {
    {Real32Member, "Position", nullptr, 3},        {BinormalInt16Member, "Normal", nullptr, 3},
    {UInt8Member, "BoneIndices", nullptr, 4},      {NormalUInt8Member, "BoneWeights", nullptr, 4},
    {Real32Member, "TextureCoordinates", nullptr, 2}, {},
};

// Byte, 16-bit and pointer members are mixed on purpose of layout: the first three fill four
// bytes, and the empty entry ends the list.
const DataTypeMember SampleCurveType[] = {
    {UInt8Member, "Format"},
    {UInt8Member, "Degree"},
    {UInt16Member, "Padding"},
    {ReferenceToArrayMember, "Knots", Real32Type},
    {ReferenceToArrayMember, "Controls", Real32Type},
    {},
};

// The tree sits behind a unique_ptr, and the members below are plain pointers into it. They are
// valid only as long as the tree lives.
SampleModelTree::SampleModelTree(std::int32_t vertexCount)
    : m_tree(std::make_unique<TreeBuilder>()), m_vertexCount(vertexCount)
{
    TreeBuilder& tree = *m_tree;
    m_root = tree.Add(FileInfoType);
    unsigned char* artTool = tree.Add(ArtToolInfoType);
    tree.SetString(artTool, ArtToolInfoType, "FromArtToolName", "Modeller");
    tree.SetInt32(artTool, ArtToolInfoType, "ArtToolMajorRevision", 9);
    tree.SetReal32(artTool, ArtToolInfoType, "UnitsPerMeter", {100.0f});
    tree.SetReal32(artTool, ArtToolInfoType, "UpVector", {0.0f, 0.0f, 1.0f});
    tree.SetReference(m_root, FileInfoType, "ArtToolInfo", artTool);
    tree.SetString(m_root, FileInfoType, "FromFileName", "chair.max");

    m_skeleton = tree.Add(SkeletonType);
    m_bones = tree.AddArray(BoneType, 2);
    const std::size_t boneSize = static_cast<std::size_t>(GetTotalObjectSize(BoneType));
    // The second bone lies one record size behind the first.
    unsigned char* seat = m_bones + boneSize;
    tree.SetString(m_skeleton, SkeletonType, "Name", "Chair");
    tree.SetArray(m_skeleton, SkeletonType, "Bones", m_bones, 2);
    tree.SetInt32(m_skeleton, SkeletonType, "LODType", 1);
    tree.SetString(m_bones, BoneType, "Name", "Root");
    // Parents are positions in the bone array: -1 marks the root, and the seat's 0 points at it.
    tree.SetInt32(m_bones, BoneType, "ParentIndex", -1);
    SetTransform(tree, m_bones, BoneType, "Transform", IdentityTransform);
    tree.SetString(seat, BoneType, "Name", "Seat");
    tree.SetInt32(seat, BoneType, "ParentIndex", 0);
    // The flags name position and orientation only, and the last nine values are an identity
    // matrix. The orientation has unit length, since its two equal parts square to 0.5 each.
    SetTransform(tree, seat, BoneType, "Transform",
                 {HasPosition | HasOrientation, {0, 0.5f, 1}, {0, 0, 0.70710677f, 0.70710677f}, {1, 0, 0, 0, 1, 0, 0, 0, 1}});
    tree.SetReal32(seat, BoneType, "LODError", {0.125f});

    unsigned char* material = tree.Add(MaterialType);
    tree.SetString(material, MaterialType, "Name", "Wood");

    m_vertices = tree.AddArray(SampleVertexType, vertexCount);
    const std::size_t vertexSize = static_cast<std::size_t>(GetTotalObjectSize(SampleVertexType));
    for (std::int32_t index = 0; index < vertexCount; ++index)
        FillVertex(m_vertices + static_cast<std::size_t>(index) * vertexSize, index);
    unsigned char* vertexData = tree.Add(VertexDataType);
    tree.SetVariantArray(vertexData, VertexDataType, "Vertices", SampleVertexType, m_vertices, vertexCount);

    m_topology = tree.Add(TriTopologyType);
    // A single record serves as an array of one, here and for the bindings and the track below.
    unsigned char* group = tree.Add(TriMaterialGroupType);
    tree.SetInt32(group, TriMaterialGroupType, "TriCount", 2);
    tree.SetArray(m_topology, TriTopologyType, "Groups", group, 1);
    std::vector<std::int16_t> indices16;
    // Steps of 7 wrapped by the vertex count keep every index in range. Four vertices give 1, 0,
    // 3, 2, 1, 0.
    for (std::int32_t index = 0; index < 6; ++index)
        indices16.push_back(static_cast<std::int16_t>((index * 7 + 1) % vertexCount));
    tree.SetArray(m_topology, TriTopologyType, "Indices16", tree.AddBytes(indices16.data(), indices16.size() * 2), 6);
    // These indices are fixed whatever the vertex count, and they reach vertex 3, so the mesh
    // needs at least four vertices. Both lists hold six entries, matching the group's two
    // triangles.
    tree.SetArray(m_topology, TriTopologyType, "Indices", tree.AddValues<std::int32_t>({0, 1, 2, 2, 1, 3}), 6);

    unsigned char* mesh = tree.Add(MeshType);
    unsigned char* binding = tree.Add(MaterialBindingType);
    tree.SetReference(binding, MaterialBindingType, "Material", material);
    tree.SetString(mesh, MeshType, "Name", "ChairMesh");
    tree.SetReference(mesh, MeshType, "PrimaryVertexData", vertexData);
    tree.SetReference(mesh, MeshType, "PrimaryTopology", m_topology);
    tree.SetArray(mesh, MeshType, "MaterialBindings", binding, 1);

    unsigned char* model = tree.Add(ModelType);
    unsigned char* meshBinding = tree.Add(ModelMeshBindingType);
    tree.SetReference(meshBinding, ModelMeshBindingType, "Mesh", mesh);
    tree.SetString(model, ModelType, "Name", "Chair");
    tree.SetReference(model, ModelType, "Skeleton", m_skeleton);
    SetTransform(tree, model, ModelType, "InitialPlacement", IdentityTransform);
    tree.SetArray(model, ModelType, "MeshBindings", meshBinding, 1);

    m_curve = tree.Add(SampleCurveType);
    // One write covers two neighbouring byte members: Format becomes 2 and Degree, right behind
    // it, becomes 3.
    const std::uint8_t format[2] = {2, 3};
    tree.SetBytes(m_curve, SampleCurveType, "Format", format, sizeof(format));
    // The two bytes differ, so a missing byte swap shows: swapped, the value reads 0xEFBE.
    const std::uint16_t padding = 0xBEEF;
    tree.SetBytes(m_curve, SampleCurveType, "Padding", &padding, sizeof(padding));
    tree.SetArray(m_curve, SampleCurveType, "Knots", tree.AddValues({0.0f, 1.0f}), 2);
    // Eight values over two knots make four per knot. Both groups have unit length, the second
    // because 0.36 + 0.64 = 1.
    tree.SetArray(m_curve, SampleCurveType, "Controls", tree.AddValues({0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.6f, 0.8f}), 8);
    unsigned char* track = tree.Add(TransformTrackType);
    tree.SetString(track, TransformTrackType, "Name", "Seat");
    // The curve is a record embedded in the track, so its address inside the track is passed as a
    // Curve2Type record, and the variant is set on that record's data member.
    tree.SetVariant(tree.MemberAddress(track, TransformTrackType, "OrientationCurve"), Curve2Type, CurveDataMemberName,
                    SampleCurveType, m_curve);
    unsigned char* trackGroup = tree.Add(TrackGroupType);
    tree.SetString(trackGroup, TrackGroupType, "Name", "Chair");
    tree.SetArray(trackGroup, TrackGroupType, "TransformTracks", track, 1);
    SetTransform(tree, trackGroup, TrackGroupType, "InitialPlacement", IdentityTransform);
    unsigned char* animation = tree.Add(AnimationType);
    tree.SetString(animation, AnimationType, "Name", "Rock");
    tree.SetReal32(animation, AnimationType, "Duration", {2.0f});
    tree.SetReal32(animation, AnimationType, "TimeStep", {1.0f / 30.0f});
    tree.SetReferenceArray(animation, AnimationType, "TrackGroups", {trackGroup});

    tree.SetReferenceArray(m_root, FileInfoType, "Skeletons", {m_skeleton});
    tree.SetReferenceArray(m_root, FileInfoType, "Materials", {material});
    tree.SetReferenceArray(m_root, FileInfoType, "VertexDatas", {vertexData});
    tree.SetReferenceArray(m_root, FileInfoType, "TriTopologies", {m_topology});
    tree.SetReferenceArray(m_root, FileInfoType, "Meshes", {mesh});
    tree.SetReferenceArray(m_root, FileInfoType, "Models", {model});
    // The track group is reachable both from here and through the animation, as the same record.
    tree.SetReferenceArray(m_root, FileInfoType, "TrackGroups", {trackGroup});
    tree.SetReferenceArray(m_root, FileInfoType, "Animations", {animation});
}

const DataTypeMember* SampleModelTree::RootType() const
{
    return FileInfoType;
}

ContainerWriterOptions SampleModelTree::Options() const
{
    ContainerWriterOptions options;
    // Types are matched by address, so the vertex array must have been set with this very
    // SampleVertexType object. Types not named here have no mapping and follow the object that
    // first points at them.
    options.sectionOfType = {{SampleVertexType, RigidVertexSection}, {Int16Type, RigidIndexSection}};
    return options;
}
