#include "data/xml/XmlNesting.h"

#include <cstring>

namespace
{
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

// Characters that end a run inside a tag: quotes, the tag's end and the text's end.
struct TagStops
{
    bool stops[256] = {};
    constexpr TagStops()
    {
        stops[static_cast<unsigned char>('"')] = true;
        stops[static_cast<unsigned char>('\'')] = true;
        stops[static_cast<unsigned char>('>')] = true;
        stops[0] = true;
    }
};
constexpr TagStops TAG_STOPS;

// After an element's '<': the position after its tag, and whether the tag closes itself. Quoted values
// are skipped whole, so that a '>' inside one does not end the tag.
const char* SkipTag(const char* text, bool& closesItself)
{
    closesItself = false;
    for (;;)
    {
        while (!TAG_STOPS.stops[static_cast<unsigned char>(*text)])
            ++text;
        if (*text == '\0')
            return text;
        if (*text == '>')
        {
            closesItself = text[-1] == '/';
            return text + 1;
        }
        const char quote = *text++;
        while (*text != quote && *text != '\0')
            ++text;
        if (*text == '\0')
            return text;
        ++text;
    }
}

// After "<!": a comment, character data, the document type or another declaration.
const char* SkipDeclaration(const char* next)
{
    if (StartsWith(next, "!--"))
        return SkipPast(next, "-->");
    if (StartsWith(next, "![CDATA["))
        return SkipPast(next, "]]>");
    if (StartsWith(next, "!DOCTYPE") && IsWhitespace(next[8]))
        return SkipDocumentType(next + 9);
    return SkipPast(next, ">");
}

// The position after the first c at or after text, or the text's end.
const char* SkipPastCharacter(const char* text, char c)
{
    const char* found = std::strchr(text, c);
    return found != nullptr ? found + 1 : text + std::strlen(text);
}
} // namespace

const char* FindNestingBeyond(const char* text, std::size_t maximumDepth)
{
    std::size_t depth = 0;
    for (const char* open = std::strchr(text, '<'); open != nullptr; open = std::strchr(text, '<'))
    {
        const char* next = open + 1;
        if (*next == '/')
        {
            depth -= depth > 0 ? 1 : 0;
            text = SkipPastCharacter(next, '>');
        }
        else if (*next == '?')
            text = SkipPast(next, "?>");
        else if (*next == '!')
            text = SkipDeclaration(next);
        else
        {
            if (++depth > maximumDepth)
                return open;
            bool closesItself = false;
            text = SkipTag(next, closesItself);
            depth -= closesItself ? 1 : 0;
        }
    }
    return nullptr;
}
