#include "foundation/diagnostics/InputServices.h"

#include "platform/windows/Font8x16.h"
#include "platform/windows/GdiApi.h"
#include "platform/windows/KeyState.h"
#include "platform/windows/Window.h"

#include <algorithm>

namespace
{
constexpr std::int32_t kTabColumns = 4;

// Sets every lit pixel of the character's glyph on the context. The glyphs come from the platform's
// debug font, the table the device's debug text uses too, and that table holds one bit per pixel: a set
// bit stands where a byte-per-pixel glyph would hold 255.
void DrawGlyph(HDC context, unsigned char character, std::int32_t x, std::int32_t y, COLORREF colour)
{
    const std::uint8_t* rows = GetFontGlyph(character);
    for (std::int32_t row = 0; row < FONT_GLYPH_HEIGHT; ++row)
        for (std::int32_t column = 0; column < FONT_GLYPH_WIDTH; ++column)
            if ((rows[row] & (0x80u >> column)) != 0)
                SetPixelV(context, x + column, y + row, colour);
}

// Fills the rectangle, already inside the window, on its device context with a solid brush.
void FillSolid(Window& window, const RECT& rectangle, COLORREF colour)
{
    HDC context = GetDC(&window);
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(context, &rectangle, brush);
    DeleteObject(brush);
    ReleaseDC(&window, context);
}
} // namespace

bool IsKeyDown(std::int32_t virtualKey)
{
    return (static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

void GdiClearWindow(COLORREF colour)
{
    if (Window* window = GetCurrentWindow())
        FillSolid(*window, RECT{0, 0, window->GetWidth(), window->GetHeight()}, colour);
}

void GdiFillRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height, COLORREF colour)
{
    Window* window = GetCurrentWindow();
    if (window == nullptr)
        return;
    // Clipped, not shifted: a rectangle partly off the left or top edge fills only what lies on the
    // window; keeping its width from the clamped x would paint past its right edge.
    const auto right = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + width, window->GetWidth()));
    const auto bottom = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + height, window->GetHeight()));
    FillSolid(*window, RECT{std::max(x, 0), std::max(y, 0), right, bottom}, colour);
}

void GdiDrawCharacter(std::int32_t x, std::int32_t y, char character, COLORREF colour)
{
    Window* window = GetCurrentWindow();
    HDC context = GetDC(window);
    if (context == nullptr)
        return;
    DrawGlyph(context, static_cast<unsigned char>(character), x, y, colour);
    ReleaseDC(window, context);
}

// The fatal-error screen draws through this one drawer of the input services, so where the screen's own
// summary words the drawer otherwise, the drawer's description holds, for these reasons. The arguments
// come in the drawer's order (text, x, y, colour), the one its every caller uses. A character wraps when
// its cell would pass the right edge, not when it would reach it: a cell whose right side lands on the
// edge lies wholly on the window, so a line exactly as wide as the window (160 characters on a 1280-pixel
// window) stays whole instead of sending its last character to a line of its own. Likewise drawing stops
// when the next line would pass the bottom edge, not reach it: a line that ends on the bottom edge shows
// whole. Only a next line is checked, so the first line is always drawn, clipped by the window: a window
// too small for one line still shows what of the report's first line it can, and the height counts it.
std::int32_t GdiDrawText(const char* text, std::int32_t x, std::int32_t y, COLORREF colour)
{
    Window* window = GetCurrentWindow();
    HDC context = GetDC(window);
    std::int32_t line = 0;
    std::int32_t column = 0;
    // Moves to the next line; false when that line would pass the bottom edge.
    auto nextLine = [&]() {
        if (window != nullptr && y + (line + 2) * FONT_GLYPH_HEIGHT > window->GetHeight())
            return false;
        ++line;
        column = 0;
        return true;
    };

    for (const char* cursor = text; *cursor != '\0'; ++cursor)
    {
        const auto character = static_cast<unsigned char>(*cursor);
        if (character == '\n')
        {
            // A line feed that ends the text starts no line: nothing would be drawn on it, so it is no line
            // used. The fatal-error screen hands over each line with its line feed and stacks them by the
            // height returned; counting it would double-space the report and push half of the call stack
            // past the bottom edge.
            if (cursor[1] == '\0' || !nextLine())
                break;
            continue;
        }
        if (character == '\t')
        {
            // The input services' text drawer moves a tab up to a multiple of 4 and leaves a tab already on
            // one, column 0 included, where it stands; the fatal-error screen draws through this same
            // operation, so its "next multiple" counts the column itself rather than the one after it.
            column = (column + kTabColumns - 1) / kTabColumns * kTabColumns;
            continue;
        }
        if (window != nullptr && x + (column + 1) * FONT_GLYPH_WIDTH > window->GetWidth() && !nextLine())
            break;
        if (character != ' ')
            DrawGlyph(context, character, x + column * FONT_GLYPH_WIDTH, y + line * FONT_GLYPH_HEIGHT, colour);
        ++column;
    }
    ReleaseDC(window, context);
    return (line + 1) * FONT_GLYPH_HEIGHT;
}
