#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"

#include <cstdint>

// How the HUD widgets read their movies' callback strings: a name alone, a family of whole names made
// of a prefix and a number ("selectedCard:1" ... "selectedCard:11"), or a name followed by ':' and a
// number or a text. Delegates are called only when bound.
//
//   return HudCallbacks::NotifyNumbered(message, "selectedCard:", 1, 11, onCardSelected);
namespace HudCallbacks
{
constexpr char SEPARATOR = ':';

// True when the message is the prefix followed by the decimal number n of first ... last, written as
// printf's "%d" writes it; index is then n - first.
bool MatchNumbered(const String& message, const char* prefix, std::int32_t first, std::int32_t last,
                   std::int32_t& index);

// The text after the first ':' of the message; false when it holds none.
bool TextAfterSeparator(const String& message, String& text);

// The number at the start of the text after the first ':' (as String::ToInt reads it); false when the
// message holds no ':'.
bool NumberAfterSeparator(const String& message, std::int32_t& number);

// A whole name of the family prefix + first ... last: calls the delegate with the 0-based index (when
// bound) and answers true; anything else answers false.
bool NotifyNumbered(const String& message, const char* prefix, std::int32_t first, std::int32_t last,
                    const Delegate<void, std::int32_t>& delegate);

// A message beginning with the prefix (which ends in ':'): calls the delegate with the number after the
// ':' (when bound) and answers true; anything else answers false.
bool NotifyNumberAfter(const String& message, const char* prefix, const Delegate<void, std::int32_t>& delegate);

template <typename Target, typename... Arguments>
void Notify(const Target& delegate, Arguments... arguments)
{
    if (delegate.IsBound())
        delegate(arguments...);
}
} // namespace HudCallbacks
