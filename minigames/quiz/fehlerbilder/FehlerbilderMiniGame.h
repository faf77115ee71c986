#pragma once

#include "foundation/math/Vector2i.h"
#include "minigames/framework/bases/QuizMiniGame.h"
#include "minigames/quiz/fehlerbilder/FehlerbilderMiniGameInfo.h"
#include "render/device/TextureBase.h"

#include <cstdint>
#include <memory>

class AssetRequestList;
struct FehlerbilderRound;
class HudFehlerbilder;
class HudQuestion;
class Player;
class Timer;

// The spot-the-difference game: two versions of a picture side by side, one detail differs. The first
// side to buzz marks the spot on the pictures movie and confirms; a mark closer than 35 pixels to the
// difference scores for that side, a wrong mark or a countdown that runs out scores for the other.
// Nobody buzzing scores nothing. The first side to 6 points wins (a tryout ends after 3 rounds); a
// question table without a usable row ends the game at once.
//
//   READY UP -> BRANCH IS GAME OVER -> NEXT ROUND -> WAIT FOR PICTURES -> SHOW PICTURES (-> BUZZ
//   COUNTDOWN -> BUZZ TIMEOUT -> SHOW SOLUTION -> HIGHLIGHT LOCATION) -> AWAIT PLACEMENT (-> COUNT DOWN
//   -> PLAYER TIMEOUT -> SHOW SOLUTION) -> CIRCLE PLACED -> LOCATION CORRECT | LOCATION WRONG ...
//
// Each round's two pictures are requested from the asset loader and shown through the movie's textures
// "texture1" and "texture2" once both have loaded (a missing picture shows the placeholder). The
// computer's numbers come from the settings of the round's picture difficulty.
class FehlerbilderMiniGame final : public QuizMiniGame
{
public:
    using Texture = TextureBase<TextureImpl>;
    static constexpr const char* NAME = "FehlerbilderMiniGame";
    static constexpr const char* VOICE_TABLE = "Fehlerbilder.csv";
    static constexpr std::int32_t WINNING_POINTS = 6;
    static constexpr std::int32_t TRYOUT_ROUNDS = 3;
    static constexpr std::int32_t QUESTION_TEXT = 51150;
    static constexpr std::int32_t PICTURE_TEXTURE_MODE = 2;
    static constexpr std::int32_t PICTURES_DRAW_ORDER = 1000;
    static constexpr float COUNTDOWN_SECONDS = 5.0f;
    static constexpr float CIRCLE_SECONDS = 1.0f;
    static constexpr float HIGHLIGHT_SECONDS = 3.0f;
    static constexpr float VOICE_EVENT_OFFSET = 1.0f;
    static constexpr const char* FIRST_TEXTURE = "texture1";
    static constexpr const char* SECOND_TEXTURE = "texture2";

    FehlerbilderMiniGame();
    ~FehlerbilderMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void OnTutorialClosed() override;
    void UpdateScene() override;
    void OnFinalWideshot() override;
    void Unload() override;
    bool IsClearLead() const override;

    // The pictures movie's "confirmed": a human confirmed the mark.
    void OnMarkConfirmed();

    bool IsGameOver() const;
    bool IsMarkCorrect() const;

    Player* GetActivePlayer() const { return m_activePlayer; }
    std::int32_t GetRoundsStarted() const { return m_roundsStarted; }
    std::int32_t GetPictureDifficulty() const { return m_pictureDifficulty; }
    const Vector2i& GetSolution() const { return m_solution; }
    const Vector2i& GetMark() const { return m_mark; }
    HudQuestion* GetQuestionHud() const { return m_questionHud; }
    HudFehlerbilder* GetPicturesHud() const { return m_picturesHud; }
    Timer* GetBuzzTimer() const { return m_buzzTimer; }
    Timer* GetPlacementTimer() const { return m_placementTimer; }
    // The round's two pictures (null before they were requested).
    Texture* GetPicture(std::int32_t index) const { return m_pictures[index & 1]; }

private:
    void BuildStateMachine();
    bool GameOverCondition() { return IsGameOver(); }
    bool MarkCorrectCondition() { return IsMarkCorrect(); }
    void ApplyAiSettings();

    // The states (FehlerbilderStates.cpp).
    void NextRoundEnter();
    void WaitForPicturesUpdate(float dt);
    void ShowPicturesEnter();
    void BuzzersUpdate(float dt);
    void ShowPicturesExit();
    void AwaitPlacementEnter();
    void CirclePlacedEnter();
    void LocationCorrectEnter();
    void LocationWrongEnter();
    void CountDownEnter();
    void CountDownExit();
    void PlayerTimeoutEnter();
    void BuzzCountdownEnter();
    void BuzzCountdownExit();
    void BuzzTimeoutEnter();
    void ShowSolutionEnter();
    void HighlightLocationEnter();
    void CheckBuzzers();

    // Both widgets shown, the full-screen overlay as given.
    void ShowWidgets(bool overlay);
    Player* GetOpponent() const;
    void QueueVoiceEvent(const char* event);
    // The pictures leave the movie and the requests are given back.
    void ReleasePictures();
    void RequestPictures(const FehlerbilderRound& round);
    // Tutorial text 0, with text 2 for a second human.
    void ShowBuzzTutorial();

    // The description's settings, or the defaults below when it has none of this game's kind.
    FehlerbilderMiniGameInfo* m_settings = &m_defaultSettings;
    Player* m_activePlayer = nullptr;
    HudQuestion* m_questionHud = nullptr;
    HudFehlerbilder* m_picturesHud = nullptr;
    std::int32_t m_roundsStarted = 0;
    Timer* m_buzzTimer;
    Timer* m_placementTimer;
    Texture* m_pictures[2] = {nullptr, nullptr};
    std::unique_ptr<AssetRequestList> m_pictureRequests;
    bool m_picturesPending = false;
    // The first picture's file, for the transcript.
    String m_pictureNames;
    Vector2i m_solution;
    Vector2i m_mark;
    std::int32_t m_pictureDifficulty = 1;
    bool m_questionsReady = false;
    FehlerbilderMiniGameInfo m_defaultSettings;
};
