#pragma once

// Character classes and case mapping shared by the text values and the text utilities. Case mapping
// follows the C library's tolower and toupper in the program's (unchanged, "C") locale.

// Space, tab, carriage return or line feed.
bool IsWhitespace(char ch);
// False for codes of 128 and above, else IsWhitespace.
bool IsAsciiWhitespace(int code);
// Space, tab, carriage return or line feed as a UTF-16 unit: the set Text trims.
bool IsWideWhitespace(char16_t unit);

char ToUpperChar(char ch);
char ToLowerChar(char ch);
