#pragma once

#include <cstdint>

class String;

// Hash policies of HashTable. Each gives the full hash of a key (the table masks it with its
// capacity − 1 to get the home slot) and the key equality the table uses. COMPARES_BY_VALUE says that
// Equals is a plain == of the keys' values, cheap enough to test before anything else.

// 32-bit integer keys hash to themselves.
struct PassThroughCalcHash
{
    static std::uint32_t CalcHash(std::uint32_t key) { return key; }
    static bool Equals(std::uint32_t left, std::uint32_t right) { return left == right; }
    static constexpr bool COMPARES_BY_VALUE = true;
};

// 64-bit integer keys hash to themselves, so the home is the key's low bits, as for the 32-bit keys
// above. The render queue's id-to-object tables and key cache use this same policy rather than one that
// folds the key's high half into the low one: their keys are ids counted up from 1, whose low bits
// already differ, so a fold would change no lookup and only add work to every probe.
struct PassThrough64CalcHash
{
    static std::uint64_t CalcHash(std::uint64_t key) { return key; }
    static bool Equals(std::uint64_t left, std::uint64_t right) { return left == right; }
    static constexpr bool COMPARES_BY_VALUE = true;
};

// Pointer keys hash to their address.
template <typename Pointer>
struct PointerCalcHash
{
    static std::uintptr_t CalcHash(Pointer key) { return reinterpret_cast<std::uintptr_t>(key); }
    static bool Equals(Pointer left, Pointer right) { return left == right; }
    static constexpr bool COMPARES_BY_VALUE = true;
};

// Pointer keys to heap objects: the address without its low four bits (zero in every allocation, which
// is 16-byte aligned), multiplied by 2^64 / golden ratio, and the product's upper half. The low bits the
// table keeps then come from the middle of the product, which every lower address bit reaches, and
// objects at any regular spacing (a plain address leaves all but one in 2^n homes empty for objects
// 2^n × 16 bytes apart) land on homes spread more evenly than random ones, which keeps the probe runs of
// a well-filled table short. One multiplication keeps
// the hash short on the path of a lookup.
template <typename Pointer>
struct AlignedPointerCalcHash
{
    static constexpr unsigned ALIGNMENT_BITS = 4;
    static constexpr unsigned UPPER_HALF_SHIFT = 32;
    static constexpr std::uint64_t MULTIPLIER = 0x9E3779B97F4A7C15ull;
    static std::uintptr_t CalcHash(Pointer key)
    {
        const std::uint64_t address = reinterpret_cast<std::uintptr_t>(key);
        return static_cast<std::uintptr_t>(((address >> ALIGNMENT_BITS) * MULTIPLIER) >> UPPER_HALF_SHIFT);
    }
    static bool Equals(Pointer left, Pointer right) { return left == right; }
    static constexpr bool COMPARES_BY_VALUE = true;
};

// Text keys: hash = 5381, then hash × 33 + byte for each byte (taken as signed), in 32-bit arithmetic.
// A null text (and a String without text) hashes and compares like the empty text; texts compare byte
// by byte.
struct StringCalcHash
{
    static std::uint32_t CalcHash(const char* key);
    static std::uint32_t CalcHash(const String& key);
    static bool Equals(const char* left, const char* right);
    static bool Equals(const String& left, const String& right);
};
