/*
 * Cuts a text into a list of owned tokens in one pass, then hands them out through a cursor that
 * the typed readers share. Tokenizing again clears the list, which ends the life of references
 * Next returned from it.
 */
#include "foundation/text/StringTokenizer.h"

#include "foundation/text/StringConversions.h"

#include <utility>

StringTokenizer::StringTokenizer(const String& text, const String& delimiters, bool quotes, bool skipEmpty)
{
    m_tokens.reserve(kInitialCapacity);
    Tokenize(text, delimiters, quotes, skipEmpty);
}

bool StringTokenizer::Tokenize(const String& text, const String& delimiters, bool quotes, bool skipEmpty)
{
    m_tokens.clear();
    m_cursor = 0;

    const char* characters = text.GetCString();
    const auto addToken = [&](const char* begin, const char* end) {
        // Tested before unquoting, so a quoted empty token ("") is kept even with skipEmpty.
        if (skipEmpty && begin == end)
            return;
        String token("");
        token.AssignRange(begin, end);
        if (quotes)
            token.Unquote('"');
        m_tokens.push_back(std::move(token));
    };

    bool inQuotes = false;
    const char* tokenStart = characters;
    const char* cursor = characters;
    for (; *cursor != '\0'; ++cursor)
    {
        // A doubled quote flips the state twice and leaves it unchanged; Unquote later reduces the
        // pair to one. An unclosed quote makes the rest one token.
        if (quotes && *cursor == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && delimiters.FindChar(*cursor) >= 0)
        {
            addToken(tokenStart, cursor);
            tokenStart = cursor + 1;
        }
    }
    // The last token has no delimiter behind it; an empty text gives one empty token unless
    // skipEmpty is set.
    addToken(tokenStart, cursor);
    return true;
}

std::uint32_t StringTokenizer::GetRemaining() const
{
    return m_cursor < GetCount() ? GetCount() - m_cursor : 0;
}

const String& StringTokenizer::Next()
{
    if (m_cursor >= GetCount())
        return String::kEmpty;
    return m_tokens[m_cursor++];
}

std::int32_t StringTokenizer::NextInt()
{
    std::int32_t value;
    ReadInt(Next().GetCString(), value);
    return value;
}

float StringTokenizer::NextFloat()
{
    float value;
    ReadFloat(Next().GetCString(), value);
    return value;
}

bool StringTokenizer::NextBool()
{
    // The word "true" is no number, so it reads as false here, unlike in String::ToBool.
    return NextInt() != 0;
}
