/*
 * Checks how the priorities in an XML parameters file become the sort key layout and the states
 * group ids of a render queue. The fixture binds one parameters object to its base's queue; the
 * tests write a file as text, have the object read it from memory and then look at the queue. A
 * reset shows twice, in the missing items and in ids that count from 1 again, which is why several
 * tests queue an item first. A second fixture loads the same object through a cast instead.
 */
#include "data/files/File.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/CastTree.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "scene/queue/RenderQueueParameters.h"
#include "tests/scene/queue/RenderQueueFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <thread>

using ::testing::ElementsAre;

namespace
{
class RenderQueueParametersTest : public RenderQueueFixture
{
protected:
    // The base class is constructed first, so m_queue exists when its pointer is taken. The layout
    // applied here has to equal the one the default priorities give, or reading the defaults would
    // already reset the queue.
    RenderQueueParametersTest() : m_parameters(m_queue.get()) { ApplyLayout(false); }

    // The string is a parameter taken by value and so outlives the file and the reader, both
    // locals that work on its buffer.
    void Read(std::string xml)
    {
        File file;
        file.OpenMemory(xml.data(), static_cast<std::uint32_t>(xml.size()), false);
        XmlSerializerToObject reader(file, 0);
        m_parameters.Serialize(reader);
    }

    // A parameters file with one value per entry of the two sections.
    static std::string ParametersFile(const std::map<std::string, int>& keys, const std::map<std::string, int>& groups)
    {
        // Names go into the attributes unescaped, so they must not hold quotes, ampersands or
        // angle brackets. The maps order the entries by name, not by priority, and an empty map
        // leaves its section without entries.
        std::string xml = "<Root><Section id=\"RenderQueue Priorities\">";
        for (const auto& [label, priority] : keys)
            xml += "<U id=\"" + label + "\" val=\"" + std::to_string(priority) + "\"/>";
        xml += "</Section><Section id=\"RenderStates Priorities\">";
        for (const auto& [name, priority] : groups)
            xml += "<U id=\"" + name + "\" val=\"" + std::to_string(priority) + "\"/>";
        return xml + "</Section></Root>";
    }

    static std::map<std::string, int> DefaultKeys()
    {
        return {{"Render Buffers", 4}, {"Viewport", 3}, {"Renderstates Groups", 2}, {"Shader", 1}, {"Material", 0}};
    }

    static std::map<std::string, int> DefaultGroups()
    {
        std::map<std::string, int> groups;
        // A group's default priority is its index in the registry, which is sorted by name: Alpha
        // blending has 0, Default has 10.
        for (std::int32_t index = 0; index < RenderStatesGroups::GetCount(); ++index)
            groups[RenderStatesGroups::GetName(index).GetCString()] = index;
        return groups;
    }

    std::map<std::string, std::uint32_t> KeyPriorities() const
    {
        std::map<std::string, std::uint32_t> priorities;
        for (const RenderQueueParameters::KeyPriority& entry : m_parameters.GetKeyPriorities())
            priorities[entry.label.GetCString()] = entry.priority;
        return priorities;
    }

    // Queues one item so that a reset of the queue shows.
    void QueueOne()
    {
        // The color shader is the first one the queue sees and takes id 1. A later query for the
        // texture shader gives 2 while the ids are kept, and 1 after a reset.
        const RenderQueue::CurrentScope current(m_queue.get());
        const RenderQueue::ShaderScope shader(m_colorShader);
        Queue(1);
    }

