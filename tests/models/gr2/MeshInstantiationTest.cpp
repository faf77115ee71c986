/*
 * Tests how meshes and models read from a GR2 file become device buffers, materials and primitive
 * groups. A test builds a record tree in memory, writes it as a container into a temporary folder
 * behind a path shortcut, loads it back through the resource manager, then reads or instantiates
 * what it holds. Results are checked on the finished objects, in the captured log and in the
 * descriptions kept by the recording material assembly. Files, meshes and groups are reference
 * counted, so a test releases what it gets. The texture usage test stands apart: it needs neither
 * a file nor a device.
 */
#include "models/gr2/MeshData.h"

#include "data/files/FileSystem.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/types/UnalignedAccess.h"
#include "models/gr2/Gr2File.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/ModelData.h"
#include "models/gr2/ModelUtil.h"
#include "models/meshes/Mesh.h"
#include "models/meshes/MeshGroup.h"
#include "models/meshes/MeshLoadOptions.h"
#include "models/meshes/PrimitiveGroup.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/Direct3DIndexBuffer9.h"
#include "platform/d3d9/Direct3DVertexBuffer9.h"
#include "render/device/IndexBuffer.h"
#include "render/device/VertexBuffer.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/models/gr2/ChairModelTree.h"
#include "tests/models/gr2/ConversionTablesScope.h"
#include "tests/models/gr2/RecordingMaterialAssembly.h"
#include "tests/render/device/DeviceFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/animation/AnimationRecordFixture.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/modelwriter/MeshTreeWriter.h"
#include "tools/modelwriter/SampleModelTree.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace modelfile;

namespace
{
using chair_fixtures::QuadSpec;
using MapTriple = std::tuple<std::string, std::string, std::string>;

// kind, usage and value of every map entry of a recorded description.
std::vector<MapTriple> MapsOf(const MaterialShaderAssembly::Description& description)
{
    std::vector<MapTriple> maps;
    // Entries keep their recorded order and duplicates, so a comparison checks both. Each value is
    // read as a String without a type check, so this serves only descriptions whose map values are
    // strings.
    for (const MaterialShaderAssembly::MapEntry& entry : description.maps)
        maps.emplace_back(entry.kind.GetCString(), entry.usage.GetCString(),
                          static_cast<const String*>(entry.value.GetValue())->GetCString());
    return maps;
}

// Model files written into a temporary folder behind "[PROPS]" and loaded through the resource manager,
// with an open device, the conversion tables and a recording material assembly.
class MeshInstantiationTest : public DeviceFixture
{
protected:
    // The members are constructed before this body runs, so the folder shortcut, the conversion
    // tables and the material callback are in place when the device opens and the GR2 runtime
    // starts.
    MeshInstantiationTest()
    {
        Open();
        InitializeGr2();
    }
    ~MeshInstantiationTest() override
    {
        // Runs before the members are destroyed, so the runtime defaults return while the
        // conversion tables scope still stands.
        RestoreGr2RuntimeDefaults();
    }

    void Store(const std::string& name, unsigned char* root)
    {
        // The container is binary: the string is built from a range, not from a C string, so zero
        // bytes inside it reach the file.
        const std::vector<std::uint8_t> bytes = WriteContainer(FileInfoType, root, ContainerWriterOptions());
        m_folder.WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }

    Gr2File* Load(const std::string& name)
    {
        // The caller owns one reference to the file and must release it. EXPECT is used because a
        // gtest ASSERT cannot stand in a function that returns a value.
        Gr2File* file = Gr2ResourceManager::GetInstance()->LoadFile(String(("[PROPS]/" + name).c_str()));
        EXPECT_TRUE(file != nullptr && file->fileInfo != nullptr);
        return file;
    }

    void WriteChair(const std::string& name)
    {
        // The tree is built with these records, so they stay in scope until Store has written it.
        animation_fixtures::AnimationRecordFixture records;
        Store(name, chair_fixtures::ChairTree(records));
    }

    // Takes the first mesh without checking the count, so it suits only files written with at
    // least one.
    MeshData OnlyMesh(Gr2File* file) const { return file->GetMesh(0); }

    ShortcutFolder m_folder{"[PROPS]"};
    ConversionTablesScope m_tables;
    RecordingMaterialAssembly m_assembly;
};
} // namespace

