// The slingshot game's drawing: the close-up of the table in its viewport, the scene pass with the
// slingshot, the bands and the strained band, the flying band's trail and the close-up's frame.
#include "minigames/action/flitschen/FlitschenMiniGame.h"

#include "minigames/action/flitschen/FlitschenShooting.h"
#include "render/cameras/CameraStack.h"
#include "render/immediate/ImmediateDraw.h"
#include "render/immediate/ImmediateRect.h"
#include "scene/materials/MaterialRegistry.h"
#include "scene/mirrors/MirrorMapper.h"
#include "scene/queue/RenderQueue.h"
#include "scene/queue/RenderQueueScopes.h"
#include "scene/queue/RenderStatesGroups.h"
#include "world/characters/Character.h"
#include "world/players/Player.h"
#include "world/stage/Stage.h"

#include <optional>

namespace
{
// The frame is this many pixels larger than the close-up on each side.
constexpr float kFlitschenFrameBorder = 3.0f;
constexpr std::uint32_t kFlitschenFrameColour = 0xFFFFFFFFu;
// The trail's colour (ARGB): see-through at its tail, opaque at the band.
constexpr std::uint32_t kFlitschenTrailTail = 0x40BE7E7Eu;
// The red, green and blue parts match the tail's colour and only the alpha differs: 0x40 is 64 of
// 255, about a quarter opaque, against 0xFF here.
constexpr std::uint32_t kFlitschenTrailHead = 0xFFBE7E7Eu;
} // namespace

// Draws the close-up first, then the main scene, and last queues the trail. The current scene name
// decides which models appear, while the launched bands are drawn in every scene.
void FlitschenMiniGame::RenderScene()
{
    const MirrorMapper* mirrors = MirrorMapper::GetInstance();
    // A reflection pass skips the close-up, which pushes a camera and a viewport of its own.
    if (m_closeUpShown && (mirrors == nullptr || !mirrors->IsRenderingReflection()))
        DrawCloseUp();
    if (m_stage != nullptr)
        m_stage->Render(true);
    const String& scene = GetCurrentSceneName();
    const bool firstPerson = scene == String(TurnShooting::FIRST_PERSON_SCENE);
    // The first-person and target scenes leave out the moderator and both players.
    if (!firstPerson && scene != String(TurnShooting::TARGET_SCENE))
    {
        if (m_moderator != nullptr)
            m_moderator->Draw(false);
        for (std::int32_t index = 0; index < 2; ++index)
        {
            if (Character* character = GetPlayerCharacter(index))
                character->Draw(false);
        }
    }
    if (firstPerson)
        FlitschenProps::DrawAt(FirstPersonModel(), m_firstPersonSlingshot);
    if (m_bandInHand)
    {
        // In first person the strained band shares the slingshot's matrix, so the two must be
        // changed together. Scenes other than the three named here draw no strained band even
        // while m_bandInHand is set.
        if (firstPerson)
            FlitschenProps::DrawAt(m_props.GetStrainedBand(), m_firstPersonSlingshot);
        else if (scene == String(TurnShooting::THIRD_PERSON_SCENE) || scene == String(TurnShooting::PLAYER_TURN_SCENE))
            FlitschenProps::DrawAt(m_props.GetStrainedBand(), StrainedBandMatrix());
    }
    // GetBand does not check its index, so m_bandsLaunched must not exceed FlitschenProps::BANDS.
    for (std::int32_t index = 0; index < m_bandsLaunched; ++index)
    {
        RubberBandShot& band = m_props.GetBand(index);
        FlitschenProps::DrawAt(band.relaxed.get(), band.world);
    }
    if (RenderQueue::GetCurrent() != nullptr)
    {
        const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::AlphaBlendingDoubleSided));
        RenderQueue::AddKeyedItem(this);
    }
}

// Returns before the Push when there is no camera stack; past that point nothing may return early,
// or the close-up's camera would stay on the stack.
void FlitschenMiniGame::DrawCloseUp()
{
    CameraStack* cameras = CameraStack::GetInstance();
    if (cameras == nullptr)
        return;
    // The close-up's floor does not mirror the stage (looked up on each draw: the stage owns them).
    const MaterialRegistry* materials = MaterialRegistry::GetInstance();
    const ShaderMaterial* floor = materials != nullptr ? materials->Find(FLOOR_MATERIAL) : nullptr;
    const ShaderMaterial* plainFloor = materials != nullptr ? materials->Find(CLOSE_UP_FLOOR_MATERIAL) : nullptr;
    cameras->Push(&m_closeUpCamera);
    {
        // The inner block ends the material replacement first and the viewport second, both before
        // the camera is popped.
        const RenderQueue::ViewPortScope viewport(&m_closeUpViewport);
        // The replacement exists only when both materials were found; otherwise the stage keeps
        // its usual floor.
        std::optional<RenderQueue::MaterialReplacement> replacement;
        if (floor != nullptr && plainFloor != nullptr)
            replacement.emplace(floor, plainFloor);
        if (m_stage != nullptr)
            m_stage->Render(false);
        for (std::int32_t index = 0; index < m_bandsLaunched; ++index)
        {
            RubberBandShot& band = m_props.GetBand(index);
            FlitschenProps::DrawAt(band.thick.get(), band.world);
        }
    }
    cameras->Pop();
}

void FlitschenMiniGame::Draw(Shader* /*shader*/, ShaderMaterial* /*material*/)
{
    const State* state = GetCurrentState();
    if (state == nullptr || state->GetName() != String("FLYING RUBBER BAND") || m_bandsLaunched == 0)
        return;
    // The check above guarantees at least one launched band, so the index is 0 or more. The band
    // launched last is the one in flight.
    const Vector3& head = m_props.GetBand(m_bandsLaunched - 1).position;
    Vector3 corners[4];
    if (!FlitschenShooting::TrailCorners(m_flightPath, head, m_flightProgress, corners))
        return;
    const Vector3 (&points)[4] = corners;
    // The order follows TrailCorners, which fills the two tail corners first and the two at the
    // band after them.
    const std::uint32_t colours[4] = {kFlitschenTrailTail, kFlitschenTrailTail, kFlitschenTrailHead, kFlitschenTrailHead};
    const Vector2 coordinates[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f), Vector2(0.0f, 1.0f)};
    ImmediateDraw::TexturedQuad(points, colours, coordinates, m_props.GetTrailTexture());
}

void FlitschenMiniGame::DrawOverlay()
{
    // The base overlay comes first so that the frame is drawn after it.
    MiniGame::DrawOverlay();
    if (!m_closeUpShown || IsFastForward() || m_props.GetFrameTexture() == nullptr)
        return;
    const RenderQueue::StatesGroupScope group(RenderStatesGroups::Get(RenderStatesGroups::AlphaBlendingDoubleSided));
    // The border is added once to the position and twice to the size: a viewport at x 10 and 200
    // wide gives a frame at x 7 and 206 wide.
    ImmediateDrawTexturedRect(static_cast<float>(m_closeUpViewport.x) - kFlitschenFrameBorder,
                              static_cast<float>(m_closeUpViewport.y) - kFlitschenFrameBorder,
                              static_cast<float>(m_closeUpViewport.width) + 2.0f * kFlitschenFrameBorder,
                              static_cast<float>(m_closeUpViewport.height) + 2.0f * kFlitschenFrameBorder,
                              kFlitschenFrameColour, m_props.GetFrameTexture());
}
