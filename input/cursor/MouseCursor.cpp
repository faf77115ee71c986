#include "input/cursor/MouseCursor.h"

#include "foundation/diagnostics/Log.h"
#include "input/InputController.h"
#include "input/cursor/CursorFromPicture.h"
#include "input/mappers/InputIds.h"
#include "platform/d3d9/D3D9Types.h"
#include "render/device/RenderState.h"

namespace
{
constexpr std::uint32_t WHITE = 0xFFFFFFFFu;
}

MouseCursor::MouseCursor(bool windowed, CursorPictureLoader* pictures)
    : m_pictures(pictures != nullptr ? pictures : &m_noPictures)
    , m_hardwareMode(windowed)
{
    if (!m_hardwareMode)
        ShowCursor(false);
}

MouseCursor::~MouseCursor()
{
    Shutdown();
}

void MouseCursor::Initialize()
{
}

void MouseCursor::Shutdown()
{
    for (auto& entry : m_cursors)
        Forget(entry.second);
    m_cursors.clear();
}

void MouseCursor::AddCursor(const String& name, const String& picturePath, float hotSpotX, float hotSpotY)
{
    CursorEntry entry;
    entry.hotSpotX = hotSpotX;
    entry.hotSpotY = hotSpotY;
    std::shared_ptr<CursorPicture> picture = m_pictures->Load(picturePath);
    // A cursor picture that is missing or unreadable is a problem of the game's data, and those reach
    // standard error even with logging off, so that a player sees why the cursor is not drawn.
    if (picture == nullptr)
        LogDataProblem("MouseCursor: Could not load cursor picture %s\n", picturePath.GetCString());
    else if (m_hardwareMode)
        entry.cursor = CreateCursorFromPicture(*picture, hotSpotX, hotSpotY);
    else
        entry.picture = std::move(picture);

    CursorEntry& stored = m_cursors[name];
    Forget(stored);
    stored = std::move(entry);
}

void MouseCursor::Forget(CursorEntry& entry)
{
    // The manager made the entry's system cursor from its picture and owns it: replaced or cleared without
    // being destroyed, it would stay allocated in the system until the program ends. Full-screen entries and
    // those whose picture failed hold none; destroying none fails in the system.
    if (entry.cursor != nullptr)
        DestroyIcon(entry.cursor);
    entry = CursorEntry();
}

void MouseCursor::Show(bool show, bool force)
{
    if (m_hardwareMode)
    {
        std::int32_t count = ShowCursor(show);
        while (force && (show ? count < 0 : count >= 0))
            count = ShowCursor(show);
        m_visible = show;
        return;
    }
    if (force)
        m_showCount = show ? 0 : -1;
    else
        m_showCount += show ? 1 : -1;
    if (m_showCount == 0)
        m_visible = true;
    else if (m_showCount == -1)
        m_visible = false;
}

void MouseCursor::Update(float /*dt*/)
{
    if (m_hardwareMode)
    {
        SetCursor(m_cursors[m_current].cursor);
        return;
    }
    InputController* input = InputController::GetInstance();
    m_x = input->GetValue(InputIds::MOUSE_X, 0, 0);
    m_y = input->GetValue(InputIds::MOUSE_Y, 0, 0);
}

void MouseCursor::Draw()
{
    if (m_hardwareMode || !m_visible || m_current.IsEmpty())
        return;
    const auto found = m_cursors.find(m_current);
    if (found == m_cursors.end())
    {
        Log("Could not find cursor %s\n", m_current.GetCString());
        return;
    }
    const CursorEntry& entry = found->second;
    // A cursor whose picture failed to load (already reported when it was added) has nothing to draw,
    // and its size below would be read through a null picture.
    if (entry.picture == nullptr)
        return;

    const RenderState blending = RenderState::PushAlphaBlendEnable(1);
    const RenderState source = RenderState::PushSrcBlend(D3DBLEND_SRCALPHA);
    const RenderState destination = RenderState::PushDestBlend(D3DBLEND_INVSRCALPHA);
    const float left = m_x - entry.hotSpotX;
    const float top = m_y - entry.hotSpotY;
    CursorRect rect{left, top, left + static_cast<float>(entry.picture->GetWidth()),
                    top + static_cast<float>(entry.picture->GetHeight())};
    if (m_rectCallback.IsBound())
        m_rectCallback(rect);
    entry.picture->Draw(rect, WHITE);
}