// Covers the whole path for one mesh: buffers, one assembly request per material, and the dropping
// of groups that have no material to draw with.
TEST_F(MeshInstantiationTest, MeshBecomesBuffersMaterialsAndTheGroupsOfBuiltMaterials)
{
    WriteChair("Chair.gr2");
    // The refusal must be set before Instantiate, which asks for the materials during the call.
    m_assembly.Refuse("Refused");
    Gr2File* file = Load("Chair.gr2");
    MaterialShaderAssembly::Description description;
    description.modelName = "Chair";
    CapturedLog log;
    Mesh* seat = OnlyMesh(file).Instantiate(description, nullptr);
    // The mesh is examined only after the test has given up its file reference, so it must not
    // depend on that reference.
    file->Release();

    EXPECT_EQ(std::string(seat->GetName().GetCString()), "Seat");
    ASSERT_NE(seat->GetVertexBuffer(), nullptr);
    EXPECT_EQ(seat->GetVertexBuffer()->GetVertexCount(), 4);
    ASSERT_NE(seat->GetIndexBuffer(), nullptr);
    EXPECT_EQ(seat->GetIndexBuffer()->GetFormat(), D3DFMT_INDEX16);

    // The refused material's group and the group beyond the material slots are gone; the rest keep
    // their order.
    ASSERT_EQ(seat->GetPrimitiveGroupCount(), 2u);
    // Start indices count indices, not triangles. The first group's 2 triangles take indices 0 to
    // 5 and the second starts at 9, the fourth triangle, so triangle 2 at indices 6 to 8 belongs
    // to neither group.
    const PrimitiveGroup* first = seat->GetPrimitiveGroup(0);
    const PrimitiveGroup* second = seat->GetPrimitiveGroup(1);
    EXPECT_EQ(first->GetStartIndex(), 0u);
    EXPECT_EQ(first->GetPrimitiveCount(), 2u);
    EXPECT_EQ(second->GetStartIndex(), 9u);
    EXPECT_EQ(second->GetPrimitiveCount(), 1u);
    EXPECT_EQ(first->GetPrimitiveType(), PrimitiveGroup::DEFAULT_PRIMITIVE_TYPE);
    ASSERT_NE(first->GetMaterial(), nullptr);
    EXPECT_EQ(std::string(first->GetMaterial()->GetName().GetCString()), "Wood");
    // Both groups name the same material and share one object; it is not assembled again for the
    // second group.
    EXPECT_EQ(second->GetMaterial(), first->GetMaterial());
    EXPECT_NE(first->GetShader(), nullptr);
    EXPECT_TRUE(log.Contains("Mesh <Seat>: triangle group 3 names material 5 of 2; it is not drawn\n"));
    // Layers leads back to Wood, which it lies in: that map is not followed. Layers itself is reached
    // through two maps of Wood and searched through each.
    EXPECT_TRUE(log.Contains("Material <Layers>: map \"base\" leads back to a material it lies in; it is not searched"));

    // Two requests for the two material slots: the second group using Wood adds none, and neither
    // does the group naming slot 5.
    const auto& asked = m_assembly.Descriptions();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(std::string(asked[0].materialName.GetCString()), "Wood");
    EXPECT_EQ(std::string(asked[0].modelName.GetCString()), "Chair");
    EXPECT_EQ(std::string(asked[0].meshName.GetCString()), "Seat");
    EXPECT_EQ(MapsOf(asked[0]), (std::vector<MapTriple>{{"Texture", "diffusemap01", "oak.tga"},
                                                        {"Texture", "bumpmap", "oak_n.tga"},
                                                        {"Texture", "bumpmap", "oak_n.tga"},
                                                        {"HardwareShader", "Varnish", "Varnish"}}));
    // The description serves the next material without the first one's entries.
    EXPECT_EQ(std::string(asked[1].materialName.GetCString()), "Refused");
    EXPECT_TRUE(asked[1].maps.empty());

    // After the call the caller's description holds its model name and nothing of the mesh or its
    // materials, so it can be passed on to the next mesh of the same model.
    EXPECT_TRUE(description.meshName.IsEmpty());
    EXPECT_TRUE(description.materialName.IsEmpty());
    EXPECT_TRUE(description.maps.empty());
    EXPECT_EQ(std::string(description.modelName.GetCString()), "Chair");
    seat->Release();
}

