#include "minigames/framework/minigame/MiniGame.h"

#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Color32.h"
#include "foundation/math/Matrix4.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "render/device/ReleaseObject.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateRect.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/screen/ScreenLayout.h"
#include "render/shaders/MatrixStack.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialLoader.h"
#include "scene/renderables/PropList.h"
#include "world/characters/Character.h"
#include "world/characters/CharacterBones.h"
#include "world/objects/GameObject.h"
#include "world/stage/Audience.h"
#include "world/stage/Stage.h"

namespace
{
// Device blend factors and cull mode of the overlay.
constexpr std::uint32_t kBlendSourceAlpha = 5;
constexpr std::uint32_t kBlendInverseSourceAlpha = 6;
constexpr std::uint32_t kCullNone = 1;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr const char* kBackgroundTexture = "[CP]/Gui/Background/Background_diff.png";
constexpr const char* kScreenTextureFormat = "[ENV_BASE]/MainStage/Textures/Screens/%s_diffa.tga";
constexpr const char* kCommonScreen = "ZMK";
constexpr std::int32_t kTextureMipMode = 2;
constexpr const char* kQuizCardMaterialsCast = "Props/MiniGame/Materials";
constexpr const char* kQuizCardMaterialsFile = "[PP]/Common/Characters/Props/QuizCard/Materials.xml";
constexpr const char* kQuizCardTextures = "[PP]/Common/Characters/Props/QuizCard/Textures";
constexpr const char* kQuizCardModel = "[PP]/Common/Characters/Props/QuizCard/quizCard.gr2";
constexpr const char* kRightHandBone = "bjRightHand";
constexpr std::int32_t kStaticCast = 1;
} // namespace

void MiniGame::RenderScene()
{
    if (m_stage != nullptr)
        m_stage->Render(true);
    // The moderator is drawn after its world pose is built again (UpdateCharacterPoses, while enabled): the
    // games' own description has the framework do so before the moderator is drawn, and the games rely on
    // it (bones a game sets after the moderator's update show); the base pass as the scenes' description
    // gives it leaves the step out. A game whose moderator poses itself switches it off.
    UpdateCharacterPoses();
    m_moderator->Draw(false);
    DrawQuizCard();
    for (std::int32_t index = 0; index < 2; ++index)
        GetPlayerCharacter(index)->Draw(false);
    for (GameObject* object : CollectGameObjects())
        object->Render();
}

void MiniGame::UpdateCharacterPoses()
{
    if (m_updateCharacterPoses)
        m_moderator->UpdateWorldPose();
}

void MiniGame::DrawQuizCard()
{
    Matrix4 hand;
    if (!m_drawQuizCard || !CharacterBoneMatrix(m_moderator, m_rightHandBone, hand))
        return;
    MatrixStack& matrices = *MatrixStack::GetInstance();
    matrices.PushWorld(hand);
    matrices.PushWorldCombined(m_moderator->GetTransform().GetMatrix());
    m_quizCard->Render();
    matrices.PopWorld();
    matrices.PopWorld();
}

void MiniGame::LoadQuizCard()
{
    CastManager& casts = *CastManager::GetInstance();
    m_quizCardMaterials = casts.GetOrCreateCast(kQuizCardMaterialsCast, kStaticCast);
    m_quizCardMaterials->SetFileName(kQuizCardMaterialsFile);
    m_quizCardMaterials->SetMemberType("Material");
    casts.LoadCast(kQuizCardMaterialsCast);
    m_quizCard = std::make_unique<PropList>();
    {
        const MaterialLoader loader(m_quizCardMaterials, kQuizCardTextures);
        m_quizCard->Load(kQuizCardModel);
    }
    // The loader removes the cast when the card took none of its materials (they were loaded before).
    m_quizCardMaterials = casts.FindCast(String(kQuizCardMaterialsCast));
    m_rightHandBone = FindCharacterBone(m_moderator, kRightHandBone);
    // A moderator model without the hand bone is a problem with the game's data, which reaches standard
    // error; the card is then left out rather than drawn at the model's origin.
    if (m_rightHandBone < 0)
        LogDataProblem("MiniGame: the moderator has no bone '%s'; the quiz card is not drawn\n", kRightHandBone);
}

void MiniGame::RenderOffscreen()
{
    if (Audience* audience = GetAudience())
        audience->Prerender();
}

void MiniGame::RenderEffects()
{
    // The stage's collection gathers the lights and visits the camera manager's cameras.
    if (m_stage != nullptr)
        Stage::CollectLights();
}

void MiniGame::DrawOverlay()
{
    const float width = ScreenLayout::ScaleX(ScreenLayout::REFERENCE_WIDTH);
    const float height = ScreenLayout::ScaleY(ScreenLayout::REFERENCE_HEIGHT);
    if (m_showBackground)
    {
        const Vector2 corners[4] = {{0.0f, 0.0f}, {width, 0.0f}, {width, height}, {0.0f, height}};
        const Color32 white(kWhite);
        const Color32 colours[4] = {white, white, white, white};
        DrawScreenQuad(corners, colours, m_backgroundTexture);
    }
    if (m_fadeAlpha <= 0.0f)
        return;
    const RenderState culling = RenderState::PushCullMode(kCullNone);
    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState sourceBlend = RenderState::PushSrcBlend(kBlendSourceAlpha);
    const RenderState destinationBlend = RenderState::PushDestBlend(kBlendInverseSourceAlpha);
    const auto alpha = static_cast<std::uint8_t>(m_fadeAlpha * 255.0f);
    ImmediateDrawColoredRect(0.0f, 0.0f, width, height, Color32(static_cast<std::uint32_t>(alpha)));
}

void MiniGame::LoadScreenTextures()
{
    TextureManager& textures = *TextureManager::GetInstance();
    String screen = String::Format(kScreenTextureFormat, GetName());
    if (!textures.TextureExists(screen))
        screen = String::Format(kScreenTextureFormat, kCommonScreen);
    m_screenTexture = textures.LoadTexture(screen, kTextureMipMode);
    m_backgroundTexture = textures.LoadTexture(kBackgroundTexture, kTextureMipMode);
}

void MiniGame::ReleaseScreenTextures()
{
    ReleaseObject(m_screenTexture);
    ReleaseObject(m_backgroundTexture);
}

void MiniGame::DrawScreenQuad(const Vector2 (&corners)[4], const Color32 (&colours)[4], TextureBase<TextureImpl>* texture)
{
    static const Vector2 kCoordinates[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    Vector3 points[4];
    std::uint32_t argb[4];
    for (std::int32_t corner = 0; corner < 4; ++corner)
    {
        points[corner] = Vector3(corners[corner].x - 0.5f, corners[corner].y - 0.5f, 0.0f);
        argb[corner] = RgbaToArgb(colours[corner]);
    }
    ImmediateDraw::TexturedQuad(points, argb, kCoordinates, texture);
}
