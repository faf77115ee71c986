#pragma once

#include "stategraph/StateGraphNamespace.h"

#include <cstdint>

namespace stategraph
{
struct character_info;

// Binding a character's animation sets to loaded animation files. For every source file reference of a
// set that is not bound yet, the caller's callback loads the file by name and answers its file info (in
// the built-in file-info layout) or null. A reference that expects no particular file (its
// ExpectedAnimCount or AnimCRC is 0) takes the file and records the file's animation count and CRC
// (AnimationFileSignature.h); otherwise the file must hold the expected number of animations with the
// expected CRC, or it is refused with an error and the reference stays unbound. A bound reference is
// never offered again, so binding a set twice asks only for what failed the first time.
//
//   const bool complete = StateGraphBindCharacterFileReferences(info, &LoadAnimationFile, &resources);

// Answers the file info of the named animation file, or null when it cannot be loaded.
using StateGraphFileRefCallback = void* (*)(const stategraph::character_info* info, const char* sourceFileName,
                                            void* userData);

// True when every reference of the set ended up bound. Null arguments and a set index outside the sets
// are logged and answer false.
bool StateGraphBindCharacterFileReferencesForSetIndex(stategraph::character_info* info, std::int32_t setIndex,
                                                      StateGraphFileRefCallback callback, void* userData);

// Binds every set in order, also after one failed; true only when every set bound.
bool StateGraphBindCharacterFileReferences(stategraph::character_info* info, StateGraphFileRefCallback callback,
                                           void* userData);

// Clears where every source file reference keeps its bound file. That slot is run-time state: a graph
// read from disk starts unbound, whatever bytes its file (written elsewhere, or damaged) holds there.
void StateGraphForgetCharacterFileReferences(stategraph::character_info* info);
} // namespace stategraph