TEST_F(MeshInstantiationTest, MeshWithoutMaterialBindingsDrawsWithTheDummyMaterial)
{
    animation_fixtures::AnimationRecordFixture records;
    // The root starts with empty lists, so the meshes must be listed in it before it is stored.
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    meshes.Mesh(QuadSpec("Bare"));
    meshes.ListInRoot(root);
    Store("Bare.gr2", root);
    Gr2File* file = Load("Bare.gr2");
    MaterialShaderAssembly::Description description;
    CapturedLog log;
    Mesh* bare = OnlyMesh(file).Instantiate(description, nullptr);
    file->Release();

    EXPECT_TRUE(log.Contains("Mesh <Bare> has no materials!"));
    ASSERT_EQ(m_assembly.Descriptions().size(), 1u);
    EXPECT_EQ(std::string(m_assembly.Descriptions()[0].materialName.GetCString()), "dummyMaterial");
    ASSERT_EQ(bare->GetPrimitiveGroupCount(), 1u);
    EXPECT_EQ(std::string(bare->GetPrimitiveGroup(0)->GetMaterial()->GetName().GetCString()), "dummyMaterial");
    bare->Release();
}

// Each of the three meshes lacks one thing that drawing needs: vertices, indices or a vertex type.
// All three must still come back as valid but empty meshes.
TEST_F(MeshInstantiationTest, MeshWithoutVerticesOrIndicesIsEmpty)
{
    animation_fixtures::AnimationRecordFixture records;
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    MeshSpec noVertices = QuadSpec("Hollow");
    // Count and data are cleared together so that the spec does not announce vertices it lacks.
    noVertices.vertexCount = 0;
    noVertices.vertices.clear();
    MeshSpec noIndices = QuadSpec("Loose");
    // The quad keeps its indices in the 16-bit list, so clearing that list leaves it with none.
    noIndices.indices16.clear();
    meshes.Mesh(noVertices);
    meshes.Mesh(noIndices);
    meshes.Mesh(QuadSpec("Typeless"));
    meshes.ListInRoot(root);
    Store("Empty.gr2", root);
    Gr2File* file = Load("Empty.gr2");
    // The writer always gives vertex data a type; the loaded copy loses it.
    MemberLocation vertices;
    // The found address is that of the member inside the loaded record. Its first pointer is the
    // vertex type, which the store below sets to null while the vertex data stays. The store is
    // unaligned because the address need not be a multiple of the pointer size.
    ASSERT_TRUE(FindMemberByName(VertexDataType, file->GetMesh(2)->PrimaryVertexData, "Vertices", &vertices));
    StoreUnaligned<const DataTypeMember*>(vertices.address, nullptr);

    const char* expected[] = {"Mesh Hollow does not have any vertices and will be empty!",
                              "Mesh Loose does not have any indices and will be empty!",
                              "Mesh Typeless does not have a vertex type and will be empty!"};
    // Log and description are new in each round, so a message found here belongs to this mesh and
    // not to an earlier one.
    for (std::int32_t m = 0; m < 3; ++m)
    {
        MaterialShaderAssembly::Description description;
        CapturedLog log;
        Mesh* mesh = file->GetMesh(m).Instantiate(description, nullptr);
        EXPECT_TRUE(log.Contains(expected[m])) << expected[m];
        EXPECT_EQ(mesh->GetVertexBuffer(), nullptr);
        EXPECT_EQ(mesh->GetIndexBuffer(), nullptr);
        EXPECT_EQ(mesh->GetPrimitiveGroupCount(), 0u);
        mesh->Release();
    }
    // No material was requested for any of the three, although the quads name or default to one:
    // an empty mesh is left before its materials are assembled.
    EXPECT_TRUE(m_assembly.Descriptions().empty());
    file->Release();
}

