/*
 * Drives the conversion of mesh vertices and indices into device buffers and compares the bytes
 * that arrive there with bytes built by hand. The parameterised tests write meshes to an animation
 * file, load it again and convert the meshes found through its root list, once per file format.
 * The plain tests hand member lists and arrays straight to the conversion to reach layouts, index
 * widths and lock failures. Expected bytes come from the same per-vertex values as the source, so
 * a dropped, moved or misread member shows as a difference. The conversion tables must be filled
 * before a test body runs, which the fixture sees to.
 */
#include "models/gr2/Gr2MeshBuffers.h"

#include "models/gr2/Gr2VertexLayout.h"

#include "animation/records/FileRootLists.h"
#include "foundation/diagnostics/Log.h"
#include "models/meshes/MeshLoadOptions.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "render/device/IndexBuffer.h"
#include "render/device/StridedArray.h"
#include "render/device/VertexBuffer.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/animation/AnimationFileFixture.h"
#include "tools/modelwriter/MeshTreeWriter.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace anim;

namespace
{
using animation_fixtures::AnimationFileFormat;

// Bone weights and indices between the drawn members; a 6-byte normal and a 3-byte colour have no sized
// copy of their own.
const DataTypeMember SkinnedVertex[] = {
    {Real32Member, "Position", nullptr, 3},          {NormalUInt8Member, "BoneWeights", nullptr, 4},
    {UInt8Member, "BoneIndices", nullptr, 4},        {BinormalInt16Member, "Normal", nullptr, 3},
    {UInt8Member, "DiffuseColor0", nullptr, 3},      {Real32Member, "TextureCoordinates0", nullptr, 2},
    {},
};
// Members are packed without padding, which gives 37 bytes, so most vertices start at an odd
// address and a copy that relies on alignment would not do.
constexpr std::int32_t SkinnedVertexSize = 12 + 4 + 4 + 6 + 3 + 8;
// The source size less the 8 bytes of weights and indices: 29.
constexpr std::int32_t DrawnVertexSize = 12 + 6 + 3 + 8;
// The index list in SkinnedMeshSpec goes up to 3, the last of these vertices.
constexpr std::int32_t SkinnedVertexCount = 4;

// Holds one vertex's drawn values. Its members are appended one by one because the struct itself
// is padded: color ends at byte 21 and uv starts at 24, so copying it whole would give 32 bytes
// instead of 29.
struct SkinnedValues
{
    float position[3];
    std::int16_t normal[3];
    std::uint8_t color[3];
    float uv[2];
};

// Gives each vertex its own values, so that a copy with a wrong stride or vertex order is noticed.
// For v = 2 the position is {2, 2.5, -2}, the normal {200, -3, -1002}, the color {12, 128, 255}
// and the uv {0.5, -1}. These floats are exact, so comparing bytes is sound.
SkinnedValues ValuesOf(std::int32_t v)
{
    const auto f = static_cast<float>(v);
    return {{f, f + 0.5f, -f},
            {static_cast<std::int16_t>(100 * v), -3, static_cast<std::int16_t>(-1000 - v)},
            {static_cast<std::uint8_t>(10 + v), 0x80, 0xFF},
            {0.25f * f, 1 - f}};
}

// Adds the object representation as it lies in memory, without padding between calls; the order of
// the calls is therefore the layout.
void Append(std::vector<std::uint8_t>& bytes, const void* value, std::size_t size)
{
    const auto* first = static_cast<const std::uint8_t*>(value);
    bytes.insert(bytes.end(), first, first + size);
}

// The source vertices with bone weights (0xAA) and bone indices (0xBB) around the drawn members.
std::vector<std::uint8_t> SkinnedVertexBytes()
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v = 0; v < SkinnedVertexCount; ++v)
    {
        const SkinnedValues values = ValuesOf(v);
        const std::uint8_t weights[4] = {0xAA, 0xAA, 0xAA, 0xAA};
        const std::uint8_t indices[4] = {0xBB, 0xBB, 0xBB, 0xBB};
        // The order and sizes here must match the SkinnedVertex member list, since the conversion
        // finds each member by the sizes before it: the normal starts at 12 + 4 + 4 = 20.
        Append(bytes, values.position, sizeof(values.position));
        Append(bytes, weights, sizeof(weights));
        Append(bytes, indices, sizeof(indices));
        Append(bytes, values.normal, sizeof(values.normal));
        Append(bytes, values.color, sizeof(values.color));
        Append(bytes, values.uv, sizeof(values.uv));
    }
    return bytes;
}

