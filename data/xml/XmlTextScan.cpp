#include "data/xml/XmlTextScan.h"

#include "data/xml/XmlLineIndex.h"

#include <immintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>

namespace
{
// The text is classified in blocks of this many bytes, one bit per byte.
constexpr std::size_t BLOCK_SIZE = XmlLineIndex::BLOCK_SIZE;
constexpr std::size_t LANE_SIZE = 16;
constexpr std::size_t WIDE_LANE_SIZE = 32;
// The fewest characters an element takes ("<a/>").
constexpr std::size_t SHORTEST_ELEMENT = 4;

// The position after the first terminator at or after text, or the text's end.
const char* SkipPast(const char* text, const char* terminator)
{
    const char* found = std::strstr(text, terminator);
    return found != nullptr ? found + std::strlen(terminator) : text + std::strlen(text);
}

bool StartsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool IsWhitespace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool ContainsWhitespace(const char* begin, const char* end)
{
    for (; begin < end; ++begin)
    {
        if (IsWhitespace(*begin))
            return true;
    }
    return false;
}

// After "<!DOCTYPE ": the document type ends at a '>' outside square brackets.
const char* SkipDocumentType(const char* text)
{
    int brackets = 0;
    for (; *text != '\0'; ++text)
    {
        if (*text == '[')
            ++brackets;
        else if (*text == ']' && brackets > 0)
            --brackets;
        else if (*text == '>' && brackets == 0)
            return text + 1;
    }
    return text;
}

// After "<!": a comment, character data, the document type or another declaration. Each terminator is
// looked for after the opening sequence, as the parser does ("<!-->" does not end the comment it opens).
const char* SkipDeclaration(const char* next)
{
    if (StartsWith(next, "!--"))
        return SkipPast(next + 3, "-->");
    if (StartsWith(next, "![CDATA["))
        return SkipPast(next + 8, "]]>");
    if (StartsWith(next, "!DOCTYPE") && IsWhitespace(next[8]))
        return SkipDocumentType(next + 9);
    return SkipPast(next + 1, ">");
}

// One bit per byte of a block for each character of interest.
struct BlockMasks
{
    std::uint64_t closes = 0;
    std::uint64_t slashes = 0;
    std::uint64_t lineFeeds = 0;
    std::uint64_t nuls = 0;
};

BlockMasks ClassifyStructureSse2(const char* block)
{
    const __m128i close = _mm_set1_epi8('>');
    const __m128i slash = _mm_set1_epi8('/');
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    BlockMasks masks;
    for (std::size_t lane = 0; lane < BLOCK_SIZE; lane += LANE_SIZE)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + lane));
        const auto closes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, close)));
        const auto slashes = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, slash)));
        const auto lineFeeds = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeed)));
        const auto nuls = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nul)));
        masks.closes |= std::uint64_t{closes} << lane;
        masks.slashes |= std::uint64_t{slashes} << lane;
        masks.lineFeeds |= std::uint64_t{lineFeeds} << lane;
        masks.nuls |= std::uint64_t{nuls} << lane;
    }
    return masks;
}

[[gnu::target("avx2")]] BlockMasks ClassifyStructureAvx2(const char* block)
{
    const __m256i close = _mm256_set1_epi8('>');
    const __m256i slash = _mm256_set1_epi8('/');
    const __m256i lineFeed = _mm256_set1_epi8('\n');
    const __m256i nul = _mm256_setzero_si256();
    BlockMasks masks;
    for (std::size_t lane = 0; lane < BLOCK_SIZE; lane += WIDE_LANE_SIZE)
    {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + lane));
        const auto closes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, close)));
        const auto slashes = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, slash)));
        const auto lineFeeds = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lineFeed)));
        const auto nuls = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, nul)));
        masks.closes |= std::uint64_t{closes} << lane;
        masks.slashes |= std::uint64_t{slashes} << lane;
        masks.lineFeeds |= std::uint64_t{lineFeeds} << lane;
        masks.nuls |= std::uint64_t{nuls} << lane;
    }
    return masks;
}

[[gnu::target("avx512bw")]] BlockMasks ClassifyStructureAvx512(const char* block)
{
    const __m512i bytes = _mm512_loadu_si512(block);
    BlockMasks masks;
    masks.closes = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('>'));
    masks.slashes = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('/'));
    masks.lineFeeds = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n'));
    masks.nuls = _mm512_testn_epi8_mask(bytes, bytes);
    return masks;
}

