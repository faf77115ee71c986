#pragma once

#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "minigames/quiz/wasistdas/WasIstDasMiniGameInfo.h"

#include <cstdint>
#include <memory>

class PixelPanel;

// The photo quiz: what does the picture show? Each picture appears as coarse blocks that sharpen over
// "Resolve Time" on a PixelPanel, under the fixed question text 6050, and the buzzer flow runs with its
// own event names: a buzz freezes the reveal, the picture hides while the answers show, and after the
// answer (or the solution) it comes back sharp for 5 seconds in REVEAL IMAGE. The first side to 5 points
// wins; a tryout ends after 3 pictures.
//
// While a picture shows, the next question's picture loads into the panel's other slot; SHOW QUESTION
// swaps to it, and a picture that has not loaded by then (or does not exist) leaves the previous one on
// the panel.
//
//   READY UP -> BRANCH IS GAME OVER -> NEXT IMAGE -> SHOW QUESTION ... -> ANSWER CORRECT | HIGHLIGHT
//   ANSWER -> REVEAL IMAGE -> BRANCH IS GAME OVER
class WasIstDasMiniGame final : public BuzzerQuizMiniGame
{
public:
    static constexpr const char* NAME = "WasIstDasMiniGame";
    static constexpr const char* VOICE_TABLE = "WasIstDas.csv";
    static constexpr std::int32_t WINNING_POINTS = 5;
    // The fixed question of sheet 1.
    static constexpr std::int32_t QUESTION_TEXT = 6050;
    static constexpr float PANEL_DURATION = 10.0f;
    static constexpr float PANEL_EXPONENT = 0.5f;
    // The picture's place in the 1280 x 720 layout.
    static constexpr float PICTURE_LEFT = 240.0f;
    static constexpr float PICTURE_TOP = 160.0f;
    static constexpr float PICTURE_WIDTH = 800.0f;
    static constexpr float PICTURE_HEIGHT = 400.0f;
    static constexpr float HIGHLIGHT_SECONDS = 2.0f;
    static constexpr float REVEAL_SECONDS = 5.0f;
    static constexpr const char* STATISTIC_BUZZ_TIME = "totalBuzzPhotoTime";
    static constexpr const char* STATISTIC_AVERAGE_BUZZ_TIME = "averageTimeToBuzzForPhoto";

    WasIstDasMiniGame();
    ~WasIstDasMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    // Hotspot handling starts afresh, then the answers widget is the element navigated (the buzzer quiz's).
    void OnTutorialClosed() override;
    void Unload() override;
    void UpdateScene() override;
    void GameUpdate(float dt) override;
    void DrawOverlay() override;

    // Null before LoadContent and after Unload.
    PixelPanel* GetPanel() const { return m_panel.get(); }
    bool IsPanelVisible() const { return m_panelVisible; }
    // The pictures shown so far (the tryout's count).
    std::int32_t GetPicturesStarted() const { return GetQuestionCount(); }

protected:
    const QuizOpponentTunables& GetTunables() const override;
    std::int32_t GetWinningPoints() const override { return WINNING_POINTS; }
    const char* GetMusicName() const override { return "tension_01"; }
    VoiceOverId GetFirstQuestionVoiceOver() const override { return VoiceOverId::ID_FIRST; }
    void PrepareNextQuestion() override;
    void BeginQuestion() override;
    void ShowQuestion() override {}
    void UpdateQuestionView(float /*dt*/) override {}
    VoiceOverId GetCorrectVoiceOver() const override;
    std::optional<VoiceOverId> GetWaitVoiceOver() const override { return VoiceOverId::ID_WAIT; }
    VoiceOverId GetSolutionVoiceOver() const override { return VoiceOverId::ID_GEN_SOLUTION; }
    std::optional<String> GetSolutionVoiceOverFile() const override { return std::nullopt; }
    bool ClearsVoicesBeforeSolution() const override { return true; }
    void EndQuestionSetup() override;
    void OnBuzz(Player* player) override;
    void OnBuzzCountdown() override;
    void OnQuestionHidden() override;
    void OnBuzzTimeout() override;
    void OnAnswersShown() override;
    // The camera follows the question to the side that has its chance, cut once the shared countdown
    // runs (one flow for the three buzzer quizzes; the same frame, so the cut is not seen later).
    void OnCountDown() override { ShowAnsweringSide(); }
    void RecordAnswerTime(float seconds) override;
    void EndHighlight(const String& event) override;

private:
    void RevealImageEnter();
    void RevealImageExit();
    // Starts loading the current question's picture into the panel's next slot.
    void LoadCurrentPicture();

    // The description's settings, or the defaults below when it has none of this game's kind.
    WasIstDasMiniGameInfo* m_settings = &m_defaultSettings;
    std::unique_ptr<PixelPanel> m_panel;
    bool m_panelVisible = false;
    WasIstDasMiniGameInfo m_defaultSettings;
};