    RenderQueueParameters m_parameters;
};

TEST_F(RenderQueueParametersTest, AnEmptyListTakesTheDefaultsAndAFileRepeatingThemLeavesTheQueueUntouched)
{
    QueueOne();
    Read("<Root/>");
    const std::vector<RenderQueueParameters::KeyPriority>& keys = m_parameters.GetKeyPriorities();
    ASSERT_EQ(keys.size(), 5u);
    const std::uint32_t kinds[] = {KeyPart::RenderTarget, KeyPart::ViewPort, KeyPart::StatesGroup, KeyPart::Shader,
                                   KeyPart::ShaderMaterial};
    for (std::size_t index = 0; index < keys.size(); ++index)
    {
        EXPECT_EQ(keys[index].kind, kinds[index]);
        // The list runs from the highest priority down, 4 at index 0 to 0 at index 4. The size
        // assertion above keeps the unsigned subtraction from wrapping.
        EXPECT_EQ(keys[index].priority, 4 - index);
    }
    EXPECT_EQ(KeyPriorities(), (std::map<std::string, std::uint32_t>{{"Render Buffers", 4}, {"Viewport", 3},
                                                                      {"Renderstates Groups", 2}, {"Shader", 1},
                                                                      {"Material", 0}}));
    const std::vector<RenderQueueParameters::GroupPriority>& groups = m_parameters.GetGroupPriorities();
    ASSERT_EQ(groups.size(), 15u);
    for (std::size_t index = 0; index < groups.size(); ++index)
    {
        EXPECT_EQ(groups[index].name, RenderStatesGroups::GetName(static_cast<std::int32_t>(index)));
        EXPECT_EQ(groups[index].group, RenderStatesGroups::GetGroup(static_cast<std::int32_t>(index)));
        EXPECT_EQ(groups[index].priority, index);
    }

    Read(ParametersFile(DefaultKeys(), DefaultGroups()));
    EXPECT_EQ(m_queue->GetItemCount(), 1u) << "no reset, no lost items";
    EXPECT_EQ(m_queue->GetShaderId(m_textureShader), 2u) << "the ids are kept";
}

TEST_F(RenderQueueParametersTest, GivingTheMaterialTheTopPriorityMovesItIntoTheHighestBits)
{
    ApplyLayout(true);
    QueueOne();
    std::map<std::string, int> keys = DefaultKeys();
    // 5 beats the render buffers' 4, so from the top the order is material, render target,
    // viewport, states group, shader, at the shifts 32, 24, 16, 8 and 0.
    keys["Material"] = 5;
    Read(ParametersFile(keys, {}));
    EXPECT_EQ(m_queue->GetItemCount(), 0u) << "the queue was reset";
    const SortKeyLayout& layout = m_queue->GetKeyLayout();
    EXPECT_EQ(layout.GetTotalWidth(), 40u) << "8 bits per part in place of the narrower menu layout";
    EXPECT_EQ(layout.GetShift(KeyPart::ShaderMaterial), 32u);
    EXPECT_EQ(layout.GetShift(KeyPart::RenderTarget), 24u);
    EXPECT_EQ(layout.GetShift(KeyPart::Shader), 0u);

    ShaderMaterial* first = NewMaterial("first");
    ShaderMaterial* second = NewMaterial("second");
    {
        const RenderQueue::CurrentScope current(m_queue.get());
        const RenderQueue::ShaderScope shader(m_colorShader);
        // These queries fix the ids: the first material and Target(0) both get 1. Item 1 then has
        // material id 2 and target id 1, item 2 the reverse, so the drawing order tells which of
        // the two parts is compared first.
        m_queue->GetMaterialId(first);
        m_queue->GetRenderTargetId(&Target(0));
        {
            const RenderQueue::RenderTargetScope target(&Target(0), false);
            const RenderQueue::MaterialScope material(second);
            Queue(1);
        }
        const RenderQueue::RenderTargetScope target(&Target(1), false);
        const RenderQueue::MaterialScope material(first);
        Queue(2);
    }
    m_queue->Execute(nullptr);
    EXPECT_THAT(DrawnTags(), ElementsAre(2, 1)) << "by material before render target";
}

TEST_F(RenderQueueParametersTest, EntriesTheFileDoesNotNameKeepTheirValues)
{
    // Material now ties with the states groups at 2. Which of them gets the lower bits is left
    // open; only the shader's place at the top is checked by name.
    Read(ParametersFile({{"Shader", 7}, {"Material", 2}}, {}));
    EXPECT_EQ(KeyPriorities(), (std::map<std::string, std::uint32_t>{{"Render Buffers", 4}, {"Viewport", 3},
                                                                      {"Renderstates Groups", 2}, {"Shader", 7},
                                                                      {"Material", 2}}));
    std::vector<std::uint64_t> shifts;
    for (const SortKeyLayout::Record& record : m_queue->GetKeyLayout().GetRecords())
        shifts.push_back(record.shift);
    EXPECT_THAT(shifts, ElementsAre(0, 8, 16, 24, 32)) << "equal priorities still give every part its own bits";
    EXPECT_EQ(m_queue->GetKeyLayout().GetShift(KeyPart::Shader), 32u);
}

TEST_F(RenderQueueParametersTest, ResetReleasesTheItemsAndForgetsTheIdsButKeepsTheLayout)
{
    QueueOne();
    const std::size_t layoutRecords = m_queue->GetKeyLayout().GetRecords().size();
    ASSERT_EQ(m_queue->GetShaderId(m_textureShader), 2u);
    m_parameters.Reset();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    EXPECT_EQ(m_queue->GetShaderId(m_textureShader), 1u) << "the ids are handed out afresh";
    EXPECT_EQ(m_queue->GetKeyLayout().GetRecords().size(), layoutRecords);
}

TEST_F(RenderQueueParametersTest, ApplyGivesTheGroupsTheirIdsInPriorityOrder)
{
    QueueOne();
    // Nothing has been read, so the defaults apply. Ids follow the ascending priorities from 1 on:
    // index 0 gives 1, index 10 gives 11, index 14 gives 15. Had Apply given none, the three
    // queries below would hand out 1, 2 and 3 themselves.
    m_parameters.Apply();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
    EXPECT_EQ(m_queue->GetStatesGroupId(RenderStatesGroups::Find("Alpha blending")), 1u);
    EXPECT_EQ(m_queue->GetStatesGroupId(RenderStatesGroups::Find("Default")), 11u);
    EXPECT_EQ(m_queue->GetStatesGroupId(RenderStatesGroups::Find("Shadow Group")), 15u);

    {
        const RenderQueue::CurrentScope current(m_queue.get());
        const RenderQueue::ShaderScope shader(m_colorShader);
        const RenderQueue::RenderTargetScope target(&Target(0), false);
        {
            const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::Default));
            Queue(1);
        }
        const RenderQueue::StatesGroupScope group(Group(RenderStatesGroups::AlphaBlending));
        Queue(2);
    }
    m_queue->Execute(nullptr);
    EXPECT_THAT(DrawnTags(), ElementsAre(2, 1));
}

