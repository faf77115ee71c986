/*
 * Feeds serialized model images to the importer and checks the meshes, buffers and materials it
 * builds, or the message it logs when it refuses one. A test takes a sample image, alters it
 * before writing or alters the written bytes, and passes them to Import, which appends finished
 * groups to m_groups. Material requests are seen in m_descriptions. After a failed import m_groups
 * must hold nothing new, and several tests also compare material references and the count of live
 * device objects with the state before. A CapturedLog has to exist before Import runs to collect
 * its messages.
 */
#include "models/images/GimgImporter.h"
#include "foundation/diagnostics/Log.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/PrimitiveGroup.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "tests/models/images/ModelImageFixture.h"
#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace
{
// The cast is unchecked, so the variant must hold a String, as the map values listed here do.
std::string Text(const Variant& value)
{
    return static_cast<const String*>(value.GetValue())->GetCString();
}

// A description's maps as "kind usage=file" lines.
std::vector<std::string> Maps(const MaterialShaderAssembly::Description& description)
{
    std::vector<std::string> maps;
    for (const MaterialShaderAssembly::MapEntry& entry : description.maps)
        maps.push_back(std::string(entry.kind.GetCString()) + " " + entry.usage.GetCString() + "=" + Text(entry.value));
    return maps;
}

// The offset stands in the message twice because the data is cut exactly where the field starts: a
// field at byte 4 gives "at byte 4 of 4".
std::string Truncation(const std::string& field, std::uint32_t offset)
{
    std::string message = "GimgImporter::Import: Data ends inside the ";
    message += field;
    message += " at byte ";
    message += std::to_string(offset);
    message += " of ";
    message += std::to_string(offset);
    message += "\n";
    return message;
}
} // namespace

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class GimgImporterTest : public ModelImageFixture
{
};

TEST_F(GimgImporterTest, ReadsGroupsMeshesBuffersAndAssembledMaterials)
{
    // The image is kept in a variable because the buffers read back below are compared with the
    // vertices and indices it was written from.
    const ModelImage image = SampleModelImage({});
    ASSERT_TRUE(Import(WriteModelImage(image)));

    ASSERT_EQ(m_groups.size(), 1u);
    const MeshGroup& crate = *m_groups[0];
    EXPECT_EQ(crate.GetName(), String("Crate"));
    ASSERT_EQ(crate.GetMeshCount(), 2u);
    EXPECT_EQ(crate.GetBoundingBox().GetMinimum(), Vector3(0.0f, 0.0f, -0.01f));
    EXPECT_EQ(crate.GetBoundingBox().GetMaximum(), Vector3(1.0f, 1.0f, 1.0f));

    Mesh& box = *crate.GetMesh(0);
    EXPECT_EQ(box.GetName(), String("Box"));
    EXPECT_EQ(box.GetBoundingBox().GetMaximum(), Vector3(1.0f, 1.0f, 1.0f));
    ASSERT_NE(box.GetVertexBuffer(), nullptr);
    EXPECT_EQ(box.GetVertexBuffer()->GetVertexCount(), 8);
    EXPECT_EQ(box.GetVertexBuffer()->GetStride(), 16);
    EXPECT_EQ(box.GetVertexBuffer()->GetElements().GetOffset(10, 0), 12);
    // Eight vertices of 16 bytes make 128 bytes, which must arrive unchanged.
    EXPECT_EQ(LockedBytes(*box.GetVertexBuffer()), image.meshGroups[0].meshes[0].vertices);
    // The mesh itself has no index buffer: each primitive group carries its own, which is why both
    // groups below start at index 0.
    EXPECT_EQ(box.GetIndexBuffer(), nullptr);

    ASSERT_EQ(box.GetPrimitiveGroupCount(), 2u);
    const char* const materials[] = {"Wood", "Metal"};
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const PrimitiveGroup& group = *box.GetPrimitiveGroup(i);
        const ModelImage::PrimitiveGroup& written = image.meshGroups[0].meshes[0].primitiveGroups[i];
        EXPECT_EQ(group.GetPrimitiveType(), 4u);
        EXPECT_EQ(group.GetStartIndex(), 0u);
        EXPECT_EQ(group.GetPrimitiveCount(), written.primitiveCount);
        ASSERT_NE(group.GetIndexBuffer(), nullptr);
        EXPECT_EQ(Indices(*group.GetIndexBuffer()), written.indices);
        EXPECT_EQ(group.GetMaterial()->GetName(), String(materials[i]));
        EXPECT_EQ(group.GetShader(), Manager().GetShader("ColorShader"));
        group.GetShader()->Release();
    }

    // Two materials give three descriptions, since one is made per primitive group: Wood and Metal
    // for Box, then Wood again for Label.
    ASSERT_EQ(m_descriptions.size(), 3u);
    EXPECT_EQ(m_descriptions[1].materialName, String("Metal"));
    EXPECT_EQ(m_descriptions[1].modelName, String("Crate"));
    EXPECT_EQ(m_descriptions[1].meshName, String("Box"));
    EXPECT_THAT(Maps(m_descriptions[1]), ElementsAre("HardwareShader ColorShader=ColorShader",
                                                     "Texture diffusemap=crate_metal.tga",
                                                     "Texture normalmap=crate_metal_n.tga"));
    EXPECT_EQ(m_descriptions[2].meshName, String("Label"));
}

