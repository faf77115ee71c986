// The quizzes that play recordings named in their question tables look those files up while they load,
// so that a question's first play finds its file known instead of searching its folder in that frame.
// Each game loads from the sample data's own folder, as the game finds it.
#include "audio/engine/SoundEngine.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "tests/minigames/quiz/common/QuizGameFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class QuestionRecordingsTest : public QuizGameFixture<QuizMiniGame>
{
protected:
    // Every file the sound engine looks for on disk passes the resolver, which keeps the paths (with
    // forward slashes) and leaves them as they are; setting it forgets the files looked up before.
    QuestionRecordingsTest() { Engine().SetFileNameResolver(SoundEngine::FileNameResolver(this, &QuestionRecordingsTest::Record)); }
    ~QuestionRecordingsTest() override { Engine().SetFileNameResolver(SoundEngine::FileNameResolver()); }

    static SoundEngine& Engine() { return *SoundEngine::GetInstance(); }

    String Record(const String& path)
    {
        std::string file = path.GetCString();
        std::replace(file.begin(), file.end(), '\\', '/');
        m_lookedUp.push_back(file);
        return path;
    }

    bool LookedUp(const std::string& game, const std::string& recording) const
    {
        const std::string ending = "/Common/MiniGames/" + game + "/VoiceOvers/" + recording + ".wav";
        return std::any_of(m_lookedUp.begin(), m_lookedUp.end(), [&ending](const std::string& path) {
            return path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
        });
    }

    std::vector<std::string> m_lookedUp;
};
} // namespace

TEST_F(QuestionRecordingsTest, LoadingLooksUpTheRecordingsOfEveryQuestionRow)
{
    struct Case
    {
        const char* game;
        std::vector<const char*> recordings; // of the third row of the sample table
    };
    const Case cases[] = {
        {"SchaetzenMiniGame", {"VO_SCHA_003", "VO_SCHA_SOL_003"}},
        {"AutokennzeichenMiniGame", {"VO_AUTO_D_HH"}},
        {"KofferPackenMiniGame", {"VO_KOFF_03"}},
        {"WoLiegtWasMiniGame", {"VO_WLW_Q003", "VO_WLW_S003"}},
    };
    for (const Case& c : cases)
    {
        m_lookedUp.clear();
        LoadFrom(c.game, String::Format("[PP]/Common/MiniGames/%s", c.game));
        for (const char* recording : c.recordings)
            EXPECT_TRUE(LookedUp(c.game, recording)) << c.game << ": " << recording;
        m_game->Exit();
        m_game.reset();
    }
}
