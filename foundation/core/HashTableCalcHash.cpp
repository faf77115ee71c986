/*
 * Hashes and compares text keys. Both sides map null to the empty text first, so keys that compare
 * equal also hash equal.
 */
#include "foundation/core/HashTableCalcHash.h"

#include "foundation/text/String.h"

#include <cstring>

namespace
{
const char* EmptyIfNull(const char* text)
{
    return text != nullptr ? text : "";
}
}

std::uint32_t StringCalcHash::CalcHash(const char* key)
{
    std::uint32_t hash = 5381;
    for (const char* byte = EmptyIfNull(key); *byte != '\0'; ++byte)
    {
        // Going through signed char gives the same hash where plain char is unsigned: byte 0xE9
        // adds -23 modulo 2^32, not 233.
        hash = hash * 33 + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*byte)));
    }
    return hash;
}

std::uint32_t StringCalcHash::CalcHash(const String& key)
{
    return CalcHash(key.GetCString());
}

bool StringCalcHash::Equals(const char* left, const char* right)
{
    return std::strcmp(EmptyIfNull(left), EmptyIfNull(right)) == 0;
}

bool StringCalcHash::Equals(const String& left, const String& right)
{
    return Equals(left.GetCString(), right.GetCString());
}
