#include "ui/UiFlashServices.h"

#include "ui/cursor/FlashCursor.h"
#include "ui/flash/FlashFile.h"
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

MessagePopup* UiFlashServices::CreatePopupBox()
{
    return new PopupBox();
}

void UiFlashServices::DeletePopupBox(MessagePopup* popup)
{
    delete popup;
}
