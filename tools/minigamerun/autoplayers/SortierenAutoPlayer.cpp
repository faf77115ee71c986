// The word-sorting game's autoplayer: on its side's turn it thinks for a time drawn between the settings'
// minimum and maximum think time, as the computer does, picks one of the words left at random and puts
// it on its right marker at the computer's hit chance, else on one of the wrong markers; both through the
// board's callbacks with the board's selection written first, as the movie does for a click.
#include "minigames/quiz/sortieren/SortierenMiniGame.h"
#include "minigames/quiz/sortieren/SortierenMiniGameInfo.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudSortieren.h"

#include <random>
#include <string>
#include <vector>

namespace
{
class SortierenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<SortierenMiniGame*>(&view.game);
        if (game == nullptr || game->GetCurrentPlayer() != &view.player)
            return;
        const SortierenMiniGameInfo& settings = game->GetSettings();
        if (IsInState(*game, "SHOW WORDS") && !game->GetWordsLeft().empty())
        {
            if (!m_thinking)
            {
                m_thinking = true;
                m_placed = false;
                m_waited = 0.0f;
                m_thinkFor = std::uniform_real_distribution<float>(settings.minThinkTime, settings.maxThinkTime)(view.random);
            }
            m_waited += FRAME;
            if (m_waited < m_thinkFor)
                return;
            const std::vector<std::int32_t>& left = game->GetWordsLeft();
            const std::int32_t word = left[std::uniform_int_distribution<std::size_t>(0, left.size() - 1)(view.random)];
            game->GetBoardHud()->SetSelection(word, -1);
            input.FireCallback("HudSortieren.swf", "selectAnswer:" + std::to_string(word + 1));
            return;
        }
        m_thinking = false;
        if (!IsInState(*game, "AWAITING POSITION") || m_placed)
            return;
        const SortierenMarkers markers = game->FindMarkers(game->GetSelectedWord());
        std::int32_t marker = markers.right;
        if (!markers.wrong.empty() &&
            std::uniform_int_distribution<std::int32_t>(0, 99)(view.random) >= settings.GetHitRate(game->GetDifficulty()))
            marker = markers.wrong[std::uniform_int_distribution<std::size_t>(0, markers.wrong.size() - 1)(view.random)];
        game->GetBoardHud()->SetSelection(game->GetSelectedWord(), marker);
        input.FireCallback("HudSortieren.swf", "selectMarker:" + std::to_string(marker + 1));
        m_placed = true;
    }

private:
    bool m_thinking = false;
    bool m_placed = false;
    float m_waited = 0.0f;
    float m_thinkFor = 0.0f;
};

std::unique_ptr<AutoPlayer> MakeSortierenAutoPlayer()
{
    return std::make_unique<SortierenAutoPlayer>();
}

const AutoPlayerRegistration sortierenAutoPlayer("SortierenMiniGame", &MakeSortierenAutoPlayer);
} // namespace
