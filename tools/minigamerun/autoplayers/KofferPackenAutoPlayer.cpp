// The packing-list game's autoplayer: on each of its side's clicks it thinks for a time drawn between the
// settings' minimum and maximum think time, as the computer does, then clicks the next object of the
// list it remembers; with more than 2 objects expected it misses at the computer's hit chance, on a
// later object of the list.
#include "minigames/quiz/kofferpacken/KofferPackenMiniGame.h"
#include "minigames/quiz/kofferpacken/KofferPackenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>
#include <string>
#include <vector>

namespace
{
class KofferPackenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<KofferPackenMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const std::vector<std::int32_t>& expected = game->GetExpectedObjects();
        const bool myClick = IsInState(*game, "WAIT FOR CLICK") && game->GetCurrentPlayer() == &view.player &&
                             !expected.empty() && static_cast<std::int32_t>(expected.size()) <= game->GetListLength();
        if (!myClick || expected.size() != m_expectedSeen)
        {
            m_thinking = false;
            m_expectedSeen = myClick ? expected.size() : 0;
            if (!myClick)
                return;
        }
        const KofferPackenMiniGameInfo& settings = game->GetSettings();
        if (!m_thinking)
        {
            m_thinking = true;
            m_waited = 0.0f;
            m_thinkFor = std::uniform_real_distribution<float>(settings.minThinkTime, settings.maxThinkTime)(view.random);
        }
        m_waited += FRAME;
        if (m_waited < m_thinkFor)
            return;
        const auto count = static_cast<std::int32_t>(expected.size());
        std::int32_t place = 0;
        const std::int32_t chance = settings.GetHitRate(game->GetDifficulty(), count, game->GetListLength());
        if (count > 2 && std::uniform_int_distribution<std::int32_t>(0, 99)(view.random) >= chance)
            place = std::uniform_int_distribution<std::int32_t>(1, count - 2)(view.random);
        input.FireCallback("HudKofferPacken.swf", "triggerAnswer:" + std::to_string(expected[static_cast<std::size_t>(place)]));
        m_thinking = false;
        m_expectedSeen = 0;
    }

private:
    bool m_thinking = false;
    std::size_t m_expectedSeen = 0;
    float m_waited = 0.0f;
    float m_thinkFor = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeKofferPackenAutoPlayer()
{
    return std::make_unique<KofferPackenAutoPlayer>();
}

const AutoPlayerRegistration kofferPackenAutoPlayer("KofferPackenMiniGame", &MakeKofferPackenAutoPlayer);
} // namespace
