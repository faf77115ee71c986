#pragma once

// Two reader operations that only another operating system provides (readers over its file
// references). Here each logs "As this platform is not OSX, Gr2 cannot return this callback." as an error
// and answers null. The other system's group has one more operation, whose body is empty there; it is
// not built here because an operation cannot be declared without a name and arguments, and neither is
// known for it (nothing calls it either).
//
//   void* callback = GetMacOpenReaderCallback();   // null here

namespace modelfile
{
void* GetMacOpenReaderCallback();
void* GetMacCloseReaderCallback();
} // namespace modelfile
