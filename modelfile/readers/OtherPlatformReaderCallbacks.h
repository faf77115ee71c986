#pragma once

// Two reader operations that only another operating system provides (readers over its file
// references). Here each logs "As this platform is not OSX, Gr2 cannot return this callback." as an error
// and answers null. The other system's group has one more operation, whose body is empty there; it is
// not built here: all that is known of it is that empty body, not its name, arguments or result, so it
// cannot be declared, and nothing calls it.
//
//   void* callback = GetMacOpenReaderCallback();   // null here

namespace modelfile
{
void* GetMacOpenReaderCallback();
void* GetMacCloseReaderCallback();
} // namespace modelfile
