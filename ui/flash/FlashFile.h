#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/NonCopyable.h"
#include "foundation/math/Color32.h"
#include "foundation/text/String.h"
#include "render/device/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

class Text;
class TextureImpl;
template <typename Impl>
class TextureBase;
struct SwfPlayer;
struct SwfValuePath;
struct SwfMovieProperties;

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
    // A text field whose whole content is a number (a text id) shows that text of the text manager's
    // text set instead; content of TEXT_ID_CAPACITY UTF-16 units or more is never an id.
    static constexpr std::uint32_t TEXT_ID_CAPACITY = 64;
    static constexpr std::int32_t TEXT_ID_SET = 1;
    // The root boolean by which a movie takes the mouse while input is switched off.
    static constexpr const char* INPUT_OVERRIDE_NAME = "swfOverride";

    // Receives the messages of one movie.
    using Callback = Delegate<void, String const&>;
    using Texture = TextureBase<TextureImpl>;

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
    // The newest loaded movie whose name ends with the file name given ("MainMenu.swf" or
    // "Menus/MainMenu.swf", either separator, any letter case), or null.
    static FlashFile* FindLoaded(const String& fileName);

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

    // Values, under the Flash lock; each answers true when the player reports success. The root forms
    // address a root variable; the element forms element index of a root array. A null text goes as the
    // empty text. The string getters fill a buffer of maximumLength units, the terminator included, and
    // give the units written; the boolean getters always write their output (false when the read
    // fails), the others only on success.
    static bool SetBool(FlashFile* movie, const String& name, bool value);
    static bool SetInt(FlashFile* movie, const String& name, std::int32_t value);
    static bool SetUInt(FlashFile* movie, const String& name, std::uint32_t value);
    static bool SetFloat(FlashFile* movie, const String& name, float value);
    static bool SetString(FlashFile* movie, const String& name, const String& value);
    static bool SetChars(FlashFile* movie, const String& name, const char* value);
    static bool SetWideString(FlashFile* movie, const String& name, const Text& value);
    static bool SetWideChars(FlashFile* movie, const String& name, const char16_t* value);
    static bool SetBoolElement(FlashFile* movie, const String& name, std::uint32_t index, bool value);
    static bool SetIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::int32_t value);
    static bool SetUIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::uint32_t value);
    static bool SetFloatElement(FlashFile* movie, const String& name, std::uint32_t index, float value);
    static bool SetStringElement(FlashFile* movie, const String& name, std::uint32_t index, const String& value);
    static bool SetCharsElement(FlashFile* movie, const String& name, std::uint32_t index, const char* value);
    static bool SetWideStringElement(FlashFile* movie, const String& name, std::uint32_t index, const Text& value);

    static bool GetBool(FlashFile* movie, const String& name, bool& value);
    static bool GetInt(FlashFile* movie, const String& name, std::int32_t& value);
    static bool GetUInt(FlashFile* movie, const String& name, std::uint32_t& value);
    static bool GetFloat(FlashFile* movie, const String& name, float& value);
    static bool GetString(FlashFile* movie, const String& name, std::uint32_t maximumLength, std::uint32_t& length,
                          char* buffer);
    static bool GetWideString(FlashFile* movie, const String& name, std::uint32_t maximumLength,
                              std::uint32_t& length, char16_t* buffer);
    static bool GetBoolElement(FlashFile* movie, const String& name, std::uint32_t index, bool& value);
    static bool GetIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::int32_t& value);
    static bool GetUIntElement(FlashFile* movie, const String& name, std::uint32_t index, std::uint32_t& value);
    static bool GetFloatElement(FlashFile* movie, const String& name, std::uint32_t index, float& value);
    static bool GetStringElement(FlashFile* movie, const String& name, std::uint32_t index,
                                 std::uint32_t maximumLength, std::uint32_t& length, char* buffer);
    static bool GetWideStringElement(FlashFile* movie, const String& name, std::uint32_t index,
                                     std::uint32_t maximumLength, std::uint32_t& length, char16_t* buffer);

    // A member below a root object, by the objects on the way ({"messageBox", "messageWindow"}) and its
    // name; the path is built under the Flash lock. True when the player reports success.
    static bool SetMemberBool(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                              bool value);
    static bool SetMemberInt(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                             std::int32_t value);
    static bool SetMemberWideString(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                                    const Text& value);
    static bool GetMemberBool(FlashFile* movie, std::initializer_list<const char*> objects, const char* name,
                              bool& value);

    // Calls a root function, or a method of the root object, without arguments: true when the player
    // reports success.
    static bool CallFunction(FlashFile* movie, const String& name);
    static bool CallMethod(FlashFile* movie, const String& name);

    // The player's properties of the movie (frame size in pixels, frame count and rate, length in
    // seconds): false when the player reports none.
    static bool GetMovieProperties(FlashFile* movie, SwfMovieProperties& properties);

    // One delegate per movie: registering again replaces it. An external call of the movie reaches
    // only its own delegate; calls of movies without one are still answered as handled. Unloading a
    // movie unregisters it.
    static void RegisterCallback(FlashFile* movie, const Callback& callback);
    static void UnregisterCallback(FlashFile* movie);

    // Mouse input, given in the 1280 x 720 reference layout and kept in back-buffer pixels (clamped to
    // the back buffer). A press or release waits for the next dispatch, which TickAll makes once per
    // frame to the input target (the focused movie while it is visible, else the top-most visible one)
    // when its root boolean "swfOverride" is true or input was enabled in this tick and the previous
    // one, and then, by the second rule, to the cursor movie.
    static void InjectMouseInput(bool pressed, bool released, float x, float y);
    // Null: none. Unloading the focused movie clears the focus.
    static void SetFocusedFile(FlashFile* movie);
    static FlashFile* GetFocusedFile();
    // Switches input for all movies: calls "enableInput" on every loaded movie in load order, or
    // "disableInput"; setting the current value does nothing.
    static void SetInputEnabled(bool enabled);
    static bool IsInputEnabled();
    // Sends the movie the pending press or release, with a move to the current position before it,
    // else a move when the position changed since the last injection, else an empty event.
    static void DispatchMouse(FlashFile* movie);

    // Bitmaps a movie exports under the name are drawn with the game texture from now on (in movies
    // that draw them for the first time); the caller keeps the texture alive while it is substituted.
    // A bitmap without substitution draws with the fallback texture.
    static void SubstituteTexture(const String& name, Texture* texture);
    static void UnmapTexture(const String& name);
    // Null, with a log line, for a name without substitution.
    static Texture* FindSubstitution(const String& name);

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
