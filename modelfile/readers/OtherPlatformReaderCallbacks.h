#pragma once

// Two reader operations that only another operating system provides (readers over its file
// references). Here each logs "As this platform is not OSX, Gr2 cannot return this callback." as an error
// and answers null. The other system's group has one more operation, which does nothing there; what it
// is called and what it takes is not known, and nothing calls it, so it is not offered here rather than
// guessed.
//
//   void* callback = GetMacOpenReaderCallback();   // null here

namespace modelfile
{
void* GetMacOpenReaderCallback();
void* GetMacCloseReaderCallback();
} // namespace modelfile
