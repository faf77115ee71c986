#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <vector>

// A text cut into tokens at any of a set of delimiter characters, with a read cursor.
//
//   StringTokenizer parts(String("Stage/Lights/Left"), String("/"), false, true);
//   while (parts.GetRemaining() > 0)
//       Visit(parts.Next());
//
// With quotes, double quotes group characters (delimiters inside them do not cut) and are removed
// from the token; a doubled quote inside stays as one.
class StringTokenizer
{
public:
    StringTokenizer(const String& text, const String& delimiters, bool quotes, bool skipEmpty);

    // Replaces the tokens and rewinds the cursor. With skipEmpty, tokens without characters are left
    // out. Always true.
    bool Tokenize(const String& text, const String& delimiters, bool quotes, bool skipEmpty);

    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_tokens.size()); }
    // The number of tokens from the cursor on; 0 once Skip has moved the cursor past the last token,
    // since the unsigned difference would wrap to some four billion tokens and a loop that reads while
    // tokens remain would read past the list.
    std::uint32_t GetRemaining() const;
    // The token at the cursor, which then advances. Past the last token it is an empty text and the
    // cursor stays: there is no token there to give, and reading one would read past the list.
    const String& Next();
    void Skip(std::uint32_t count) { m_cursor += count; }
    // The next token read as "%d", "%f", or "%d" compared with 0; 0 or false when it is not a number.
    std::int32_t NextInt();
    float NextFloat();
    bool NextBool();

private:
    static constexpr std::size_t kInitialCapacity = 8;

    std::vector<String> m_tokens;
    std::uint32_t m_cursor = 0;
};
