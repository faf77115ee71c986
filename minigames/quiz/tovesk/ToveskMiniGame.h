#pragma once

#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"

#include <cstdint>
#include <memory>

class Character;

// The buzzer quiz with its guest presenter: Dorel takes the moderator's place in the minigame and in
// the manager for the game's length (the voice-overs in his voice, the player names with the prefixes
// "TVK_NAME_" and "TVK_SNAME_"), each question types itself onto the question widget at the settings'
// characters per second while both sides may buzz, and the first side to 5 points wins. Unload (also
// after a game left in the middle) deletes the guest and puts the saved moderator back.
class ToveskMiniGame final : public BuzzerQuizMiniGame
{
public:
    static constexpr const char* NAME = "ToveskMiniGame";
    static constexpr const char* GUEST_ID = "Dorel";
    static constexpr const char* GUEST_MODEL_FORMAT = "[CHARP]/%s/%s.gr2";
    static constexpr const char* VOICE_TABLE = "Tovesk.csv";
    static constexpr const char* NAME_PREFIX = "TVK_NAME_";
    static constexpr const char* SHORT_NAME_PREFIX = "TVK_SNAME_";
    static constexpr std::int32_t WINNING_POINTS = 5;

    ToveskMiniGame();
    ~ToveskMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void Unload() override;

    Character* GetGuest() const { return m_guest.get(); }
    std::int32_t GetCharactersShown() const { return m_charactersShown; }

protected:
    const QuizOpponentTunables& GetTunables() const override;
    std::int32_t GetWinningPoints() const override { return WINNING_POINTS; }
    const char* GetMusicName() const override { return "tension_03"; }
    VoiceOverId GetFirstQuestionVoiceOver() const override;
    bool IdlesAsTheSceneShows() const override { return true; }
    void BeginQuestion() override;
    void ShowQuestion() override;
    void UpdateQuestionView(float dt) override;
    VoiceOverId GetCorrectVoiceOver() const override;
    std::optional<VoiceOverId> GetWaitVoiceOver() const override { return VoiceOverId::ID_WAIT; }
    VoiceOverId GetSolutionVoiceOver() const override { return VoiceOverId::ID_CORRANS; }
    std::optional<String> GetSolutionVoiceOverFile() const override;
    bool LightsAnsweringPanel() const override { return true; }
    void PrepareVoiceOvers() override;

private:
    void BringInGuest();
    void SendGuestAway();

    // The description's settings, or the defaults below when it has none of this game's kind.
    ToveskMiniGameInfo* m_settings = &m_defaultSettings;
    float m_typewriterPosition = 0.0f;
    std::int32_t m_charactersShown = 0;
    std::int32_t m_questionLength = 0;
    Character* m_savedModerator = nullptr;
    std::unique_ptr<Character> m_guest;
    ToveskMiniGameInfo m_defaultSettings;
};
