/*
 * Splits bytes into literals and matches, and maps match lengths to the symbols both encoders use.
 * ParseLzPart walks a part once, asks MatchFinder for the longest earlier match, cuts it to a
 * codable length and then enters the covered positions into the finder. Nothing before the part's
 * start is ever entered, so parts can be decoded on their own models and bytes. AppendStreamWord
 * writes words in either byte order for the stream writers.
 */
#include "tools/codec/LzTokens.h"

#include <algorithm>
#include <iterator>

namespace
{
// Matches are found through chains of earlier positions with the same three-byte hash.
constexpr std::uint32_t HashBits = 16;
constexpr std::uint32_t HashedBytes = 3;
constexpr int ChainSteps = 64;
constexpr std::uint32_t LongestMatch = 512;
// Match lengths of the length symbols 61..64 (symbols 1..60 stand for lengths 2..61).
constexpr std::uint32_t LongLengths[] = {128, 192, 256, 512};
constexpr std::uint32_t LongestShortLength = 61;

// Reads three bytes, so callers first check that as many remain; the top 16 bits of the product
// index m_heads.
std::uint32_t HashAt(const std::uint8_t* bytes)
{
    const std::uint32_t value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16);
    return (value * 2654435761u) >> (32 - HashBits);
}

// m_heads holds the newest position for each hash, and m_previous links each position to the next
// older one, with -1 ending the chain.
class MatchFinder
{
public:
    MatchFinder(const std::uint8_t* data, std::int32_t start, std::int32_t end)
        : m_data(data), m_start(start), m_end(end), m_heads(1u << HashBits, -1),
          m_previous(static_cast<std::size_t>(end - start), -1)
    {
    }

    // The longest match for the bytes at position within reach bytes back, as (length, distance).
    std::pair<std::uint32_t, std::uint32_t> Longest(std::int32_t position, std::uint32_t reach) const
    {
        std::uint32_t bestLength = 0;
        std::uint32_t bestDistance = 0;
        if (m_end - position < static_cast<std::int32_t>(HashedBytes))
            return {0, 0};
        // A match may run into the bytes it produces: in "aaaa", position 1 matches at distance 1
        // for length 3.
        const std::uint32_t limit = std::min<std::uint32_t>(LongestMatch, static_cast<std::uint32_t>(m_end - position));
        std::int32_t candidate = m_heads[HashAt(m_data + position)];
        for (int step = 0; step < ChainSteps && candidate >= m_start; ++step)
        {
            const std::uint32_t distance = static_cast<std::uint32_t>(position - candidate);
            // Chains run from newest to oldest, so all further candidates would be even farther
            // away.
            if (distance > reach)
                break;
            std::uint32_t length = 0;
            while (length < limit && m_data[candidate + length] == m_data[position + length])
                ++length;
            // Only a strictly longer match replaces the best, so the nearest wins a tie. Hash
            // collisions do no harm, as the bytes themselves are compared.
            if (length > bestLength)
            {
                bestLength = length;
                bestDistance = distance;
            }
            candidate = m_previous[static_cast<std::size_t>(candidate - m_start)];
        }
        return {bestLength, bestDistance};
    }

    void Insert(std::int32_t position)
    {
        if (m_end - position < static_cast<std::int32_t>(HashedBytes))
            return;
        const std::uint32_t hash = HashAt(m_data + position);
        m_previous[static_cast<std::size_t>(position - m_start)] = m_heads[hash];
        m_heads[hash] = position;
    }

private:
    const std::uint8_t* m_data;
    std::int32_t m_start;
    std::int32_t m_end;
    std::vector<std::int32_t> m_heads;
    std::vector<std::int32_t> m_previous;
};
} // namespace

std::uint32_t LzLengthSymbol(std::uint32_t length)
{
    // Length 2 gives 1 and 61 gives 60; 128 gives 61 and 512 gives 64. Others, such as 100, give
    // 0.
    if (length >= 2 && length <= LongestShortLength)
        return length - 1;
    for (std::uint32_t index = 0; index < std::size(LongLengths); ++index)
        if (LongLengths[index] == length)
            return LongestShortLength + index;
    return 0;
}

std::uint32_t LzCodableLength(std::uint32_t length)
{
    // Rounds down to a length that has a symbol: 200 becomes 192 and 100 becomes 61.
    for (std::size_t index = std::size(LongLengths); index > 0; --index)
        if (length >= LongLengths[index - 1])
            return LongLengths[index - 1];
    return length < 2 ? 0 : std::min(length, LongestShortLength);
}

std::vector<LzToken> ParseLzPart(const std::uint8_t* data, std::int32_t start, std::int32_t end, std::uint32_t window)
{
    std::vector<LzToken> tokens;
    if (end <= start)
        return tokens;
    MatchFinder finder(data, start, end);
    std::int32_t position = start;
    while (position < end)
    {
        const std::uint32_t reach = std::min(window, static_cast<std::uint32_t>(position - start));
        const auto [longest, distance] = finder.Longest(position, reach);
        // The shortened match is a prefix of the one found, so its distance still holds.
        const std::uint32_t length = LzCodableLength(longest);
        const std::int32_t next = position + static_cast<std::int32_t>(length > 0 ? length : 1);
        tokens.push_back(length > 0 ? LzToken::Match(length, distance) : LzToken::Literal(data[position]));
        // Inserting after the search keeps a position from matching itself; positions inside a
        // match go in too, so later matches can start there.
        for (; position < next; ++position)
            finder.Insert(position);
    }
    return tokens;
}

void AppendStreamWord(std::vector<std::uint8_t>* bytes, std::uint32_t word, bool byteReversed)
{
    for (int byte = 0; byte < 4; ++byte)
    {
        // The word 0x11223344 is written as 44 33 22 11, or as 11 22 33 44 when reversed.
        const int shift = byteReversed ? 24 - 8 * byte : 8 * byte;
        bytes->push_back(static_cast<std::uint8_t>(word >> shift));
    }
}
