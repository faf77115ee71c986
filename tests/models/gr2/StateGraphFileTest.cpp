#include "animation/records/ModelRecords.h"
#include "data/files/FileSystem.h"
#include "models/gr2/Gr2ResourceManager.h"
#include "models/gr2/Gr2Startup.h"
#include "models/gr2/StateGraphData.h"
#include "models/gr2/StateGraphFile.h"
#include "stategraph/character/CharacterInfoType.h"
#include "tests/data/files/ShortcutFolder.h"
#include "tests/support/CapturedLog.h"
#include "tools/modelwriter/ContainerWriter.h"
#include "tools/stategraphwriter/AnimationSetFiles.h"
#include "tools/stategraphwriter/StateGraphTokenBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace stategraph;
using namespace anim;

namespace
{
// A state-graph file with a root state machine named "Locomotion" and the model hint "Hans", below a
// temporary folder reached as "[PP]".
class StateGraphFileTest : public testing::Test
{
protected:
    StateGraphFileTest()
    {
        InitializeGr2();
        m_folder.WriteFile("Graphs/Hans.gsf", GraphFile(PointerWidth32));
    }
    ~StateGraphFileTest() override
    {
        RestoreGr2RuntimeDefaults();
    }

    static std::string GraphFile(std::int32_t pointerWidth)
    {
        StateGraphTokenBuilder graph;
        unsigned char* machine = graph.AddToken("state_machine");
        graph.SetName(machine, "Locomotion");
        graph.SetRoot(machine);
        graph.SetModelHint("Hans", 0);
        const std::vector<std::uint8_t> bytes = graph.Write(pointerWidth);
        return {bytes.begin(), bytes.end()};
    }

    static std::string Resolved(const char* path) { return FileSystem::GetInstance()->ResolvePath(path).GetCString(); }

    ShortcutFolder m_folder{"[PP]"};
};

String MappedToNowhere(const String& path)
{
    std::string text = path.GetCString();
    text.replace(text.find("Graphs"), std::strlen("Graphs"), "Nowhere");
    return String(text.c_str());
}
} // namespace

TEST_F(StateGraphFileTest, EachLoadReadsAnIndependentFile)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    StateGraphFile* first = manager.LoadStateGraphFile("[PP]/Graphs/Hans.gsf");
    StateGraphFile* second = manager.LoadStateGraphFile("[PP]/Graphs/Hans.gsf");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_NE(first->gr2File, second->gr2File);
    EXPECT_NE(first->GetCharacterInfo(), second->GetCharacterInfo());
    EXPECT_EQ(first->GetReferenceCount(), 1);
    EXPECT_STREQ(first->GetFileName().GetCString(), Resolved("[PP]\\Graphs\\Hans.gsf").c_str());
    EXPECT_STREQ(first->GetCharacterInfo()->ModelNameHint, "Hans");
    second->Release();

    StateGraphData* data = first->CreateStateGraphData();
    EXPECT_EQ(data->GetFile(), first);
    EXPECT_EQ(data->GetCharacterInfo(), first->GetCharacterInfo());
    EXPECT_EQ(first->GetReferenceCount(), 2);
    first->Release();
    EXPECT_STREQ(data->GetCharacterInfo()->ModelNameHint, "Hans");
    data->Release();
}