// "Wood" is named by a group of "Box" and by the group of "Label": each group gets a material and a
// shader assembled for it, under its own mesh's name.
TEST_F(GimgImporterTest, EveryGroupGetsItsOwnAssembledMaterial)
{
    ASSERT_TRUE(Import(WriteModelImage(SampleModelImage({}))));
    const PrimitiveGroup& boxSides = *m_groups[0]->GetMesh(0)->GetPrimitiveGroup(0);
    const PrimitiveGroup& label = *m_groups[0]->GetMesh(1)->GetPrimitiveGroup(0);
    EXPECT_EQ(boxSides.GetMaterial()->GetName(), label.GetMaterial()->GetName());
    // Equal names with different objects show that the second use of Wood is not served from the
    // first.
    EXPECT_NE(boxSides.GetMaterial(), label.GetMaterial());
    EXPECT_EQ(m_descriptions[0].meshName, String("Box"));
    EXPECT_EQ(m_descriptions[2].materialName, String("Wood"));
    EXPECT_EQ(m_descriptions[2].meshName, String("Label"));
}

// Both vertex-data forms, both index widths, and blocks with and without padding.
TEST_F(GimgImporterTest, StorageFormsGiveTheirBuffers)
{
    // The expected index format follows from the index width alone; neither the vertex-data form
    // nor the alignment may change it.
    struct Case
    {
        bool interleaved;
        bool wideIndices;
        std::uint32_t alignment;
        D3DFORMAT indexFormat;
    };
    const Case cases[] = {
        {true, false, 16, D3DFMT_INDEX16},
        {true, true, 16, D3DFMT_INDEX32},
        {true, false, 1, D3DFMT_INDEX16},
        {false, false, 16, D3DFMT_INDEX16},
        {false, true, 1, D3DFMT_INDEX32},
    };
    for (const Case& form : cases)
    {
        SCOPED_TRACE(std::to_string(form.interleaved) + " " + std::to_string(form.wideIndices) + " " +
                     std::to_string(form.alignment));
        const ModelImage image = SampleModelImage({form.interleaved, form.wideIndices});
        // Groups from earlier rounds stay in the list, so the group of this round is found at the
        // size the list had before the import: 0 in the first round, 1 in the second.
        const std::size_t first = m_groups.size();
        ASSERT_TRUE(Import(WriteModelImage(image, form.alignment)));
        ASSERT_EQ(m_groups.size(), first + 1);
        for (std::uint32_t m = 0; m < 2; ++m)
        {
            const Mesh& mesh = *m_groups[first]->GetMesh(m);
            const ModelImage::Mesh& written = image.meshGroups[0].meshes[m];
            EXPECT_EQ(mesh.GetName(), String(written.name.c_str()));
            EXPECT_EQ(mesh.GetBoundingBox().GetMinimum(),
                      Vector3(written.boundsMin[0], written.boundsMin[1], written.boundsMin[2]));
            // The form that stores each element separately leaves the mesh without a vertex
            // buffer, while its index buffers are built as usual.
            if (form.interleaved)
                EXPECT_EQ(LockedBytes(*mesh.GetVertexBuffer()), written.vertices);
            else
                EXPECT_EQ(mesh.GetVertexBuffer(), nullptr);
            ASSERT_EQ(mesh.GetPrimitiveGroupCount(), written.primitiveGroups.size());
            for (std::uint32_t g = 0; g < mesh.GetPrimitiveGroupCount(); ++g)
            {
                IndexBuffer& indices = *mesh.GetPrimitiveGroup(g)->GetIndexBuffer();
                EXPECT_EQ(indices.GetFormat(), form.indexFormat);
                EXPECT_EQ(Indices(indices), written.primitiveGroups[g].indices);
            }
        }
    }
}

