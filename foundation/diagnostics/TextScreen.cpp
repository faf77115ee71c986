#include "foundation/diagnostics/TextScreen.h"

#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/InputServices.h"
#include "platform/windows/GdiApi.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
std::int32_t CountLineFeeds(const char* text)
{
    return static_cast<std::int32_t>(std::count(text, text + std::strlen(text), '\n'));
}

// The screen drawn on: the current window's device context and size, held for one drawing. The program's
// one window is current while the screen shows; a fatal error raised before the window exists has none,
// and the screen is then empty (no context, 0 x 0), so nothing is drawn.
class WindowScreen
{
public:
    WindowScreen()
        : m_window(GetCurrentWindow()),
          m_screen{GetDC(m_window), m_window != nullptr ? m_window->GetWidth() : 0,
                   m_window != nullptr ? m_window->GetHeight() : 0}
    {
    }
    ~WindowScreen() { ReleaseDC(m_window, m_screen.context); }
    WindowScreen(const WindowScreen&) = delete;
    WindowScreen& operator=(const WindowScreen&) = delete;

    const GdiScreen& Get() const { return m_screen; }

private:
    Window* m_window;
    GdiScreen m_screen;
};
} // namespace

TextScreen::TextScreen(const std::int32_t* allowedKeys, std::uint32_t allowedKeyCount, const char* header,
                       const char* help)
    : m_allowedKeys(allowedKeys), m_allowedKeyCount(allowedKeyCount), m_header(header), m_help(help)
{
}

bool TextScreen::Acquire()
{
    if (m_taken)
        return false;
    m_taken = true;
    return true;
}

void TextScreen::Reset(const char* text)
{
    m_previousRequested = false;
    m_page = TEXT_PAGE;
    m_scroll = 0;
    m_scrollLimit = CountLineFeeds(text);
}

void TextScreen::DrawHeader() const
{
    const WindowScreen screen;
    DrawHeaderOn(screen.Get());
}

void TextScreen::DrawText(const char* text) const
{
    const WindowScreen screen;
    DrawHeaderOn(screen.Get());
    std::int32_t y = BODY_TOP;
    char line[256];
    for (std::int32_t index = m_scroll; index < m_scrollLimit; ++index)
    {
        GetLine(text, index, line);
        // The copied line ends with its line feed. The screen's own description draws it with the line feed
        // and takes a final one to add no line; the text drawing's own description (GdiDrawText) has a
        // final line feed start a new line, and that description holds for the drawing. Drawn with it,
        // every line would be followed by an empty one and the report double-spaced, so the line feed is
        // left off and each line's height alone moves y down.
        line[std::strlen(line) - 1] = '\0';
        y += GdiDrawText(screen.Get(), 0, y, line, ColorRefFromRgba(BODY_COLOUR));
    }
}

void TextScreen::Run(const char* text)
{
    for (;;)
    {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (GetMessageA(&message, nullptr, 0, 0) == 0)
                std::exit(FATAL_ERROR_EXIT_CODE);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (!IsKeyDown(VK_LSHIFT) || !IsKeyDown(VK_LCONTROL) || !IsKeyDown(VK_LMENU))
            continue;

        if (IsAllowedKeyDown('B'))
            return;
        if (IsAllowedKeyDown('O'))
        {
            m_previousRequested = true;
            return;
        }
        if (IsAllowedKeyDown(VK_LEFT))
        {
            m_page = TEXT_PAGE;
            DrawText(text);
        }
        if (IsAllowedKeyDown(VK_RIGHT))
        {
            m_page = HEADER_PAGE;
            DrawHeader();
        }
        for (const auto& [key, step] : {std::pair{VK_UP, -1}, std::pair{VK_DOWN, 1}})
        {
            if (!IsAllowedKeyDown(key))
                continue;
            if (m_page == HEADER_PAGE)
            {
                DrawHeader();
                continue;
            }
            m_scroll = std::clamp(m_scroll + step, 0, m_scrollLimit);
            DrawText(text);
        }
    }
}

void TextScreen::GetLine(const char* text, std::int32_t line, char (&buffer)[256])
{
    const char* start = text;
    for (std::int32_t skipped = 0; skipped < line && *start != '\0'; ++start)
        if (*start == '\n')
            ++skipped;
    std::int32_t length = 0;
    while (start[length] != '\0' && start[length] != '\n' && length < MAXIMUM_LINE_LENGTH)
    {
        buffer[length] = start[length];
        ++length;
    }
    buffer[length] = '\n';
    buffer[length + 1] = '\0';
}

void TextScreen::DrawHeaderOn(const GdiScreen& screen) const
{
    GdiFillScreen(screen, ColorRefFromRgba(BACKGROUND_COLOUR));
    GdiFillRect(screen, 0, 0, screen.width, BAR_HEIGHT, ColorRefFromRgba(BAR_COLOUR));
    GdiDrawText(screen, 0, 0, m_header != nullptr ? m_header : "headertext is NULL", ColorRefFromRgba(HEADER_COLOUR));
    GdiDrawText(screen, 0, HELP_TOP, m_help != nullptr ? m_help : "help is NULL", ColorRefFromRgba(HELP_COLOUR));
}

bool TextScreen::IsAllowedKeyDown(std::int32_t key) const
{
    const std::int32_t* end = m_allowedKeys + m_allowedKeyCount;
    return std::find(m_allowedKeys, end, key) != end && IsKeyDown(key);
}
