#pragma once

class Object;

// Copies the source's fields into the target by writing the source as binary XML in memory (hints
// included) and reading those bytes back into the target.
void CopyObject(Object& source, Object& target);
