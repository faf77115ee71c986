/*
 * Loads model images by path into m_groups, which the base fixture releases after each test. One
 * test checks a sample file's known contents, the other feeds in paths that have to fail and leave
 * the list empty.
 */
#include "data/files/FileSystem.h"
#include "models/images/LoadModelImage.h"
#include "models/meshes/Mesh.h"
#include "tests/models/images/ModelImageFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/SampleData.h"

#include <gmock/gmock.h>

#include <string>

class LoadModelImageTest : public ModelImageFixture
{
protected:
    LoadModelImageTest()
    {
        // The file system is a singleton that outlives the test, so the destructor has to take the
        // shortcut away again.
        FileSystem::GetInstance()->AddShortcut("[SAMPLE]", String(SampleDataPath("/DvdPc/Common/").c_str()));
    }
    ~LoadModelImageTest() override { FileSystem::GetInstance()->RemoveShortcut("[SAMPLE]"); }
};

TEST_F(LoadModelImageTest, LoadsTheSampleCrate)
{
    ASSERT_TRUE(ModelUtil::LoadModelImage("[SAMPLE]Props/Crate.gimg", m_groups));
    ASSERT_EQ(m_groups.size(), 1u);
    EXPECT_EQ(m_groups[0]->GetName(), String("Crate"));
    ASSERT_EQ(m_groups[0]->GetMeshCount(), 2u);
    EXPECT_EQ(m_groups[0]->GetMesh(0)->GetPrimitiveGroupCount(), 2u);
    EXPECT_NE(m_groups[0]->GetMesh(1)->GetVertexBuffer(), nullptr);
}

TEST_F(LoadModelImageTest, AFileThatIsMissingOrDamagedAddsNothing)
{
    // A complete image short of its last byte is the smallest possible cut.
    std::vector<std::uint8_t> bytes = WriteModelImage(SampleModelImage({}));
    bytes.pop_back();
    Write("cut.gimg", std::string(bytes.begin(), bytes.end()));
    Write("empty.gimg", "");
    for (const char* path : {"[SP]missing.gimg", "[SP]cut.gimg", "[SP]empty.gimg"})
    {
        SCOPED_TRACE(path);
        CapturedLog log;
        // All rounds share m_groups, so a group left behind by one path would fail the later ones
        // too.
        EXPECT_FALSE(ModelUtil::LoadModelImage(path, m_groups));
        EXPECT_TRUE(m_groups.empty());
    }
}
