#include "foundation/text/String.h"

#include <utility>

void String::Split(const String& text, const String& delimiter, std::vector<String>& out)
{
    const std::int32_t delimiterLength = delimiter.GetLength();
    const char* characters = text.GetCString();
    std::int32_t pieceStart = 0;
    // An empty delimiter is found everywhere without moving on: searching for it would never end, so the
    // text stays one piece.
    if (delimiterLength != 0)
    {
        for (std::int32_t found = text.Find(delimiter.GetCString(), 0); found >= 0;
             found = text.Find(delimiter.GetCString(), pieceStart))
        {
            String piece;
            piece.AssignRange(characters + pieceStart, characters + found);
            out.push_back(std::move(piece));
            pieceStart = found + delimiterLength;
        }
    }
    out.emplace_back(String(characters + pieceStart));
}