// What the vertex buffer holds: the drawn members only, in member order.
std::vector<std::uint8_t> DrawnVertexBytes()
{
    std::vector<std::uint8_t> bytes;
    for (std::int32_t v = 0; v < SkinnedVertexCount; ++v)
    {
        const SkinnedValues values = ValuesOf(v);
        // Same order as in SkinnedVertexBytes with weights and indices left out, which moves the
        // normal from byte 20 to byte 12. Four vertices give 116 bytes.
        Append(bytes, values.position, sizeof(values.position));
        Append(bytes, values.normal, sizeof(values.normal));
        Append(bytes, values.color, sizeof(values.color));
        Append(bytes, values.uv, sizeof(values.uv));
    }
    return bytes;
}

// The mesh the file tests start from, with 16-bit indices. A test that wants wide indices or none
// has to clear indices16 first, or the mesh would still carry these six.
MeshSpec SkinnedMeshSpec()
{
    MeshSpec description;
    description.name = "Arm";
    description.vertexType = SkinnedVertex;
    description.vertices = SkinnedVertexBytes();
    description.vertexCount = SkinnedVertexCount;
    description.indices16 = {0, 1, 2, 2, 1, 3};
    description.materials = {"Skin"};
    description.boneNames = {"Shoulder", "Elbow"};
    return description;
}

// The bytes of the buffer's current copy, then of the other one (double-buffered buffers).
std::vector<std::uint8_t> CurrentBytes(VertexBuffer& buffer)
{
    VertexBuffer::Data* data = buffer.Lock(0, 0, 0);
    // The bytes are copied while the lock is held, so the result stays usable after Unlock and
    // after the buffer is released or swapped.
    std::vector<std::uint8_t> bytes = data->GetDeviceBuffer().GetDeviceObject()->GetBytes();
    data->Unlock();
    return bytes;
}

// Returns a reference into the device object, not a copy: read it before the buffer is released.
const std::vector<std::uint8_t>& IndexBytes(const IndexBuffer& buffer)
{
    return buffer.GetDeviceBuffer().GetDeviceObject()->GetBytes();
}

// Opens the device for each test and keeps the conversion tables filled for as long as the test
// runs. Members are built before the constructor body and destroyed before the base, so the tables
// are there when Open runs and are emptied while the base fixture still exists.
class Gr2MeshBuffersTest : public DeviceFixture
{
protected:
    Gr2MeshBuffersTest() { Open(); }

    ConversionTablesScope m_tables;
};

// Separates the tests that go through a written file, and so repeat for each format, from those
// that need no file and run once.
class Gr2MeshFileBuffersTest : public Gr2MeshBuffersTest, public ::testing::WithParamInterface<AnimationFileFormat>
{
};
} // namespace

