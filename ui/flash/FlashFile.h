#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"
#include "render/device/RenderDevice.h"

#include <cstddef>
#include <cstdint>

struct SwfPlayer;
struct SwfValuePath;

// One loaded Flash movie, and (as static operations) the process-wide glue between the engine and the
// Swf player that plays every menu, popup, HUD widget and the cursor: the player's own heap, the
// library's start-up and shutdown, loading and unloading movies, the lists of loaded and visible
// movies, ticking them once per frame (highest draw order first) and drawing them once per view
// (lowest draw order first, the cursor movie last) on the back buffer, with the device resources of
// the player's renderer given up before a device reset.
//
// One re-entrant lock, the Flash lock, is held around every call into the player and every change of
// the lists; any thread may take it (loader threads create movies while the main thread ticks and
// draws). It comes before the render device's lock: only the drawing takes the device lock inside it,
// and the main loop, which draws, already holds the device lock then, so the two never wait on each
// other. Movies unloaded while the player ticks (from their own callbacks) are unloaded when the tick
// ends; their players are destroyed at the next draw.
//
//   FlashFile* hud = FlashFile::Load("[CP]/Gui/hud/HudTime.swf");
//   hud->SetDrawOrder(100);
//   FlashFile::Show(hud);
//   ... FlashFile::TickAll(); ... FlashFile::DrawAll(); ...
//   FlashFile::Unload(hud);   // hud is null now
class FlashFile : public NonCopyable
{
public:
    // The player heap: 14 MB, registered as heap 3; player blocks are rounded up to 128 bytes and
    // aligned to 32.
    static constexpr std::size_t HEAP_SIZE = 0xE00000;
    static constexpr int HEAP_ID = 3;
    static constexpr const char* HEAP_NAME = "Swf(Flash)";
    static constexpr std::size_t HEAP_ALIGNMENT = 32;
    static constexpr std::size_t PLAYER_BLOCK_GRANULE = 128;
    static constexpr std::size_t PLAYER_BLOCK_ALIGNMENT = 32;
    // Room every list reserves.
    static constexpr std::size_t LIST_RESERVE = 64;
    // The shared fonts library every movie draws its texts with.
    static constexpr const char* FONTS_PATH = "[PP]/Common/Gui/Misc/Fonts.swf";
    static constexpr const char* FONTS_NAME = "Fonts.swf";
    // Transparent black, for bitmaps that have no texture of their own.
    static constexpr std::int32_t FALLBACK_TEXTURE_SIZE = 32;
    // SwfDraw's resource pool 2 may hold this many handles and bytes.
    static constexpr std::uint32_t DRAW_POOL = 2;
    static constexpr std::uint32_t DRAW_POOL_HANDLES = 5000;
    static constexpr std::uint32_t DRAW_POOL_BYTES = 0x400000;

    ~FlashFile() override = default;

    // A paused movie is drawn but not ticked.
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused);
    // The resource path the movie was loaded from.
    const String& GetName() const { return m_name; }
    SwfPlayer* GetPlayer() const { return m_player; }
    SwfValuePath* GetRootPath() const { return m_rootPath; }
    // Position and size in the 1280 x 720 reference layout; a size of 0 covers the whole target in that
    // direction.
    std::uint32_t GetX() const { return m_x; }
    std::uint32_t GetY() const { return m_y; }
    std::uint32_t GetWidth() const { return m_width; }
    std::uint32_t GetHeight() const { return m_height; }
    void SetPosition(std::uint32_t x, std::uint32_t y);
    void SetSize(std::uint32_t width, std::uint32_t height);
    // Higher draws later (on top). A visible movie's new order takes effect at SortByDrawOrder.
    std::int32_t GetDrawOrder() const { return m_drawOrder; }
    void SetDrawOrder(std::int32_t drawOrder);

    // The heap, made just before Initialize and released just after Shutdown.
    static void CreateHeap();
    static void DestroyHeap();
    // The player library: callbacks, the fallback texture, the renderer (under the device lock), the
    // Flash camera and the fonts library. Shutdown runs when no other thread uses Flash any more.
    static void Initialize();
    static void Shutdown();

    // A movie read through the file system, loaded but hidden; null when the file cannot be read whole
    // or the player refuses the movie.
    static FlashFile* Load(const String& path);
    // A movie from bytes the caller owns (they may be freed afterwards); null when the player refuses it.
    static FlashFile* CreateFromMemory(const void* bytes, std::uint32_t size, const String& name);
    static void LoadLibrary(const String& path, const String& name);
    // Sets the caller's pointer to null in every case; a null pointer does nothing.
    static void Unload(FlashFile*& file);
    static void DestroyPendingPlayers();

    static void Show(FlashFile* file);
    static void Hide(FlashFile* file);
    static void SortByDrawOrder();
    static bool IsLoaded(const String& name);

    // Once per frame, after the game states have updated.
    static void TickAll();
    // Once per rendered view, in the HUD pass (the main loop holds the device lock).
    static void DrawAll();

    static void SetRenderingEnabled(bool enabled);
    static bool IsRenderingEnabled();
    // The mouse-cursor movie: not in the visible list, ticked until it has caught up and drawn last.
    static void SetCursorFile(FlashFile* file);
    static FlashFile* GetCursorFile();
    // Cleared before the movies draw unless its alpha is 0 (the start value is 0).
    static void SetClearColour(Color32 colour);
    static Color32 GetClearColour();

    // The render device's event listener: releases the renderer's device resources before a reset.
    // True for DeviceOk, DeviceLost and DeviceReset, false for any other code.
    static bool OnDeviceEvent(RenderDevice::DeviceCooperativeLevel level);

private:
    FlashFile(const String& name, SwfPlayer* player);

    bool m_paused = false;
    String m_name;
    SwfPlayer* m_player;
    SwfValuePath* m_rootPath;
    std::uint32_t m_x = 0;
    std::uint32_t m_y = 0;
    std::uint32_t m_width = 0;
    std::uint32_t m_height = 0;
    std::int32_t m_drawOrder = 0;
};
