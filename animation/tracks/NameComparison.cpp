/*
 * Compares names through one installed callback or, without it, by built-in byte rules.
 * NamesEqual, NamesEqualIgnoringCase and CompareNames each load the atomic callback once into a
 * local, so the null test and the call use the same pointer even if another thread stores a new
 * one in between. An installed callback also settles case handling, since both equality tests call
 * it alike.
 */
#include "animation/tracks/NameComparison.h"

#include "modelfile/conversion/MemberLookup.h"

#include <atomic>
#include <cstdint>

namespace anim
{
namespace
{
std::atomic<NameCompareCallback> g_callback{nullptr};
} // namespace

bool NamesEqualIgnoringAsciiCase(const char* a, const char* b)
{
    return CompareMemberNamesIgnoringAsciiCase(a, b) == 0;
}

NameCompareCallback GetNameCompareCallback()
{
    return g_callback.load();
}

void SetNameCompareCallback(NameCompareCallback callback)
{
    g_callback.store(callback);
}

bool NamesEqualExactly(const char* a, const char* b)
{
    return CompareNamesBytewise(a, b) == 0;
}

int CompareNamesBytewise(const char* a, const char* b)
{
    if (a == b)
        return 0;
    // Two nulls have already returned 0 above, so at most one name is null here: a null a gives 0
    // - 1 = -1.
    if (a == nullptr || b == nullptr)
        return (a != nullptr ? 1 : 0) - (b != nullptr ? 1 : 0);
    while (*a != 0 && *a == *b)
        ++a, ++b;
    // At the end of the shorter name its terminating 0 takes part: "ab" against "abc" gives 0 -
    // 99.
    return static_cast<std::int8_t>(*a) - static_cast<std::int8_t>(*b);
}

bool NamesEqual(const char* a, const char* b)
{
    const NameCompareCallback callback = GetNameCompareCallback();
    return callback != nullptr ? callback(a, b) == 0 : NamesEqualExactly(a, b);
}

bool NamesEqualIgnoringCase(const char* a, const char* b)
{
    const NameCompareCallback callback = GetNameCompareCallback();
    return callback != nullptr ? callback(a, b) == 0 : NamesEqualIgnoringAsciiCase(a, b);
}

int CompareNames(const char* a, const char* b)
{
    const NameCompareCallback callback = GetNameCompareCallback();
    return callback != nullptr ? callback(a, b) : CompareNamesBytewise(a, b);
}
} // namespace anim
