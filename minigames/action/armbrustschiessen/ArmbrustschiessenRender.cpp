// The crossbow game's drawing: the scene pass with the weapons, bolts and bullet holes, the target close-up
// in its viewport and the close-up's frame.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGame.h"

#include "foundation/math/Transform.h"
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"
#include "render/cameras/CameraStack.h"
#include "render/immediate/ImmediateRect.h"
#include "render/shaders/MatrixStack.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/renderables/PropList.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Stage.h"

namespace
{
// The frame is this many pixels larger than the close-up on each side.
constexpr float kArmbrustFrameBorder = 3.0f;
constexpr std::uint32_t kArmbrustFrameColour = 0xFFFFFFFFu;
} // namespace

void ArmbrustschiessenMiniGame::RenderScene()
{
    // The scene and state names alone decide what is drawn: FlagsFor turns them into the five
    // switches that DrawScene takes, so renaming a scene or state changes the picture without any
    // error.
    const String& scene = GetCurrentSceneName();
    const State* state = GetCurrentState();
    const ArmbrustschiessenShooting::DrawFlags flags =
        ArmbrustschiessenShooting::FlagsFor(scene, state != nullptr ? state->GetName() : String());
    DrawScene(flags.characters, flags.firstPersonWeapon, flags.firstPersonBolt, flags.thirdPersonWeapon,
              flags.thirdPersonBolt);
    const MirrorMapper* mirrors = MirrorMapper::GetInstance();
    // While the mirror mapper renders a reflection the close-up is left out, as it belongs to the
    // screen and not to the mirrored world. Having no mapper counts as no reflection.
    if (ArmbrustschiessenShooting::ShowsCloseUp(scene) && (mirrors == nullptr || !mirrors->IsRenderingReflection()))
        DrawCloseUp();
}

// The computer's turn uses the left viewport and a person's the right. DrawCloseUp and DrawOverlay
// both ask here, which keeps the frame around the picture it belongs to.
const ViewPort& ArmbrustschiessenMiniGame::ActiveViewport() const
{
    return TurnShooting::IsComputer(*this, m_rounds.currentPlayer) ? m_viewports.left : m_viewports.right;
}

void ArmbrustschiessenMiniGame::DrawCloseUp()
{
    CameraStack* cameras = CameraStack::GetInstance();
    if (cameras == nullptr)
        return;
    // The camera is pushed before the viewport scope opens, and the inner braces close that scope
    // before the camera is popped, so the two are undone in reverse order. The early return above
    // comes before the push, so each push has its pop.
    cameras->Push(&m_closeUpCamera);
    {
        const RenderQueue::ViewPortScope viewport(&ActiveViewport());
        DrawScene(false, false, false, false, false);
    }
    cameras->Pop();
}

// The flags cover only the characters, the held weapons and the bolts lying on them. Stage, bullet
// holes and the bolts in m_bolts are drawn on every call, which is why the close-up can pass false
// five times and still show the target with its hits.
void ArmbrustschiessenMiniGame::DrawScene(bool characters, bool firstPersonWeapon, bool firstPersonBolt,
                                          bool thirdPersonWeapon, bool thirdPersonBolt)
{
    if (m_stage != nullptr)
        m_stage->Render(true);
    if (characters)
    {
        UpdateCharacterPoses();
        if (m_moderator != nullptr)
            m_moderator->Draw(false);
        for (std::int32_t index = 0; index < 2; ++index)
        {
            const Player* player = GetPlayer(index);
            if (player != nullptr && player->GetCharacter() != nullptr)
                player->GetCharacter()->Draw(false);
        }
    }
    if (thirdPersonWeapon && m_thirdPersonCrossbow != nullptr)
        m_thirdPersonCrossbow->Draw(false);
    if (firstPersonWeapon)
    {
        const Transform weapon(m_firstPersonWeapon);
        if (m_firstPersonCrossbow != nullptr)
        {
            m_firstPersonCrossbow->GetTransform() = weapon;
            m_firstPersonCrossbow->Draw(false);
        }
        const Player* current = GetPlayer(m_rounds.currentPlayer);
        if (Character* arms = current != nullptr ? current->GetArms() : nullptr)
        {
            // The arms model is the player's own, so its transform is borrowed for this draw and
            // put back afterwards. The crossbow above simply keeps the weapon's placement.
            const Transform saved = arms->GetTransform();
            arms->GetTransform() = weapon;
            arms->Draw(false);
            arms->GetTransform() = saved;
        }
    }
    if (firstPersonBolt)
        DrawBoltModel(m_firstPersonBolt);
    if (thirdPersonBolt)
        DrawBoltModel(m_thirdPersonBolt);
    DrawBulletHoles();
    for (const ArmbrustschiessenBolt& bolt : m_bolts)
        DrawBoltModel(bolt.world);
}

// One shared prop list serves all bolts; only the world matrix pushed around the render call
// differs. Both null checks stand before the push so that the matrix stack stays balanced.
void ArmbrustschiessenMiniGame::DrawBoltModel(const Matrix4& matrix)
{
    MatrixStack* matrices = MatrixStack::GetInstance();
    if (m_boltProps == nullptr || matrices == nullptr)
        return;
    matrices->PushWorld(matrix);
    m_boltProps->Render();
    matrices->PopWorld();
}

void ArmbrustschiessenMiniGame::DrawBulletHoles()
{
    // The test for empty textures also protects the modulo below from a zero divisor.
    if (m_bulletHoles.empty() || m_holeTextures.empty() || RenderQueue::GetCurrent() == nullptr)
        return;
    const RenderQueue::ShaderScope shader(m_decalShader);
    const RenderQueue::MaterialScope material(m_decalMaterial);
    for (std::size_t index = 0; index < m_bulletHoles.size(); ++index)
    {
        Vector3 corners[4];
        ArmbrustschiessenShooting::HoleCorners(m_bulletHoles[index], m_settings->GetDiscNormal(), corners);
        // A quad is drawn as a strip, which takes its corners to and fro; the hole's corners go round it,
        // and in that order the strip would fold into a bow tie that leaves a quarter of the hole out.
        const Vector3 strip[4] = {corners[0], corners[1], corners[3], corners[2]};
        // The hole's index picks its texture, so a hole looks the same in each frame: with three
        // textures, the fourth hole (index 3) uses texture 0 again.
        RenderQueue::AddQuad(strip, m_holeTextures[index % m_holeTextures.size()], m_decalDeclaration);
    }
}

void ArmbrustschiessenMiniGame::DrawOverlay()
{
    MiniGame::DrawOverlay();
    if (!m_aiming || IsFastForward() || m_frameTexture == nullptr)
        return;
    const ViewPort& viewport = ActiveViewport();
    // The border is added on both sides, hence twice in the size: a 300 x 300 close-up at (104,
    // 50) gets a 306 x 306 frame at (101, 47).
    ImmediateDrawTexturedRect(static_cast<float>(viewport.x) - kArmbrustFrameBorder,
                              static_cast<float>(viewport.y) - kArmbrustFrameBorder,
                              static_cast<float>(viewport.width) + 2.0f * kArmbrustFrameBorder,
                              static_cast<float>(viewport.height) + 2.0f * kArmbrustFrameBorder, kArmbrustFrameColour,
                              m_frameTexture);
}
