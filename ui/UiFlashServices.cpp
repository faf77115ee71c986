#include "ui/UiFlashServices.h"

#include "ui/flash/FlashFile.h"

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
}

void UiFlashServices::ShutdownPlayer()
{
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
