#pragma once

#include "foundation/math/Matrix4.h"
#include "minigames/action/common/spline/CatmullRomSpline.h"
#include "minigames/action/eisenbahn/EisenbahnRules.h"
#include "minigames/action/eisenbahn/EisenbahnTrack.h"
#include "minigames/framework/bases/ActionMiniGame.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class EisenbahnMiniGameInfo;
class HudToolCount;
class HudTrains;
class PropList;
class ShaderMaterial;

// The toy-railway game: a model train (a locomotive and three wagons) runs round an oval track at a speed
// drawn for each game; beside it stands a marble run. The sides take turns, one ball an inning, two
// innings a round: the player holds the ball at the top of the run and presses the release button; the
// ball rolls down and drops onto the track, and a ball that lands in a wagon fills it for that player.
// Three filled wagons win (a side at 3 against 2 after the round's first inning gives the other a last
// ball); after ten rounds more filled wagons win, then more balls in wagons; a side that can no longer
// catch up loses early; a level game is replayed (the landed balls stay), the first round with different
// counts deciding. The computer (the host) releases after a delay computed to land where it aims.
//
// States after the framework's READY UP:
//   NEW GAME -> NEW ROUND -> NEW INNING -> NEW BALL -> WAITING FOR RELEASE -> BALL ROLLING ->
//   BALL HIT FLOOR (0.5 s) -> END BALL -> IS INNING OVER -> END INNING -> IS ROUND OVER -> (NEW INNING or)
//   END ROUND -> IS GAME OVER -> (NEW ROUND or) END GAME -> IS TIE -> NEW GAME or FINAL WIDESHOT.
// Main thread only.
class EisenbahnMiniGame : public ActionMiniGame
{
public:
    static constexpr const char* NAME = "EisenbahnMiniGame";
    // The release button, which is also the framework's skip action.
    static constexpr std::uint32_t ACTION_RELEASE = ACTION_SKIP;
    static constexpr const char* STATISTIC_LAPS = "lapsOfTheTrain";
    static constexpr const char* HEAD_BONE = "bjHead";
    static constexpr const char* PLEXI_MATERIAL = "plexi_ShaderMaterial";
    static constexpr const char* FADE_MATERIAL = "table_ball_ShaderMaterial";
    static constexpr std::int32_t MARBLE_RUN_SAMPLES = 100;
    static constexpr float BALL_RADIUS = 0.2625f;
    static constexpr float BALL_SCALE = 0.75f;

    static const String EVENT_NEW_ROUND_FINISHED;
    static const String EVENT_NEW_INNING_FINISHED;
    static const String EVENT_NEW_BALL_FINISHED;
    static const String EVENT_WAITING_FOR_RELEASE_FINISHED;
    static const String EVENT_BALL_ROLLING_FINISHED;
    static const String EVENT_END_BALL_FINISHED;
    static const String EVENT_END_INNING_FINISHED;
    static const String EVENT_END_ROUND_FINISHED;
    static const String EVENT_END_GAME_FINISHED;

    // A ball that came to rest in a wagon: its owner and its matrix relative to the wagon.
    struct LandedBall
    {
        std::int32_t owner = 0;
        Matrix4 matrix;
    };
    // The locomotive or a wagon: its model, its world matrix and the balls in it.
    struct TrainPart
    {
        std::unique_ptr<PropList> model;
        Matrix4 matrix;
        std::vector<LandedBall> landedBalls;
    };

    EisenbahnMiniGame();
    // A game deleted without being unloaded still gives back what it holds.
    ~EisenbahnMiniGame() override;

    const char* GetName() const override { return NAME; }
    bool IsClearLead() const override;
    void LoadContent() override;
    void LoadAnimations() override;
    void LoadSounds() override;
    void UpdateScene() override;
    void GameUpdate(float dt) override;
    void RenderScene() override;
    void PlayLoseAnimation(Player* player) override;
    void HandleInput(float dt) override;
    void Unload() override;
    // Both players' characters turn their heads towards the locomotive while a turn or a drop is shown.
    virtual void TurnHeadToTrain(Character& character, float dt);

