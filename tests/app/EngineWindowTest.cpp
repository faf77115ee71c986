#include "input/devices/MouseInput.h"
#include "input/devices/MouseInputPc.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/ScrollBarApi.h"
#include "tests/app/EngineFixture.h"

#include <gtest/gtest.h>

namespace
{
const std::string kSmallWindow = EngineFixture::Config(R"(width="640" height="480")");

WPARAM ScrollRequest(int request, std::int32_t thumb = 0)
{
    return static_cast<WPARAM>((static_cast<std::uint32_t>(thumb) << 16) | static_cast<std::uint32_t>(request));
}
} // namespace

TEST_F(EngineFixture, ModeThreeHostScrollsItsRenderWindowWithBarsWhereItIsTooSmall)
{
    m_application = std::make_unique<RecordingApplication>(kSmallWindow);
    m_application->windowMode = 3;
    StartWith(*m_application);
    Window* host = m_engine->GetMainWindow();
    Window* child = m_engine->GetRenderWindow();
    ASSERT_NE(host, child);
    ASSERT_EQ(child->GetWidth(), 640);
    ASSERT_EQ(child->GetHeight(), 480);

    // 300 x 200 needs both bars: each takes 17 pixels of the other axis.
    ResizeClientArea(host, 300, 200);
    EXPECT_EQ(host->GetStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL | WS_VSCROLL);
    EXPECT_EQ(host->GetWidth(), 283);
    EXPECT_EQ(host->GetScrollBar(SB_HORZ).maximum, 640 - 283);
    EXPECT_EQ(host->GetScrollBar(SB_HORZ).page, 36u) << "a tenth of 357, rounded";
    EXPECT_EQ(host->GetScrollBar(SB_VERT).maximum, 480 - 183);
    EXPECT_EQ(host->GetScrollBar(SB_VERT).page, 30u);

    SendMessageA(host, WM_HSCROLL, ScrollRequest(SB_PAGEDOWN), 0);
    SendMessageA(host, WM_HSCROLL, ScrollRequest(SB_LINEDOWN), 0);
    EXPECT_EQ(host->GetScrollBar(SB_HORZ).position, 37);
    EXPECT_EQ(child->GetX(), -36) << "0.5 - 37, truncated";
    SendMessageA(host, WM_VSCROLL, ScrollRequest(SB_THUMBTRACK, 1000), 0);
    EXPECT_EQ(host->GetScrollBar(SB_VERT).position, 297) << "kept within the range";
    SendMessageA(host, WM_VSCROLL, ScrollRequest(SB_TOP), 0);
    EXPECT_EQ(child->GetY(), 0);

    // 600 x 500 (617 x 517 without bars) leaves 23 pixels of width over: the vertical bar goes, the
    // horizontal one keeps its place as far as its new range allows.
    ResizeClientArea(host, 600, 500);
    EXPECT_EQ(host->GetStyle() & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL);
    EXPECT_EQ(host->GetScrollBar(SB_HORZ).maximum, 23);
    EXPECT_EQ(host->GetScrollBar(SB_HORZ).position, 23);
    EXPECT_EQ(child->GetX(), -22);
    EXPECT_EQ(host->GetWidth(), 617);

    // Large enough: no bars, the child back at its start.
    ResizeClientArea(host, 700, 600);
    EXPECT_EQ(host->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_EQ(child->GetX(), 0);
    EXPECT_EQ(child->GetY(), 0);
}

TEST_F(EngineFixture, ARecentringMouseReadsTheCursorAndPutsItBackToTheMiddleEachFrame)
{
    Start(kSmallWindow);
    Window* window = m_engine->GetRenderWindow();
    MouseInputPc& mouse = *MouseInputPc::GetInstance();
    mouse.BeginFrame(window);
    mouse.SetRecentering(true);
    const std::int32_t slot = mouse.GetCurrentMouse();
    ASSERT_GE(slot, 0);
    SetCursorPos(100, 90);
    m_application->onUpdate = [this](std::int32_t) { m_application->wantsQuit = true; };
    m_engine->Run();

    EXPECT_EQ(MouseInput::GetInstance()->GetMouse(slot)->rawX, 100);
    EXPECT_EQ(MouseInput::GetInstance()->GetMouse(slot)->rawY, 90);
    // The client area of the 640 x 480 window at (0, 0) starts behind an 8 pixel frame and the caption.
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 8 + 320);
    EXPECT_EQ(cursor.y, 8 + 23 + 240);

    mouse.SetRecentering(false);
    ResetCursorState();
}
