#pragma once

// Two reader operations that only another operating system provides (readers over its file
// references). Here each logs "As this platform is not OSX, Gr2 cannot return this callback." as an error
// and answers null. The other system's group has one more operation, with an empty body; it is not
// built here, because it has no known name, arguments or result to declare it with, and nothing calls it.
//
//   void* callback = GetMacOpenReaderCallback();   // null here

namespace modelfile
{
void* GetMacOpenReaderCallback();
void* GetMacCloseReaderCallback();
} // namespace modelfile
