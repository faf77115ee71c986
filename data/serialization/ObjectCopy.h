#pragma once

class Object;

// Copies the source's fields into the target by writing the source as binary XML in memory (with hint
// output on: the hints the source passes, none while hint passing is off; HintPassing.h) and reading
// those bytes back into the target. A source the writer cannot write whole (a text or nesting a reader
// would not take back) is logged as a data problem and leaves the target as it was.
void CopyObject(Object& source, Object& target);
