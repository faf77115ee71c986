// The letter-scramble quiz's autoplayer: on its turn it thinks a second, takes a letter by the host's
// rules (the first free vowel, else a drawn free letter) with its own generator, thinks another second
// and drops it by the same rules (right at the difficulty's probability, more often with the bonus),
// both through the board's callbacks with the board's selection written first, as the movie does.
#include "minigames/quiz/buchstabensalat/BuchstabensalatAi.h"
#include "minigames/quiz/buchstabensalat/BuchstabensalatMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "tools/minigamerun/AutoPlayerRandom.h"
#include "ui/hud/HudBuchstabensalat.h"

#include <memory>
#include <random>

namespace
{
class BuchstabensalatAutoPlayer final : public AutoPlayer
{
public:
    static constexpr std::int64_t THINK_FRAMES = 60;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<BuchstabensalatMiniGame*>(&view.game);
        if (game == nullptr || game->GetHost() == nullptr || !game->IsTurnOpen() || game->GetCurrentPlayer() != &view.player)
        {
            m_hands.reset();
            return;
        }
        if (m_hands == nullptr)
        {
            m_random = std::make_unique<AutoPlayerRandom>(view.random);
            m_hands = std::make_unique<BuchstabensalatAi>(game->GetQuizSystem(), game->GetTunables(), m_random.get());
            m_hands->SetDifficulty(game->GetDifficulty());
            m_hands->SetSolution(String(game->GetHost()->GetOpenPositions()));
            m_hands->SetLetters(String(game->GetHost()->GetFreeLetters()));
            m_turnStart = view.frame;
            m_letterTaken = false;
        }
        HudBuchstabensalat& board = *game->GetBoard();
        if (!m_letterTaken && view.frame - m_turnStart >= THINK_FRAMES)
        {
            m_letterTaken = true;
            if (!m_hands->ChooseLetter())
                return;
            board.SetSelectedLetter(m_hands->GetChosenLetter());
            input.FireCallback("HudBuchstabensalat.swf", "letterSelected");
        }
        else if (m_letterTaken && view.frame - m_turnStart == 2 * THINK_FRAMES && m_hands->ChoosePosition())
        {
            board.SetSelectedPosition(m_hands->GetChosenPosition());
            input.FireCallback("HudBuchstabensalat.swf", "positionSelected");
        }
    }

private:
    std::unique_ptr<AutoPlayerRandom> m_random;
    std::unique_ptr<BuchstabensalatAi> m_hands;
    std::int64_t m_turnStart = 0;
    bool m_letterTaken = false;
};

const AutoPlayerRegistration buchstabensalatAutoPlayer(
    "BuchstabensalatMiniGame", [] { return std::unique_ptr<AutoPlayer>(new BuchstabensalatAutoPlayer()); });
} // namespace
