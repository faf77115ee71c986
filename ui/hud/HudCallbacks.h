#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// How the HUD widgets read their movies' callback strings: a name alone, a family of whole names made
// of a prefix and a number ("selectedCard:1" ... "selectedCard:11"), or a name followed by ':' and a
// number or a text. Delegates are called only when bound.
//
//   std::int32_t card = 0;
//   if (HudCallbacks::MatchNumbered(message, "selectedCard:", 1, 11, card)) HudCallbacks::Notify(onCard, card);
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

template <typename Delegate, typename... Arguments>
void Notify(const Delegate& delegate, Arguments... arguments)
{
    if (delegate.IsBound())
        delegate(arguments...);
}
} // namespace HudCallbacks
