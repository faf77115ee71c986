// The card duel's hand movie ("script HudKartenduell"): of the hand that shows ("isPlayer1Visible" or
// "isPlayer2Visible"), each card's button "card<i>" is enabled while the card is still in that hand
// ("cardsPlayer1[i]" or "cardsPlayer2[i]") and shows its value i + 1 as "card<i>.face", or 0 (the back)
// while "isHidden" holds; with no hand showing every button is disabled.
#include "platform/swf/SwfMovieBehaviours.h"

#include <string>

namespace
{
constexpr int kHandCards = 11;

class HudKartenduellBehaviour final : public SwfMovieBehaviour
{
public:
    void Tick(SwfMovieScript& movie) override
    {
        std::string hand;
        if (movie.Get("isPlayer1Visible") == "true")
            hand = "cardsPlayer1";
        else if (movie.Get("isPlayer2Visible") == "true")
            hand = "cardsPlayer2";
        const bool hidden = movie.Get("isHidden") == "true";
        for (int card = 0; card < kHandCards; ++card)
        {
            const std::string button = "card" + std::to_string(card);
            const bool enabled = !hand.empty() && movie.Get(hand + "[" + std::to_string(card) + "]") == "true";
            if (movie.Get(button + ".enabled") != (enabled ? "true" : "false"))
                movie.SetBool(button + ".enabled", enabled);
            const int face = hidden ? 0 : card + 1;
            if (movie.Get(button + ".face") != std::to_string(face))
                movie.SetS32(button + ".face", face);
        }
    }
};

const SwfMovieBehaviourRegistration hudKartenduellBehaviour(
    "HudKartenduell", [] { return std::unique_ptr<SwfMovieBehaviour>(new HudKartenduellBehaviour()); });
} // namespace