TEST_P(Gr2MeshFileBuffersTest, WrittenMeshBecomesBuffersWithoutBoneDataAndWithEveryElementSize)
{
    TreeBuilder tree;
    MeshTreeWriter meshes(tree);
    unsigned char* root = tree.Add(FileInfoType);
    meshes.Mesh(SkinnedMeshSpec());
    MeshSpec wideIndices = SkinnedMeshSpec();
    // Without this the mesh would have indices of both widths, and the test could not tell which
    // ones were converted.
    wideIndices.indices16.clear();
    wideIndices.indices32 = {3, 2, 1, 0, 2, 3};
    meshes.Mesh(wideIndices);
    MeshSpec noIndices = SkinnedMeshSpec();
    noIndices.indices16.clear();
    meshes.Mesh(noIndices);
    meshes.ListInRoot(root);
    animation_fixtures::LoadedAnimationFile file(animation_fixtures::WriteAnimationFile(GetParam(), root));
    ASSERT_TRUE(file.Loaded());
    const FileRootList list = GetFileRootList(file.Root(), "Meshes");
    // The meshes are taken by position below, in the order they were added: 0 has 16-bit indices,
    // 1 has 32-bit ones, 2 has none.
    ASSERT_EQ(list.count, 3);
    const void* mesh = list.At(0);

    const Gr2Api::MeshVertexArray vertices = Gr2Conversion::VerticesOf(mesh);
    ASSERT_EQ(vertices.count, SkinnedVertexCount);
    // The source size still counts the bone members (37), while the buffer's stride below does not
    // (29); the copy has to step through the two at different rates.
    EXPECT_EQ(Gr2Conversion::GetVertexSize(vertices.type), SkinnedVertexSize);
    VertexBuffer* vertexBuffer = Gr2Conversion::CreateVertexBuffer(vertices, false, nullptr);
    EXPECT_EQ(vertexBuffer->GetStride(), DrawnVertexSize);
    EXPECT_FALSE(vertexBuffer->GetElements().HasUsage(Gr2Conversion::BoneIndicesUsage));
    EXPECT_FALSE(vertexBuffer->GetElements().HasUsage(Gr2Conversion::BoneWeightsUsage));
    EXPECT_EQ(CurrentBytes(*vertexBuffer), DrawnVertexBytes());
    vertexBuffer->Release();

    IndexBuffer* indexBuffer = Gr2Conversion::CreateIndexBuffer(mesh, nullptr);
    ASSERT_NE(indexBuffer, nullptr);
    EXPECT_EQ(indexBuffer->GetFormat(), D3DFMT_INDEX16);
    // Refers to the buffer's own bytes, so the comparisons come before the Release.
    const std::vector<std::uint8_t>& indices = IndexBytes(*indexBuffer);
    const std::uint16_t expected[] = {0, 1, 2, 2, 1, 3};
    ASSERT_EQ(indices.size(), sizeof(expected));
    EXPECT_EQ(std::memcmp(indices.data(), expected, sizeof(expected)), 0);
    indexBuffer->Release();

    indexBuffer = Gr2Conversion::CreateIndexBuffer(list.At(1), nullptr);
    ASSERT_NE(indexBuffer, nullptr);
    // The width follows the mesh: these indices would all fit in 16 bits and still stay 32 bits
    // wide.
    EXPECT_EQ(indexBuffer->GetFormat(), D3DFMT_INDEX32);
    const std::int32_t expected32[] = {3, 2, 1, 0, 2, 3};
    ASSERT_EQ(IndexBytes(*indexBuffer).size(), sizeof(expected32));
    EXPECT_EQ(std::memcmp(IndexBytes(*indexBuffer).data(), expected32, sizeof(expected32)), 0);
    indexBuffer->Release();

    CapturedLog log;
    EXPECT_EQ(Gr2Conversion::CreateIndexBuffer(list.At(2), nullptr), nullptr);
    EXPECT_TRUE(log.Contains("the mesh has no indices"));
}

