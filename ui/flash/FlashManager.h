#pragma once

#include "foundation/core/CriticalSection.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"
#include "platform/swf/SwfTypes.h"
#include "ui/flash/FlashFile.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

class Heap;
class IDirect3DSurface9;
class OrthogonalCamera;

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

    // One movie's delegate.
    struct Registration
    {
        FlashFile* movie;
        FlashFile::Callback callback;
    };

    // The mouse as the movies get it, in back-buffer pixels, and the input switch.
    struct Mouse
    {
        bool pendingPress = false;
        bool pendingRelease = false;
        std::int32_t x = 0;
        std::int32_t y = 0;
        // Where the last injection found the mouse.
        std::int32_t previousX = 0;
        std::int32_t previousY = 0;
        bool inputEnabled = true;
        bool previousInputEnabled = true;
        FlashFile* focused = nullptr;
    };

    bool IsVisible(const FlashFile* file) const;
    bool IsLoaded(const FlashFile* file) const;
    // The movie mouse input goes to: the focused one while it is visible, else the top-most visible one
    // (null while none is visible).
    FlashFile* GetInputTarget() const;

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
    FlashFile::Texture* fallbackTexture = nullptr;
    OrthogonalCamera* camera = nullptr;
    SwfDrawContext* draw = nullptr;
    // Starts as 0 (transparent black), the start value the Flash layer owns; white with alpha 0 would
    // clear nothing either, so keeping the layer's value changes only what GetClearColour reports.
    std::atomic<std::uint32_t> clearColour{0};
    bool ticking = false;
    std::atomic<bool> renderingEnabled{true};
    DrawTarget target;

    std::vector<Registration> registrations;
    Mouse mouse;
    // Textures are keyed by their address.
    std::map<String, FlashFile::Texture*> substitutions;
    std::map<std::uintptr_t, std::int32_t> substitutionCounts;
    std::map<std::uintptr_t, std::vector<SwfDrawTexture*>> textureHandles;
};

FlashManager& GetFlashManager();
