#include "foundation/diagnostics/InputServices.h"

#include "platform/windows/Font8x16.h"
#include "platform/windows/GdiApi.h"
#include "platform/windows/KeyState.h"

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

// Fills the rectangle, already inside the screen area, with a solid brush.
void FillSolid(HDC context, const RECT& rectangle, COLORREF colour)
{
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(context, &rectangle, brush);
    DeleteObject(brush);
}
} // namespace

bool IsKeyDown(std::int32_t virtualKey)
{
    return (static_cast<std::uint16_t>(GetAsyncKeyState(virtualKey)) & 0x8000u) != 0;
}

void GdiFillScreen(const GdiScreen& screen, COLORREF colour)
{
    FillSolid(screen.context, RECT{0, 0, screen.width, screen.height}, colour);
}

void GdiFillRect(const GdiScreen& screen, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                 COLORREF colour)
{
    // Clipped, not shifted: a rectangle partly off the left or top edge fills only what lies on the
    // screen; keeping its width from the clamped x would paint past its right edge.
    const auto right = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{x} + width, screen.width));
    const auto bottom = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{y} + height, screen.height));
    FillSolid(screen.context, RECT{std::max(x, 0), std::max(y, 0), right, bottom}, colour);
}

void GdiDrawCharacter(const GdiScreen& screen, std::int32_t x, std::int32_t y, char character, COLORREF colour)
{
    DrawGlyph(screen.context, static_cast<unsigned char>(character), x, y, colour);
}

std::int32_t GdiDrawText(const GdiScreen& screen, std::int32_t x, std::int32_t y, const char* text, COLORREF colour)
{
    // A line drawn at the line index stays short of the bottom edge; a cell at the column short of the
    // right edge. On an empty screen no line fits: nothing is drawn, and the answer is one line's height.
    auto lineFits = [&](std::int32_t index) { return y + (index + 1) * FONT_GLYPH_HEIGHT < screen.height; };
    auto cellFits = [&](std::int32_t at) { return x + (at + 1) * FONT_GLYPH_WIDTH < screen.width; };
    if (!lineFits(0))
        return FONT_GLYPH_HEIGHT;
    std::int32_t line = 0;
    std::int32_t column = 0;
    // Moves to the next line; false when that line would reach the bottom edge.
    auto nextLine = [&]() {
        if (!lineFits(line + 1))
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
            if (!nextLine())
                break;
            continue;
        }
        if (character == '\t')
        {
            column = (column / kTabColumns + 1) * kTabColumns;
            continue;
        }
        if (!cellFits(column) && !nextLine())
            break;
        if (character != ' ')
            DrawGlyph(screen.context, character, x + column * FONT_GLYPH_WIDTH, y + line * FONT_GLYPH_HEIGHT, colour);
        ++column;
    }
    return (line + 1) * FONT_GLYPH_HEIGHT;
}
