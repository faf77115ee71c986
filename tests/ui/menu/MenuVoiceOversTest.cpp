/*
 * Checks which files a greeting queues for a given draw and which character counts as the last
 * speaker. Queued lines reach the play queue through Update, so the tests run updates before they
 * look at it, while the last speaker is known as soon as a line is queued. The samples in the play
 * queue are released here by hand, between the cases and at the end.
 */
#include "tests/ui/menu/MainMenuFakes.h"
#include "ui/menu/MenuVoiceOvers.h"

#include <gmock/gmock.h>

using ::testing::ElementsAreArray;

namespace
{
constexpr const char* GREETING_FILES = "[CP]/MiniGames/Common/VoiceOvers/GEN_STARTUP_";

// The voice-overs over an asset loader whose samples finish at once.
class MenuVoiceOversTest : public ::testing::Test
{
protected:
    MenuVoiceOversTest() { UiAssetLoader::SetInstance(&m_assets); }
    ~MenuVoiceOversTest() override
    {
        // The samples go back while the asset loader is still installed as the instance.
        TakePlayQueue();
        UiAssetLoader::SetInstance(nullptr);
    }

    // Updates until the play queue holds count voice-overs.
    void PlayVoiceOvers(std::size_t count)
    {
        // The limit of 20 updates makes a line that does not arrive fail the caller's checks
        // instead of hanging the test.
        for (std::int32_t frame = 0; frame < 20 && m_playQueue.size() < count; ++frame)
            m_voiceOvers.Update();
    }

    // Empties the play queue, releasing its samples.
    void TakePlayQueue()
    {
        for (MenuVoiceOver& request : m_playQueue)
            request.sample->Release();
        m_playQueue.clear();
    }

    MainMenuFakes::CallLog m_calls;
    MainMenuFakes::FakeAssetLoader m_assets{m_calls};
    MainMenuFakes::FakeCharacter m_moderator{m_calls, "Marvik", ""};
    MenuPlayQueue m_playQueue;
    MenuVoiceOvers m_voiceOvers{m_playQueue};
};
} // namespace

TEST_F(MenuVoiceOversTest, TheGreetingIsOneFileOrAPairByTheDraw)
{
    const struct
    {
        // In these cases a draw up to 5 gives the single file numbered r + 1. From 6 on, two
        // neighbouring draws share a pair: 6 and 7 both give 07 and 08.
        std::int32_t r;
        std::vector<std::string> files;
    } cases[] = {
        {0, {"01"}}, {5, {"06"}}, {6, {"07", "08"}}, {7, {"07", "08"}}, {22, {"23", "24"}}, {23, {"23", "24"}},
    };
    for (const auto& c : cases)
    {
        TakePlayQueue();
        m_voiceOvers.QueueGreeting(c.r, &m_moderator);
        PlayVoiceOvers(c.files.size());
        std::vector<std::string> expected;
        std::vector<std::string> paths;
        for (const std::string& file : c.files)
            expected.push_back(GREETING_FILES + file + ".wav");
        for (const MenuVoiceOver& request : m_playQueue)
            paths.emplace_back(request.path.GetCString());
        EXPECT_THAT(paths, ElementsAreArray(expected)) << c.r;
        if (c.files.size() == 2)
        {
            EXPECT_TRUE(m_playQueue[0].playToEnd);
            EXPECT_EQ(m_playQueue[0].speaker, &m_moderator);
            EXPECT_FALSE(m_playQueue[1].playToEnd);
            EXPECT_EQ(m_playQueue[1].speaker, nullptr);
        }
        else
        {
            EXPECT_FALSE(m_playQueue[0].playToEnd);
        }
    }
}

TEST_F(MenuVoiceOversTest, TheLastSpeakerIsTheCharacterOfTheLatestLineThatHasOne)
{
    MainMenuFakes::FakeCharacter presenter{m_calls, "Presenter", ""};
    EXPECT_EQ(m_voiceOvers.GetLastSpeaker(), nullptr);
    m_voiceOvers.QueueGreeting(6, &m_moderator); // the pair: the moderator, then an off-stage voice
    EXPECT_EQ(m_voiceOvers.GetLastSpeaker(), &m_moderator);
    m_voiceOvers.Queue("[CP]/line.wav", false, &presenter);
    EXPECT_EQ(m_voiceOvers.GetLastSpeaker(), &presenter);
    // The pair and the presenter's line make three; once in the play queue, their samples are
    // released by the destructor.
    PlayVoiceOvers(3);
}