TEST_F(GimgImporterTest, AnImageWithoutMaterialsAndGroupsAddsNothing)
{
    // A group that is already in the list must survive, which shows that an import appends and
    // does not clear.
    MeshGroup* earlier = new MeshGroup();
    m_groups.push_back(earlier);
    CapturedLog log;
    EXPECT_TRUE(Import(WriteModelImage(ModelImage())));
    EXPECT_THAT(m_groups, ElementsAre(earlier));
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(GimgImporterTest, AWrongMagicNumberIsRefused)
{
    std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
    // The magic number is stored with its low byte first, so changing byte 0 from 3 to 4 turns
    // 0xAFFE0003 into 0xAFFE0004.
    bytes[0] = 0x04;
    CapturedLog log;
    EXPECT_FALSE(Import(bytes));
    EXPECT_TRUE(m_groups.empty());
    EXPECT_THAT(log.Messages(), ElementsAre("Data is no valid model image. Magic number is wrong (0xAFFE0004 != 0xAFFE0003)\n"));
    // The refusal comes before any material is assembled.
    EXPECT_TRUE(m_descriptions.empty());
}

// A damaged image is named on standard error also with logging off, as one line.
TEST_F(GimgImporterTest, ADamagedImageIsReportedOnStandardErrorWithLoggingOff)
{
    std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
    // Six bytes hold the four of the magic number and half of the material count, so reading stops
    // at byte 4 of 6.
    bytes.resize(6);
    // The death test style is a flag of the whole process, so the old value is kept and put back
    // for the tests that follow.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child process starts the test binary anew and runs the test up to the
    // statement, instead of continuing from a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so logging stays as it was for the other tests. The
    // exit code carries the result out: 0 if the import failed as it should, 1 if it succeeded.
    // The text is matched against the child's standard error.
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            std::exit(Import(bytes) ? 1 : 0);
        },
        ::testing::ExitedWithCode(0),
        "velmora: GimgImporter::Import: Data ends inside the material count at byte 4 of 6\n");
    GTEST_FLAG_SET(death_test_style, style);
}

