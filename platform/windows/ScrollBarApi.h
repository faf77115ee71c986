#pragma once

#include "platform/windows/Rect.h"
#include "platform/windows/Window.h"

#include <cstdint>

// Scroll bars of the stand-in's windows. A shown bar carries its style bit (WS_HSCROLL, WS_VSCROLL)
// and takes its system size from the client area: a vertical bar SM_CXVSCROLL pixels of the width, a
// horizontal bar SM_CYHSCROLL of the height (GetSystemMetrics). Changing the client area this way
// sends no WM_SIZE. Also ClientToScreen, for placing the cursor over a window.

constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

constexpr std::uint32_t WS_VSCROLL = 0x00200000u;
constexpr std::uint32_t WS_HSCROLL = 0x00100000u;

constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
// The width of a vertical bar and the height of a horizontal one.
constexpr std::int32_t SCROLL_BAR_SIZE = 17;

constexpr std::uint32_t WM_HSCROLL = 0x0114u;
constexpr std::uint32_t WM_VSCROLL = 0x0115u;

// The request of a scroll message, in the low word of its wParam (the thumb position in the high word).
constexpr int SB_LINEUP = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

constexpr std::uint32_t SIF_RANGE = 0x1u;
constexpr std::uint32_t SIF_PAGE = 0x2u;
constexpr std::uint32_t SIF_POS = 0x4u;
constexpr std::uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS;

constexpr std::uint32_t SWP_FRAMECHANGED = 0x0020u;

struct SCROLLINFO
{
    std::uint32_t cbSize;
    std::uint32_t fMask;
    std::int32_t nMin;
    std::int32_t nMax;
    std::uint32_t nPage;
    std::int32_t nPos;
};

// Sets what the mask names; the position is kept within the range. Returns the new position.
int SetScrollInfo(Window* window, int bar, const SCROLLINFO* info, bool redraw);
// Fills what the mask names; false for a missing window or record.
bool GetScrollInfo(Window* window, int bar, SCROLLINFO* info);
// Shows or hides the bar, giving its size from or back to the client area.
bool ShowScrollBar(Window* window, int bar, bool show);

// Adds the screen position of the window's client area (its parents' included) to the point.
bool ClientToScreen(Window* window, POINT* point);
