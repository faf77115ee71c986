/*
 * Runs a buzzer quiz in which every question comes with a picture drawn over the scene.
 * PrepareNextQuestion moves the quiz on and requests the picture; GameUpdate polls the request
 * list and, once it is idle, FinishPictureLoad turns the requested picture into the shown one;
 * DrawOverlay then draws it as a blended quad while the question HUD is visible. The requested and
 * the shown picture each hold one reference of the game's own, which RequestPicture,
 * FinishPictureLoad and ReleasePictures give back. LoadContent must have made the request list
 * before a picture can be requested.
 */
#include "minigames/quiz/autokennzeichen/AutokennzeichenMiniGame.h"

#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/Factory.h"
#include "foundation/core/Timer.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Color32.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/assets/AssetLoader.h"
#include "minigames/framework/assets/AssetRequestList.h"
#include "minigames/framework/minigame/MiniGameScreen.h"
#include "minigames/framework/quiz/QuizSystem.h"
#include "minigames/quiz/autokennzeichen/AutokennzeichenRound.h"
#include "minigames/quiz/common/buzzer/BuzzerQuizEvents.h"
#include "render/device/RenderState.h"
#include "ui/hud/HudQuestion.h"

namespace
{
const BuzzerQuizEvents AUTOKENNZEICHEN_EVENTS("AUTOKENNZEICHEN");
constexpr std::uint32_t kAutokennzeichenWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kAutokennzeichenBlendSourceAlpha = 5;
constexpr std::uint32_t kAutokennzeichenBlendInverseSourceAlpha = 6;
} // namespace

FACTORY_REGISTER(MiniGame, AutokennzeichenMiniGame);

AutokennzeichenMiniGame::AutokennzeichenMiniGame() : BuzzerQuizMiniGame(AUTOKENNZEICHEN_EVENTS)
{
    GetQuizSystem().AddQuestionFile(QuestionTableOf(NAME));
}

AutokennzeichenMiniGame::~AutokennzeichenMiniGame()
{
    // Covers a game destroyed without Unload; after an Unload the pointers are null and there is
    // nothing left to release.
    ReleasePictures();
}

void AutokennzeichenMiniGame::LoadContent()
{
    m_settings = SettingsOrDefaults(&m_defaultSettings, "licence-plate");
    // Made anew on each load, as ReleasePictures drops the list; without it RequestPicture returns
    // at once.
    m_pictureRequests = std::make_unique<AssetRequestList>();
    LoadBuzzerContent(VOICE_TABLE, HudQuestion::TOP_SMALL, 1);
}

void AutokennzeichenMiniGame::Unload()
{
    ReleasePictures();
}

void AutokennzeichenMiniGame::ReleasePictures()
{
    // The shown and the requested picture are released separately, as each pointer stands for its
    // own reference even when both name the same texture.
    if (m_shownPicture != nullptr)
        m_shownPicture->Release();
    m_shownPicture = nullptr;
    if (m_pictureLoading && m_requestedPicture != nullptr)
        m_requestedPicture->Release();
    m_requestedPicture = nullptr;
    // The list's references go back before the list itself is destroyed further down.
    if (m_pictureRequests != nullptr)
        m_pictureRequests->ReleaseAll();
    m_pictureLoading = false;
    m_pictureReady = false;
    m_pictureRequests.reset();
}

const QuizOpponentTunables& AutokennzeichenMiniGame::GetTunables() const
{
    // m_settings starts out pointing at m_defaultSettings, so there are tunables to return even
    // before LoadContent has run.
    return m_settings->opponent;
}

void AutokennzeichenMiniGame::PrepareNextQuestion()
{
    // The quiz has to advance first: the round is read from the current question, and the other
    // order would request the previous question's picture.
    GetQuizSystem().NextQuestion();
    RequestPicture(ReadAutokennzeichenRound(GetQuizSystem()).pictureName);
}

// The request list holds one reference until the load has finished, the game another while it
// requests and shows the picture.
void AutokennzeichenMiniGame::RequestPicture(const String& pictureName)
{
    AssetLoader* loader = AssetLoader::GetInstance();
    // Without a loader or a texture there is nothing new to show: the last picture stays rather than
    // a null one being kept and drawn.
    if (loader == nullptr || m_pictureRequests == nullptr)
        return;
    const String file = AutokennzeichenPictureFile(pictureName);
    // The picture on the screen, for the headless run's transcript (Transcript.h).
    Transcript::Record("quiz picture %s", file.GetCString());
    Texture* picture = loader->RequestTexture(String::Format("%s/Images/%s", GetGameFolder().GetCString(), file.GetCString()),
                                              PICTURE_TEXTURE_MODE);
    if (picture == nullptr)
        return;
    // The new reference is taken before the old request's is released, so a texture requested
    // twice in a row keeps a reference throughout.
    picture->AddReference();
    m_pictureRequests->AddTexture(picture);
    // A picture still loading is replaced: its reference would otherwise never be given back.
    if (m_pictureLoading && m_requestedPicture != nullptr)
        m_requestedPicture->Release();
    m_requestedPicture = picture;
    m_pictureLoading = true;
    // DrawOverlay tests this flag, so no picture is drawn from here until FinishPictureLoad sets
    // it again.
    m_pictureReady = false;
}

