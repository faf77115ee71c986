/*
 * Drives the menu's voice player over a shared queue of spoken lines and checks when one line
 * gives way to the next, when the music is ducked and when an end is reported. A test queues a
 * line, calls Update to start it, moves the test clock on and calls Update again, since the checks
 * look for line changes and reported ends there. The two speakers write to one log, which shows in
 * what order they start and stop talking.
 */
#include "audio/engine/SoundEngine.h"
#include "audio/engine/SoundSampleData.h"
#include "audio/music/MusicManager.h"
#include "gameflow/mainmenu/MenuVoicePlayer.h"
#include "platform/sndlib/SndlibStandIn.h"
#include "tests/ui/flash/FlashFixture.h"
#include "tools/wavwriter/WavWriter.h"
#include "ui/game/UiCharacter.h"

#include <string>
#include <vector>

namespace
{
// A speaker that writes "<name> talks" and "<name> stops" to a shared log.
class LoggingSpeaker final : public UiCharacter
{
public:
    LoggingSpeaker(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    void StartChinWag() override { m_log.push_back(m_name + " talks"); }
    void StopChinWag() override { m_log.push_back(m_name + " stops"); }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

// The stand-in sound library on the test's clock with the game's four channels, two half-second lines
// and the music manager in place; all put back afterwards.
class MenuVoicePlayerTest : public FlashFixture
{
protected:
    MenuVoicePlayerTest()
    {
        m_folder.WriteFile("first.wav", WavWriter::Silence({22050, 1}, 500));
        m_folder.WriteFile("second.wav", WavWriter::Silence({22050, 1}, 500));
        SndlibStandIn::Restore();
        SoundEngine& engine = *SoundEngine::GetInstance();
        engine.Initialize(SoundEngine::DRIVER_SNDLIB, 1);
        for (std::int32_t id = 1; id < 4; ++id)
            engine.CreateChannel(id);
        MusicManager::SetInstance(&m_music);
    }
    ~MenuVoicePlayerTest() override
    {
        // The player lets go of its line while the sound engine and the music manager are still in
        // place; both are taken away right after.
        m_player.Release();
        MusicManager::SetInstance(nullptr);
        SoundEngine::GetInstance()->Shutdown();
        SndlibStandIn::Restore();
    }

    // The sound is loaded when the line is queued, but it starts only in a later Update of the
    // player.
    void Queue(const char* file, bool playToEnd, UiCharacter* speaker)
    {
        const String path = String("[PP]/") + file;
        m_queue.push_back(MenuVoiceOver{path, SoundEngine::GetInstance()->LoadSound(path), playToEnd, speaker});
    }

    // Both speakers keep a reference to this log, so it is declared before them and outlives them.
    std::vector<std::string> m_log;
    LoggingSpeaker m_moderator{"moderator", m_log};
    LoggingSpeaker m_host{"host", m_log};
    MusicManager m_music;
    MenuPlayQueue m_queue;
    MenuVoicePlayer m_player{m_queue};
};
} // namespace

TEST_F(MenuVoicePlayerTest, ALineThatMustPlayToItsEndIsNeverCutByTheNextOne)
{
    for (const bool playToEnd : {true, false})
    {
        SCOPED_TRACE(playToEnd);
        m_log.clear();
        Queue("first.wav", playToEnd, &m_moderator);
        EXPECT_FALSE(m_player.Update());
        EXPECT_TRUE(m_player.IsPlaying());
        Queue("second.wav", false, &m_host);
        m_clock.AdvanceMilliseconds(100);
        EXPECT_FALSE(m_player.Update());
        EXPECT_TRUE(m_player.IsPlaying());
        EXPECT_EQ(m_queue.size(), playToEnd ? 1u : 0u);
        const std::vector<std::string> kept = {"moderator talks"};
        const std::vector<std::string> cut = {"moderator talks", "moderator stops", "host talks"};
        EXPECT_EQ(m_log, playToEnd ? kept : cut);
        // The first line ends: the second follows at once, so nothing has ended for the menu yet.
        m_clock.AdvanceMilliseconds(450);
        // At 550 ms both cases meet again. A kept first line ran out at 500 ms, so this Update
        // takes the second from the queue; after a cut, the second began at 100 ms and has played
        // 450 of its 500 ms.
        EXPECT_FALSE(m_player.Update());
        EXPECT_TRUE(m_player.IsPlaying());
        EXPECT_TRUE(m_queue.empty());
        m_player.Release();
    }
}

TEST_F(MenuVoicePlayerTest, TheMusicPausesWhileALinePlaysAndItsEndIsReportedOnce)
{
    Queue("first.wav", true, &m_moderator);
    EXPECT_FALSE(m_player.Update());
    EXPECT_TRUE(m_music.IsDucked());
    // 600 ms is past the 500 ms line and nothing else is queued, so the next Update reports the
    // end.
    m_clock.AdvanceMilliseconds(600);
    EXPECT_TRUE(m_player.Update());
    EXPECT_FALSE(m_music.IsDucked());
    EXPECT_FALSE(m_player.IsPlaying());
    EXPECT_FALSE(m_player.IsBlocking());
    EXPECT_EQ(m_log, (std::vector<std::string>{"moderator talks", "moderator stops"}));
    EXPECT_FALSE(m_player.Update());
}

TEST_F(MenuVoicePlayerTest, StoppingWhileCoveredLetsTheMusicPlayAndTheNextUpdateEndsTheLine)
{
    Queue("first.wav", true, &m_moderator);
    m_player.Update();
    m_player.Stop();
    EXPECT_FALSE(m_music.IsDucked());
    EXPECT_TRUE(m_player.Update());
}