// Indices of either width land as 16-bit values in every other slot of an interleaved array, as many as
// it holds; the slots between keep their bytes.
TEST_P(Gr2MeshFileBuffersTest, MeshIndicesAreCopiedAsShortsIntoAStridedArray)
{
    TreeBuilder tree;
    MeshTreeWriter meshes(tree);
    unsigned char* root = tree.Add(FileInfoType);
    MeshSpec narrow = SkinnedMeshSpec();
    // 65535 is the largest value a short holds and must come through unchanged.
    narrow.indices16 = {7, 1, 2, 65535};
    meshes.Mesh(narrow);
    MeshSpec wide = SkinnedMeshSpec();
    wide.indices16.clear();
    // 65536 + 9 does not fit a short; its low 16 bits are kept, so the destination receives 9.
    wide.indices32 = {3, 65536 + 9, 1, 0};
    meshes.Mesh(wide);
    MeshSpec none = SkinnedMeshSpec();
    none.indices16.clear();
    meshes.Mesh(none);
    meshes.ListInRoot(root);
    animation_fixtures::LoadedAnimationFile file(animation_fixtures::WriteAnimationFile(GetParam(), root));
    ASSERT_TRUE(file.Loaded());
    const FileRootList list = GetFileRootList(file.Root(), "Meshes");
    ASSERT_EQ(list.count, 3);

    // A fill value none of the meshes uses as an index, so a slot that still holds it was not
    // written.
    constexpr std::uint16_t Gap = 0xEEEE;
    const struct
    {
        std::int32_t mesh;
        // How many elements the strided array is given, which bounds the copy even where the mesh
        // has more indices.
        std::int32_t room;
        std::vector<std::uint16_t> expected;
    } cases[] = {
        {0, 4, {7, Gap, 1, Gap, 2, Gap, 65535, Gap}},
        {1, 4, {3, Gap, 9, Gap, 1, Gap, 0, Gap}},
        {0, 2, {7, Gap, 1, Gap, Gap, Gap, Gap, Gap}},
        {2, 4, {Gap, Gap, Gap, Gap, Gap, Gap, Gap, Gap}},
    };
    for (const auto& row : cases)
    {
        std::vector<std::uint16_t> slots(8, Gap);
        StridedArray destination;
        // Elements of 2 bytes lie 4 bytes apart, so index i lands in slot 2 * i. With room for 2
        // the copy ends at slot 2, and slots 4 to 7 show that it did not run on.
        destination.Init(slots.data(), 0, row.room, 2 * sizeof(std::uint16_t), sizeof(std::uint16_t));
        const std::int32_t written = Gr2Conversion::CopyIndices16(list.At(row.mesh), destination);
        // Both meshes with indices have four and room is never larger, so the count written equals
        // the room. The mesh without indices writes nothing and returns 0.
        EXPECT_EQ(written, row.mesh == 2 ? 0 : row.room) << row.mesh << " " << row.room;
        EXPECT_EQ(slots, row.expected) << row.mesh << " " << row.room;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Gr2MeshFileBuffersTest, ::testing::ValuesIn(animation_fixtures::AnimationFileFormats),
                         animation_fixtures::AnimationFileFormatName());

TEST_F(Gr2MeshBuffersTest, DoubleBufferedBuffersFillBothCopiesWithTheOptionsLayoutAndUsage)
{
    const std::vector<std::uint8_t> source = SkinnedVertexBytes();
    MeshLoadOptions options;
    // With color and texture coordinates excluded by the options, and bone data left out in any
    // case, position and normal remain: 18 bytes of the 37.
    options.ExcludeElement(D3DDECLUSAGE_COLOR, -1);
    options.ExcludeElement(D3DDECLUSAGE_TEXCOORD, 0);
    options.dynamicVertexBuffer = true;
    VertexBuffer* buffer =
        Gr2Conversion::CreateVertexBuffer({SkinnedVertex, SkinnedVertexCount, source.data()}, true, &options);
    EXPECT_EQ(buffer->GetStride(), 12 + 6);

    std::vector<std::uint8_t> expected;
    for (std::int32_t v = 0; v < SkinnedVertexCount; ++v)
    {
        const SkinnedValues values = ValuesOf(v);
        Append(expected, values.position, sizeof(values.position));
        Append(expected, values.normal, sizeof(values.normal));
    }
    VertexBuffer::Data* first = buffer->Lock(0, 0, 0);
    EXPECT_EQ(first->GetDeviceBuffer().GetDeviceObject()->GetUsage(), D3DUSAGE_DYNAMIC);
    // Unlocked before CurrentBytes takes a lock of its own.
    first->Unlock();
    EXPECT_EQ(CurrentBytes(*buffer), expected);
    // Makes the other copy current. Comparing before and after the swap shows that both were
    // filled, not just the one that was current at creation.
    buffer->Swap();
    EXPECT_EQ(CurrentBytes(*buffer), expected);
    buffer->Release();
}

TEST_F(Gr2MeshBuffersTest, VerticesWhoseLayoutIsTheBuffersAreCopiedWhole)
{
    // The list has no bone members and the sizes add up to 12 + 6 + 2 = 20, so source and buffer
    // layouts agree byte for byte.
    const DataTypeMember rigid[] = {{Real32Member, "Position", nullptr, 3}, {Int16Member, "Normal", nullptr, 3},
                                    {UInt8Member, "DiffuseColor0", nullptr, 2}, {}};
    std::vector<std::uint8_t> source(3 * 20);
    // The values run from 1 to 178 without repeating, so a copy shifted by even one byte would
    // differ.
    for (std::size_t i = 0; i < source.size(); ++i)
        source[i] = static_cast<std::uint8_t>(3 * i + 1);
    VertexBuffer* buffer = Gr2Conversion::CreateVertexBuffer({rigid, 3, source.data()}, false, nullptr);
    ASSERT_EQ(buffer->GetStride(), 20);
    EXPECT_EQ(CurrentBytes(*buffer), source);
    buffer->Release();
}

TEST_F(Gr2MeshBuffersTest, ElementReachingPastTheSourceVertexIsZeroFilled)
{
    // "Wide" is not a component name and so counts as a position of 16 bytes; the position the copy
    // reads from sits at byte 16 of a 20-byte vertex.
    const DataTypeMember vertexType[] = {{Real32Member, "Wide", nullptr, 4}, {Real32Member, "Position", nullptr, 1}, {}};
    // Reading 16 bytes from byte 16 would end at 32, beyond the 20-byte vertex, so that element
    // becomes zeros. The 4-byte position at byte 16 just fits: the vertices become {0, 0, 0, 0, 5}
    // and {0, 0, 0, 0, 10}.
    const float source[2][5] = {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}};
    VertexBuffer* buffer = Gr2Conversion::CreateVertexBuffer({vertexType, 2, source}, false, nullptr);
    ASSERT_EQ(buffer->GetStride(), 20);
    std::vector<std::uint8_t> expected;
    for (const auto& vertex : source)
    {
        const float wide[4] = {};
        Append(expected, wide, sizeof(wide));
        Append(expected, &vertex[4], sizeof(float));
    }
    EXPECT_EQ(CurrentBytes(*buffer), expected);
    buffer->Release();
}