// An image cut at the start of a field fails there; nothing stays appended and no material stays held.
TEST_F(GimgImporterTest, AnImageCutAtAFieldFailsAtThatField)
{
    struct Case
    {
        // Has to match the name the writer records for the field, and it is also the name expected
        // in the message.
        const char* field;
        // The n-th field of that name (the second mesh's fields come after its groups were built).
        int occurrence;
        // Selects the vertex-data form that contains the field: the "element data" fields are
        // looked up in the form that is not interleaved.
        bool interleaved;
    };
    // Occurrences count from 0, so "vertex block" with 1 is the second vertex block in the file,
    // that of the second mesh.
    const Case cases[] = {
        {"magic number", 0, true},           {"material count", 0, true},       {"material name", 1, true},
        {"shader name", 0, true},            {"material's third name", 1, true}, {"texture count", 0, true},
        {"texture usage", 2, true},          {"texture file name", 1, true},    {"mesh group count", 0, true},
        {"mesh group name", 0, true},        {"mesh count", 0, true},           {"mesh flags", 1, true},
        {"mesh name", 0, true},              {"mesh bounds", 1, true},          {"vertex count", 0, true},
        {"vertex element count", 0, true},   {"vertex element", 1, true},       {"vertex padding", 0, true},
        {"vertex block", 1, true},           {"primitive group count", 1, true}, {"material index", 2, true},
        {"primitive group bounds", 0, true}, {"primitive type", 0, true},       {"primitive count", 0, true},
        {"index element", 1, true},          {"index count", 0, true},          {"index padding", 0, true},
        {"index block", 2, true},            {"element data count", 0, false},  {"element data padding", 1, false},
        {"element data", 3, false},
    };
    for (const Case& cut : cases)
    {
        SCOPED_TRACE(cut.field);
        std::vector<ModelImageField> fields;
        // The writer also fills in the name and offset of the fields it writes, so the cuts follow
        // the layout without fixed offsets here.
        std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({cut.interleaved, false}), 16, &fields);
        int seen = 0;
        // The counter goes up only when the name matches, because && skips its right side
        // otherwise. For occurrence 2 the first two matches compare 0 and 1 and are passed over,
        // and the third is taken. The counter lives outside the lambda, so copies of the predicate
        // made by the algorithm share it.
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const ModelImageField& f) {
            return f.name == cut.field && seen++ == cut.occurrence;
        });
        // A misspelled name or too high an occurrence stops here, before the end iterator is
        // dereferenced.
        ASSERT_NE(field, fields.end());
        bytes.resize(field->offset);
        CapturedLog log;
        EXPECT_FALSE(Import(bytes));
        EXPECT_THAT(log.Messages(), ElementsAre(Truncation(cut.field, field->offset)));
        EXPECT_TRUE(m_groups.empty());
        EXPECT_TRUE(MaterialsReleased());
    }
}

// Every shorter image fails, in both vertex-data forms, and gives back every device object it made.
TEST_F(GimgImporterTest, EveryTruncationFailsAndReleasesWhatWasBuilt)
{
    for (const bool interleaved : {true, false})
    {
        const std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({interleaved, true}));
        // Taken once before all the cuts, so an object left behind at any size makes the
        // comparison after the loop fail.
        const std::int32_t liveObjects = D3D9StandIn::GetLiveObjectCount();
        // Sizes run from 0 to one byte short of the full image, so fields are also cut in their
        // middle and the complete image is not among them.
        for (std::size_t size = 0; size < bytes.size(); ++size)
        {
            CapturedLog log;
            // An assertion ends the test at the first size that goes wrong, and the streamed size
            // tells which one it was.
            ASSERT_FALSE(Import(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size))))
                << size;
            ASSERT_EQ(log.Messages().size(), 1u) << size;
            ASSERT_TRUE(m_groups.empty()) << size;
        }
        EXPECT_TRUE(MaterialsReleased());
        EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), liveObjects);
    }
}

// An index element narrower than the width its type selects (signed 16-bit components give 32-bit
// indices) is copied into the front of the buffer; the bytes after it in the file are read as they stand.
TEST_F(GimgImporterTest, ANarrowIndexElementFillsTheFrontOfAWideBuffer)
{
    ModelImage image = SampleModelImage({});
    ModelImage::PrimitiveGroup& written = image.meshGroups[0].meshes[1].primitiveGroups[0];
    // Only the declared component type changes; the index values of the sample stay as they are.
    written.indexElement.type = 4;
    ASSERT_TRUE(Import(WriteModelImage(image)));
    IndexBuffer& indices = *m_groups[0]->GetMesh(1)->GetPrimitiveGroup(0)->GetIndexBuffer();
    EXPECT_EQ(indices.GetFormat(), D3DFMT_INDEX32);
    // A size of 0 locks the whole buffer, as in Direct3D 9.
    ASSERT_EQ(indices.Lock(0, 0, 0), D3D_OK);
    const auto* bytes = static_cast<const std::uint8_t*>(indices.GetLockedPointer());
    // Index i lies in bytes 2i and 2i + 1, low byte first, although the buffer's format is 32 bits
    // wide: index 3 is read from bytes 6 and 7.
    for (std::size_t i = 0; i < written.indices.size(); ++i)
        EXPECT_EQ(bytes[2 * i] | bytes[2 * i + 1] << 8, written.indices[i]) << i;
    indices.Unlock();
}

