// The card duel's autoplayer: on its side's turn it lays, as the computer does, a random card it still
// holds, a second or two after the hand opens, by clicking that card in the hand widget.
#include "minigames/action/kartenduell/KartenduellMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>
#include <vector>

namespace
{
class KartenduellAutoPlayer final : public AutoPlayer
{
public:
    static constexpr std::int32_t MIN_WAIT_FRAMES = 45;
    static constexpr std::int32_t MAX_WAIT_FRAMES = 150;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<KartenduellMiniGame*>(&view.game);
        const bool choosing = game != nullptr && (IsInState(*game, "AWAITING FIRST CARD") || IsInState(*game, "AWAITING SECOND CARD"));
        if (!choosing || game->GetCurrentPlayer() != &view.player || m_laidInRound == game->GetRound())
        {
            m_wait = -1;
            return;
        }
        if (m_wait < 0)
            m_wait = std::uniform_int_distribution<std::int32_t>(MIN_WAIT_FRAMES, MAX_WAIT_FRAMES)(view.random);
        if (m_wait-- > 0)
            return;
        const std::int32_t round = game->GetRound();
        // A full hand for the first round and for every tie-breaker round (whose value is drawn anyway).
        if (round == 1 || round > KartenduellRules::CARD_COUNT || m_hand.empty())
            m_hand = KartenduellRules::FullHand();
        const auto pick = std::uniform_int_distribution<std::size_t>(0, m_hand.size() - 1)(view.random);
        const std::int32_t card = m_hand[pick];
        m_hand.erase(m_hand.begin() + static_cast<std::ptrdiff_t>(pick));
        m_laidInRound = round;
        input.FireCallback("HudKartenduell.swf", "selectedCard:" + std::to_string(card + 1));
    }

private:
    std::vector<std::int32_t> m_hand;
    std::int32_t m_laidInRound = 0;
    std::int32_t m_wait = -1;
};

const AutoPlayerRegistration kartenduellAutoPlayer("KartenduellMiniGame",
                                                   [] { return std::unique_ptr<AutoPlayer>(new KartenduellAutoPlayer()); });
} // namespace
