#pragma once

#include "animation/AnimNamespace.h"

#include <cstddef>

// The naming rule of the binding patterns: a pattern is matched against a name, and the characters the
// wildcards match are captured, concatenated. "?" captures one character; "*" captures the shortest run
// after which the rest of the pattern matches (the rest of the name when it stands last, or before another
// "*", ";" or "?"). Other pattern characters must equal the name's, ASCII letters in either case, except
// the literal run right after a "*", which is found case-sensitively. A null pattern captures the whole
// name. A bone matches a track when the captures of their names under their patterns are equal.
//
//   char captured[WildcardCaptureCapacity];
//   WildcardCapture("Rig L Hand", "Rig ? *", captured);   // true, "LHand"

namespace anim
{
// The capture and its terminator must fit in this many bytes.
inline constexpr std::size_t WildcardCaptureCapacity = 516;

// True when the name matches the pattern; out (WildcardCaptureCapacity bytes) receives the capture. A
// capture that would not fit fails: writing on would run past the caller's fixed buffer, and failing makes
// such a name (over 515 characters, which no exporter writes) match nothing rather than corrupt the stack.
bool WildcardCapture(const char* text, const char* pattern, char* out);
} // namespace anim