// One bit per byte of a block: the characters that change what the markup reader reads ('<', '>' and
// quotes).
std::uint64_t ClassifyMarkup(const char* block)
{
    const __m128i open = _mm_set1_epi8('<');
    const __m128i close = _mm_set1_epi8('>');
    const __m128i doubleQuote = _mm_set1_epi8('"');
    const __m128i singleQuote = _mm_set1_epi8('\'');
    std::uint64_t markup = 0;
    for (std::size_t lane = 0; lane < BLOCK_SIZE; lane += LANE_SIZE)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + lane));
        const __m128i angles = _mm_or_si128(_mm_cmpeq_epi8(bytes, open), _mm_cmpeq_epi8(bytes, close));
        const __m128i quotes = _mm_or_si128(_mm_cmpeq_epi8(bytes, doubleQuote), _mm_cmpeq_epi8(bytes, singleQuote));
        markup |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(angles, quotes)))} << lane;
    }
    return markup;
}

// The text is read in blocks of BLOCK_SIZE bytes: the whole blocks in place, the short block at its end
// from a copy padded with NULs, so that no block is read beyond the text's end.
struct TailBlock
{
    // Copies the given bytes, fewer than a block.
    TailBlock(const char* tail, std::size_t length) { std::memcpy(bytes, tail, length); }

    alignas(BLOCK_SIZE) char bytes[BLOCK_SIZE] = {};
};

bool IsEndTagNameCharacter(char c)
{
    return !IsWhitespace(c) && c != '<' && c != '>' && c != '/' && c != '?' && c != '"' && c != '\'';
}

bool IsMarkupCharacter(char c)
{
    return c == '<' || c == '>' || c == '"' || c == '\'';
}

// Whether the '>' at offset close ends an end tag that follows a '>' with nothing but plain text between them
// ("> text </name >"). Whatever the markup reader's state at that earlier '>' (a start tag, which it
// ends, a value, which goes on through the quote-free text, a comment, a declaration or an instruction),
// such a '>' never ends a start tag that stays open, and the parser never opens an element there either.
bool ClosesEndTagAfterText(const char* text, std::size_t close)
{
    // Read backwards: at is one past the character looked at.
    std::size_t at = close;
    while (at > 0 && IsWhitespace(text[at - 1]))
        --at;
    const std::size_t nameEnd = at;
    while (at > 0 && IsEndTagNameCharacter(text[at - 1]))
        --at;
    if (at == nameEnd || at < 2 || text[at - 1] != '/' || text[at - 2] != '<')
        return false;
    at -= 2;
    while (at > 0 && !IsMarkupCharacter(text[at - 1]))
        --at;
    return at > 0 && text[at - 1] == '>';
}

// How many of the '>' at the given bits of the block at offset may end a start tag that stays open. Kept
// out of the block loop, which it would otherwise crowd out of registers.
[[gnu::noinline]] std::size_t CountOpenableLevels(const char* text, std::size_t offset, std::uint64_t closes)
{
    std::size_t levels = 0;
    for (; closes != 0; closes &= closes - 1)
        levels += ClosesEndTagAfterText(text, offset + static_cast<std::size_t>(std::countr_zero(closes))) ? 0 : 1;
    return levels;
}

// Follows the markup from one '<', '>' or quote to the next, in text order.
class MarkupReader
{
public:
    explicit MarkupReader(std::size_t maximumDepth) : m_maximumDepth(maximumDepth) {}

    bool HasRefused() const { return m_result.tooDeep != nullptr; }
    const XmlTextScan& GetResult() const { return m_result; }

    void Read(const char* at)
    {
        if (at < m_resume)
            return;
        switch (m_state)
        {
        case State::Content:
            if (*at == '<')
                OpenMarkup(at);
            break;
        case State::StartTag:
            ReadInStartTag(at);
            break;
        case State::Value:
            m_state = *at == m_quote ? State::StartTag : State::Value;
            break;
        case State::EndTag:
            m_state = *at == '>' ? State::Content : State::EndTag;
            break;
        case State::Instruction:
            // "<?>" does not end itself: the '?' of "?>" comes after the one that opened.
            if (*at == '>' && at[-1] == '?' && at - 1 > m_start + 1)
                m_state = State::Content;
            break;
        }
    }

private:
    enum class State
    {
        Content,
        StartTag,
        Value,
        EndTag,
        Instruction,
    };