TEST_F(StateGraphFileTest, MissingFileGivesNullAndItsMessage)
{
    CapturedLog log;
    EXPECT_EQ(Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[PP]/Graphs/Nobody.gsf"), nullptr);
    EXPECT_TRUE(log.Contains("Could not load file '" + Resolved("[PP]\\Graphs\\Nobody.gsf") + "'"));
}

// A path mapper that names no file, or a file that cannot be read, leaves the resolved path to read; the
// file keeps the mapped name.
TEST_F(StateGraphFileTest, ResolvedPathIsTheSecondChoice)
{
    Gr2ResourceManager& manager = *Gr2ResourceManager::GetInstance();
    for (const bool damagedThere : {false, true})
    {
        SCOPED_TRACE(damagedThere ? "the mapped file cannot be read" : "no mapped file");
        if (damagedThere)
            m_folder.WriteFile("Nowhere/Hans.gsf", "not a state-graph file");
        manager.SetPathMapper(Gr2ResourceManager::PathMapper(&MappedToNowhere));
        StateGraphFile* file = manager.LoadStateGraphFile("[PP]/Graphs/Hans.gsf");
        manager.ClearPathMapper();
        ASSERT_NE(file, nullptr);
        EXPECT_STREQ(file->GetFileName().GetCString(), "[PP]/Nowhere/Hans.gsf");
        EXPECT_STREQ(file->GetCharacterInfo()->ModelNameHint, "Hans");
        file->Release();
    }
}

// A file whose header places its root outside its sections is refused as damaged; one whose root's
// definition lies on another record of its sections has no character info and is refused too.
TEST_F(StateGraphFileTest, FileWithoutCharacterInfoIsRefused)
{
    const struct
    {
        std::size_t offset;
        const char* word;
        const char* message;
    } cases[] = {
        {64, "\xF0\xFF\xFF\x7F", "Gr2ResourceManager: <%s> is damaged: its header places its root where no record of its "
                                 "sections starts; the file is rejected.\n"},
        {56, "\x04\x00\x00\x00", "Gr2ResourceManager::LoadStateGraphFile: <%s> holds no usable character info.\n"},
    };
    for (const auto& c : cases)
    {
        std::string bytes = GraphFile(PointerWidth64);
        bytes.replace(c.offset, 4, c.word, 4);
        m_folder.WriteFile("Graphs/Damaged.gsf", bytes);
        CapturedLog log;
        EXPECT_EQ(Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[PP]/Graphs/Damaged.gsf"), nullptr);
        EXPECT_TRUE(log.Contains(String::Format(c.message, Resolved("[PP]\\Graphs\\Damaged.gsf").c_str()).GetCString()))
            << testing::PrintToString(log.Messages());
    }
}

// Where a source file reference keeps its bound file is run-time state: whatever a file holds there, the
// loaded graph starts unbound and binding asks for the file.
TEST_F(StateGraphFileTest, StoredBoundFileIsForgottenOnLoad)
{
    StateGraphTokenBuilder graph;
    unsigned char* machine = graph.AddToken("state_machine");
    graph.SetRoot(machine);
    unsigned char* base = graph.AddAnimationSet("Base");
    // The CRC marks the reference in the file; the slot after it is where the bound file is kept. A
    // reference that expects no animation count takes any file.
    const std::uint32_t marker = 0xC0FFEE11u;
    graph.AddSourceFile(base, "Hans.gr2", 0, marker);
    std::vector<std::uint8_t> bytes = graph.Write(PointerWidth64);
    const std::uint8_t markerBytes[] = {0x11, 0xEE, 0xFF, 0xC0};
    const auto found = std::search(bytes.begin(), bytes.end(), std::begin(markerBytes), std::end(markerBytes));
    ASSERT_NE(found, bytes.end());
    const std::uint64_t stale = 0x00007FFFDEADBEEFull;
    std::memcpy(&*(found + sizeof(marker)), &stale, sizeof(stale));
    RestampContainerCrc(bytes);
    m_folder.WriteFile("Graphs/Stale.gsf", std::string(bytes.begin(), bytes.end()));
    const std::vector<std::uint8_t> animations = WriteAnimationSetFile({"Idle"});
    m_folder.WriteFile("Graphs/Hans.gr2", std::string(animations.begin(), animations.end()));

    StateGraphFile* file = Gr2ResourceManager::GetInstance()->LoadStateGraphFile("[PP]/Graphs/Stale.gsf");
    ASSERT_NE(file, nullptr);
    const stategraph::source_file_reference* reference =
        ReferenceAt(ReferenceAt(file->GetCharacterInfo()->AnimationSets, 0)->SourceFileReferences, 0);
    EXPECT_EQ(reference->SourceInfo, nullptr);
    StateGraphData* data = file->CreateStateGraphData();
    file->Release();
    EXPECT_TRUE(data->BindAnimations({}, "[PP]/Graphs/", "Base"));
    EXPECT_NE(reference->SourceInfo, nullptr);
    EXPECT_NE(reference->SourceInfo, reinterpret_cast<void*>(stale));
    data->Release();
}
