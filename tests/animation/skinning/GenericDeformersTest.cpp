/*
 * Checks the portable skinning routines against results worked out by hand. Vertices are packed
 * byte by byte, matrices are laid end to end in one float buffer, and each routine is called
 * straight from its table row without a lookup. Arguments therefore have to agree with the row's
 * layouts: vertex count, tail words and both strides are passed by hand. The cases cover blending,
 * bone indices, rigid meshes, copied tails and the pass that reorders texture coordinates.
 */
#include "animation/skinning/GenericDeformers.h"

#include "tests/animation/skinning/SkinningFixtures.h"
#include "tests/modelfile/runtime/CapturedRuntimeLog.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace anim;
using namespace modelfile;

using namespace skinning_fixtures;

namespace
{
using DeformMatrix = std::array<float, DeformMatrixFloats>;

DeformMatrix Translation(float x, float y, float z)
{
    // The movement sits in elements 12 to 14, so positions are multiplied as row vectors.
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
}

// Scale by s on every axis, then move by (x, y, z).
DeformMatrix ScaleThenMove(float s, float x, float y, float z)
{
    return {s, 0, 0, 0, 0, s, 0, 0, 0, 0, s, 0, x, y, z, 1};
}

std::vector<float> Buffer(const std::vector<DeformMatrix>& matrices)
{
    // Matrix i starts at i times DeformMatrixFloats, which is how a bone number reaches its
    // matrix.
    std::vector<float> buffer;
    for (const DeformMatrix& m : matrices)
        buffer.insert(buffer.end(), m.begin(), m.end());
    return buffer;
}

const gr2_deformer_entry& RowOf(GenericDeformerRow row)
{
    return GenericDeformerRows()[row];
}

std::vector<float> Floats(const std::vector<unsigned char>& bytes, std::size_t count)
{
    std::vector<float> floats(count);
    // Copying the bytes avoids reading them through a float pointer. The byte buffer must hold at
    // least four times count bytes.
    std::memcpy(floats.data(), bytes.data(), count * sizeof(float));
    return floats;
}
} // namespace

TEST(GenericDeformers, WeightBytesWeighTheMatricesWithoutRenormalising)
{
    // A weight byte counts as its value over 255. With 128 and 127 the sum is exactly 1 and x
    // becomes about 14.98; with 100 and 100 the weights add up to only 200/255, and x stays at
    // about 11.76.
    struct WeightCase
    {
        unsigned char w0, w1;
        float expectedX;
    };
    // Bone 0 moves by x = 10, bone 1 by x = 20; the position is the origin.
    const WeightCase cases[] = {
        {255, 0, 10.0f},
        {128, 127, 128.0f / 255.0f * 10.0f + 127.0f / 255.0f * 20.0f},
        {100, 100, 100.0f / 255.0f * 10.0f + 100.0f / 255.0f * 20.0f},
    };
    const std::vector<float> matrices = Buffer({Translation(10, 0, 0), Translation(20, 0, 0)});
    const std::int32_t boneMap[] = {0, 1};
    for (const WeightCase& c : cases)
    {
        // Two weight bytes are followed by two bone indices, 0 and 1, giving a source vertex of 12
        // + 4 + 12 = 28 bytes.
        const VertexWriter vertex = VertexWriter().Floats({0, 0, 0}).Bytes({c.w0, c.w1, 0, 1}).Floats({1, 0, 0});
        std::vector<unsigned char> out(24);
        RowOf(GenericRowTwoBonesNormal).DeformIndexed(1, vertex.Data().data(), out.data(), boneMap, matrices.data(), 0, 28, 24);
        EXPECT_FLOAT_EQ(FloatAt(out.data(), 0), c.expectedX) << int(c.w0) << " " << int(c.w1);
        // The normal starts at byte 12. Its length shrinks with the sum of the weights, to about
        // 0.784 for 100 and 100.
        EXPECT_FLOAT_EQ(FloatAt(out.data(), 12), (c.w0 + c.w1) / 255.0f) << "the normal is not renormalised";
    }
}