    void OpenMarkup(const char* at)
    {
        switch (at[1])
        {
        case '/':
            m_depth -= m_depth > 0 ? 1 : 0;
            m_state = State::EndTag;
            break;
        case '?':
            m_start = at;
            m_state = State::Instruction;
            break;
        case '!':
            m_resume = SkipDeclaration(at + 1);
            break;
        default:
            ++m_result.elementCount;
            if (++m_depth > m_maximumDepth)
                m_result.tooDeep = at;
            m_start = at;
            m_nameEnded = false;
            m_state = State::StartTag;
            break;
        }
    }

    void ReadInStartTag(const char* at)
    {
        if (*at == '>')
        {
            m_depth -= at[-1] == '/' ? 1 : 0;
            m_state = State::Content;
            return;
        }
        if (*at == '<')
            return;
        // A quote opens a value only after an attribute's '=' (white space may lie between them): the
        // element's name, which ends at the first white space, may hold quotes and '=', and attribute
        // names may hold quotes.
        const char* before = at - 1;
        while (IsWhitespace(*before))
            --before;
        if (*before != '=')
            return;
        m_nameEnded = m_nameEnded || ContainsWhitespace(m_start + 1, before);
        if (m_nameEnded)
        {
            m_quote = *at;
            m_state = State::Value;
        }
    }

    std::size_t m_maximumDepth;
    std::size_t m_depth = 0;
    State m_state = State::Content;
    // The '<' of the tag or instruction being read.
    const char* m_start = nullptr;
    // Markup before this position lies inside a declaration that has been skipped.
    const char* m_resume = nullptr;
    bool m_nameEnded = false;
    char m_quote = '\0';
    XmlTextScan m_result;
};

// The lines of the text and a bound on how many start tags can be open at once: every level the markup
// reader or the parser opens (but the innermost) ends its start tag with a '>' that neither follows a '/'
// nor ends an end tag after plain text. Every element the parser makes ends its start tag with such a
// '>' or with "/>", so together they bound the elements.
struct TextStructure
{
    std::size_t openableLevels = 0;
    std::size_t closedStartTags = 0;
    // The text ends at its first NUL.
    std::size_t length = 0;
};

// Counts what the blocks hold, however they were classified.
class StructureCounter
{
public:
    StructureCounter(const char* text, XmlLineIndex& lines) : m_text(text), m_lines(lines) {}
    StructureCounter(const StructureCounter&) = delete;
    StructureCounter& operator=(const StructureCounter&) = delete;

    void Add(const BlockMasks& masks, std::size_t offset)
    {
        m_lines.Add(masks.lineFeeds);
        const std::uint64_t slashesBefore = (masks.slashes << 1) | m_slashBefore;
        m_slashBefore = masks.slashes >> (BLOCK_SIZE - 1);
        m_structure.closedStartTags += static_cast<std::size_t>(std::popcount(masks.closes & slashesBefore));
        const std::uint64_t closesNotAfterSlash = masks.closes & ~slashesBefore;
        if (closesNotAfterSlash != 0)
            m_structure.openableLevels += CountOpenableLevels(m_text, offset, closesNotAfterSlash);
    }

    const TextStructure& GetStructure() const { return m_structure; }

private:
    const char* m_text;
    XmlLineIndex::Writer m_lines;
    // Whether the last byte of the block before was a '/'.
    std::uint64_t m_slashBefore = 0;
    TextStructure m_structure;
};

// The blocks counted with one of the classifications below (each is inlined into a function compiled
// for the instructions it uses).
template <BlockMasks (*Classify)(const char*)>
[[gnu::always_inline]] inline TextStructure CountBlocks(const char* text, std::size_t length, XmlLineIndex& lines,
                                                       char* copy)
{
    StructureCounter counter(text, lines);
    const std::size_t copyLength = length;
    std::size_t offset = 0;
    for (; offset + BLOCK_SIZE <= length; offset += BLOCK_SIZE)
    {
        const BlockMasks masks = Classify(text + offset);
        if (masks.nuls != 0)
        {
            length = offset + static_cast<std::size_t>(std::countr_zero(masks.nuls));
            break;
        }
        counter.Add(masks, offset);
        // The block was just read: copying it here saves reading the text a second time.
        if (copy != nullptr)
            std::memcpy(copy + offset, text + offset, BLOCK_SIZE);
    }
    if (copy != nullptr)
    {
        std::memcpy(copy + offset, text + offset, copyLength - offset);
        copy[copyLength] = '\0';
    }
    // What is left is shorter than a block: the end of the text, or the block that holds its NUL.
    if (offset < length)
    {
        const TailBlock tail(text + offset, length - offset);
        counter.Add(Classify(tail.bytes), offset);
    }
    TextStructure structure = counter.GetStructure();
    structure.length = length;
    return structure;
}

