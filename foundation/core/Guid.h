#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// The 16-byte identifier of cast members and object links.
//
// Bytes 0-3 hold a 32-bit word, bytes 4-5 and 6-7 two 16-bit words, each least significant byte first;
// bytes 8-15 are single bytes. The text form has 36 characters:
//   "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx"
// the three words, then bytes 8-9 and bytes 10-15 in byte order.
//
// New identifiers take their entropy from the services layer's clock (local time and performance
// counter) and, for random ones, from the engine-wide generator; tests make both deterministic by
// installing a ManualClock and seeding g_randomGenerator.
class Guid
{
public:
    enum class Case
    {
        Lower,
        Upper
    };

    static constexpr std::int32_t kTextLength = 36;

    // All bytes 0.
    Guid();

    // The first differing byte, compared unsigned, decides: -1, 0 or 1.
    std::int32_t Compare(const Guid& other) const;
    bool operator==(const Guid& other) const { return Compare(other) == 0; }
    bool operator!=(const Guid& other) const { return Compare(other) != 0; }
    bool operator<(const Guid& other) const { return Compare(other) < 0; }

    // True when any byte is not 0.
    bool IsSet() const;

    String ToString(Case letterCase = Case::Lower) const;
    // Exactly 36 characters, "-" at positions 8, 13, 18 and 23, hexadecimal digits of either case
    // everywhere else.
    static bool IsValidText(const char* text);
    // The inverse of ToString, digits of either case. The text is not validated: a character that is
    // no digit, or one missing from a short text, counts as 0.
    static Guid FromText(const char* text);

    // An identifier from the Adler-32 checksum of the name, the performance counter and the local time,
    // its words stored least significant byte first.
    static Guid CreateFromName(const String& name);
    // The same with a random number from g_randomGenerator in place of the name's checksum, its words
    // stored most significant byte first.
    static Guid CreateRandom();

    std::uint8_t bytes[16];
};

// 0-9 for "0"-"9", 10-15 for "a"-"f" and "A"-"F", 0 for any other character.
std::int32_t HexDigitValue(char ch);
