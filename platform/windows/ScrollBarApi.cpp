/*
 * Keeps each window's scroll bar range, page and position, and ties a bar's visibility to a style
 * bit and to the size of the client area. Setting and getting scroll info touch only the stored
 * state, while ShowScrollBar changes style and size together. ClientToScreen walks up the parents
 * to turn a client point into a screen point.
 */
#include "platform/windows/ScrollBarApi.h"

#include "platform/windows/WindowClass.h"

#include <algorithm>

namespace
{
std::uint32_t StyleBit(int bar)
{
    return bar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
}
} // namespace

int SetScrollInfo(Window* window, int bar, const SCROLLINFO* info, bool)
{
    if (window == nullptr || info == nullptr)
        return 0;
    ScrollBarState& state = WindowAccess::ScrollBar(*window, bar);
    if ((info->fMask & SIF_RANGE) != 0)
    {
        state.minimum = info->nMin;
        state.maximum = info->nMax;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        state.page = info->nPage;
    if ((info->fMask & SIF_POS) != 0)
        state.position = info->nPos;
    // Runs after all fields are stored, so a narrower range also pulls in an old position. The
    // inner max keeps the bounds in order, which clamp requires: a range of 0 to -1 gives position
    // 0.
    state.position = std::clamp(state.position, state.minimum, std::max(state.minimum, state.maximum));
    return state.position;
}

bool GetScrollInfo(Window* window, int bar, SCROLLINFO* info)
{
    if (window == nullptr || info == nullptr)
        return false;
    const ScrollBarState& state = window->GetScrollBar(bar);
    if ((info->fMask & SIF_RANGE) != 0)
    {
        info->nMin = state.minimum;
        info->nMax = state.maximum;
    }
    if ((info->fMask & SIF_PAGE) != 0)
        info->nPage = state.page;
    if ((info->fMask & SIF_POS) != 0)
        info->nPos = state.position;
    return true;
}

bool ShowScrollBar(Window* window, int bar, bool show)
{
    if (window == nullptr)
        return false;
    const std::uint32_t bit = StyleBit(bar);
    const bool shown = (window->GetStyle() & bit) != 0;
    // Without this return, showing a shown bar would take its 17 pixels from the client area a
    // second time.
    if (shown == show)
        return true;
    WindowAccess::SetStyle(*window, show ? window->GetStyle() | bit : window->GetStyle() & ~bit);
    const std::int32_t change = show ? -SCROLL_BAR_SIZE : SCROLL_BAR_SIZE;
    if (bar == SB_HORZ)
        window->SetClientSize(window->GetWidth(), std::max(0, window->GetHeight() + change));
    else
        window->SetClientSize(std::max(0, window->GetWidth() + change), window->GetHeight());
    return true;
}

bool ClientToScreen(Window* window, POINT* point)
{
    if (window == nullptr || point == nullptr)
        return false;
    for (Window* current = window; current != nullptr; current = current->GetParent())
    {
        RECT frame{0, 0, 0, 0};
        AdjustWindowRect(&frame, current->GetStyle(), false);
        // The frame of an empty client rectangle starts at minus the border width, so subtracting
        // it steps from the window's corner to its client area: a left of -8 adds 8.
        point->x += current->GetX() - frame.left;
        point->y += current->GetY() - frame.top;
    }
    return true;
}