TextStructure IndexLinesSse2(const char* text, std::size_t length, XmlLineIndex& lines, char* copy)
{
    return CountBlocks<ClassifyStructureSse2>(text, length, lines, copy);
}

[[gnu::target("avx2")]] TextStructure IndexLinesAvx2(const char* text, std::size_t length, XmlLineIndex& lines,
                                                     char* copy)
{
    return CountBlocks<ClassifyStructureAvx2>(text, length, lines, copy);
}

[[gnu::target("avx512bw")]] TextStructure IndexLinesAvx512(const char* text, std::size_t length, XmlLineIndex& lines,
                                                           char* copy)
{
    return CountBlocks<ClassifyStructureAvx512>(text, length, lines, copy);
}

XmlScanInstructions WidestInstructions()
{
    if (__builtin_cpu_supports("avx512bw"))
        return XmlScanInstructions::Avx512;
    return __builtin_cpu_supports("avx2") ? XmlScanInstructions::Avx2 : XmlScanInstructions::Sse2;
}

TextStructure IndexLines(const char* text, std::size_t length, XmlLineIndex& lines, char* copy,
                         XmlScanInstructions instructions)
{
    static const XmlScanInstructions kWidest = WidestInstructions();
    switch (std::min(instructions, kWidest))
    {
    case XmlScanInstructions::Avx512:
        return IndexLinesAvx512(text, length, lines, copy);
    case XmlScanInstructions::Avx2:
        return IndexLinesAvx2(text, length, lines, copy);
    default:
        return IndexLinesSse2(text, length, lines, copy);
    }
}

XmlTextScan ReadNesting(const char* text, std::size_t length, std::size_t maximumDepth)
{
    MarkupReader reader(maximumDepth);
    const std::size_t wholeBlocks = length - length % BLOCK_SIZE;
    const TailBlock tail(text + wholeBlocks, length - wholeBlocks);
    for (std::size_t offset = 0; offset < length && !reader.HasRefused(); offset += BLOCK_SIZE)
    {
        const char* block = offset < wholeBlocks ? text + offset : tail.bytes;
        for (std::uint64_t bits = ClassifyMarkup(block); bits != 0 && !reader.HasRefused(); bits &= bits - 1)
            reader.Read(text + offset + __builtin_ctzll(bits));
    }
    return reader.GetResult();
}
// The scan, copying the text to copy (length bytes and a NUL) on the way when copy is set; the positions
// it reports then lie in the copy.
XmlTextScan ScanWithOptionalCopy(const char* text, char* copy, std::size_t length, std::size_t maximumDepth,
                                 XmlLineIndex& lines, XmlScanInstructions instructions)
{
    lines.Reserve(length);
    const TextStructure structure = IndexLines(text, length, lines, copy, instructions);
    length = structure.length;
    XmlTextScan scan;
    // With fewer openable levels than the limit, no element can lie deeper than it: the markup need not be read.
    if (structure.openableLevels < maximumDepth)
    {
        const std::size_t possibleElements = structure.openableLevels + structure.closedStartTags;
        scan.elementCount = std::min(possibleElements, length / SHORTEST_ELEMENT);
    }
    else
    {
        scan = ReadNesting(copy != nullptr ? copy : text, length, maximumDepth);
    }
    // The innermost level open may not have ended its start tag.
    scan.depthBound = structure.openableLevels + 1;
    scan.length = length;
    return scan;
}
} // namespace

XmlTextScan ScanXmlText(const char* text, std::size_t length, std::size_t maximumDepth, XmlLineIndex& lines,
                        XmlScanInstructions instructions)
{
    return ScanWithOptionalCopy(text, nullptr, length, maximumDepth, lines, instructions);
}

XmlTextScan ScanXmlTextCopy(const char* text, char* copy, std::size_t length, std::size_t maximumDepth,
                            XmlLineIndex& lines, XmlScanInstructions instructions)
{
    return ScanWithOptionalCopy(text, copy, length, maximumDepth, lines, instructions);
}
