#include "models/gr2/StateGraphData.h"

#include "models/gr2/Gr2File.h"
#include "stategraph/character/CharacterInfoType.h"
#include "tests/models/gr2/HeroGraphFile.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace stategraph;

namespace
{
class StateGraphDataTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_graph.Loaded()); }

    std::int32_t HeroFileReferences() const { return m_graph.Hero().File()->GetReferenceCount(); }
    const stategraph::source_file_reference& SourceFile(std::int32_t set) const
    {
        return *m_graph.Data().GetCharacterInfo()->AnimationSets[set]->SourceFileReferences[0];
    }

    HeroGraphFile m_graph;
};

// The test's loader: records what it was asked and answers the hero's file for every name, also for none.
struct RecordingLoader
{
    Gr2File* Load(const char* sourceFileName, const char* text)
    {
        requests.push_back(std::string(sourceFileName != nullptr ? sourceFileName : "(none)") + "|" + text);
        file->AddReference();
        return file;
    }

    Gr2File* file;
    std::vector<std::string> requests;
};
} // namespace

TEST_F(StateGraphDataTest, SetsAreFoundByTheirExactName)
{
    const StateGraphData& data = m_graph.Data();
    EXPECT_EQ(data.GetAnimationSetCount(), 3);
    EXPECT_STREQ(data.GetAnimationSetName(1), "Strict");
    EXPECT_EQ(data.FindAnimationSet("Strict"), 1);
    EXPECT_EQ(data.FindAnimationSet("strict"), -1);
    EXPECT_EQ(data.FindAnimationSet(nullptr), -1);
}

// The default loader reads the file's last name component beside the text; the data shares the
// resource manager's file and holds it until it goes.
TEST_F(StateGraphDataTest, DefaultLoaderBindsTheSetToTheSharedFile)
{
    const std::int32_t before = HeroFileReferences();
    StateGraphData* data = m_graph.Data().GetFile()->CreateStateGraphData();
    EXPECT_FALSE(data->HasBindings());
    EXPECT_TRUE(data->BindAnimations({}, "[HERO]/", "Base"));
    EXPECT_EQ(SourceFile(0).SourceInfo, m_graph.Hero().File()->fileInfo);
    EXPECT_EQ(SourceFile(0).ExpectedAnimCount, 4);
    EXPECT_EQ(HeroFileReferences(), before + 1);
    EXPECT_TRUE(data->HasBindings());
    EXPECT_TRUE(data->IsSetBound("Base"));
    EXPECT_FALSE(data->IsSetBound("base"));
    EXPECT_FALSE(data->IsSetBound("Strict"));
    data->Release();
    EXPECT_EQ(HeroFileReferences(), before);
}

// A file the check refuses stays held by the data like every other file it loaded; a file that cannot
// be loaded fails the set.
TEST_F(StateGraphDataTest, RefusedAndMissingFilesFailTheirSets)
{
    const std::int32_t before = HeroFileReferences();
    CapturedLog log;
    EXPECT_FALSE(m_graph.Data().BindAnimations({}, "[HERO]/", "Strict"));
    EXPECT_EQ(SourceFile(1).SourceInfo, nullptr);
    EXPECT_EQ(HeroFileReferences(), before + 1);
    EXPECT_FALSE(m_graph.Data().BindAnimations({}, "[HERO]/", "Lost"));
    EXPECT_TRUE(m_graph.Data().IsSetBound("Strict"));
    EXPECT_TRUE(m_graph.Data().IsSetBound("Lost"));
    EXPECT_TRUE(log.Contains("Expected 'Hero.gr2' to have 3 animations, it has 4.  Ignoring this file"))
        << testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains("Expected to find source 'Lost.gr2'")) << testing::PrintToString(log.Messages());
}

// Without a set name every set is bound; the caller's loader gets each name as the graph stores it.
TEST_F(StateGraphDataTest, CallersLoaderBindsEverySet)
{
    RecordingLoader loader{m_graph.Hero().File(), {}};
    CapturedLog log;
    EXPECT_FALSE(m_graph.Data().BindAnimations(StateGraphData::Loader(&loader, &RecordingLoader::Load), "text", nullptr));
    EXPECT_EQ(loader.requests, (std::vector<std::string>{"Anims/Hero.gr2|text", "Hero.gr2|text", "Lost.gr2|text"}));
    EXPECT_EQ(SourceFile(0).SourceInfo, m_graph.Hero().File()->fileInfo);
    EXPECT_EQ(SourceFile(2).SourceInfo, m_graph.Hero().File()->fileInfo);
    EXPECT_TRUE(m_graph.Data().HasBindings());
    EXPECT_FALSE(m_graph.Data().IsSetBound("Base"));
}

// A reference left without a file name still goes to the caller's loader, which may know the file; the
// default loader has no name to load by and fails the set.
TEST_F(StateGraphDataTest, ReferenceWithoutFileNameReachesTheCallersLoader)
{
    m_graph.Data().GetCharacterInfo()->AnimationSets[2]->SourceFileReferences[0]->SourceFilename = nullptr;
    CapturedLog log;
    EXPECT_FALSE(m_graph.Data().BindAnimations({}, "[HERO]/", "Lost"));
    EXPECT_EQ(SourceFile(2).SourceInfo, nullptr);

    RecordingLoader loader{m_graph.Hero().File(), {}};
    EXPECT_TRUE(m_graph.Data().BindAnimations(StateGraphData::Loader(&loader, &RecordingLoader::Load), "text", "Lost"));
    EXPECT_EQ(loader.requests, (std::vector<std::string>{"(none)|text"}));
    EXPECT_EQ(SourceFile(2).SourceInfo, m_graph.Hero().File()->fileInfo);
}
