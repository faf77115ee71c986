/*
 * Both entry points run one iterative walk over text and pattern and differ only in the character
 * comparison they hand in. Only the latest star is ever revisited, so no recursion is needed.
 */
#include "foundation/text/Wildcard.h"

#include "foundation/text/CharacterClass.h"

namespace
{
template <typename SameCharacter>
bool Match(const char* text, const char* pattern, SameCharacter same)
{
    // Greedy walk that remembers the last "*": on a mismatch the star takes one more character.
    const char* starPattern = nullptr;
    const char* starText = nullptr;
    while (*text != '\0')
    {
        if (*pattern == '*')
        {
            starPattern = ++pattern;
            starText = text;
        }
        else if (*pattern != '\0' && (*pattern == '?' || same(*pattern, *text)))
        {
            ++pattern;
            ++text;
        }
        else if (starPattern != nullptr)
        {
            // With text "aab" and pattern "*ab", "b" fails on the second "a"; the star then takes
            // the first "a" and matching restarts at "ab", which fits.
            pattern = starPattern;
            text = ++starText;
        }
        else
        {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}
} // namespace

bool MatchWildcard(const char* text, const char* pattern)
{
    return Match(text, pattern, [](char a, char b) { return a == b; });
}

bool MatchWildcardNoCase(const char* text, const char* pattern)
{
    return Match(text, pattern, [](char a, char b) { return ToLowerChar(a) == ToLowerChar(b); });
}
