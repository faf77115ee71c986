#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "input/cursor/CursorPicture.h"
#include "platform/windows/Cursor.h"

#include <cstdint>
#include <map>
#include <memory>

// The engine's cursor manager: named cursors, the mouse position, and the cursor shown over it. In a
// window (hardware mode) the current cursor is a Windows cursor set every frame; in full screen the
// system cursor is hidden and Draw draws the current cursor's picture at the mouse.
//
// The engine makes the manager at start-up, once its device is open, with that display's windowed flag
// and the texture pictures, publishes it with SetInstance and deletes it at shutdown. It is not made on
// first use: the engine's managers start-up creates it and their shutdown ends it, which a singleton made
// on first use and deleted at process exit could not follow; and its hardware mode is fixed when it is
// made, which needs the open device that only that start-up has.
//
// The game shows its pointer through the Flash cursor and registers no cursor here, so in the game the
// system cursor simply stays hidden.
class MouseCursor : public Singleton<MouseCursor, 4, 1>
{
public:
    // May move or resize the rectangle a cursor picture is drawn in.
    using RectCallback = Delegate<void, CursorRect&>;

    // windowed: the render context's windowed flag. In full screen the system cursor is hidden at once.
    // The loader (kept, not owned) provides the pictures; null: cursors have none.
    MouseCursor(bool windowed, CursorPictureLoader* pictures);
    virtual ~MouseCursor();
    MouseCursor(const MouseCursor&) = delete;
    MouseCursor& operator=(const MouseCursor&) = delete;

    void Initialize();
    // Forgets every cursor.
    void Shutdown();

    // In a window the picture becomes a Windows cursor; in full screen the picture is kept. A cursor of
    // the same name is replaced.
    void AddCursor(const String& name, const String& picturePath, float hotSpotX, float hotSpotY);
    void SetCurrentCursor(const String& name) { m_current = name; }
    // An empty callback draws the rectangle as it is.
    void SetRectCallback(const RectCallback& callback) { m_rectCallback = callback; }

    // In a window: ShowCursor once, or with force until the system's display count is on the asked
    // side. In full screen: counts shows and hides (force sets the count to 0 or -1); the cursor shows
    // from the count 0 up.
    void Show(bool show, bool force);
    bool IsVisible() const { return m_visible; }

    // Every frame: in a window the current cursor is set (no cursor when the name has none); in full
    // screen the position follows the mouse.
    void Update(float dt);
    // In full screen, when visible: the current cursor's picture at the position minus the hot spot.
    void Draw();

    bool IsHardwareMode() const { return m_hardwareMode; }
    float GetX() const { return m_x; }
    float GetY() const { return m_y; }

private:
    struct CursorEntry
    {
        HCURSOR cursor = nullptr;
        std::shared_ptr<CursorPicture> picture;
        float hotSpotX = 0.0f;
        float hotSpotY = 0.0f;
    };

    void Forget(CursorEntry& entry);

    NoCursorPictureLoader m_noPictures;
    CursorPictureLoader* m_pictures;
    std::map<String, CursorEntry> m_cursors;
    float m_x = 0.0f;
    float m_y = 0.0f;
    String m_current;
    bool m_visible = true;
    bool m_hardwareMode;
    std::int32_t m_showCount = 0;
    RectCallback m_rectCallback;
};
