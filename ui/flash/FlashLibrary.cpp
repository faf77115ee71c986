#include "foundation/diagnostics/Log.h"
#include "platform/swf/Swf.h"
#include "platform/swf/SwfDraw.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/DeviceLock.h"
#include "render/images/Image.h"
#include "render/images/ImagePixelRows.h"
#include "render/textures/TextureManager.h"
#include "ui/flash/FlashFile.h"
#include "ui/flash/FlashManager.h"
#include "ui/flash/FlashPlayerCallbacks.h"
#include "ui/flash/FlashPlayerMemory.h"

#include <cstring>

namespace
{
// Warnings the player gives in normal play.
constexpr std::int32_t IGNORED_WARNINGS[] = {202, 104};
constexpr std::uint32_t WARNING_TEXT_CAPACITY = 4096;
constexpr std::int32_t FALLBACK_BITS_PER_PIXEL = 32;

void LogWarning(void*, SwfPlayer*, std::int32_t code, const SwfWarning* warning)
{
    for (const std::int32_t ignored : IGNORED_WARNINGS)
        if (code == ignored)
            return;
    char text[WARNING_TEXT_CAPACITY];
    SwfGetWarningStringUTF8(warning, sizeof(text), text);
    Log("%s", text);
}

// What movies trace is of no use to the game.
void DiscardTrace(void*, SwfPlayer*, const char*) {}

FlashFile::Texture* CreateFallbackTexture()
{
    TextureManager* textures = TextureManager::GetInstance();
    constexpr std::int32_t size = FlashFile::FALLBACK_TEXTURE_SIZE;
    Image image;
    // Only a failed allocation of its pixels stops the image; filling none would write through null.
    if (!image.Create(size, size, FALLBACK_BITS_PER_PIXEL))
        return nullptr;
    std::memset(image.GetPixels(), 0, static_cast<std::size_t>(image.GetPitch()) * size);
    // The texture takes the device lock itself; the manager's lock must not be taken inside it.
    FlashFile::Texture* texture = textures->CreateTexture(size, size, D3DFMT_A8R8G8B8, 1);
    if (texture != nullptr)
        texture->FromPixels(ImagePixelRows(image), 0);
    image.Free();
    return texture;
}

void SetUpRenderer(FlashManager& manager)
{
    DeviceLock lock;
    RenderDevice* device = RenderDevice::GetInstance();
    device->AddObserver(RenderDevice::Observer(&FlashFile::OnDeviceEvent));
    manager.draw = SwfDrawCreateContext(device->GetDevice());
    SwfDrawSetResourcePoolLimits(manager.draw, FlashFile::DRAW_POOL, FlashFile::DRAW_POOL_HANDLES,
                                 FlashFile::DRAW_POOL_BYTES);
    SwfSetSwfDraw(manager.draw);
}

void TearDownRenderer(FlashManager& manager)
{
    // Every change of device objects happens under the render device's lock, and destroying the
    // renderer's context releases its textures and buffers. The asset loader's thread outlives the Flash
    // player at exit and may still be loading textures into the device, so the lock is taken here as
    // it is at set-up.
    DeviceLock lock;
    SwfDrawDestroyContext(manager.draw);
    manager.draw = nullptr;
    if (RenderDevice* device = RenderDevice::GetInstance())
        device->RemoveObserver(RenderDevice::Observer(&FlashFile::OnDeviceEvent));
}
} // namespace

void FlashFile::Initialize()
{
    FlashManager& manager = GetFlashManager();
    manager.allocator = MakePlayerAllocator();
    for (std::vector<FlashFile*>* list : {&manager.loaded, &manager.visible, &manager.pendingUnloads, &manager.walk})
        list->reserve(LIST_RESERVE);
    manager.registrations.reserve(LIST_RESERVE);
    manager.pendingDestroys.reserve(LIST_RESERVE);
    manager.libraries.reserve(LIST_RESERVE);

    SwfInit(&manager.allocator);
    SwfSetWarningCallback(&LogWarning, nullptr);
    SwfSetTraceCallbackUTF8(&DiscardTrace, nullptr);
    SwfSetAS3ExternalFunctionCallbackUTF8(&OnFlashExternalCall);
    SwfSetRuntimeTranslationFunctionUTF16(&TranslateFlashTextId, &ReleaseFlashTranslation);
    manager.fallbackTexture = CreateFallbackTexture();
    SetUpRenderer(manager);
    manager.camera = new OrthogonalCamera();
    LoadLibrary(FONTS_PATH, FONTS_NAME);
    SwfSetTextureSubstitutionCallbacks(&CreateFlashTextureHandle, &DestroyFlashTextureHandle);
}

void FlashFile::Shutdown()
{
    FlashManager& manager = GetFlashManager();
    DestroyPendingPlayers();
    if (manager.fallbackTexture != nullptr)
        manager.fallbackTexture->Release();
    manager.fallbackTexture = nullptr;
    delete manager.camera;
    manager.camera = nullptr;

    for (FlashFile* file : manager.loaded)
    {
        SwfPlayerDestroy(file->m_player);
        delete file;
    }
    manager.loaded.clear();
    manager.visible.clear();
    manager.pendingUnloads.clear();
    manager.cursor = nullptr;
    // What belongs to the movies ends with them: their delegates, the focus and the mouse, and the
    // substitutions (their handles went back with the players).
    manager.registrations.clear();
    manager.mouse = FlashManager::Mouse();
    manager.substitutions.clear();
    manager.substitutionCounts.clear();
    for (SwfLibrary* library : manager.libraries)
        if (const std::int32_t result = SwfLibraryDestroy(library); result != SWF_OK)
            Log("Something wrong during destorying loaded flash library: %d", result);
    manager.libraries.clear();

    SwfShutdown();
    TearDownRenderer(manager);
    manager.allocator = SwfAllocator{};
}

bool FlashFile::OnDeviceEvent(RenderDevice::DeviceCooperativeLevel level)
{
    switch (level)
    {
    case RenderDevice::DeviceOk:
    case RenderDevice::DeviceReset:
        return true;
    case RenderDevice::DeviceLost:
        // The renderer makes its resources again when it next draws.
        SwfDrawReleaseDeviceResources(GetFlashManager().draw);
        return true;
    default:
        return false;
    }
}
