#include "data/xml/XmlLineIndex.h"

#include <bit>

void XmlLineIndex::Reserve(std::size_t length)
{
    const std::size_t blocks = (length + BLOCK_SIZE - 1) / BLOCK_SIZE;
    // Left uninitialised: AddBlock writes each entry before Find may read it.
    m_lineFeeds.reset(new std::uint64_t[blocks]);
    m_linesBefore.reset(new std::uint32_t[blocks]);
    m_blockCount = 0;
    m_lineFeedCount = 0;
}

void XmlLineIndex::Clear()
{
    m_lineFeeds.reset();
    m_linesBefore.reset();
    m_blockCount = 0;
    m_lineFeedCount = 0;
}

void XmlLineIndex::Find(std::size_t offset, std::int32_t& line, std::int32_t& column) const
{
    std::size_t block = offset / BLOCK_SIZE;
    if (block > m_blockCount || (block == m_blockCount && offset % BLOCK_SIZE != 0))
    {
        line = -1;
        column = -1;
        return;
    }
    // The line feeds before the offset in its own block, then the nearest earlier block that has any.
    const std::uint64_t before = (std::uint64_t{1} << (offset % BLOCK_SIZE)) - 1;
    std::uint64_t lineFeeds = block < m_blockCount ? m_lineFeeds[block] & before : 0;
    const std::uint32_t linesBefore = block < m_blockCount ? m_linesBefore[block] : m_lineFeedCount;
    line = static_cast<std::int32_t>(linesBefore + static_cast<std::uint32_t>(std::popcount(lineFeeds))) + 1;
    while (lineFeeds == 0 && block > 0)
        lineFeeds = m_lineFeeds[--block];
    // The line starts after its line feed, or at the start of the text.
    const std::size_t lineStart =
        lineFeeds != 0 ? block * BLOCK_SIZE + (BLOCK_SIZE - 1 - static_cast<std::size_t>(std::countl_zero(lineFeeds))) + 1 : 0;
    column = static_cast<std::int32_t>(offset - lineStart) + 1;
}
