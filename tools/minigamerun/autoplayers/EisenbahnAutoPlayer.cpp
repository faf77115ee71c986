// The toy railway's autoplayer: at the start of each of its turns it chooses where to drop its ball as
// the computer does (a wagon it has not filled with the difficulty's success chance, else a filled one,
// else beside the train, drawn from its own generator) and presses the release button once the train
// has run to where the computer's timer would release.
#include "foundation/core/RandomGenerator.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGame.h"
#include "minigames/action/eisenbahn/EisenbahnMiniGameInfo.h"
#include "minigames/action/eisenbahn/EisenbahnRules.h"
#include "tools/minigamerun/AutoPlayer.h"

#include <random>

namespace
{
// The computer's draws answered from the autoplayer's own generator.
class EisenbahnAutoDraws final : public RandomGenerator
{
public:
    explicit EisenbahnAutoDraws(std::mt19937& random) : m_random(random) {}
    void SetSeed(std::uint32_t /*seed*/) override {}
    float GetFloat() override { return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random); }
    float GetFloatSigned() override { return 2.0f * GetFloat() - 1.0f; }
    std::int32_t GetInt(std::int32_t min, std::int32_t max) override { return std::uniform_int_distribution<std::int32_t>(min, max - 1)(m_random); }
    std::int32_t GetIndex(std::int32_t n) override { return GetInt(0, n); }

private:
    std::mt19937& m_random;
};

class EisenbahnAutoPlayer final : public AutoPlayer
{
public:
    void Play(const AutoPlayerView& view, SideInput& input) override
    {
        auto* game = dynamic_cast<EisenbahnMiniGame*>(&view.game);
        if (game == nullptr)
            return;
        const bool waiting = IsInState(*game, "WAITING FOR RELEASE") && game->GetCurrentPlayer() == view.side;
        if (!waiting)
        {
            m_aiming = false;
            return;
        }
        const float train = game->GetTrainPosition();
        if (!m_aiming)
        {
            m_aiming = true;
            Aim(*game, view);
        }
        else
        {
            // The train runs towards falling track time; a wrap below 0 continues from just below 1.
            m_remaining -= EisenbahnRules::WrapTrackTime(m_lastTrain - train);
        }
        m_lastTrain = train;
        if (m_remaining <= 0.0f)
            input.Press(EisenbahnMiniGame::ACTION_RELEASE);
    }

private:
    void Aim(const EisenbahnMiniGame& game, const AutoPlayerView& view)
    {
        std::int32_t hits[EisenbahnRules::WAGONS];
        for (std::int32_t wagon = 0; wagon < EisenbahnRules::WAGONS; ++wagon)
            hits[wagon] = game.GetWagonHits(view.side, wagon);
        EisenbahnAutoDraws draws(view.random);
        const EisenbahnMiniGameInfo& settings = game.GetSettings();
        const float target = EisenbahnRules::ComputerTarget(settings, game.GetDifficulty(), hits, game.GetDropTime(), draws);
        m_remaining = EisenbahnRules::ReleaseDelay(settings, game.GetTrainPosition(), game.GetTrainSpeed(), target) * game.GetTrainSpeed();
    }

    bool m_aiming = false;
    float m_lastTrain = 0.0f;
    // Track time the train still has to run before the release.
    float m_remaining = 0.0f;
};

const AutoPlayerRegistration eisenbahnAutoPlayer("EisenbahnMiniGame", [] {
    return std::unique_ptr<AutoPlayer>(new EisenbahnAutoPlayer());
});
} // namespace
