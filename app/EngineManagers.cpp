#include "app/Engine.h"

#include "app/services/AnimationServices.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/diagnostics/FatalErrorScreen.h"
#include "input/cursor/MouseCursor.h"
#include "input/cursor/TextureCursorPicture.h"
#include "render/cameras/CameraStack.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/services/SceneServices.h"
#include "render/shaders/GpuManager.h"
#include "render/shaders/MaterialShaderAssembly.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"

namespace
{
// The first material-assembly callback, registered at start-up. Without it a mesh whose material no later callback (the game's material loader) answers would get no
// shader and no shader material to draw with.
MaterialShaderAssembly::Callback g_defaultMaterialAssembly(&MaterialShaderAssembly::DefaultCallback);
// The cursor manager's pictures are textures of the texture manager, which lives longer than it.
TextureCursorPictureLoader g_cursorPictures;
} // namespace

void Engine::StartManagers()
{
    RecordStartupStep("managers");
    TextureManager::SetInstance(new TextureManager());
    ShaderManager::SetInstance(new ShaderManager());
    GpuManager::GetInstance()->Initialize();
    StartImmediateDrawing();
    ServiceSlot<AnimationServices>::Get().Startup();
    // The back-buffer render context belongs to the device, which makes it as it is created
    // (StartWindowAndDevice), takes it through every reset and deletes it with itself: a second one made
    // here would be a second registered back buffer for every device loss to release and re-create.
    // The material-description registry is made here with the other managers (its preparation is empty);
    // the shutdown clears its entries.
    ServiceSlot<SceneServices>::Get().InitializeMaterialDescriptions();
    CameraStack::GetInstance()->Initialize();
    MouseCursor::SetInstance(new MouseCursor(m_displaySettings.windowed != 0, &g_cursorPictures));
    MouseCursor::GetInstance()->Initialize();
    InstallFatalErrorScreen();
    // The managers' start-up ends with the fatal-error screen; the engine then registers the default
    // material-assembly callback, as its start-up orders it. Callbacks are asked from the last registered
    // back: the default goes in before the application starts, so that the game's material loader,
    // registered later, is asked first and the default only answers what it leaves.
    MaterialShaderAssembly::RegisterCallback(&g_defaultMaterialAssembly);
}

void Engine::ShutdownManagers()
{
    MouseCursor* mouseCursor = MouseCursor::GetInstance();
    mouseCursor->Shutdown();
    MouseCursor::SetInstance(nullptr);
    delete mouseCursor;
    CameraStack::GetInstance()->Shutdown();
    ServiceSlot<AnimationServices>::Get().Shutdown();
    ServiceSlot<SceneServices>::Get().ClearMaterialDescriptions();
    StopImmediateDrawing();
    GpuManager::GetInstance()->Shutdown();
    ShaderManager* shaderManager = ShaderManager::GetInstance();
    ShaderManager::SetInstance(nullptr);
    delete shaderManager;
}

void Engine::DeleteTextureManager()
{
    TextureManager* textureManager = TextureManager::GetInstance();
    TextureManager::SetInstance(nullptr);
    delete textureManager;
}