// A vertex buffer the device will not lock leaves the mesh without vertices, so it draws nothing rather
// than memory never written; its indices and groups are made as usual.
TEST_F(MeshInstantiationTest, MeshWhoseVertexBufferCannotBeLockedHasNoVertices)
{
    WriteChair("Chair.gr2");
    Gr2File* file = Load("Chair.gr2");
    MaterialShaderAssembly::Description description;
    CapturedLog log;
    // Set only after the file is loaded, so that the single failure meets the first lock made by
    // Instantiate. That is the vertex buffer's; the index buffer's lock comes later and succeeds.
    D3D9StandIn::FailNextLocks(1);
    Mesh* seat = OnlyMesh(file).Instantiate(description, nullptr);
    // Clears a failure that was not used up, which would otherwise strike a later lock or another
    // test.
    D3D9StandIn::FailNextLocks(0);
    file->Release();

    EXPECT_TRUE(log.Contains("Gr2Conversion::CreateVertexBuffer: the vertex buffer cannot be locked\n"));
    EXPECT_EQ(seat->GetVertexBuffer(), nullptr);
    EXPECT_NE(seat->GetIndexBuffer(), nullptr);
    EXPECT_NE(seat->GetPrimitiveGroupCount(), 0u);
    seat->Release();
}

TEST_F(MeshInstantiationTest, LoadOptionsChooseCopiesUsageAndLayout)
{
    WriteChair("Chair.gr2");
    Gr2File* file = Load("Chair.gr2");
    // Pairs a vertex buffer mode with whether two copies of the vertices are expected. In these
    // cases only mode 1 gives two.
    struct Case
    {
        std::int32_t vertexBufferMode;
        bool twoCopies;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}})
    {
        MeshLoadOptions options;
        options.vertexBufferMode = c.vertexBufferMode;
        // The two dynamic flags are always opposite, so a flag applied to the wrong buffer shows
        // up in the usage checks below.
        options.dynamicVertexBuffer = c.twoCopies;
        options.dynamicIndexBuffer = !c.twoCopies;
        // With the index -1 no texture coordinate element is left, whatever its usage index.
        options.ExcludeElement(D3DDECLUSAGE_TEXCOORD, -1);
        MaterialShaderAssembly::Description description;
        Mesh* seat = OnlyMesh(file).Instantiate(description, &options);
        VertexBuffer& vertices = *seat->GetVertexBuffer();
        EXPECT_FALSE(vertices.GetElements().HasUsage(D3DDECLUSAGE_TEXCOORD));
        // Each lock is undone before the swap or the next lock. With two copies Swap makes the
        // next lock return the other one; with a single copy the same Data comes back.
        VertexBuffer::Data* current = vertices.Lock(0, 0, 0);
        EXPECT_EQ(current->GetDeviceBuffer().GetDeviceObject()->GetUsage(),
                  c.twoCopies ? D3DUSAGE_DYNAMIC : D3DUSAGE_WRITEONLY);
        current->Unlock();
        vertices.Swap();
        VertexBuffer::Data* other = vertices.Lock(0, 0, 0);
        other->Unlock();
        EXPECT_EQ(other != current, c.twoCopies) << "vertexBufferMode " << c.vertexBufferMode;
        EXPECT_EQ(seat->GetIndexBuffer()->GetDeviceBuffer().GetDeviceObject()->GetUsage(),
                  c.twoCopies ? D3DUSAGE_WRITEONLY : D3DUSAGE_DYNAMIC);
        seat->Release();
    }
    file->Release();
}

TEST(MeshDataTextureUsage, TextureUsagesAreLowerCasePrefixes)
{
    // Text may follow the prefix, as in "diffusemap2". "diffuse" fails because it is shorter than
    // the prefix, and "DiffuseMap" because the comparison heeds letter case.
    const std::pair<const char*, bool> cases[] = {
        {"diffusemap", true},  {"diffusemap2", true}, {"bump mapping", true}, {"cubemap0", true},
        {"colorize", true},    {"opacity", false},    {"diffuse", false},     {"DiffuseMap", false},
        {"", false},
    };
    for (const auto& [usage, texture] : cases)
        EXPECT_EQ(MeshData::IsTextureUsage(usage), texture) << usage;
}