// Damage in the second mesh, after the first one's buffers and groups were built.
TEST_F(GimgImporterTest, DamagedRecordsAreRefusedWithTheirReason)
{
    struct Case
    {
        const char* name;
        // Gets the second mesh of the sample, "Label", and changes it in place before the image is
        // written.
        void (*damage)(ModelImage::Mesh& label);
        const char* message;
    };
    // Most cases sit just past a limit. With two materials the highest index is 1, so 2 is
    // refused; two 16-bit components take 4 bytes where an index has 2; 0x10000 components exceed
    // 65535 bytes even at one byte each; and 65 elements are one more than 64. The count
    // 0xC0000000 tests the size computation: with four-byte components the product is 0x300000000,
    // whose low 32 bits are zero, so a size kept in 32 bits would look small.
    const Case cases[] = {
        {"material index at the count", [](ModelImage::Mesh& label) { label.primitiveGroups[0].materialIndex = 2; },
         "GimgImporter::Import: Material index 2 is not below the material count 2\n"},
        {"no index format", [](ModelImage::Mesh& label) { label.primitiveGroups[0].indexElement.type = 1; },
         "GimgImporter::Import: An index element of component type 1 names no valid index format\n"},
        {"two 16-bit components",
         [](ModelImage::Mesh& label) { label.primitiveGroups[0].indexElement.count = 2; },
         "GimgImporter::Import: An index element of 4 bytes does not fit 2-byte indices\n"},
        {"index element of no bytes", [](ModelImage::Mesh& label) { label.primitiveGroups[0].indexElement.count = 0; },
         "GimgImporter::Import: An index element of 0 bytes cannot hold 6 indices\n"},
        {"oversized vertex", [](ModelImage::Mesh& label) { label.elements[1].count = 0x10000; },
         "GimgImporter::Import: The vertex elements take more than 65535 bytes per vertex\n"},
        {"element size beyond 32 bits", [](ModelImage::Mesh& label) { label.elements[0].count = 0xC0000000u; },
         "GimgImporter::Import: The vertex elements take more than 65535 bytes per vertex\n"},
        {"too many elements", [](ModelImage::Mesh& label) { label.elements.resize(65, label.elements[0]); },
         "GimgImporter::Import: A mesh has 65 vertex elements, more than the 64 a vertex holds\n"},
    };
    for (const Case& damaged : cases)
    {
        SCOPED_TRACE(damaged.name);
        ModelImage image = SampleModelImage({});
        damaged.damage(image.meshGroups[0].meshes[1]);
        // Measured anew for each case; the buffers already built for Box have to be gone again
        // after the refusal.
        const std::int32_t liveObjects = D3D9StandIn::GetLiveObjectCount();
        CapturedLog log;
        EXPECT_FALSE(Import(WriteModelImage(image)));
        EXPECT_THAT(log.Messages(), ElementsAre(damaged.message));
        EXPECT_TRUE(m_groups.empty());
        EXPECT_TRUE(MaterialsReleased());
        EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), liveObjects);
    }
}

// A mesh stored element by element builds no vertex buffer, so its elements may be as many and as wide
// as the file says: their data is passed over.
TEST_F(GimgImporterTest, APerElementMeshMayHaveManyAndWideElements)
{
    // The same two changes are refused for an interleaved mesh. The wide element declares 0x10000
    // components but has its data cleared, so the import can succeed only if it does not skip
    // ahead by the declared width.
    const std::pair<const char*, void (*)(ModelImage::Mesh&)> cases[] = {
        {"wide element", [](ModelImage::Mesh& label) { label.elements[1].count = 0x10000; label.elements[1].data.clear(); }},
        {"many elements", [](ModelImage::Mesh& label) { label.elements.resize(65, label.elements[0]); }},
    };
    for (const auto& [name, widen] : cases)
    {
        SCOPED_TRACE(name);
        // Only the vertex-data form is chosen here; the index width keeps its default.
        ModelImage image = SampleModelImage({false});
        widen(image.meshGroups[0].meshes[1]);
        const std::size_t first = m_groups.size();
        CapturedLog log;
        ASSERT_TRUE(Import(WriteModelImage(image)));
        EXPECT_TRUE(log.Messages().empty());
        ASSERT_EQ(m_groups.size(), first + 1);
        EXPECT_EQ(m_groups[first]->GetMesh(1)->GetVertexBuffer(), nullptr);
    }
}

