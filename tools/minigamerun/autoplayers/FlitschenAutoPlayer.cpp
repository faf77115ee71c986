// The slingshot game's autoplayer: pulls to a strength drawn around one half, raises the hand and aims
// at a point drawn like the computer opponent's wanted area.
#include "minigames/action/flitschen/FlitschenMiniGame.h"
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "minigames/framework/scenes/Scene.h"
#include "tools/minigamerun/AutoPlayer.h"
#include "ui/hud/HudPercent.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// In each band of its side's inning: presses the pull button, swings the mouse for a few frames, lets go
// once the pull bar has risen to the pull it drew (0.4 to 0.6), then waits until the hand is up and the
// cursor has settled on the pointer that puts the aim on its drawn landing point, and fires.
class FlitschenAutoPlayer final : public AutoPlayer
{
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr int SWING_FRAMES = 8;
    static constexpr float SWING_MOTION = 120.0f;
    static constexpr float SETTLE_SECONDS = 1.5f;

    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<FlitschenMiniGame*>(&view.game);
        if (game == nullptr || game->GetCurrentPlayer() != view.side)
            return;
        input.SetPointer(m_pointerX, m_pointerY);
        if (IsInState(*game, "WAITING FOR BUTTON"))
        {
            m_swingFrames = 0;
            m_aimed = false;
            std::uniform_real_distribution<float> pull(0.4f, 0.6f);
            m_pull = pull(view.random);
            input.Press(FlitschenMiniGame::ACTION_PULL);
            return;
        }
        if (IsInState(*game, "STRETCHING"))
        {
            if (m_swingFrames < SWING_FRAMES)
            {
                ++m_swingFrames;
                input.SetMotion(SWING_MOTION, 0.0f);
                return;
            }
            const float bar = game->GetHud().GetPullBar() != nullptr ? game->GetHud().GetPullBar()->GetPercent() : 0.0f;
            // Lets go at the drawn pull, or when the bar fell back to nothing.
            if (bar >= m_pull || (m_swingFrames > SWING_FRAMES && bar == 0.0f))
                input.Press(FlitschenMiniGame::ACTION_RELEASE);
            ++m_swingFrames;
            return;
        }
        if (!IsInState(*game, "AIMING"))
            return;
        if (!m_aimed)
        {
            m_aimed = true;
            m_settled = 0.0f;
            AimAtDrawnPoint(*game, view.random);
        }
        input.SetPointer(m_pointerX, m_pointerY);
        if (game->GetHandHeight() < 1.0f)
            return;
        m_settled += FRAME;
        if (m_settled >= SETTLE_SECONDS)
            input.Press(FlitschenMiniGame::ACTION_FIRE);
    }

private:
    void AimAtDrawnPoint(FlitschenMiniGame& game, std::mt19937& random)
    {
        const FlitschenMiniGameInfo& settings = *game.GetSettings();
        std::uniform_real_distribution<float> unit(0.0f, 100.0f);
        std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
        const std::int32_t wanted = FlitschenShooting::WantedArea(settings, game.GetDifficulty(), unit(random));
        Vector3 point = settings.GetTargetCenterPosition();
        for (std::int32_t attempt = 0; attempt < FlitschenShooting::MAX_TRIES; ++attempt)
        {
            const float r1 = offset(random);
            const float r2 = offset(random);
            point = FlitschenShooting::ComputerLandingPoint(settings, r1, r2, 0.75f);
            const std::int32_t area = FlitschenShooting::TableArea(settings, point);
            if (wanted == 0 ? area == 0 : area == wanted)
                break;
        }
        // The aim ray runs from the first-person camera through the aim target in the table centre's
        // vertical plane x = centre.x.
        const Scene* scene = game.GetScene(TurnShooting::FIRST_PERSON_SCENE);
        if (scene == nullptr)
            return;
        const Vector3 camera = scene->GetCameraPosition(false);
        const Vector3& center = settings.GetTargetCenterPosition();
        const float along = point.x - camera.x;
        const float t = std::fabs(along) > 1e-3f ? (center.x - camera.x) / along : 1.0f;
        const Vector3 target = camera + (point - camera) * t;
        m_pointerX = PointerForResponse(-(target.z - center.z) / settings.cursorSwayFactor.x, settings.sensitivity,
                                FlitschenShooting::CURSOR_RANGE_X);
        m_pointerY = PointerForResponse(-(target.y - center.y) / settings.cursorSwayFactor.y, settings.sensitivity,
                                FlitschenShooting::CURSOR_RANGE_Y);
    }

    int m_swingFrames = 0;
    bool m_aimed = false;
    float m_pull = 0.5f;
    float m_settled = 0.0f;
    float m_pointerX = FlitschenShooting::CURSOR_RANGE_X / 2.0f;
    float m_pointerY = FlitschenShooting::CURSOR_RANGE_Y / 2.0f;
};

std::unique_ptr<AutoPlayer> MakeFlitschenAutoPlayer()
{
    return std::make_unique<FlitschenAutoPlayer>();
}

const AutoPlayerRegistration flitschenAutoPlayer(FlitschenMiniGame::NAME, &MakeFlitschenAutoPlayer);
} // namespace