TEST_F(MeshInstantiationTest, ModelBecomesANamedGroupOfMeshesBoundedInTheRestPose)
{
    WriteChair("Chair.gr2");
    Gr2File* file = Load("Chair.gr2");
    MeshGroup* group = nullptr;
    {
        // The log is captured only while the group is made; the group itself is declared outside
        // this scope because the checks below still use it.
        CapturedLog log;
        group = file->GetModel(0).InstantiateMeshGroup(nullptr);
        // The group's line, then its meshes' lines indented below it.
        const auto& lines = log.Messages();
        // Guards the element accesses that follow: a heading, the indent and the closing outdent
        // take at least three entries.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], "Instantiating meshGroup <Chair>");
        EXPECT_EQ(lines[1], LOG_INDENT_MORE);
        EXPECT_EQ(lines.back(), LOG_INDENT_LESS);
    }
    file->Release();
    EXPECT_EQ(std::string(group->GetName().GetCString()), "Chair");
    ASSERT_EQ(group->GetMeshCount(), 1u);
    EXPECT_EQ(std::string(group->GetMesh(0)->GetName().GetCString()), "Seat");
    // The binding box through the Root bone, 1 up z.
    EXPECT_EQ(group->GetMesh(0)->GetBoundingBox().GetMinimum(), Vector3(-1, -1, 1));
    // With a single mesh the group's box equals the mesh's, so one corner is checked on each.
    // Taking off the bone's 1 along z, the binding box runs from (-1, -1, 0) to (1, 1, 2).
    EXPECT_EQ(group->GetBoundingBox().GetMaximum(), Vector3(1, 1, 3));
    // The test passed no description, so this name was filled in from the model.
    EXPECT_EQ(std::string(m_assembly.Descriptions().at(0).modelName.GetCString()), "Chair");
    group->Release();
}

TEST_F(MeshInstantiationTest, StaticMeshesComeFromModelsOrElseFromEveryMeshOfTheFile)
{
    WriteChair("Chair.gr2");
    {
        animation_fixtures::AnimationRecordFixture records;
        unsigned char* root = records.FileRoot({}, {}, {});
        MeshTreeWriter meshes(records.Tree());
        meshes.Mesh(QuadSpec("Lamp"));
        // The part up to the colon is dropped on loading: the mesh is checked below as "Stool".
        MeshSpec stool = QuadSpec("Props:Stool");
        // Two bone bindings make the mesh skinned, which brings out the note checked below.
        stool.boneNames = {"Leg", "Seat"};
        unsigned char* mesh = meshes.Mesh(stool);
        // The bindings exist only once the writer has made the mesh, so their boxes are set on the
        // finished record.
        anim::bone_binding* bindings = reinterpret_cast<anim::mesh*>(mesh)->BoneBindings;
        // Corners that are not set count as 0: the first box runs from (0, 0, 0) to (1, 1, 1), the
        // second from (-2, 0, 0) to (0, 0, 0). Neither alone gives the expected union.
        records.Tree().SetReal32(reinterpret_cast<unsigned char*>(&bindings[0]), BoneBindingType, "OBBMax", {1, 1, 1});
        records.Tree().SetReal32(reinterpret_cast<unsigned char*>(&bindings[1]), BoneBindingType, "OBBMin", {-2, 0, 0});
        meshes.ListInRoot(root);
        Store("Loose.gr2", root);
        animation_fixtures::AnimationRecordFixture nothing;
        Store("Nothing.gr2", nothing.FileRoot({}, {}, {}));
    }

    // LoadStaticMeshes appends to this list and leaves what is there, so the size grows from 1 to
    // 2 over the calls. The caller releases the groups.
    std::vector<MeshGroup*> groups;
    EXPECT_TRUE(ModelUtil::LoadStaticMeshes("[PROPS]/Chair.gr2", groups, nullptr));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(std::string(groups[0]->GetName().GetCString()), "Chair");

    CapturedLog log;
    EXPECT_TRUE(ModelUtil::LoadStaticMeshes("[PROPS]/Loose.gr2", groups, nullptr));
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[1]->GetMeshCount(), 2u);
    Mesh* stool = groups[1]->GetMesh(1);
    EXPECT_EQ(std::string(stool->GetName().GetCString()), "Stool");
    // Each mesh's note stands with its own instantiation, after the meshes before it.
    const std::vector<std::string> lines = log.Messages();
    // Gives the index of the first line containing the text, or the number of lines if there is
    // none; comparing the result with the size therefore tells whether the text was logged.
    const auto lineOf = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(text) != std::string::npos; }) -
               lines.begin();
    };
    const auto skinned = lineOf("mesh <Stool> is skinned and will be drawn undeformed");
    EXPECT_LT(skinned, static_cast<std::ptrdiff_t>(lines.size()));
    EXPECT_LT(lineOf("Instantiating mesh <Lamp>"), skinned);
    EXPECT_LT(skinned, lineOf("Instantiating mesh <Stool>"));
    // The union of the stool's binding boxes, untransformed; the lamp has none.
    EXPECT_EQ(stool->GetBoundingBox().GetMinimum(), Vector3(-2, 0, 0));
    EXPECT_EQ(stool->GetBoundingBox().GetMaximum(), Vector3(1, 1, 1));
    EXPECT_TRUE(groups[1]->GetMesh(0)->GetBoundingBox().IsEmpty());
    // The lamp's empty box adds nothing to the union; counted as a point at the origin it would go
    // unnoticed in this corner, hence the separate check above.
    EXPECT_EQ(groups[1]->GetBoundingBox().GetMinimum(), Vector3(-2, 0, 0));

    // A file without models or meshes loads successfully but adds no group, while a file that
    // cannot be loaded returns false. Both leave the list at two.
    EXPECT_TRUE(ModelUtil::LoadStaticMeshes("[PROPS]/Nothing.gr2", groups, nullptr));
    EXPECT_FALSE(ModelUtil::LoadStaticMeshes("[PROPS]/Missing.gr2", groups, nullptr));
    EXPECT_EQ(groups.size(), 2u);
    for (MeshGroup* group : groups)
        group->Release();
}