TEST_F(Gr2MeshBuffersTest, IndicesOfOneByteAreWidenedAndOtherOddWidthsRefused)
{
    // 200 and 255 have the top bit set: widened as signed bytes they would turn into 65480 and
    // 65535.
    const std::uint8_t narrow[] = {0, 1, 2, 200, 255, 7};
    const std::uint16_t wide[] = {0, 1, 2, 200, 255, 7};
    // 70000 needs more than 16 bits, so narrowing these indices would show in the comparison.
    const std::uint32_t words[] = {0, 1, 70000};

    IndexBuffer* widened = Gr2Conversion::CreateIndexBuffer(narrow, 6, 1, nullptr);
    ASSERT_NE(widened, nullptr);
    EXPECT_EQ(widened->GetFormat(), D3DFMT_INDEX16);
    EXPECT_EQ(IndexBytes(*widened), std::vector<std::uint8_t>(reinterpret_cast<const std::uint8_t*>(wide),
                                                                reinterpret_cast<const std::uint8_t*>(wide) + sizeof(wide)));
    widened->Release();

    MeshLoadOptions options;
    options.dynamicIndexBuffer = true;
    IndexBuffer* long32 = Gr2Conversion::CreateIndexBuffer(words, 3, 4, &options);
    ASSERT_NE(long32, nullptr);
    EXPECT_EQ(long32->GetFormat(), D3DFMT_INDEX32);
    EXPECT_EQ(long32->GetDeviceBuffer().GetDeviceObject()->GetUsage(), D3DUSAGE_DYNAMIC);
    EXPECT_EQ(std::memcmp(IndexBytes(*long32).data(), words, sizeof(words)), 0);
    long32->Release();

    CapturedLog log;
    EXPECT_EQ(Gr2Conversion::CreateIndexBuffer(narrow, 2, 3, nullptr), nullptr);
    EXPECT_EQ(Gr2Conversion::CreateIndexBuffer(narrow, 0, 2, nullptr), nullptr);
    // Requires exactly these two lines in this order, so neither refusal may log twice or stay
    // silent.
    EXPECT_THAT(log.Messages(), ::testing::ElementsAre("Gr2Conversion::CreateIndexBuffer: indices of 3 bytes are not supported\n",
                                                       "Gr2Conversion::CreateIndexBuffer: the mesh has no indices\n"));
}

