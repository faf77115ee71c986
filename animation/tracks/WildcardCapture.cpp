#include "animation/tracks/WildcardCapture.h"

namespace anim
{
namespace
{
// Where the capture is written: the next free byte and the last byte (kept for the terminator).
struct CaptureOutput
{
    char* next;
    char* last;

    bool Append(char c)
    {
        if (next == last)
            return false;
        *next++ = c;
        return true;
    }

    bool AppendRest(const char* text)
    {
        while (*text != 0)
            if (!Append(*text++))
                return false;
        return true;
    }

    void Terminate() { *next = 0; }
};

char FoldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EndsLiteralRun(char c)
{
    return c == 0 || c == '*' || c == ';' || c == '?';
}

// True when the literal run at the start of the pattern stands exactly at the start of the text.
bool RunMatchesExactly(const char* pattern, const char* text)
{
    for (; !EndsLiteralRun(*pattern); ++pattern, ++text)
        if (*pattern != *text)
            return false;
    return true;
}

bool Capture(const char* text, const char* pattern, CaptureOutput out);

// The star at the pattern's start has been read; pattern points behind it.
bool CaptureStar(const char* text, const char* pattern, CaptureOutput out)
{
    if (EndsLiteralRun(*pattern))
    {
        const bool fits = out.AppendRest(text);
        out.Terminate();
        return fits;
    }
    if (*text == 0)
        return false;
    for (; *text != 0; ++text)
    {
        if (RunMatchesExactly(pattern, text) && Capture(text, pattern, out))
            return true;
        if (!out.Append(*text))
            return false;
    }
    return false;
}

bool Capture(const char* text, const char* pattern, CaptureOutput out)
{
    for (;; ++pattern)
    {
        const char c = *pattern;
        if (c == 0)
        {
            out.Terminate();
            return *text == 0;
        }
        if (c == '*')
            return CaptureStar(text, pattern + 1, out);
        if (c == '?')
        {
            if (*text != 0 && !out.Append(*text++))
                return false;
            continue;
        }
        if (FoldAscii(c) != FoldAscii(*text))
            return false;
        ++text;
    }
}
} // namespace

bool WildcardCapture(const char* text, const char* pattern, char* out)
{
    CaptureOutput output{out, out + WildcardCaptureCapacity - 1};
    // A bone or track stored without a name would otherwise be read through a null pointer; it captures
    // as an empty name.
    if (text == nullptr)
        text = "";
    if (pattern == nullptr)
    {
        const bool fits = output.AppendRest(text);
        output.Terminate();
        return fits;
    }
    return Capture(text, pattern, output);
}
} // namespace anim
