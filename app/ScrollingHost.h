#pragma once

#include "platform/input/WindowMessages.h"

class Window;

// Window mode 3: a render window of fixed size inside a host window that scrolls it. The host shows a
// scroll bar on each axis on which its client area is smaller than the child and moves the child by
// the bar's position.
//
//   case WM_SIZE: ScrollingHost::OnSize(host, child); return 0;
namespace ScrollingHost
{
// Fits the bars to the host's new client size: each needed bar gets the range 0 ... overflow (what of
// the child does not fit) and a page of a tenth of it (at least 10); the child keeps its scrolled place
// as far as the new size allows, and its far edge never lies inside the client area.
void OnSize(Window* host, Window* child);
// A WM_HSCROLL (bar SB_HORZ) or WM_VSCROLL (SB_VERT) request: moves the bar and the child on that axis.
void OnScroll(Window* host, Window* child, int bar, WPARAM wParam);
} // namespace ScrollingHost