TEST_F(RenderQueueParametersTest, ApplyFromTheMinigameStartThreadWaitsForTheQueuesLock)
{
    QueueOne();
    m_queue->GetLock().Lock();
    std::thread starting([this] { m_parameters.Apply(); });
    EXPECT_EQ(m_queue->GetItemCount(), 1u) << "the lock holder's items stay while it fills the queue";
    // The lock has to be free before the join, or this thread and the one in Apply would wait for
    // each other.
    m_queue->GetLock().Unlock();
    starting.join();
    EXPECT_EQ(m_queue->GetItemCount(), 0u);
}

// The "Rendering" data set as a game state loads it: the parameters are a member of the cast, which reads
// the file.
class RenderingDataSetTest : public RenderQueueParametersTest
{
protected:
    // The member m_casts is complete before this body runs and still alive in the destructor's
    // body, so the instance pointer never dangles.
    RenderingDataSetTest() { CastManager::SetInstance(&m_casts); }
    ~RenderingDataSetTest() override { CastManager::SetInstance(nullptr); }

    bool Load(const char* path)
    {
        Cast* cast = m_casts.GetOrCreateCast("Rendering", 1);
        cast->SetFileName(path);
        cast->CreateMember(&m_parameters, 1);
        const bool loaded = CastTree::Load(cast);
        // The parameters belong to the fixture and are in the cast only for the load. They are
        // taken out after a failed load too, since the result is kept first.
        cast->RemoveMember(&m_parameters);
        return loaded;
    }

    CastManager m_casts;
};

TEST_F(RenderingDataSetTest, TheSampleDataHoldsTheDefaultPriorities)
{
    QueueOne();
    ASSERT_TRUE(Load("[CP]/Utils/Rendering.xml"));
    EXPECT_EQ(m_parameters.GetGroupPriorities().size(), 15u);
    EXPECT_EQ(m_queue->GetItemCount(), 1u) << "the defaults change nothing";

    // Moves one entry of each section away from its default, so that the second load has something
    // to put back in both.
    Read(ParametersFile({{"Material", 9}}, {{"Default", 20}}));
    ASSERT_TRUE(Load("[CP]/Utils/Rendering.xml"));
    EXPECT_EQ(KeyPriorities()["Material"], 0u) << "the file was read";
    EXPECT_EQ(m_queue->GetStatesGroupId(RenderStatesGroups::Find("Default")), 11u);
}

TEST_F(RenderingDataSetTest, WithoutTheFileTheDefaultsStand)
{
    ApplyLayout(true);
    // After a failed load the lists are empty; it is Apply that falls back to the defaults. The
    // layout set above is a narrower one, so the width of 40 has to come from Apply.
    EXPECT_FALSE(Load("[CP]/Utils/Missing.xml"));
    EXPECT_TRUE(m_parameters.GetKeyPriorities().empty());
    m_parameters.Apply();
    EXPECT_EQ(m_queue->GetKeyLayout().GetTotalWidth(), 40u);
    EXPECT_EQ(m_queue->GetKeyLayout().GetShift(KeyPart::RenderTarget), 32u);
    EXPECT_EQ(m_queue->GetKeyLayout().GetShift(KeyPart::ShaderMaterial), 0u);
}
} // namespace
