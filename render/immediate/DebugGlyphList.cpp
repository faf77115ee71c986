/*
 * Appends glyphs to a fixed array and refuses them once it is full.
 */
#include "render/immediate/DebugGlyphList.h"

bool DebugGlyphList::Add(unsigned char code, float x, float y)
{
    if (m_count == CAPACITY)
        return false;
    m_glyphs[static_cast<std::size_t>(m_count++)] = DebugGlyph{code, x, y};
    return true;
}
