#pragma once

// Whole-text matching against a pattern in which "*" stands for any run of characters (the empty run
// too) and "?" for exactly one character. Other pattern characters match themselves.

bool MatchWildcard(const char* text, const char* pattern);
// The same, comparing characters after C tolower.
bool MatchWildcardNoCase(const char* text, const char* pattern);