void AutokennzeichenMiniGame::GameUpdate(float dt)
{
    QuizMiniGame::GameUpdate(dt);
    // m_pictureLoading is set only after the list was found to exist and is cleared together with
    // it, so the list needs no null test here.
    if (m_pictureLoading && m_pictureRequests->IsIdle())
        FinishPictureLoad();
}

void AutokennzeichenMiniGame::FinishPictureLoad()
{
    // Only the list's reference goes; the one RequestPicture took for the game keeps the texture
    // alive.
    m_pictureRequests->ReleaseAll();
    if (m_shownPicture != nullptr)
        m_shownPicture->Release();
    // The game's reference moves along with the pointer, so none is added; clearing
    // m_requestedPicture keeps it from being released twice.
    m_shownPicture = m_requestedPicture;
    m_requestedPicture = nullptr;
    // Always the top level, never a repeat at the edges.
    m_shownPicture->SetAddressMode(0, PICTURE_ADDRESS_MODE);
    m_shownPicture->SetAddressMode(1, PICTURE_ADDRESS_MODE);
    m_shownPicture->SetMaxMipLevel(0.0f);
    m_shownPicture->SetMaxLod(0.0f);
    m_pictureLoading = false;
    m_pictureReady = true;
}

Vector2 AutokennzeichenMiniGame::GetPicturePosition()
{
    return Vector2(ScreenLayout::ScaleX(PICTURE_LEFT), ScreenLayout::ScaleY(PICTURE_TOP));
}

Vector2 AutokennzeichenMiniGame::GetPictureSize()
{
    return Vector2(ScreenLayout::ScaleX(PICTURE_WIDTH), ScreenLayout::ScaleY(PICTURE_HEIGHT));
}

void AutokennzeichenMiniGame::DrawOverlay()
{
    BuzzerQuizMiniGame::DrawOverlay();
    if (!m_pictureReady || GetQuestionHud() == nullptr || !GetQuestionHud()->IsVisible())
        return;
    const Vector2 position = GetPicturePosition();
    const Vector2 end = position + GetPictureSize();
    // Clockwise from the top left. Unscaled in the 1280 x 720 layout that is (320, 135), (960,
    // 135), (960, 279) and (320, 279).
    const Vector2 corners[4] = {position, {end.x, position.y}, end, {position.x, end.y}};
    const Color32 white(kAutokennzeichenWhite);
    const Color32 colours[4] = {white, white, white, white};
    // Source alpha against inverse source alpha lets the scene show through the picture's
    // transparent parts. The state objects live to the end of the function, beyond the draw.
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kAutokennzeichenBlendSourceAlpha);
    const RenderState destinationBlend = RenderState::PushDestBlend(kAutokennzeichenBlendInverseSourceAlpha);
    DrawScreenQuad(corners, colours, m_shownPicture);
}

void AutokennzeichenMiniGame::ShowQuestion()
{
    const AutokennzeichenRound round = ReadAutokennzeichenRound(GetQuizSystem());
    // Allows UpdateQuestionView its one comment for the new question.
    m_commentGiven = false;
    GetQuestionHud()->SetQuestionText(Text(round.questionText.GetCString()));
    GetQuestionHud()->SetCharacterCount(HudQuestion::WHOLE_TEXT);
}

// The moderator asks where the plate is from once the question is fully set up.
void AutokennzeichenMiniGame::EndQuestionSetup()
{
    if (const std::optional<VoiceOverId> question = ReadAutokennzeichenRound(GetQuizSystem()).questionVoiceOver)
        GetVoiceApparatus().PlayVoiceOver(*question, 0.0f, 0);
}

// Half-way to the visible countdown the moderator comments once.
void AutokennzeichenMiniGame::UpdateQuestionView(float /*dt*/)
{
    const Timer& buzzTimer = *GetBuzzTimer();
    // With a 10 second buzz timer the comment comes on the first update with less than 5 seconds
    // remaining; the flag then blocks it until ShowQuestion clears it.
    if (m_commentGiven || buzzTimer.GetRemaining() >= buzzTimer.GetDuration() * 0.5f)
        return;
    GetVoiceApparatus().ClearAndPlayVoiceOver(VoiceOverId::ID_COMMENT, 0.0f, 0);
    m_commentGiven = true;
}

std::optional<String> AutokennzeichenMiniGame::GetSolutionVoiceOverFile() const
{
    return ReadAutokennzeichenRound(GetQuizSystem()).solutionVoiceOver;
}
