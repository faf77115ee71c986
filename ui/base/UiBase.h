#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "ui/base/Hotspot.h"

#include <cstdint>
#include <vector>

class FlashFile;
class Text;

// The base of every Flash screen, popup, tutorial page and HUD widget: it owns one movie and gives it
// typed root-variable setters that mark the element dirty (Update then calls the movie's
// "UpdateHudElement" once, however many values changed), visibility, placement and draw order, the
// hotspots the movie registers for keyboard and gamepad navigation, and the handling of the callbacks
// every movie may send ("RegisterHotspot:x;y", "EnableHotspot:n", "DisableHotspot:n", "playOnOverSfx",
// "playOnClickSfx"). Subclasses handle their own messages in HandleCallback.
//
// An element whose movie failed to load logs that once in Init and then does nothing: setters, getters
// and calls answer false, placement and visibility stay as they are.
//
//   class HudTime : public UiBase { public: HudTime() { Init("[CP]/Gui/hud/HudTime.swf", false, true); } };
//   hud.SetInt("seconds", 12);
//   hud.Update();   // one "UpdateHudElement"
//
// An element belongs to one owner thread; its movie's callbacks arrive on the ticking thread with the
// Flash lock held.
class UiBase
{
public:
    static constexpr const char* UPDATE_FUNCTION = "UpdateHudElement";
    static constexpr const char* INIT_FUNCTION = "Init";

    UiBase() = default;
    // Unregisters the callback and unloads the movie (deferred while the movies tick).
    virtual ~UiBase();
    UiBase(const UiBase&) = delete;
    UiBase& operator=(const UiBase&) = delete;

    // Loads the movie at the whole back buffer, registers OnFlashCallback for it, calls its "Init"
    // when callInit is set and shows it when visible is set.
    void Init(const String& path, bool visible, bool callInit);
    bool HasMovie() const { return m_movie != nullptr; }
    FlashFile* GetMovie() const { return m_movie; }

    // Calls "UpdateHudElement" when a setter succeeded since the last Update.
    virtual void Update();
    virtual bool CallFunction(const String& name);
    bool CallMethod(const String& name);
    bool IsDirty() const { return m_dirty; }

    // Root variables (and elements of root arrays): true when the movie took the value, which marks the
    // element dirty.
    bool SetBool(const String& name, bool value);
    bool SetInt(const String& name, std::int32_t value);
    bool SetUInt(const String& name, std::uint32_t value);
    bool SetFloat(const String& name, float value);
    bool SetString(const String& name, const String& value);
    bool SetChars(const String& name, const char* value);
    bool SetWideString(const String& name, const Text& value);
    bool SetWideChars(const String& name, const char16_t* value);
    bool SetBoolElement(const String& name, std::uint32_t index, bool value);
    bool SetIntElement(const String& name, std::uint32_t index, std::int32_t value);
    bool SetUIntElement(const String& name, std::uint32_t index, std::uint32_t value);
    bool SetFloatElement(const String& name, std::uint32_t index, float value);
    bool SetStringElement(const String& name, std::uint32_t index, const String& value);
    bool SetCharsElement(const String& name, std::uint32_t index, const char* value);
    bool SetWideStringElement(const String& name, std::uint32_t index, const Text& value);

    // As FlashFile's getters; they leave the dirty flag alone.
    bool GetBool(const String& name, bool& value) const;
    bool GetInt(const String& name, std::int32_t& value) const;
    bool GetUInt(const String& name, std::uint32_t& value) const;
    bool GetFloat(const String& name, float& value) const;
    bool GetString(const String& name, std::uint32_t maximumLength, std::uint32_t& length, char* buffer) const;
    bool GetWideString(const String& name, std::uint32_t maximumLength, std::uint32_t& length,
                       char16_t* buffer) const;
    bool GetBoolElement(const String& name, std::uint32_t index, bool& value) const;
    bool GetIntElement(const String& name, std::uint32_t index, std::int32_t& value) const;
    bool GetUIntElement(const String& name, std::uint32_t index, std::uint32_t& value) const;
    bool GetFloatElement(const String& name, std::uint32_t index, float& value) const;
    bool GetStringElement(const String& name, std::uint32_t index, std::uint32_t maximumLength,
                          std::uint32_t& length, char* buffer) const;
    bool GetWideStringElement(const String& name, std::uint32_t index, std::uint32_t maximumLength,
                              std::uint32_t& length, char16_t* buffer) const;