// A mesh refused its index buffer goes undrawn: the player sees why on standard error also with logging off.
TEST_F(Gr2MeshBuffersTest, RefusedIndicesAreNamedOnStandardErrorWithLoggingOff)
{
    const std::uint16_t indices[] = {0, 1, 2};
    // The style is a flag of the whole process, so it is saved here and put back at the end for
    // the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in a child process, so turning the log off there leaves this process as it
    // was. The exit code carries the return values, 0 when both calls gave null, and the pattern
    // checks what the child wrote to standard error.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            const bool refused = Gr2Conversion::CreateIndexBuffer(indices, 3, 3, nullptr) == nullptr &&
                                 Gr2Conversion::CreateIndexBuffer(indices, 0, 2, nullptr) == nullptr;
            std::exit(refused ? 0 : 1);
        },
        ::testing::ExitedWithCode(0),
        "velmora: Gr2Conversion::CreateIndexBuffer: indices of 3 bytes are not supported *\n"
        "velmora: Gr2Conversion::CreateIndexBuffer: the mesh has no indices *\n");
    GTEST_FLAG_SET(death_test_style, style);
}

// A buffer the device will not lock would keep its vertices or indices unwritten: it is given back as
// null, with a line on standard error, and nothing of it is left alive.
TEST_F(Gr2MeshBuffersTest, BufferTheDeviceWillNotLockIsRefused)
{
    const std::vector<std::uint8_t> source = SkinnedVertexBytes();
    const std::uint16_t indices[] = {0, 1, 2};
    const struct
    {
        const char* name;
        // Returns void* so that vertex and index buffers fit one table; the result is merely
        // compared with null. The lambdas capture source and indices by reference, and both
        // outlive the loop.
        std::function<void*()> create;
        const char* message;
    } cases[] = {
        {"vertices",
         [&] { return Gr2Conversion::CreateVertexBuffer({SkinnedVertex, SkinnedVertexCount, source.data()}, false, nullptr); },
         "Gr2Conversion::CreateVertexBuffer: the vertex buffer cannot be locked\n"},
        {"double-buffered vertices",
         [&] { return Gr2Conversion::CreateVertexBuffer({SkinnedVertex, SkinnedVertexCount, source.data()}, true, nullptr); },
         "Gr2Conversion::CreateVertexBuffer: the vertex buffer cannot be locked\n"},
        {"indices", [&] { return Gr2Conversion::CreateIndexBuffer(indices, 3, 2, nullptr); },
         "Gr2Conversion::CreateIndexBuffer: the index buffer cannot be locked\n"},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        // Counted before the creation and compared afterwards, so a device object left over from
        // the refused buffer is found.
        const std::int32_t liveObjects = D3D9StandIn::GetLiveObjectCount();
        // Fails a single lock. For the double-buffered row that is enough to refuse the whole
        // buffer, though it has two copies to fill.
        D3D9StandIn::FailNextLocks(1);
        CapturedLog log;
        EXPECT_EQ(row.create(), nullptr);
        // Clears a failure that was not used up, which would otherwise hit a lock in the next row.
        D3D9StandIn::FailNextLocks(0);
        EXPECT_THAT(log.Messages(), ::testing::ElementsAre(row.message));
        EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), liveObjects);
    }

    // A buffer of no vertices has nothing to lock and stays a buffer that draws nothing.
    VertexBuffer* empty = Gr2Conversion::CreateVertexBuffer({SkinnedVertex, 0, source.data()}, false, nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetVertexCount(), 0);
    empty->Release();
}
