/*
 * Classifies and case-maps single characters, testing whitespace against a fixed set.
 */
#include "foundation/text/CharacterClass.h"

#include <cctype>

bool IsWhitespace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

bool IsAsciiWhitespace(int code)
{
    return code < 128 && IsWhitespace(static_cast<char>(code));
}

bool IsWideWhitespace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

char ToUpperChar(char ch)
{
    // The cast keeps bytes above 127 from reaching toupper as negative values, which is undefined.
    return static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

char ToLowerChar(char ch)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}
