#pragma once

#include "animation/AnimNamespace.h"

// How the animation runtime compares the names of bones, tracks and track groups. One optional
// comparison callback can be installed; while it is, every comparison below uses it and a result of 0
// means equal (the program installs none). Without it: exact equality byte for byte, equality with ASCII
// letters A to Z folded to lower case (whatever the locale), and an ordering by the difference of the
// first differing bytes as signed 8-bit values. A null name equals only a null name.
//
//   if (NamesEqualIgnoringCase(group.Name, modelName)) ...

namespace anim
{
using NameCompareCallback = int (*)(const char* a, const char* b);

NameCompareCallback GetNameCompareCallback();
// Installs the callback; null removes it. Set once at start-up.
void SetNameCompareCallback(NameCompareCallback callback);

bool NamesEqual(const char* a, const char* b);
bool NamesEqualIgnoringCase(const char* a, const char* b);
// Negative, 0 or positive as a orders before, with or after b.
int CompareNames(const char* a, const char* b);

// The comparisons without the callback (skeletons and the binding cache's key order never use it). A null
// name orders before every other name.
bool NamesEqualExactly(const char* a, const char* b);
bool NamesEqualIgnoringAsciiCase(const char* a, const char* b);
int CompareNamesBytewise(const char* a, const char* b);
} // namespace anim
