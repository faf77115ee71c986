#pragma once

#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/TreeBuilder.h"

#include <cstdint>
#include <memory>

// A small model file's tree in the built-in layout, for tests, fuzz seeds, benchmarks and sample data:
// a chair with a two-bone skeleton, a mesh with four vertices of a mixed vertex record (floats, bytes
// and 16-bit values, so the file needs a marshalling entry), a topology with 32-bit and 16-bit indices,
// a material, a model, and an animation whose track group has one transform track with a curve of a
// mixed curve record. The vertices are mapped to the rigid vertex section and the 16-bit indices to the
// rigid index section; everything else goes to the main section. A vertex count asks for larger meshes
// (benchmarks).
//
//   SampleModelTree sample;
//   std::vector<std::uint8_t> file = WriteContainer(sample.RootType(), sample.Root(), sample.Options());

// The vertex record of the sample mesh: Position Real32[3], Normal BinormalInt16[3], BoneIndices
// UInt8[4], BoneWeights NormalUInt8[4], TextureCoordinates Real32[2].
extern const modelfile::DataTypeMember SampleVertexType[];
// The curve record of the sample track: Format UInt8, Degree UInt8, Padding UInt16, Knots and Controls
// ReferenceToArray of Real32.
extern const modelfile::DataTypeMember SampleCurveType[];

class SampleModelTree
{
public:
    static constexpr std::int32_t DefaultVertexCount = 4;
    explicit SampleModelTree(std::int32_t vertexCount = DefaultVertexCount);

    const modelfile::DataTypeMember* RootType() const;
    unsigned char* Root() const { return m_root; }
    // Writer options with the sample's section mapping (64-bit little-endian, plain sections).
    ContainerWriterOptions Options() const;

    // Records of the tree, for checks.
    unsigned char* Skeleton() const { return m_skeleton; }
    unsigned char* Bones() const { return m_bones; }
    unsigned char* Vertices() const { return m_vertices; }
    std::int32_t VertexCount() const { return m_vertexCount; }
    unsigned char* Topology() const { return m_topology; }
    unsigned char* Curve() const { return m_curve; }
    TreeBuilder& Builder() { return *m_tree; }

private:
    std::unique_ptr<TreeBuilder> m_tree;
    std::int32_t m_vertexCount;
    unsigned char* m_root = nullptr;
    unsigned char* m_skeleton = nullptr;
    unsigned char* m_bones = nullptr;
    unsigned char* m_vertices = nullptr;
    unsigned char* m_topology = nullptr;
    unsigned char* m_curve = nullptr;
};
