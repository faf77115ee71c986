#pragma once

// Two reader operations that only another operating system provides (readers over its file
// references). Here each logs "As this platform is not OSX, Gr2 cannot return this callback." as an error
// and answers null.
//
//   void* callback = GetMacOpenReaderCallback();   // null here

namespace modelfile
{
void* GetMacOpenReaderCallback();
void* GetMacCloseReaderCallback();
} // namespace modelfile
