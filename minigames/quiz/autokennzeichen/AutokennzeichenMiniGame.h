#pragma once

#include "foundation/math/Vector2.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizMiniGame.h"
#include "minigames/quiz/common/quizopponent/QuizOpponentMiniGameInfos.h"
#include "render/device/TextureBase.h"

#include <cstdint>
#include <memory>

class AssetRequestList;

// The licence-plate quiz: a plate picture over the scene, the question shown at once, the buzzer flow
// with its own event names and the moderator's voice, a comment half-way to the no-buzz time-out, and
// the first side to 4 points wins. Each question's picture is requested from the asset loader; the
// picture on screen stays until the new one has loaded, and none is drawn before the first has.
class AutokennzeichenMiniGame final : public BuzzerQuizMiniGame
{
public:
    using Texture = TextureBase<TextureImpl>;
    static constexpr const char* NAME = "AutokennzeichenMiniGame";
    static constexpr const char* VOICE_TABLE = "Autokennzeichen.csv";
    static constexpr std::int32_t WINNING_POINTS = 4;
    // The texture manager's mode for the plate pictures.
    static constexpr std::int32_t PICTURE_TEXTURE_MODE = 2;
    // Clamped addressing.
    static constexpr std::uint32_t PICTURE_ADDRESS_MODE = 3;
    // The picture's place in the 1280 x 720 layout: centred, below the question.
    static constexpr float PICTURE_LEFT = 320.0f;
    static constexpr float PICTURE_TOP = 135.0f;
    static constexpr float PICTURE_WIDTH = 640.0f;
    static constexpr float PICTURE_HEIGHT = 144.0f;

    AutokennzeichenMiniGame();
    ~AutokennzeichenMiniGame() override;

    const char* GetName() const override { return NAME; }
    void LoadContent() override;
    void DrawOverlay() override;
    void GameUpdate(float dt) override;
    void Unload() override;

    // Asks the asset loader for the plate picture of the name; the picture on screen stays until it
    // has loaded.
    void RequestPicture(const String& pictureName);
    // The last picture that has loaded (null before the first); drawn while the question shows and no
    // newer request is pending.
    Texture* GetShownPicture() const { return m_shownPicture; }
    bool IsPictureReady() const { return m_pictureReady; }
    bool IsPictureLoading() const { return m_pictureLoading; }
    // The picture's rectangle in back-buffer pixels.
    static Vector2 GetPicturePosition();
    static Vector2 GetPictureSize();
    bool IsCommentGiven() const { return m_commentGiven; }

protected:
    const QuizOpponentTunables& GetTunables() const override;
    std::int32_t GetWinningPoints() const override { return WINNING_POINTS; }
    const char* GetMusicName() const override { return "neutral_slow"; }
    VoiceOverId GetFirstQuestionVoiceOver() const override { return VoiceOverId::ID_FIRST; }
    void PrepareNextQuestion() override;
    void ShowQuestion() override;
    void EndQuestionSetup() override;
    void UpdateQuestionView(float dt) override;
    VoiceOverId GetCorrectVoiceOver() const override { return VoiceOverId::ID_CORR; }
    std::optional<VoiceOverId> GetWrongVoiceOver() const override { return VoiceOverId::ID_WRONG; }
    VoiceOverId GetSolutionVoiceOver() const override { return VoiceOverId::ID_GEN_SOLUTION; }
    std::optional<String> GetSolutionVoiceOverFile() const override;
    bool LightsAnsweringPanel() const override { return true; }

private:
    void FinishPictureLoad();
    void ReleasePictures();

    // The description's settings, or the defaults below when it has none of this game's kind.
    AutokennzeichenMiniGameInfo* m_settings = &m_defaultSettings;
    Texture* m_requestedPicture = nullptr;
    Texture* m_shownPicture = nullptr;
    bool m_pictureReady = false;
    bool m_pictureLoading = false;
    std::unique_ptr<AssetRequestList> m_pictureRequests;
    bool m_commentGiven = false;
    AutokennzeichenMiniGameInfo m_defaultSettings;
};