// A count far beyond the data ends in a truncation, without reserving room for it first.
TEST_F(GimgImporterTest, HugeCountsEndAtTheEndOfTheData)
{
    std::vector<ModelImageField> fields;
    std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}), 16, &fields);
    for (const char* count : {"material count", "texture count", "mesh count", "primitive group count"})
    {
        SCOPED_TRACE(count);
        // Each count is damaged in a fresh copy, so that one damaged field at a time is tested.
        std::vector<std::uint8_t> damaged = bytes;
        const auto field = std::find_if(fields.begin(), fields.end(), [&](const ModelImageField& f) { return f.name == count; });
        // Four bytes of 0xFF make the count 0xFFFFFFFF, in the first field of that name.
        std::fill_n(damaged.begin() + field->offset, 4, 0xFF);
        CapturedLog log;
        EXPECT_FALSE(Import(damaged));
        ASSERT_EQ(log.Messages().size(), 1u);
        // Only the start of the message is checked: with a huge count the reader takes the bytes
        // that follow for further records, so the field at which it gives up depends on what those
        // bytes hold.
        EXPECT_THAT(log.Messages()[0], ::testing::StartsWith("GimgImporter::Import: "));
        EXPECT_TRUE(m_groups.empty());
    }
}

TEST_F(GimgImporterTest, AGroupWhoseMaterialCannotBeAssembledIsLeftOut)
{
    // Has to be set before the import, which asks for the materials while it builds the groups.
    m_refusedMaterial = "Metal";
    CapturedLog log;
    // A material that cannot be assembled costs its group but does not fail the import.
    ASSERT_TRUE(Import(WriteModelImage(SampleModelImage({}))));
    const Mesh& box = *m_groups[0]->GetMesh(0);
    // Box keeps one of its two groups, the Wood one, and Label, which does not use Metal, keeps
    // its only group.
    ASSERT_EQ(box.GetPrimitiveGroupCount(), 1u);
    EXPECT_EQ(box.GetPrimitiveGroup(0)->GetMaterial()->GetName(), String("Wood"));
    EXPECT_EQ(m_groups[0]->GetMesh(1)->GetPrimitiveGroupCount(), 1u);
    EXPECT_THAT(log.Messages(), ElementsAre("GimgImporter::Import: Material 'Metal' of mesh 'Box' cannot be assembled; "
                                            "its primitive group is left out\n"));
}

// The first lock of an interleaved image is the vertex buffer's, of the other form an index buffer's.
TEST_F(GimgImporterTest, ABufferThatCannotBeLockedFailsTheImport)
{
    struct Case
    {
        bool interleaved;
        const char* message;
    };
    for (const Case& failure : {Case{true, "GimgImporter::Import: The vertex buffer of mesh 'Box' cannot be locked\n"},
                                Case{false, "GimgImporter::Import: The index buffer of mesh 'Box' cannot be locked\n"}})
    {
        SCOPED_TRACE(failure.message);
        // Both forms fail at Box, the first mesh, when a buffer has already been created; the
        // count shows that it is given back.
        const std::int32_t liveObjects = D3D9StandIn::GetLiveObjectCount();
        // Set again in each round, because the single failure is used up by the first lock of the
        // import.
        D3D9StandIn::FailNextLocks(1);
        CapturedLog log;
        EXPECT_FALSE(Import(WriteModelImage(SampleModelImage({failure.interleaved, false}))));
        EXPECT_THAT(log.Messages(), ElementsAre(failure.message));
        EXPECT_TRUE(m_groups.empty());
        EXPECT_TRUE(MaterialsReleased());
        EXPECT_EQ(D3D9StandIn::GetLiveObjectCount(), liveObjects);
    }
}