TEST_F(MeshInstantiationTest, IndicesAndBindingsAreReadAsTheMeshHoldsThem)
{
    animation_fixtures::AnimationRecordFixture records;
    unsigned char* root = records.FileRoot({}, {}, {});
    MeshTreeWriter meshes(records.Tree());
    // The indices are stored in 32 bits only. 70000 lies far beyond the quad's vertices, which
    // does no harm because this mesh is read but never instantiated.
    MeshSpec wide = QuadSpec("Wide");
    wide.indices16.clear();
    wide.indices32 = {3, 2, 70000};
    wide.boneNames = {"Hip"};
    unsigned char* wideRecord = meshes.Mesh(wide);
    unsigned char* targets = records.Tree().AddArray(MorphTargetType, 2);
    // The array's records lie one after another, so stepping a typed pointer by one reaches the
    // second.
    unsigned char* frownRecord = reinterpret_cast<unsigned char*>(reinterpret_cast<anim::morph_target*>(targets) + 1);
    records.Tree().SetString(targets, MorphTargetType, "ScalarName", "Smile");
    records.Tree().SetString(frownRecord, MorphTargetType, "ScalarName", "Frown");
    records.Tree().SetInt32(frownRecord, MorphTargetType, "DataIsDeltas", 1);
    records.Tree().SetArray(wideRecord, MeshType, "MorphTargets", targets, 2);
    meshes.Mesh(QuadSpec("Narrow"));
    meshes.ListInRoot(root);
    Store("Indices.gr2", root);
    Gr2File* file = Load("Indices.gr2");
    const MeshData wideMesh = file->GetMesh(0);
    const MeshData narrowMesh = file->GetMesh(1);
    // The handles are read after the test has released its own reference, so they must keep the
    // file alive themselves.
    file->Release();

    ASSERT_EQ(wideMesh.GetIndexCount(), 3);
    // 70000 does not fit in 16 bits: a reader that cut it down would return 70000 - 65536 = 4464.
    EXPECT_EQ(wideMesh.GetIndex(2), 70000);
    ASSERT_EQ(narrowMesh.GetIndexCount(), 6);
    EXPECT_EQ(narrowMesh.GetIndex(5), 3);
    // One bone binding leaves the mesh rigid, in contrast to the two bindings of the stool above.
    EXPECT_TRUE(wideMesh.IsRigid());
    EXPECT_EQ(wideMesh.GetBoneBindingCount(), 1);
    EXPECT_EQ(std::string(wideMesh.GetBoneBindingName(0)), "Hip");
    EXPECT_TRUE(narrowMesh.GetBoundingBox().IsEmpty());
    // Morph targets are handles that share the file.
    ASSERT_EQ(wideMesh.GetMorphTargetCount(), 2);
    EXPECT_EQ(narrowMesh.GetMorphTargetCount(), 0);
    const MorphTargetData frown = wideMesh.GetMorphTarget(1);
    EXPECT_STREQ(frown.GetScalarName(), "Frown");
    // The arrow reaches the raw record, where only the second target was given this flag.
    EXPECT_EQ(frown->DataIsDeltas, 1);
    EXPECT_EQ(frown.GetFile(), wideMesh.GetFile());
    EXPECT_STREQ(wideMesh.GetMorphTarget(0).GetScalarName(), "Smile");
}
