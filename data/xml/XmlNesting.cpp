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

// After an element's '<': the position after its tag, and whether the tag closes itself.
const char* SkipTag(const char* text, bool& closesItself)
{
    char quote = '\0';
    for (; *text != '\0'; ++text)
    {
        if (quote != '\0')
        {
            if (*text == quote)
                quote = '\0';
        }
        else if (*text == '"' || *text == '\'')
            quote = *text;
        else if (*text == '>')
        {
            closesItself = text[-1] == '/';
            return text + 1;
        }
    }
    closesItself = false;
    return text;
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
            text = SkipPast(next, ">");
        }
        else if (*next == '?')
            text = SkipPast(next, "?>");
        else if (StartsWith(next, "!--"))
            text = SkipPast(next, "-->");
        else if (StartsWith(next, "![CDATA["))
            text = SkipPast(next, "]]>");
        else if (StartsWith(next, "!DOCTYPE") && IsWhitespace(next[8]))
            text = SkipDocumentType(next + 9);
        else if (*next == '!')
            text = SkipPast(next, ">");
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
