#pragma once

#include "foundation/math/Color32.h"

#include <cstddef>

// Text in the built-in 8 x 16 font, drawn at once in the current camera's coordinates (pixels under a
// screen camera). The font is made after the ShaderManager and the TextureManager at the engine's
// start-up (ImmediateDrawingStartup.h) and released at its shutdown; text is drawn only in between.
namespace DebugFont
{
void Startup();
void Shutdown();
} // namespace DebugFont

// Draws the text with its top left at (x, y), 8 x 16 pixels a glyph times scale, '\n' starting a new
// line. At most 1024 glyphs of one call are drawn; the rest are dropped. Returns the text's height in
// pixels: 16 x scale per line.
float DrawDebugText(const char* text, std::size_t length, float x, float y, Color32 colour, float scale);
float DrawDebugText(const char* text, float x, float y, Color32 colour, float scale);
