/*
 * Loads a Flash movie, shows it, and paints a black background with a red square until the back
 * action queues the state's removal. Initialize keeps the movie in m_movie for Shutdown to unload.
 * Render issues no draw for the movie itself: its visibility rests on the one Show call in
 * Initialize.
 */
#include "gameflow/devstates/SwfTestState.h"

#include "app/gamestates/GameStateStack.h"
#include "data/serialization/Factory.h"
#include "foundation/math/Color32.h"
#include "gameflow/devstates/TestDataState.h"
#include "input/InputController.h"
#include "input/mappers/GameInputIds.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderState.h"
#include "render/immediate/ImmediateRect.h"
#include "ui/flash/FlashFile.h"

FACTORY_REGISTER(GameState, SwfTestState);

namespace
{
constexpr std::uint32_t kSwfTestClearAll = 7;
constexpr std::uint32_t kSwfTestClearColour = 0x000000FFu;
} // namespace

SwfTestState::SwfTestState() = default;

SwfTestState::~SwfTestState() = default;

void SwfTestState::Initialize(GameStateParameters& /*parameters*/)
{
    m_movie = FlashFile::Load(MOVIE);
    // A movie that cannot be read (the menu data not installed) gives no file: the state shows the black
    // screen alone rather than list a null movie as visible.
    if (m_movie != nullptr)
        FlashFile::Show(m_movie);
}

void SwfTestState::Shutdown()
{
    FlashFile::Unload(m_movie);
}

void SwfTestState::Update(float dt, bool isTop)
{
    GetOrthogonalCamera()->Update(dt);
    // A covered state must ignore the back action, or a press meant for the state above would
    // queue this one for removal too.
    if (isTop && InputController::GetInstance()->GetValue(GameInputIds::ALIAS_BACK, -1, 0) != 0.0f)
        GetStack()->QueuePop(this);
}

void SwfTestState::Render()
{
    const ScopedTestFrame frame(GetOrthogonalCamera());
    frame.GetDevice().Clear(kSwfTestClearAll, kSwfTestClearColour, 1.0f, 0);
    // Locals are destroyed in reverse order, so both render states end before the frame pops its
    // camera.
    const RenderState depthWrites = RenderState::PushZWriteEnable(0);
    const RenderState depthTest = RenderState::PushZEnable(0);
    ImmediateDrawColoredRect(10.0f, 20.0f, 160.0f, 160.0f, Color32(255, 0, 0, 255));
}
