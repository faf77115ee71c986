// The air-hockey autoplayer: steers its mallet with the push buttons toward the point the computer's
// steering rule picks, mirrored to its own half for the first player.
#include "minigames/action/airhockey/AirhockeyMiniGame.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <cmath>

namespace
{
class AirhockeyAutoPlayer final : public AutoPlayer
{
public:
    // Closer than this along an axis, the axis is left alone (no button flickers around the target).
    static constexpr float DEAD_ZONE = 0.3f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<AirhockeyMiniGame*>(&view.game);
        if (game == nullptr || !IsInState(*game, "PLAY"))
            return;
        const AirhockeyTable& table = game->GetTable();
        const AirhockeyMiniGameInfo& settings = game->GetSettings();
        // The rule is the second mallet's: the first one sees the table mirrored along x.
        const float mirror = view.side == 0 ? -1.0f : 1.0f;
        const TableBody& mallet = table.GetBody(view.side);
        TableBody puck = table.GetPuck();
        puck.position.x *= mirror;
        puck.velocity.x *= mirror;
        Vector2 target = AirhockeyComputerTarget(Vector2(mallet.position.x * mirror, mallet.position.y), puck,
                                                 settings.halfFieldWidth, settings.halfFieldHeight, game->GetDifficulty());
        target.x *= mirror;
        const Vector2 distance = target - mallet.position;
        if (distance.Length() <= 1.0f)
            return;
        if (std::fabs(distance.x) > DEAD_ZONE)
            input.Press(distance.x > 0.0f ? AirhockeyMiniGame::ACTION_PUSH_RIGHT : AirhockeyMiniGame::ACTION_PUSH_LEFT);
        if (std::fabs(distance.y) > DEAD_ZONE)
            input.Press(distance.y > 0.0f ? AirhockeyMiniGame::ACTION_PUSH_UP : AirhockeyMiniGame::ACTION_PUSH_DOWN);
    }
};

const AutoPlayerRegistration airhockeyAutoPlayer("AirhockeyMiniGame",
                                                 [] { return std::unique_ptr<AutoPlayer>(new AirhockeyAutoPlayer()); });
} // namespace
