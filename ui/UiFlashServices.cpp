/*
 * Forwards the application's calls to the static Flash player and cursor functions, the Flash
 * manager's lock, and the process-wide loading screen and background. It holds no state of its
 * own, so the order of calls is the caller's to keep.
 */
#include "ui/UiFlashServices.h"

#include "ui/background/BackgroundAnim.h"
#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/popups/PopupBox.h"

void UiFlashServices::CreateHeap()
{
    FlashFile::CreateHeap();
}

void UiFlashServices::DestroyHeap()
{
    FlashFile::DestroyHeap();
}

void UiFlashServices::InitializePlayer()
{
    // The cursor is set up after the player, and ShutdownPlayer takes the two down in reverse, so
    // the cursor exists only while the player does.
    FlashFile::Initialize();
    FlashCursor::InitFlashCursor();
}

void UiFlashServices::ShutdownPlayer()
{
    FlashCursor::ShutdownFlashCursor();
    FlashFile::Shutdown();
}

void UiFlashServices::TickAll(float)
{
    FlashFile::TickAll();
}

void UiFlashServices::DrawAll()
{
    FlashFile::DrawAll();
}

void UiFlashServices::LockPlayer()
{
    GetFlashManager().lock.Lock();
}

void UiFlashServices::UnlockPlayer()
{
    GetFlashManager().lock.Unlock();
}

void UiFlashServices::LoadLoadingScreen(const char* logoPath, const char* ringPath)
{
    LoadingScreen::GetInstance()->Load(logoPath, ringPath);
}

void UiFlashServices::SwitchLoadingScreenOff()
{
    LoadingScreen::GetInstance()->Disable();
}

void UiFlashServices::UpdateLoadingScreen(float dt)
{
    LoadingScreen::GetInstance()->Update(dt);
}

void UiFlashServices::DrawLoadingScreen()
{
    LoadingScreen::GetInstance()->Render();
}

void UiFlashServices::ReleaseLoadingScreen()
{
    LoadingScreen::GetInstance()->Unload();
}

void UiFlashServices::InitializeBackground(float aspectRatio)
{
    BackgroundAnim& background = *BackgroundAnim::GetInstance();
    background.Load();
    // Has to follow Load, which creates the target and in doing so resets the aspect to 2; set any
    // earlier, aspectRatio would be lost.
    background.SetAspect(aspectRatio);
}

void UiFlashServices::UpdateBackground(float dt)
{
    BackgroundAnim::GetInstance()->Update(dt);
}

void UiFlashServices::DrawBackground()
{
    // Draws only if a Load or an Update has come since the last draw; otherwise Render returns at
    // once.
    BackgroundAnim::GetInstance()->Render();
}

void UiFlashServices::ReleaseBackground()
{
    BackgroundAnim::GetInstance()->Unload();
}

MessagePopup* UiFlashServices::CreatePopupBox()
{
    return new PopupBox();
}

void UiFlashServices::DeletePopupBox(MessagePopup* popup)
{
    delete popup;
}