TEST(GenericDeformers, FourBonesWithOneMatrixScaleItsWholeTransform)
{
    const std::vector<float> matrices = Buffer({ScaleThenMove(2, 1, 2, 3), Translation(50, 50, 50)});
    // Vertex bones 0 and 1 both map to matrix 0 and carry all the weight; bones 2 and 3 map to the
    // move by 50 with weight 0, so that must not show.
    const std::int32_t boneMap[] = {0, 0, 1, 1};
    const VertexWriter vertex =
        VertexWriter().Floats({1, 1, 1}).Bytes({100, 100, 0, 0}).Bytes({0, 1, 2, 3}).Floats({0, 1, 0});
    std::vector<unsigned char> out(24);
    RowOf(GenericRowFourBonesNormal).DeformIndexed(1, vertex.Data().data(), out.data(), boneMap, matrices.data(), 0, 32, 24);
    const float share = 200.0f / 255.0f;
    const std::vector<float> result = Floats(out, 6);
    // Matrix 0 takes (1, 1, 1) to 2 + 1, 2 + 2 and 2 + 3, and the normal's y to 2. Everything is
    // then scaled by the weight sum of 200/255, normal included.
    const float expected[] = {3 * share, 4 * share, 5 * share, 0, 2 * share, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(result[i], expected[i], 1e-5f) << i;
}

TEST(GenericDeformers, OneBoneIndexIsTheWholeWord)
{
    std::vector<DeformMatrix> matrices(302, Translation(0, 0, 0));
    matrices[301] = Translation(7, 8, 9);
    std::vector<std::int32_t> boneMap(301, 0);
    // Bone 300 does not fit in a byte. Reading just the low byte would give 44, whose map entry
    // leads to a matrix that moves nothing, and the result would stay (1, 2, 3) instead of (8, 10,
    // 12).
    boneMap[300] = 301;
    const std::vector<float> buffer = Buffer(matrices);
    const VertexWriter vertex = VertexWriter().Floats({1, 2, 3}).Index(300).Floats({0, 0, 1});
    std::vector<unsigned char> out(24);
    RowOf(GenericRowOneBoneNormal).DeformIndexed(1, vertex.Data().data(), out.data(), boneMap.data(), buffer.data(), 0, 28, 24);
    EXPECT_EQ(Floats(out, 6), (std::vector<float>{8, 10, 12, 0, 0, 1}));
}

TEST(GenericDeformers, RigidRoutinesUseOneMatrixForEveryVertex)
{
    const std::vector<float> buffer = Buffer({Translation(1, 0, 0), Translation(2, 0, 0), Translation(3, 0, 0)});
    // The vertices hold only position and normal, with no bone data, so the matrix has to come
    // from the call.
    const VertexWriter vertices = VertexWriter().Floats({0, 0, 0, 0, 1, 0}).Floats({10, 0, 0, 1, 0, 0});
    std::vector<unsigned char> out(48);
    RowOf(GenericRowRigidNormal).DeformDirect(2, vertices.Data().data(), out.data(), buffer.data(), 0, 24, 24);
    EXPECT_EQ(Floats(out, 12), (std::vector<float>{1, 0, 0, 0, 1, 0, 11, 0, 0, 1, 0, 0}));
    // The direct call used the first matrix. Here the map's first entry selects matrix 2, so x
    // moves by 3: 0 becomes 3 and 10 becomes 13, while the normals ignore the movement.
    const std::int32_t boneMap[] = {2};
    RowOf(GenericRowRigidNormal).DeformIndexed(2, vertices.Data().data(), out.data(), boneMap, buffer.data(), 0, 24, 24);
    EXPECT_EQ(Floats(out, 12), (std::vector<float>{3, 0, 0, 0, 1, 0, 13, 0, 0, 1, 0, 0}));
}

TEST(GenericDeformers, TailsAreCopiedAndUnwrittenMembersKept)
{
    const std::vector<float> buffer = Buffer({Translation(1, 1, 1)});
    const std::int32_t boneMap[] = {0};
    // Four bones to P N Tg with the texture coordinates behind: a tail of 2 words at offsets 36 to 43.
    const VertexWriter skinned = VertexWriter()
                                     .Floats({0, 0, 0})
                                     .Bytes({255, 0, 0, 0, 0, 0, 0, 0})
                                     .Floats({1, 0, 0, 0, 1, 0, 0.25f, 0.75f});
    std::vector<unsigned char> out(44, 0);
    // The source tail starts at byte 44, behind position, weights, indices, normal and tangent,
    // and goes to byte 36 of the 44-byte destination.
    RowOf(GenericRowFourBonesNormalTangent).DeformIndexed(1, skinned.Data().data(), out.data(), boneMap, buffer.data(), 2, 52, 44);
    EXPECT_EQ(Floats(out, 11), (std::vector<float>{1, 1, 1, 1, 0, 0, 0, 1, 0, 0.25f, 0.75f}));

    // Two bones to P UV writes the position only.
    const VertexWriter textured = VertexWriter().Floats({0, 0, 0}).Bytes({255, 0, 0, 0}).Floats({0.5f, 0.5f});
    // The destination is filled beforehand with texture coordinates unlike the source's 0.5, so a
    // stray copy would show; only the three 9s may change.
    std::vector<unsigned char> kept = VertexWriter().Floats({9, 9, 9, 0.1f, 0.2f}).Data();
    RowOf(GenericRowTwoBonesPositionKeepingUV).DeformIndexed(1, textured.Data().data(), kept.data(), boneMap, buffer.data(), 0, 24, 20);
    EXPECT_EQ(Floats(kept, 5), (std::vector<float>{1, 1, 1, 0.1f, 0.2f}));
}

TEST(GenericDeformers, MoveTexCoordsBeforeTangent)
{
    std::vector<unsigned char> vertices =
        VertexWriter().Floats({0, 1, 2, 3, 4, 5, 61, 62, 63, 0.5f, 0.6f}).Floats({0, 1, 2, 3, 4, 5, 71, 72, 73, 0.7f, 0.8f}).Data();
    // The texture coordinates move from floats 9 and 10 to 6 and 7, and the tangent from 6 to 8 up
    // to 8 to 10. The ranges overlap at float 8: writing 61 there too early would destroy 63.
    MoveTexCoordsBeforeTangent(2, vertices.data(), 44);
    EXPECT_EQ(Floats(vertices, 22), (std::vector<float>{0, 1, 2, 3, 4, 5, 0.5f, 0.6f, 61, 62, 63,
                                                        0, 1, 2, 3, 4, 5, 0.7f, 0.8f, 71, 72, 73}));

    CapturedRuntimeLog log;
    // A null vertex pointer with a count of 1 must be reported by exactly one message.
    MoveTexCoordsBeforeTangent(1, nullptr, 44);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Parameter check failed. (Verbose logging disabled)"});
}