    // The path the movie was loaded from (empty without a movie).
    String GetFileName() const;

    // Shows or hides the movie and calls OnShow, unless it already is so.
    void SetVisible(bool visible);
    bool IsVisible() const { return m_visible; }
    // In the 1280 x 720 layout; a size of 0 covers the whole back buffer in that direction.
    void SetPosition(std::uint32_t x, std::uint32_t y);
    void SetSize(std::uint32_t width, std::uint32_t height);
    // Higher draws later; the visible movies are sorted again.
    void SetDrawOrder(std::int32_t order);
    // The movie takes the mouse while it is visible.
    void SetFocused();

    // An index that names no hotspot answers the empty hotspot, or changes nothing, with a log line.
    Hotspot GetHotspot(std::int32_t index) const;
    std::int32_t GetHotspotCount() const { return static_cast<std::int32_t>(m_hotspots.size()); }
    void SetHotspotEnabled(std::int32_t index, bool enabled);
    const std::vector<Hotspot>& GetHotspots() const { return m_hotspots; }

    // The next enabled hotspot in list order, and the nearest one in a screen direction (see
    // HotspotSearch.h).
    virtual std::int32_t NextHotspot(std::int32_t index, std::int32_t direction) const;
    virtual std::int32_t HotspotInDirection(std::int32_t index, std::int32_t direction) const;

protected:
    // A subclass's own messages: true when handled. The base handles none.
    virtual bool HandleCallback(const String& message);

public:
    // Every message of the movie: the common commands first, then HandleCallback, then the callback
    // delegate; a message that neither the common commands nor HandleCallback handles is logged.
    virtual void OnFlashCallback(const String& message);
    // The element's callback slot, which hears every message of the movie after the element's own
    // handling. The HUD widgets hand their messages to their game: a minigame binds every widget it adds
    // to its own handler, which plays the widget's "sfx_" sounds through the game's sound manager, and the
    // widgets are the stock classes, which the game cannot override.
    using CallbackDelegate = Delegate<void, const String&>;
    void SetCallbackDelegate(const CallbackDelegate& callback) { m_callbackDelegate = callback; }
    // The common commands; true when the message is one.
    bool HandleCommonCallback(const String& message);

protected:
    // As Init, over a movie in memory (the bytes may be freed afterwards; name is the path it stands
    // for). A movie the element held before is released first.
    void InitFromMemory(const void* bytes, std::uint32_t size, const String& name, bool visible, bool callInit);
    // Loads the movie at the whole back buffer, hidden, without "Init" and without registering
    // OnFlashCallback: for an element that takes its movie's messages only once it is prepared
    // (RegisterFlashCallback). False, with the problem logged, when the movie cannot be loaded.
    bool LoadMovie(const String& path);
    // Registers OnFlashCallback for the element's movie (nothing without one).
    void RegisterFlashCallback();
    // Unregisters the callback and unloads the movie (deferred while the movies tick); the element is
    // then without a movie, hidden and clean. The hotspots stay: they live as long as the element, and
    // an element that forgets them with its movie says so (ClearHotspots).
    void ReleaseMovie();
    // After every change of visibility.
    virtual void OnShow();
    // The common commands, with a "RegisterHotspot:" message's x moved right by shiftX units of the
    // 1280 x 720 layout before the hotspot is added: for an element whose movie registers its hotspots
    // shifted and which handles its messages itself (an OnFlashCallback of its own).
    bool HandleCommonCallbackShifted(const String& message, std::int32_t shiftX);
    // Hands the message to the callback delegate, when one is bound.
    void NotifyCallbackDelegate(const String& message) const;
    // The log line of a message that nothing handled.
    static void LogUnhandledCallback(const String& message);
    // Empties the element's own hotspot list.
    void ClearHotspots() { m_hotspots.clear(); }

private:
    // Takes the movie over, placed over the whole back buffer.
    void Place(FlashFile* movie);
    // Registers the movie's callbacks, then calls "Init" and shows it as asked.
    void Start(bool visible, bool callInit);
    void RegisterHotspot(const String& coordinates, std::int32_t shiftX);
    void SetHotspotEnabledFromMovie(const String& message, bool enabled);
    // Marks the element dirty when the set succeeded; answers the set's result.
    bool Mark(bool set);

    FlashFile* m_movie = nullptr;
    std::vector<Hotspot> m_hotspots;
    bool m_dirty = false;
    bool m_visible = false;
    CallbackDelegate m_callbackDelegate;
};
