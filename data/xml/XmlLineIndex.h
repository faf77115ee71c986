#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Where the lines of a text start, recorded before a parser writes into the text: for each block of
// BLOCK_SIZE bytes, which of its bytes are line feeds and how many line feeds lie before it. Recording
// a block costs a few stores whatever it holds; a position is found without reading the text.
//
//   XmlLineIndex lines;
//   lines.Reserve(length);
//   {
//       XmlLineIndex::Writer writer(lines);
//       writer.Add(lineFeedBits);            // once per block, in order
//   }
//   lines.Find(offset, line, column);        // line and column from 1
class XmlLineIndex
{
public:
    static constexpr std::size_t BLOCK_SIZE = 64;

    // Forgets the blocks and makes room for those of a text of the given length.
    void Reserve(std::size_t length);
    // Forgets the blocks and gives their room back.
    void Clear();

    // Appends blocks to the index. It keeps its own copy of where it writes, so that a scan's loop can
    // hold it in registers; the index learns the blocks when the writer is destroyed.
    class Writer
    {
    public:
        explicit Writer(XmlLineIndex& index)
            : m_index(index), m_lineFeeds(index.m_lineFeeds.get()), m_linesBefore(index.m_linesBefore.get()),
              m_blockCount(index.m_blockCount), m_lineFeedCount(index.m_lineFeedCount)
        {
        }
        ~Writer()
        {
            m_index.m_blockCount = m_blockCount;
            m_index.m_lineFeedCount = m_lineFeedCount;
        }
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // The next block: bit n is set when its byte n is a line feed.
        void Add(std::uint64_t lineFeeds)
        {
            m_linesBefore[m_blockCount] = m_lineFeedCount;
            m_lineFeeds[m_blockCount++] = lineFeeds;
            m_lineFeedCount += static_cast<std::uint32_t>(__builtin_popcountll(lineFeeds));
        }

    private:
        XmlLineIndex& m_index;
        std::uint64_t* m_lineFeeds;
        std::uint32_t* m_linesBefore;
        std::size_t m_blockCount;
        std::uint32_t m_lineFeedCount;
    };

    // Line and column (from 1) of the byte at the offset; the offset just past the last block is the end
    // of the text. Both are -1 further on.
    void Find(std::size_t offset, std::int32_t& line, std::int32_t& column) const;

private:
    std::unique_ptr<std::uint64_t[]> m_lineFeeds;
    std::unique_ptr<std::uint32_t[]> m_linesBefore;
    std::size_t m_blockCount = 0;
    std::uint32_t m_lineFeedCount = 0;
};
