#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"
#include "platform/swf/SwfTypes.h"

#include <atomic>
#include <cstdint>
#include <vector>

class FlashFile;
class Heap;
class IDirect3DSurface9;
class OrthogonalCamera;
class TextureImpl;
template <typename Impl>
class TextureBase;

// The process-wide state behind FlashFile's operations (see FlashFile.h): made with the program, filled
// by Initialize and emptied by Shutdown. The lists and the player are touched under the Flash lock.
struct FlashManager
{
    // An unloaded movie whose player is still to be destroyed.
    struct PendingDestroy
    {
        SwfPlayer* player;
        String name;
    };

    // Where the movies of one Flash draw go: the back buffer's surfaces and size.
    struct DrawTarget
    {
        IDirect3DSurface9* colour = nullptr;
        IDirect3DSurface9* depth = nullptr;
        std::uint32_t width = 0;
        std::uint32_t height = 0;
    };

    bool IsVisible(const FlashFile* file) const;

    CriticalSection lock;
    char* heapBlock = nullptr;
    Heap* heap = nullptr;
    // The record handed to SwfInit.
    SwfAllocator allocator{};
    // In creation order.
    std::vector<FlashFile*> loaded;
    // By ascending draw order.
    std::vector<FlashFile*> visible;
    std::vector<FlashFile*> pendingUnloads;
    std::vector<PendingDestroy> pendingDestroys;
    std::vector<SwfLibrary*> libraries;
    // A copy of the visible list that ticking and drawing walk, so that shows, hides and unloads from
    // the player's callbacks do not disturb the walk.
    std::vector<FlashFile*> walk;
    FlashFile* cursor = nullptr;
    TextureBase<TextureImpl>* fallbackTexture = nullptr;
    OrthogonalCamera* camera = nullptr;
    SwfDrawContext* draw = nullptr;
    std::atomic<std::uint32_t> clearColour{0};
    bool ticking = false;
    std::atomic<bool> renderingEnabled{true};
    DrawTarget target;
};

FlashManager& GetFlashManager();