    const EisenbahnMiniGameInfo& GetSettings() const { return *m_settings; }
    // Null before the scene is set up and after unloading.
    const EisenbahnTrack* GetTrack() const { return m_track.get(); }
    const CatmullRomSpline& GetMarbleRun() const { return m_marbleRun; }
    float GetTrainPosition() const { return m_trainPosition; }
    float GetTrainSpeed() const { return m_trainSpeed; }
    float GetBallSpeed() const { return m_ballSpeed; }
    float GetBallProgress() const { return m_ballProgress; }
    float GetDropTime() const { return m_dropTime; }
    std::int32_t GetHitWagon() const { return m_hitWagon; }
    std::int32_t GetCurrentPlayer() const { return m_currentPlayer; }
    std::int32_t GetRoundsPlayed() const { return m_roundsPlayed; }
    std::int32_t GetWagonHits(std::int32_t player, std::int32_t wagon) const { return m_wagonHits[player & 1][wagon]; }
    std::int32_t GetFilledWagons(std::int32_t player) const { return EisenbahnRules::FilledWagons(m_wagonHits[player & 1]); }
    bool IsTieBreakerShown() const { return m_tieBreakerShown; }
    bool IsBallVisible() const { return m_ballVisible; }
    const TrainPart& GetTrainPart(std::int32_t part) const { return m_trainParts[static_cast<std::size_t>(part)]; }
    const Matrix4& GetRollingBallMatrix() const { return m_rollingBallMatrix; }
    // Seconds until the computer's release; 0 when none is timed.
    float GetReleaseRemaining() const;

private:
    // States.
    void NewGameEnter();
    void NewRoundEnter();
    void NewInningEnter();
    void NewBallEnter();
    void WaitForReleaseEnter();
    void ReleaseBallEnter();
    void RollBallUpdate(float dt);
    void BallLandedEnter();
    void FadeBallUpdate(float dt);
    void EndBallEnter();
    void EndInningEnter();
    void EndRoundEnter();
    void EndGameEnter();
    bool IsInningOver();
    bool IsRoundOver();
    bool IsGameOver();
    bool IsTie();

    void MoveTrain(float dt);
    void PlaceLandedBall();
    void LoadTrain();
    void LoadHandBalls();
    void CreateHud();
    void ClearTrainsWidget();
    void ShowWidgets(bool visible);
    void DrawTwoSided(const PropList& model, const Matrix4& matrix) const;
    void DrawModel(const PropList& model, const Matrix4& matrix) const;
    void RemoveFrameCallbacks();
    void QueueEvent(const String& event);
    Player* CurrentPlayerObject() const { return GetPlayer(m_currentPlayer); }
    bool IsComputer(std::int32_t player) const;
    bool IsHost(std::int32_t player) const;
    std::int32_t BallsPerGame() const;
    Vector3 RunPoint(float fraction) const;

    EisenbahnMiniGameInfo* m_settings;
    std::unique_ptr<EisenbahnMiniGameInfo> m_defaultSettings;
    std::array<std::unique_ptr<PropList>, 2> m_ballModels;
    std::vector<String> m_materialCasts;
    std::unique_ptr<EisenbahnTrack> m_track;
    float m_trainPosition = 0.0f;
    float m_ballProgress = 0.0f;
    CatmullRomSpline m_marbleRun;
    Matrix4 m_rollingBallMatrix;
    std::int32_t m_hitWagon = -1;
    std::int32_t m_wagonHits[2][EisenbahnRules::WAGONS] = {{0, 0, 0}, {0, 0, 0}};
    bool m_firstHalf = true;
    std::int32_t m_roundsPlayed = 0;
    std::int32_t m_winner = -1;
    bool m_tie = false;
    HudTrains* m_trainsWidget = nullptr;
    HudToolCount* m_ballCounter = nullptr;
    bool m_trainRunning = false;
    SoundControl* m_ballRollSound = nullptr;
    Timer* m_releaseTimer = nullptr;
    float m_trainSpeed = 0.1f;
    std::unique_ptr<PropList> m_marbleRunModel;
    std::array<TrainPart, EisenbahnRules::TRAIN_PARTS> m_trainParts;
    float m_ballSpin = 0.0f;
    std::array<std::unique_ptr<Character>, 2> m_handBalls;
    bool m_ballVisible = false;
    ShaderMaterial* m_fadeMaterial = nullptr;
    float m_ballFade = 1.0f;
    bool m_tieBreakerShown = false;
    float m_ballSpeed = 0.1f;
    // The player whose turn it is (0 or 1) and the track time under the marble run's end.
    std::int32_t m_currentPlayer = 0;
    float m_dropTime = 0.0f;
    std::vector<Character*> m_hookedCharacters;
    bool m_headBoneMissingLogged = false;
};
