/*
 * Turns scroll bar positions into child window coordinates of zero or less. OnSize measures both
 * axes, sets the ranges of the needed bars, places the child, then shows or hides the bars;
 * OnScroll moves one bar and places the child on that axis alone. No state is kept here: the
 * scrolled place lives in the host's bars, so OnScroll relies on the range OnSize last set.
 */
#include "app/ScrollingHost.h"

#include "platform/windows/ScrollBarApi.h"
#include "platform/windows/WindowClass.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kPageFraction = 0.1f;
constexpr std::int32_t kMinimumPage = 10;
constexpr std::uint32_t kMoveOnly = SWP_NOSIZE | SWP_NOZORDER;
constexpr std::uint32_t kFrameOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED;
constexpr std::uint32_t kWordMask = 0xFFFFu;
constexpr int kWordBits = 16;

// usable can be filled in only once both axes know whether they need a bar; Overflow means nothing
// before that.
struct Axis
{
    std::int32_t child;    // the child's size
    std::int32_t client;   // the host's client size without bars
    std::int32_t usable;   // what is left for the child once the needed bars are shown
    bool needed;
    std::int32_t Overflow() const { return child - usable; }
};

// Where the child stands for a bar position: truncated as the position fraction of the overflow,
// never so far that its far edge lies inside the client area, and never beyond its start.
std::int32_t PlaceFor(const ScrollBarState& bar, const Axis& axis)
{
    // This also keeps the clamp's bounds in order: a needed axis has usable <= client < child, so
    // the lower bound is negative.
    if (!axis.needed)
        return 0;
    const std::int32_t range = bar.maximum - bar.minimum;
    const float fraction = range != 0 ? static_cast<float>(bar.position) / static_cast<float>(range) : 0.0f;
    const auto place = static_cast<std::int32_t>(0.5f - fraction * static_cast<float>(axis.Overflow()));
    return std::clamp(place, axis.usable - axis.child, 0);
}

void SetRange(Window* host, int bar, std::int32_t overflow)
{
    // The mask leaves out the position, so the 0 given for it is ignored and the bar stays
    // scrolled.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, overflow, 0, 0};
    // An overflow of 217 gives 21.7, rounded to 22; one of 60 gives 6, raised to 10.
    const auto page = static_cast<std::int32_t>(std::lround(static_cast<float>(overflow) * kPageFraction));
    info.nPage = static_cast<std::uint32_t>(std::max(page, kMinimumPage));
    SetScrollInfo(host, bar, &info, true);
}

void MoveChild(Window* child, std::int32_t x, std::int32_t y)
{
    if (child->GetX() != x || child->GetY() != y)
        SetWindowPos(child, nullptr, x, y, 0, 0, kMoveOnly);
}
} // namespace

void ScrollingHost::OnSize(Window* host, Window* child)
{
    const std::uint32_t style = host->GetStyle();
    // A vertical bar takes width and a horizontal one height, so a bar already showing has its
    // room added back.
    Axis horizontal{child->GetWidth(), host->GetWidth() + ((style & WS_VSCROLL) != 0 ? SCROLL_BAR_SIZE : 0), 0, false};
    Axis vertical{child->GetHeight(), host->GetHeight() + ((style & WS_HSCROLL) != 0 ? SCROLL_BAR_SIZE : 0), 0, false};
    horizontal.needed = horizontal.client < horizontal.child;
    vertical.needed = vertical.client < vertical.child;
    // With a client width of 600, a 17 pixel vertical bar and a child 800 wide, usable is 583 and
    // the overflow 217.
    horizontal.usable = horizontal.client - (vertical.needed ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    vertical.usable = vertical.client - (horizontal.needed ? GetSystemMetrics(SM_CYHSCROLL) : 0);

    if (horizontal.needed)
        SetRange(host, SB_HORZ, horizontal.Overflow());
    if (vertical.needed)
        SetRange(host, SB_VERT, vertical.Overflow());
    // Must follow SetRange, as PlaceFor divides by the bar's range.
    MoveChild(child, PlaceFor(host->GetScrollBar(SB_HORZ), horizontal), PlaceFor(host->GetScrollBar(SB_VERT), vertical));
    ShowScrollBar(host, SB_HORZ, horizontal.needed);
    ShowScrollBar(host, SB_VERT, vertical.needed);
    SetWindowPos(host, nullptr, 0, 0, 0, 0, kFrameOnly);
}

void ScrollingHost::OnScroll(Window* host, Window* child, int bar, WPARAM wParam)
{
    const ScrollBarState& state = host->GetScrollBar(bar);
    const auto request = static_cast<int>(wParam & kWordMask);
    // The request is in the low word and the thumb position in the high word: 0x00780005 is
    // SB_THUMBTRACK at 120.
    const auto thumb = static_cast<std::int32_t>((wParam >> kWordBits) & kWordMask);
    const auto page = static_cast<std::int32_t>(state.page);
    std::int32_t position = state.position;
    switch (request)
    {
    case SB_LINEUP: position -= 1; break;
    case SB_LINEDOWN: position += 1; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: position = thumb; break;
    case SB_TOP: position = state.minimum; break;
    case SB_BOTTOM: position = state.maximum; break;
    default: break;
    }
    // A page up of 22 from position 5 gives -17, which becomes the minimum, 0.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, std::clamp(position, state.minimum, state.maximum)};
    SetScrollInfo(host, bar, &info, true);

    const std::int32_t range = state.maximum - state.minimum;
    const float fraction = range != 0 ? static_cast<float>(state.position) / static_cast<float>(range) : 0.0f;
    // The range stands in for the overflow here, since SetRange made them equal.
    const auto place = static_cast<std::int32_t>(0.5f - fraction * static_cast<float>(range));
    if (bar == SB_HORZ)
        MoveChild(child, place, child->GetY());
    else
        MoveChild(child, child->GetX(), place);
}
